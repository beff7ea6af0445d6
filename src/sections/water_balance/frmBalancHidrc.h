#pragma once

#include "core/edit_commands.h"
#include "core/named_operation.h"
#include "core/screen.h"
#include "core/section_header.h"
#include "sections/water_balance/balance_check.h"
#include "sections/water_balance/balance_draft.h"

#include <QString>

#include <array>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class MaskedEdit;
}

namespace water_balance {

// What the balance's commands are about: an include, an alteration or a
// deletion under way, or the last one cancelled or confirmed.
enum class BalanceMode { None, Include, Alter, Delete, Cancelled, Confirmed };

inline constexpr core::OperationName<BalanceMode> kBalanceModeNames[] = {
    {BalanceMode::Include, "Incluir"},     {BalanceMode::Alter, "Alterar"},
    {BalanceMode::Delete, "Excluir"},      {BalanceMode::Cancelled, "Cancelar"},
    {BalanceMode::Confirmed, "Confirmar"},
};
static_assert(core::namesEachOnce(kBalanceModeNames));
constexpr const auto& operationNames(BalanceMode) { return kBalanceModeNames; }

// The declaration's water balance: eighteen fixed rows, viewed at rest and
// edited as a whole through "&Incluir", "&Alterar" and "&Excluir".
class frmBalancHidrc : public core::Screen {
    Q_OBJECT
public:
    explicit frmBalancHidrc(core::Context& ctx);

    // The fields as shown, for the checks and the save.
    BalanceDraft draft() const;
    bool hasBalance() const { return fBalanco; }
    core::NamedOperation<BalanceMode> mode() const { return sModo; }

protected:
    void Form_Unload() override;

private:
    void buildControls();
    void buildRow(int row, int top);
    void connectRules();

    void Form_Load();
    void Habilitar_Balanco(bool bHabilitar);
    void Limpar_Balanco();
    void Carrega_Balanco();

    // The leave rule of a flow field: the limit, the separators, then its
    // group's total. False when the field keeps the focus.
    bool flowLeft(Column column, int row);
    bool descriptionLeft(QComboBox* left);
    void showFailure(const balance_check::Failure& failure);
    QWidget* fieldAt(const Target& target) const;
    QLineEdit* flowBox(Column column, int row) const;

    void setCommands(bool incluir, bool alterar, bool excluir, bool editing, bool voltar, bool continuar);
    void cmdInclr_Click();
    void cmdAltrr_Click();
    void cmdExclr_Click();
    void cmdCancl_Click();
    void cmdOk_Click();
    void cmdContn_Click();
    void cmdVoltr_Click();
    // The "&OK" of each mode; false when the save failed and nothing changes.
    bool saveBalance(bool replace);
    bool deleteBalance();

    core::SectionHeader header;
    std::array<QLabel*, kRows> lbldescr{};
    std::array<QLineEdit*, kRows> txtqmedia{};
    std::array<QLineEdit*, kRows> txtqmaxma{};
    std::array<QLineEdit*, kRows> txtqminma{};
    std::array<platform::MaskedEdit*, kRows> txtdepocamaxma{};
    std::array<platform::MaskedEdit*, kRows> txtdepocaminma{};
    std::array<QComboBox*, kRows> Cmbdhidrccompm{};

    std::array<QFrame*, 5> Framevazao{};
    QFrame* Frame1 = nullptr;
    QFrame* FrameUso = nullptr;
    std::array<QFrame*, 4> Framedescr{};
    QFrame* FrameTotalCaptado = nullptr;
    QFrame* FrameTotalEfluentes = nullptr;
    QLabel* Label34 = nullptr;

    QGroupBox* fraBalanco = nullptr;
    QGroupBox* fraOperacao = nullptr;
    QPushButton* cmdInclr = nullptr;
    QPushButton* cmdAltrr = nullptr;
    QPushButton* cmdExclr = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancl = nullptr;
    QPushButton* cmdVoltr = nullptr;
    QPushButton* cmdContn = nullptr;
    core::EditCommands commands_;

    bool fBalanco = false;
    BalanceMode sModo = BalanceMode::None;
};

}  // namespace water_balance

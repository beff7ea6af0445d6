#pragma once

#include "core/draft_binder.h"
#include "core/edit_commands.h"
#include "core/section_header.h"
#include "sections/water_balance/edit_task.h"
#include "sections/water_balance/grant_point_rules.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class MaskedEdit;
}

namespace water_balance {

// The editor of one water-use grant point: includes points of one kind in a
// series, or alters one point, and always returns to the grant list.
class FrmOutrgSuprf : public GrantPointScreen {
    Q_OBJECT
public:
    explicit FrmOutrgSuprf(core::Context& ctx);
    bool prepare(const GrantTask& task) override;
    GrantTaskOperation operationName() const { return handed_; }

private:
    core::SectionHeader header;
    QGroupBox* fraMatriPrima = nullptr;
    QLabel* LblSup = nullptr;
    QLabel* LblSub = nullptr;
    QLineEdit* Txtnlocal = nullptr;
    QLineEdit* Txtnoutrg = nullptr;
    platform::MaskedEdit* mskaoutrg = nullptr;
    QLineEdit* txtqVazao = nullptr;
    QLineEdit* Txtqutmn = nullptr;
    QLineEdit* Txtqutme = nullptr;
    QLineEdit* TxtAlttd = nullptr;
    QLabel* LblNivel = nullptr;
    QLabel* LblDinmc = nullptr;
    QLineEdit* TxtQDinmc = nullptr;
    QLabel* LblEsttc = nullptr;
    QLineEdit* TxtQEsttc = nullptr;
    QLabel* LblProfn = nullptr;
    QLineEdit* TxtQProfn = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QPushButton* cmdfechar = nullptr;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void connectRules();
    // Header, kind and mode from the operation; false for an unknown one.
    bool Form_Load(GrantOperation operation);
    bool fill(qint32 nlocal);
    void Verificar_Alteracao();
    grant_point_rules::Draft draft() const;
    void cmdOk_Click();
    void include(const grant_point_rules::Draft& d);
    void alter(const grant_point_rules::Draft& d);
    void emptyFields();
    void cmdfechar_Click();

    grant_point_rules::Operation operation_;
    core::DraftBinder<grant_point_rules::Draft> binder_;
    core::EditCommands commands_;
    GrantOperation handed_ = GrantOperation::None;  // for the list on the way back
};

}  // namespace water_balance

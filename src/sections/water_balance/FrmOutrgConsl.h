#pragma once

#include "core/screen.h"
#include "core/section_header.h"
#include "sections/water_balance/edit_task.h"
#include "sections/water_balance/grant_list_store.h"

#include <QList>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace core {
class ListKit;
}

namespace platform {
class Grid;
}

namespace water_balance {

struct GrantTask;

// The declaration's water-use grant points: where a point is handed to the
// grant point screen or deleted, and which is left only once every kind
// that applies has a point.
class FrmOutrgConsl : public core::Screen {
    Q_OBJECT
public:
    explicit FrmOutrgConsl(core::Context& ctx);

    // The point the edit screen has just included: selected as the list next
    // shows, and forgotten then, found or not.
    void selectIncluded(const IncludedPoint& point) { included_ = point; }
    const IncludedPoint& included() const { return included_; }

    // What the point screen did before it brought the list back: its kind's
    // option is chosen again.
    void cameBackFrom(GrantTaskOperation operation) { lastOperation_ = operation.value(); }
    // The last operation: the one handed over or told on the way back, or
    // the alteration of the row last followed.
    GrantTaskOperation lastOperation() const { return lastOperation_; }

private:
    core::SectionHeader header;

    QGroupBox* Frame1;
    platform::Grid* fgrOutrg;
    QGroupBox* Framemantn;
    QList<QRadioButton*> optOperacao;  // "SUP", "SUB", "EFL"
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QGroupBox* Frame4;
    QPushButton* cmdContinuar;
    QPushButton* cmdVoltar;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void Form_Load();
    void fillList();
    bool empty() const { return rows_.isEmpty(); }
    // Selects one option, or none with -1, whether it is enabled or not.
    void choose(int option);
    // The option of the kind of the current row, and its alter operation.
    void followCurrentRow();
    bool Verificar_Outorgas();
    void handOver(const GrantTask& task);

    void fgrOutrg_Click();
    void fgrOutrg_DblClick();
    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    void cmdContinuar_Click();
    void cmdVoltar_Click();

    core::ListKit* list_ = nullptr;
    QList<grant_list_store::GrantRow> rows_;
    IncludedPoint included_;
    GrantOperation lastOperation_ = GrantOperation::None;
};

}  // namespace water_balance

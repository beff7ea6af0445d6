#pragma once

#include "core/draft_binder.h"
#include "core/edit_commands.h"
#include "core/operation.h"
#include "core/screen.h"
#include "core/section_header.h"
#include "sections/units/units_rules.h"
#include "sections/units/units_store.h"

#include <QList>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace units {

// A production unit: a new one, or the description and type of one the
// list hands over. Every way out leads back to the unit list.
class frmUniddProdt : public core::Screen {
    Q_OBJECT
public:
    explicit frmUniddProdt(core::Context& ctx);

    // The number of the last unit included here, which the list selects as
    // it comes back; empty when none was.
    const QString& included() const { return included_; }

    // What the list opens the screen for; an alteration then shows its unit.
    void prepare(core::Operation operation) { operation_ = operation; }
    core::Operation operation() const { return operation_; }

    // The list's selected unit, for an alteration: shown, and taken as the
    // screen's unchanged state.
    void Exibir(const store::Unit& unit);

private:
    core::SectionHeader header;

    QGroupBox* FramenUniddProdt;
    QLineEdit* txtnUniddProdt;
    QGroupBox* FramedUniddProdt;
    QLineEdit* txtdUniddProdt;
    QGroupBox* fraMatriPrima;
    QList<QRadioButton*> optUnidd;  // 0 "Produtiva", 1 "Utilidades"

    QPushButton* cmdOk;
    QPushButton* cmdCancelar;
    QPushButton* cmdfechar;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void connectRules();
    void Form_Load();

    void Verificar_Alteracao();
    void cmdOk_Click();
    void Incluir_Unidade(const rules::Draft& d);
    void Alterar_Unidade(const rules::Draft& d);
    void cmdfechar_Click();

    core::DraftBinder<rules::Draft> binder_;
    core::EditCommands commands_;
    QString included_;
    core::Operation operation_ = core::Operation::None;
};

}  // namespace units

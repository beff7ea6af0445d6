#pragma once

#include "core/draft_binder.h"
#include "core/edit_commands.h"
#include "core/operation.h"
#include "core/screen.h"
#include "core/section_header.h"
#include "sections/chimneys/chimneys_rules.h"
#include "sections/chimneys/chimneys_store.h"

#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace chimneys {

// A chimney: a new one, or the position and geometry of one the list hands
// over. Every way out leads back to the chimney list.
class frmChamn : public core::Screen {
    Q_OBJECT
public:
    explicit frmChamn(core::Context& ctx);

    // What the list opens the screen for; an alteration then shows its chimney.
    void prepare(core::Operation operation);
    core::Operation operation() const { return operation_; }

    // The list's selected chimney, for an alteration: shown, and taken as
    // the screen's unchanged state.
    void Exibir_Chamine(const store::Chimney& chimney);
    // The number of the last chimney included here, which the list selects
    // as it comes back; empty when none was.
    const QString& included() const { return included_; }

private:
    core::SectionHeader header;

    QGroupBox* fraChamn;
    QLineEdit* txtnChamnIdent;
    QLineEdit* Txtqutmn;
    QLineEdit* Txtqutme;
    QLineEdit* txtqalttd;
    QLineEdit* txtqAltra;
    QLineEdit* txtqdiamt;
    QLineEdit* txtqTempr;
    QLineEdit* txtqVazao;
    QLabel* lblObsChamn;

    QPushButton* cmdOk;
    QPushButton* cmdCancelar;
    QPushButton* cmdfechar;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void connectRules();
    void Form_Load();
    bool placeholder() const;
    // The geometry boxes, which only a number accepted lets the user type.
    void enableGeometry(bool enabled);

    bool txtnChamnIdent_Validate();
    void txtnChamnIdent_LostFocus();
    bool txtqdiamt_Validate();
    void Verificar_Alteracao();
    void cmdOk_Click();
    void Incluir_Chamine(const rules::Draft& d);
    void Alterar_Chamine(const rules::Draft& d);
    void cmdfechar_Click();

    core::DraftBinder<rules::Draft> binder_;
    core::EditCommands commands_;
    QString included_;
    core::Operation operation_ = core::Operation::None;
};

}  // namespace chimneys

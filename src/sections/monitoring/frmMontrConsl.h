#pragma once

#include "core/edit_commands.h"
#include "core/operation.h"
#include "core/screen.h"
#include "core/section_header.h"
#include "sections/monitoring/question_rules.h"

#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace monitoring {

// The monitoring question: the situation of the establishment's
// environmental management system, which the user records, and whether it
// monitors its emissions, which the screen only shows from the
// declaration's monitoring summary and which decides where the road goes on.
class frmMontrConsl : public core::Screen {
    Q_OBJECT
public:
    explicit frmMontrConsl(core::Context& ctx);

    // What "&Incluir" or "&Alterar" began; none while the answer is only shown.
    core::Operation operation() const { return operation_; }

private:
    core::SectionHeader header;

    QGroupBox* fraSGA;
    QLabel* lblSGA;
    QList<QCheckBox*> chkSGA;  // chkSGA(1) .. chkSGA(5), at 0 .. 4
    QGroupBox* fraMontr;
    QLabel* lblMontr;
    QList<QCheckBox*> chkMontr;  // 0 "sim", 1 "não"

    QGroupBox* Frame3;
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdOk;
    QPushButton* cmdCancelar;
    QGroupBox* Frame4;
    QPushButton* cmdVoltar;
    QPushButton* cmdContinuar;

private:
    void buildControls();
    void Form_Load();
    // Shows the stored situation and the answer as given, in a viewing state.
    void showStored(const QVariant& isga, question_rules::Answer answer);
    void setViewing(bool sgaStored);
    void clearBoxes();
    // Ticking a box of a group clears the others of that group.
    void exclusive(const QList<QCheckBox*>& group, int index);
    int tickedSga() const;

    void beginEdit(core::Operation operation);
    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdOk_Click();
    void Grava_Montr();
    void cmdCancelar_Click();
    void cmdContinuar_Click();
    void cmdVoltar_Click();

    core::EditCommands commands_;
    core::Operation operation_ = core::Operation::None;
};

}  // namespace monitoring

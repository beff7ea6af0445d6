#pragma once

#include "core/draft_binder.h"
#include "core/field_layout.h"
#include "core/edit_commands.h"
#include "core/operation.h"
#include "core/screen.h"
#include "core/section_header.h"
#include "declaration/delivery_rules.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class MaskedEdit;
}  // namespace platform

namespace declaration {

// The delivery: who hands the declaration to the agency, the annexed
// documents, and the fee for the agency's analysis. The last screen of
// every declaration's road.
class frmEntrg : public core::Screen {
    Q_OBJECT
public:
    explicit frmEntrg(core::Context& ctx);

    // Reads the declaration's delivery row into the fields and sets the buttons.
    void CarregarEntrg();
    // Works out the fee and shows it with its unit and payment notes.
    void CalcularReceita();

private:
    core::SectionHeader header;

    QGroupBox* MATRIPRIMAPRODTESTCG;
    QFrame* pnlndocmn;
    QLabel* Label5;
    QLineEdit* txtvrecta;
    QLabel* Label10;
    QLabel* Label8;
    QLabel* Label2;

    QGroupBox* fra3;
    QLineEdit* txtDNOME;
    QLineEdit* txtDCARGO;
    QLineEdit* txtNRG;
    QLineEdit* txtnDDD;
    platform::MaskedEdit* txtntelfn;
    QList<QRadioButton*> optANEXO;  // 0 "Sim", 1 "Não"
    QLineEdit* txtNQUANT;

    QLabel* Label12;
    QGroupBox* Frame1;
    QPushButton* cmdContinuar;
    QPushButton* cmdVoltar;
    QGroupBox* Frame10;
    QPushButton* cmdOk;
    QPushButton* cmdCancelar;
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void buildFee();
    static const core::FieldLayout<frmEntrg, delivery_rules::Draft>& layout();
    void connectRules();
    void Form_Load();
    // The three states: without a row, with a row, editing.
    void setEditing(bool editing, bool hasRow);
    delivery_rules::Draft draft() const;

    bool txtnDDD_Validate(QWidget* next);
    bool txtntelfn_Validate();
    void optANEXO_Click(int index);

    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdOk_Click();
    void Gravar_Entrega();
    void cmdCancelar_Click();
    void cmdExcluir_Click();
    void cmdContinuar_Click();
    void cmdVoltar_Click();

    core::DraftBinder<delivery_rules::Draft> binder_;
    core::EditCommands commands_;
    // What "&Incluir" or "&Alterar" opened the entry for.
    core::Operation operation_ = core::Operation::None;
};

}  // namespace declaration

/*
 * Declares the screen on which one treatment of an effluent is entered or changed. A task comes in
 * through prepare, and the unit, effluent and treatment keys held beside the widgets tell which
 * record it concerns. The private handlers share those keys, the draft binder, the edit commands
 * and the current operation for as long as the screen lives.
 */
#pragma once

#include "core/draft_binder.h"
#include "core/edit_commands.h"
#include "core/section_header.h"
#include "sections/effluents/edit_task.h"
#include "sections/effluents/screen_parts.h"
#include "sections/effluents/treatment_rules.h"

// Forward declarations are enough here because the class holds only pointers to these widgets;
// code that calls into them needs the full Qt headers.
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace effluents {

// One unit of an effluent's treatment chain: a new one ("IT"), one after
// another until the user stops, or the repetition mark of one the chain
// has ("AT"). Every way out leads back to the effluent list.
class frminvttrat : public EffluentEditScreen {
    Q_OBJECT
public:
    explicit frminvttrat(core::Context& ctx);
    bool prepare(const EffluentTask& task) override;
    EffluentTaskOperation operation() const { return operation_; }

private:
    // The boxes are private, so the template needs friendship to return the addresses of their
    // pointers, through which a caller can also set them.
    template <class Screen>
    friend std::array<QLineEdit**, kEffluentBoxes> effluentBoxesOf(Screen* screen);

    core::SectionHeader header;

    // The widget pointers have no default value, so none may be read before it has been assigned.
    QGroupBox* fraDespj;
    QLineEdit* txtnprocs;
    QLineEdit* txtdProcs;
    QLineEdit* txtnProcsIdent;
    QLineEdit* txtqVazao;
    QLineEdit* txtimetdovazao;
    QLineEdit* txtnperdclancmdia;
    QLineEdit* txtqdesct;
    QLineEdit* txtqdescthora;
    QLineEdit* txtqvazaorecrc;
    QLineEdit* txtqvazaolancm;
    QLineEdit* txtndispsfinal;
    QLineEdit* txtddispsresmdfinal;
    QLineEdit* txtddispsfinalcompm;
    QLabel* lblq710;
    QLineEdit* txtq710;
    QLabel* lblqexpntq710;
    QLineEdit* txtqexpntq710;

    QGroupBox* pnlTrat;
    QLabel* lblTrat;
    QLineEdit* txtTrat;
    QListWidget* lstTrat;

    QFrame* pnlCodigo;
    QLineEdit* txtNTRATM;
    QFrame* Panel3D1;
    QLineEdit* txtDTRATM;
    QFrame* pnlntratm;
    QLineEdit* TXTNSEQNCTRATM;
    QFrame* pnlTratm;
    QLineEdit* TXTSREPTCTRATM;

    QPushButton* cmdCadastrar;
    QGroupBox* fraOperacao;
    QPushButton* cmdOk;
    QPushButton* cmdCancl;
    QPushButton* cmdfechr;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void buildHeader();
    void connectRules();
    void Form_Load();
    bool fill(const EffluentTask& task);
    bool including() const;
    bool altering() const;

    void lstTrat_DblClick();
    void cmdCadastrar_Click();
    void autoAdvance(QLineEdit* box);
    void Verificar_Alteracao();
    void Limpar_Campos();
    void cmdOk_Click();
    void Incluir_Tratamento();
    void Alterar_Tratamento();
    void cmdfechr_Click();

    qint32 unit_ = 0;
    EffluentKey effluent_;
    TreatmentKey treatment_;
    core::DraftBinder<treatment_rules::Draft> binder_;
    core::EditCommands commands_;
    // Stays None, which operation() then reports, until a task sets it.
    EffluentOperation operation_ = EffluentOperation::None;
};

}  // namespace effluents

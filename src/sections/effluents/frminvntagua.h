#pragma once

#include "core/draft_binder.h"
#include "core/field_layout.h"
#include "core/edit_commands.h"
#include "core/section_header.h"
#include "sections/effluents/edit_task.h"
#include "sections/effluents/effluent_rules.h"
#include "sections/effluents/effluent_store.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace effluents {

// One effluent of a process step: a step to take into the section ("IC"),
// a new effluent of the step ("ID") or the effluent the list hands over
// ("AD").
class frminvntagua : public EffluentEditScreen {
    Q_OBJECT
public:
    explicit frminvntagua(core::Context& ctx);
    bool prepare(const EffluentTask& task) override;
    // The operation handed over; the step editor turns an include of a
    // step into one of an effluent once the step is accepted.
    EffluentTaskOperation operation() const { return operation_; }

    // The dirty check against the activation snapshot.
    void Verificar_Alteracao();
    // Empties the effluent's boxes; the step and the lists stay.
    void Limpar_Campos();

private:
    core::SectionHeader header;

    QGroupBox* fraprocs = nullptr;
    QComboBox* txtdetapa = nullptr;
    QListWidget* lstnprocs = nullptr;
    QLineEdit* txtnProcsIdent = nullptr;

    QFrame* picDespj = nullptr;
    QFrame* pnldespj = nullptr;
    QFrame* pnlnprocs = nullptr;
    QLineEdit* txtnprocs = nullptr;
    QLineEdit* txtqVazao = nullptr;
    QLineEdit* txtimetdovazao = nullptr;
    QComboBox* cboimetdovazao = nullptr;
    QLineEdit* txtnperdclancmdia = nullptr;
    QLineEdit* txtqdesct = nullptr;
    QLineEdit* txtqdescthora = nullptr;
    QFrame* pnlDispFin = nullptr;
    QLineEdit* txtndispsfinal = nullptr;
    QComboBox* cboddispsresmdfinal = nullptr;
    QLineEdit* txtqvazaorecrc = nullptr;
    QLineEdit* txtqvazaolancm = nullptr;
    QFrame* pnlDPROCS = nullptr;
    QLineEdit* txtdProcs = nullptr;
    QLineEdit* txtddispsfinalcompm = nullptr;
    QLabel* lblq710 = nullptr;
    QLabel* lblexpntq710 = nullptr;
    QLineEdit* txtq710 = nullptr;
    QLineEdit* txtqexpntq710 = nullptr;

    QFrame* pnlDesp = nullptr;
    QLineEdit* txtDesp = nullptr;
    QListWidget* lstDesp = nullptr;
    QFrame* pnldesp1 = nullptr;
    QLineEdit* txtdesp1 = nullptr;
    QListWidget* lstdesp1 = nullptr;
    QPushButton* cmdCadastrar = nullptr;

    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancl = nullptr;
    QPushButton* cmdfechr = nullptr;

protected:
    void Form_Activate() override;

private:
    // The step and the effluent's row as data rows.
    static const core::FieldLayout<frminvntagua, effluent_rules::Draft>& layout();
    void buildControls();
    void buildLists();
    void connectLists();
    void connectFields();
    void connectQuantity(QLineEdit* box);

    void Form_Load();
    void Carrega_Processo();
    void selectStep(qint32 step);
    void txtdetapa_Click();
    void lstDesp_DblClick();
    void lstdesp1_DblClick();
    void cmdCadastrar_Click();
    void setControlsByClass();

    bool quantityLeaves(QLineEdit* box);
    // Recomputes the discharged flow; with a recirculation message, a
    // recirculated flow above the total is refused with it.
    bool recompute(const QString& recirculationMessage);
    bool periodicityLeaves();
    void openMethodList();

    void cmdOk_Click();
    bool acceptStep();
    void Incluir();
    void Alterar();
    void cmdfechr_Click();

    core::DeclarationKey key() const;
    qint32 unit() const;
    qint32 chosenStep() const;
    effluent_rules::Draft draft() const;

    core::DraftBinder<effluent_rules::Draft> binder_;
    core::EditCommands commands_;
    bool settingPeriod_ = false;
    EffluentOperation operation_ = EffluentOperation::None;
};

}  // namespace effluents

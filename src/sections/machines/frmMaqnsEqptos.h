#pragma once

#include "core/dictionary_search_box.h"
#include "core/draft_binder.h"
#include "core/edit_commands.h"
#include "core/operation.h"
#include "core/screen.h"
#include "core/section_header.h"
#include "sections/machines/frmMaqnsEqptosConsl.h"
#include "sections/machines/machines_rules.h"
#include "sections/machines/machines_store.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace machines {

// One machine or equipment item of the chosen unit: included from the
// equipment dictionary or as own equipment, or altered.
class frmMaqnsEqptos : public core::Screen {
    Q_OBJECT
public:
    explicit frmMaqnsEqptos(core::Context& ctx);

    // What the list hands over before the screen is shown: the unit's steps,
    // and for an alteration the machine.
    void prepare(core::Operation operation);
    void prepareInclude(const QList<store::Step>& steps);

    // The machine included here last, which the list selects as it comes
    // back; empty when none was.
    const frmMaqnsEqptosConsl::Included& included() const { return included_; }
    void prepareAlter(const store::Listed& machine, const QList<store::Step>& steps);
    core::Operation operation() const { return operation_; }

    // Fills the equipment list with the dictionary and the own equipment.
    void Carga_MaqnsEqupm();

private:
    core::SectionHeader header;

    QGroupBox* Frame1;
    QGroupBox* fraCodigo;
    QLineEdit* txtcFonte;
    QGroupBox* FrameIdDescr;
    QLineEdit* txtnFonteIdent;
    QLineEdit* txtdFonte;
    QLineEdit* txtqFonte;
    QLineEdit* txtqPotncFonte;
    QLineEdit* txtcUnidd;
    QLineEdit* txtqCapcdFonte;
    QLineEdit* txtcUnidd1;
    QLabel* lblId;
    QLabel* lblQtde;
    QLabel* lblCapacid;
    QComboBox* txtdetapa;

    QLabel* lblMsgMaqnaEqupm;
    QLineEdit* txtdMaqEquConsl;
    QListWidget* lstdMaqEqu;
    QGroupBox* fraPesquisa;
    QList<QRadioButton*> OptPesquisa;  // 0 "Pesquisa Rápida", 1 "Por Palavra Chave"
    QGroupBox* Frame2;
    QLabel* Label1;

    QLabel* lblUniddMedda;
    QLineEdit* txtdUniddMedda;
    QLabel* lblMsgUniddMedda;
    QListWidget* lstdUniddMedda;
    QListWidget* lstdUniddMedda1;

    QGroupBox* Frame3;
    QPushButton* cmdOk;
    QPushButton* cmdCancelar;
    QPushButton* cmdfechar;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void buildSearch();
    void connectRules();
    void connectUnits();
    void Form_Load();
    void fillSteps(const QList<store::Step>& steps, bool emptyFirst);
    rules::Draft draft() const;
    bool including() const;

    void Verificar_Alteracao();
    void txtdMaqEquConsl_KeyPress();
    void lstdMaqEqu_DblClick();

    void openUnitList(const QString& which);
    void closeUnitChooser();
    QListWidget* activeUnitList() const;
    void pickUnit(QListWidget* list);

    void cmdOk_Click();
    void Incluir();
    void Alterar();
    void afterInclude();
    void cmdfechar_Click();

    core::DraftBinder<rules::Draft> binder_;
    core::EditCommands commands_;
    core::DictionarySearchBox dictionary_;
    QString activeList_;       // rules::kPotencia, rules::kCapacidade or empty
    QString shownDescription_;  // the description when an alteration began
    QWidget* alterFocus_ = nullptr;
    frmMaqnsEqptosConsl::Included included_;
    core::Operation operation_ = core::Operation::None;
};

}  // namespace machines

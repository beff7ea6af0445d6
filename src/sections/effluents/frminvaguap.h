#pragma once

#include "core/draft_binder.h"
#include "core/edit_commands.h"
#include "core/section_header.h"
#include "sections/effluents/edit_task.h"
#include "sections/effluents/pollutant_rules.h"
#include "sections/effluents/screen_parts.h"

#include <QPointer>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace effluents {

// One pollutant of one effluent: a new one ("IP", a series of them for the
// same effluent) or the values and monitoring of one it has ("AP"). Every
// way out leads back to the effluent list.
class frminvaguap : public EffluentEditScreen {
    Q_OBJECT
public:
    explicit frminvaguap(core::Context& ctx);
    bool prepare(const EffluentTask& task) override;
    EffluentTaskOperation operation() const { return operation_; }

    // The load preview on the screen's boxes: loads and efficiency.
    void calclcarg1();

private:
    template <class Screen>
    friend std::array<QLineEdit**, kEffluentBoxes> effluentBoxesOf(Screen* screen);

    core::SectionHeader header;

    // The effluent, as the list hands it over.
    QFrame* pnldespj = nullptr;
    QLineEdit* txtnprocs = nullptr;
    QLineEdit* txtdProcs = nullptr;
    QLineEdit* txtnProcsIdent = nullptr;
    QLineEdit* txtqVazao = nullptr;
    QLineEdit* txtimetdovazao = nullptr;
    QLineEdit* txtnperdclancmdia = nullptr;
    QLineEdit* txtqdesct = nullptr;
    QLineEdit* txtqdescthora = nullptr;
    QLineEdit* txtqvazaorecrc = nullptr;
    QLineEdit* txtqvazaolancm = nullptr;
    QLineEdit* txtndispsfinal = nullptr;
    QLineEdit* txtddispsresmdfinal = nullptr;
    QLineEdit* txtddispsfinalcompm = nullptr;
    QLineEdit* txtq710 = nullptr;
    QLineEdit* txtqexpntq710 = nullptr;

    // The pollutant.
    QFrame* pnlnpolnt = nullptr;
    QLineEdit* txtnPolnt = nullptr;
    QFrame* pnldpolnt = nullptr;
    QLineEdit* txtdpolntresmd = nullptr;
    QComboBox* cboiformaobtnc = nullptr;

    QLineEdit* txtqconcnbruta = nullptr;
    QLineEdit* TXTISINALCONCNBRUTA = nullptr;
    QLineEdit* TXTQEXPNTCONCNBRUTA = nullptr;
    QLineEdit* txtcuniddmedda = nullptr;
    QLineEdit* TXTSIGLA = nullptr;
    QFrame* pnlcargabruta = nullptr;
    QLineEdit* TXTQCARGABRUTA = nullptr;
    QLineEdit* TXTISINALCARGABRUTA = nullptr;
    QLineEdit* TXTQEXPNTCARGABRUTA = nullptr;

    QLineEdit* TXTQCONCNFINAL = nullptr;
    QLineEdit* TXTISINALCONCNFINAL = nullptr;
    QLineEdit* TXTQEXPNTCONCNFINAL = nullptr;
    QLineEdit* txtcuniddmedda1 = nullptr;
    QLineEdit* TXTSIGLA1 = nullptr;
    QFrame* pnlcargafinal = nullptr;
    QLineEdit* TXTQCARGAFINAL = nullptr;
    QLineEdit* TXTISINALCARGAFINAL = nullptr;
    QLineEdit* TXTQEXPNTCARGAFINAL = nullptr;

    QFrame* pnleficn = nullptr;
    QLineEdit* txttotalefici = nullptr;

    QRadioButton* optMontr = nullptr;
    QRadioButton* optnmontr = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* cmbPerdc = nullptr;

    // The pollutant picker and the unit picker, in the same place.
    QFrame* pnlPol = nullptr;
    QLineEdit* txtPol = nullptr;
    QListWidget* lstPol = nullptr;
    QFrame* pnlUnid = nullptr;
    QLabel* lblUnid = nullptr;
    QLineEdit* txtUnid = nullptr;
    QListWidget* lstUnid = nullptr;

    QPushButton* cmdCadastrarParametro = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancl = nullptr;
    QPushButton* cmdfechr = nullptr;

public:
    // Which concentration the unit picker serves: "Bruta", "Final" or none yet.
    const QString& unitTarget() const { return target_; }

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void buildPollutant();
    void buildPickers();
    void connectRules();
    void Form_Load();
    void fillPollutant(const pollutant_store::Pollutant& p, std::optional<qint32> nperdc);

    void lstPol_DblClick();
    void lstUnid_DblClick();
    void cmdCadastrarParametro_Click();
    void openUnits(bool raw);
    void openUnitsOnTheWay(bool raw);
    void showPollutants();
    void describeWidth(int width);
    bool exponentRefused(QLineEdit* exponent);
    void TXTQEXPNTCONCNBRUTA_LostFocus();
    void TXTQEXPNTCONCNFINAL_LostFocus();
    void answerChosen();
    void Verificar_Alteracao();
    void focusOkOrClose(bool orClose);

    pollutant_rules::Draft draft() const;
    void guide(const core::CheckFailure& failure);
    void cmdOk_Click();
    void Incluir_Poluente();
    void Alterar_Poluente();
    void signsAndLoads();
    pollutant_store::Save saveOf(const pollutant_rules::Draft& d) const;
    void prepareNext();
    void cmdfechr_Click();

    EffluentTask task_;
    QString target_;
    core::DraftBinder<pollutant_rules::Draft> binder_;
    core::EditCommands commands_;
    bool snapshotTaken_ = false;
    QStringList loadsTaken_;  // the loads shown when the snapshot was taken
    QWidget* leavingFor_ = nullptr;  // where a concentration being left sends the focus
    // Where Tab in the unit search goes on to: the control a concentration
    // was left for when it opened the search on the way; none once the focus
    // goes elsewhere.
    QPointer<QWidget> tabGoesOnTo_;
    bool unitListByTab_ = false;  // the unit list was reached by Tab
    bool pickingUnit_ = false;  // the picker is setting the final unit

    QLabel* headingBruta_ = nullptr;
    QLabel* headingFinal_ = nullptr;
    EffluentOperation operation_ = EffluentOperation::None;
};

}  // namespace effluents

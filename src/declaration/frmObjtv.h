#pragma once

#include "core/draft_binder.h"
#include "core/edit_commands.h"
#include "core/screen.h"
#include "core/tables/declaration.h"

#include <QList>
#include <QVariant>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace declaration {

namespace store {
struct StoredRequest;
}

class ActivityPicker;
class PurposeOptions;
class RequestSave;

// The request of a declaration: its activity, what licence it asks for and
// why, the company's registration number and size. Where a declaration is
// born, before the company registration.
class frmObjtv : public core::Screen {
    Q_OBJECT
public:
    explicit frmObjtv(core::Context& ctx);
    ~frmObjtv() override;

    // The dirty check: "OK" and "Cancelar" while the values differ from the
    // load's, "Fechar" (or "Continuar") while they do not.
    void fAlterou();

    // The selected objective option, -1 when none is.
    int selectedObjective() const;
    // Whether the load is still filling the screen.
    bool loading() const { return loading_; }

private:
    // The parts that work the screen's controls.
    friend class ActivityPicker;
    friend class PurposeOptions;
    friend class RequestSave;

    QGroupBox* frmativd;
    QLabel* lblCNAC;
    QLineEdit* txtCNAEbusca;
    QPushButton* cmdBusca;
    QComboBox* cmbCNAEbusca;
    QListWidget* lstCNAEbusca;

    QGroupBox* frameobjto;
    QList<QRadioButton*> optobjto;  // "optobjto(0)" to "optobjto(4)"

    QGroupBox* framefinld;
    QCheckBox* chknovoestbl;
    QLabel* lblEdifcExist;
    QRadioButton* optEdifcExistS;
    QRadioButton* optEdifcExistN;
    QCheckBox* chkamplc;
    QLabel* lblProcsIndst;
    QRadioButton* optProcsIndstS;
    QRadioButton* optProcsIndstN;
    QComboBox* cmbProcsIndstN;
    QCheckBox* chkequpm;
    QCheckBox* chkrefrmmodfc;

    QGroupBox* frameCadastro;
    QLineEdit* txtnmuncp;
    QLineEdit* txtnseqnc;

    QGroupBox* frameMEEPP;
    QRadioButton* optMEEPPS;
    QRadioButton* optMEEPPN;

    QGroupBox* frameAltrc;
    QRadioButton* optAltrcS;
    QRadioButton* optAltrcN;

    QGroupBox* Frame21;
    QPushButton* cmdOk;
    QPushButton* cmdCancl;
    QPushButton* cmdfechr;

public:
    // The declaration had its request row when the screen was loaded.
    bool bQuestExistente = false;
    // The activity flag and W factors the picker keeps (see ActivityPicker).
    QString sPreviConcm;
    QVariant vFatorW;
    QVariant vFatorWAtual;

    // Leaves the screen for the named one.
    void leaveTo(core::ScreenId form);

    // What the bound fields hold: the objective's tag ("" for none), each
    // question yes or no, none when neither option is chosen.
    struct Answers {
        QString objective;
        std::optional<bool> newEstablishment, existingBuilding, expansion, expansionOfActivity, refurbishment,
            newEquipment, microEpp, altered;
        QString nmuncp, nseqnc;
    };
    Answers answers() const { return binder_.draft(); }
    static inline const core::ColumnName kObjective = core::tables::EMPRSQUEST::DOBJTO;
    static inline const core::ColumnName kNewEstablishment = core::tables::EMPRSQUEST::NESTBLNOVO;
    static inline const core::ColumnName kExistingBuilding = core::tables::EMPRSQUEST::NEDIFCEXIST;
    static inline const core::ColumnName kExpansion = core::tables::EMPRSQUEST::NAMPLC;
    static inline const core::ColumnName kExpansionOfActivity = core::tables::EMPRSQUEST::NSITCA;
    static inline const core::ColumnName kRefurbishment = core::tables::EMPRSQUEST::NREFRMMODFC;
    static inline const core::ColumnName kNewEquipment = core::tables::EMPRSQUEST::NEQUPMNOVO;
    static inline const core::ColumnName kNmuncp = core::tables::EMPRSQUEST::NMUNCP;
    static inline const core::ColumnName kNseqnc = core::tables::EMPRSQUEST::NSEQNC;
    static inline const core::ColumnName kMicroEpp = core::tables::EMPRSQUEST::SMICROEPP;
    static inline const core::ColumnName kAltered = core::tables::EMPRSQUEST::SENDRCALTRD;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void buildPurposes();
    void connectHandlers();
    void Form_Load();
    void loadStoredRequest(const store::StoredRequest& request);

    void optobjto_Click(int index);
    void cmdCancl_Click();
    void cmdfechr_Click();
    void txtnmuncp_Change();
    bool txtnmuncp_Validate();
    bool txtnseqnc_Validate();
    // Runs a box's check as its focus leaves; false when the box keeps it.

    std::unique_ptr<ActivityPicker> picker_;
    std::unique_ptr<PurposeOptions> purposes_;
    std::unique_ptr<RequestSave> save_;
    core::DraftBinder<Answers> binder_;
    core::EditCommands commands_;
    bool loading_ = false;
};

}  // namespace declaration

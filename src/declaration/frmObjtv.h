#pragma once

#include "core/draft_binder.h"
#include "core/edit_commands.h"
#include "core/screen.h"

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
    void leaveTo(const QString& formName);

    // What the bound fields hold: the objective's tag ("" for none), each
    // question yes or no, none when neither option is chosen.
    struct Answers {
        QString objective;
        std::optional<bool> newEstablishment, existingBuilding, expansion, expansionOfActivity, refurbishment,
            newEquipment, microEpp, altered;
        QString nmuncp, nseqnc;
    };
    Answers answers() const { return binder_.draft(); }
    static inline const QString kObjective = QStringLiteral("DOBJTO");
    static inline const QString kNewEstablishment = QStringLiteral("NESTBLNOVO");
    static inline const QString kExistingBuilding = QStringLiteral("NEDIFCEXIST");
    static inline const QString kExpansion = QStringLiteral("NAMPLC");
    static inline const QString kExpansionOfActivity = QStringLiteral("NSITCA");
    static inline const QString kRefurbishment = QStringLiteral("NREFRMMODFC");
    static inline const QString kNewEquipment = QStringLiteral("NEQUPMNOVO");
    static inline const QString kNmuncp = QStringLiteral("NMUNCP");
    static inline const QString kNseqnc = QStringLiteral("NSEQNC");
    static inline const QString kMicroEpp = QStringLiteral("SMICROEPP");
    static inline const QString kAltered = QStringLiteral("SENDRCALTRD");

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

#pragma once

#include "core/edit_commands.h"
#include "core/field_binder.h"
#include "core/screen.h"
#include "declaration/questionnaire_store.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace platform {
class Grid;
}

namespace declaration {

// The questionnaire: a yes or no for each operation or characteristic of
// the establishment, stored with the declaration's request.
class frmQuest : public core::Screen {
    Q_OBJECT
public:
    explicit frmQuest(core::Context& ctx);

    // The dirty check: "OK" and "Cancelar" while the answers differ from the load's.
    void fAlterou();
    // Leaves only the first check box, unchecked.
    void Limpar();

private:
    QLabel* Label1;
    platform::Grid* grd1;
    QWidget* pic1;
    QWidget* picCHKS;
    QList<QCheckBox*> chk;
    QGroupBox* Frame21;
    QPushButton* cmdOk;
    QPushButton* cmdCancl;
    QPushButton* cmdfechr;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void Form_Load();
    void gridLayout();
    void alignStrip();
    QCheckBox* addCheckBox(int index);
    void cmdOk_Click();
    void cmdCancl_Click();
    void cmdfechr_Click();
    // Opens the registration with the caption its company's state calls for.
    void openRegistration(bool saved);

    QList<questionnaire_store::Question> questions_;
    core::FieldBinder binder_;
    core::EditCommands commands_;
};

}  // namespace declaration

// The form as the user reaches it: after an export from the home screen.
#include "licence_form/frmSolctimp.h"
#include "licence_form/screens.h"
#include "licence_fixture.h"
#include "platform/grid.h"
#include "shell/export_panel.h"
#include "shell/shell_fixture.h"
#include "support/scripted_print_chooser.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::find;

namespace {

class LicenceAfterExport : public ShellTest {
protected:
    LicenceAfterExport() : ShellTest(testing_support::TestStore::Start::WithStore)
    {
        // The screens, the print chooser and the rows are all in place before the main window
        // loads, and the home screen is fetched only after that.
        licence_form::registerScreens(store.navigator);
        store.ctx.printChooser = &chooser;
        licence_test::renewal(store.db());
        store.db().execute("UPDATE EMPRS SET CSITCA = 1");
        shell::MDIForm1::load(store.ctx);
        home = shell::F1_TelaPrincipal::existing();
        testing_support::showActive(home);
    }

    // Looks among the application's top-level windows, as the form is opened by the export and the
    // test is handed no pointer to it. A hidden form does not count, and the result is null when
    // none is showing.
    licence_form::frmSolctimp* openForm()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<licence_form::frmSolctimp*>(w); form && form->isVisible())
                return form;
        return nullptr;
    }

    testing_support::ScriptedPrintChooser chooser;
    shell::F1_TelaPrincipal* home = nullptr;
};

TEST_F(LicenceAfterExport, YesOpensThePreviewAndCloseReturnsToTheHomeScreen)
{
    // The table export is replaced by a function that does nothing, so the test covers only what
    // surrounds it.
    home->exportPanel()->Exportar_Tabelas = [](const QString&, QProgressBar*) {};
    click(find<QWidget>(home, "Label12"));
    find<platform::Grid>(home, "fgrQDX")->setRow(1);
    click(find<QPushButton>(home, "Command2"));
    home->AvisoSD = "sim";  // the export empties it again
    // Each answer is queued before the step that raises its dialog, as the question comes up while
    // the click is still being handled.
    store.dialogs.expect("Deseja Imprimir o Formulário 'Solicitação de' ?", Answer::Yes, Buttons::YesNo,
                         Icon::Question, "QDX");
    click(find<QPushButton>(home, "cmdExportar"));
    store.dialogs.verifyDone();
    EXPECT_TRUE(home->AvisoSD.isEmpty());

    // A QPointer becomes null once its object is destroyed, which lets the end of the test tell a
    // destroyed form from a hidden one.
    QPointer<licence_form::frmSolctimp> form = openForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowModality(), Qt::ApplicationModal);
    store.dialogs.expect("O formulário SD está parcialmente preenchido, cabendo ao usuário o preenchimento de todos "
                         "os demais campos que se apliquem ao empreendimento.",
                         Answer::Ok, Buttons::Ok, Icon::None, "QDX");
    // The timer's handler is called directly, so the note and the drawing come at once without
    // waiting for the timer.
    form->Timer1_Timer();
    store.dialogs.verifyDone();
    EXPECT_EQ(home->AvisoSD, "sim");  // the home screen keeps the flag
    EXPECT_FALSE(find<licence_form::PreviewSurface>(form, "ImgImp")->lastDrawing().isEmpty());

    click(find<QPushButton>(form, "cmdfechr"));
    testing_support::settle();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(home->isVisible());
    EXPECT_FALSE(openForm());
}

}  // namespace

// Every command seen at once on a screen has an access key of its own: two
// captions marking one letter leave Alt+letter moving the focus between
// them and pressing neither.
#include "declaration/frmPesqs.h"
#include "licence_form/frmSolctimp.h"
#include "platform/grid.h"
#include "program_fixture.h"
#include "report/viewer/frmImpQdx.h"
#include "sections/air_sources/edit_task.h"
#include "sections/effluents/edit_task.h"
#include "sections/monitoring/edit_task.h"
#include "sections/waste/edit_task.h"
#include "sections/water_balance/edit_task.h"
#include "transfer/frmImportacao.h"
#include "transfer/frmImportacaoDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

using testing_support::click;
using testing_support::find;
using testing_support::settle;

// The character a caption's "&" marks, in lower case; none when it marks none.
QChar marked(const QString& caption)
{
    // The bound stops one short of the end, so a closing "&" with nothing after it marks nothing
    // and at(i + 1) stays in range. The size is signed, so an empty caption skips the loop.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        // A doubled "&" is a drawn ampersand. Its second half is stepped over, or it would be
        // taken for a mark itself: "P&&D &Novo" passes over the pair and gives "n".
        if (caption.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        // The first mark decides. Lower case lets "&Sair" and "&salvar" meet under one key.
        return caption.at(i + 1).toLower();
    }
    // A default QChar is null, which sharedKeys tests for with isNull().
    return {};
}

// Each access key that two or more controls shown on the window at once
// mark: buttons, the captions of boxes, frames and tabs.
QStringList sharedKeys(QWidget* screen)
{
    // The map is sorted by key, so the failures of one screen come out in the same order on each
    // run.
    QMap<QChar, QStringList> byKey;
    // Files a caption under the key it marks, with the control's name, so that a failure tells
    // which controls to change. Captions without a mark are dropped here.
    auto note = [&](QWidget* w, const QString& caption) {
        if (const QChar key = marked(caption); !key.isNull())
            byKey[key] << QStringLiteral("%1 \"%2\"").arg(w->objectName(), caption);
    };
    // findChildren goes down through all levels, so controls inside frames and tab pages are met
    // too.
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        // isVisible() is also false when a parent is hidden, so the screen must be shown before
        // this runs; on an unshown screen nothing is found and the check passes emptily. The
        // second test leaves out dialogs that the screen owns but that are windows of their own,
        // where the keys act separately.
        if (!w->isVisible() || w->window() != screen->window())
            continue;
        // A label counts only with a buddy, as without one Qt gives its "&" no shortcut. A tab bar
        // is asked tab by tab, so two of its own tabs can clash with each other.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            note(w, b->text());
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
            note(w, l->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            note(w, g->title());
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    note(w, tabs->tabText(i));
    }
    QStringList shared;
    // One control under a key is the normal case; two or more make one entry. "&Sair" and
    // "&Salvar" on one screen give a single line for Alt+s that names both.
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (it->size() > 1)
            shared << QStringLiteral("Alt+%1 marked by %2").arg(it.key(), it->join(QStringLiteral(", ")));
    return shared;
}

// Adds one failure per shared key and lets the test go on. The assertion for a null screen leaves
// this function alone, so a caller that uses the screen afterwards has to test it again.
void expectOwnKeys(QWidget* screen, const QString& what)
{
    ASSERT_TRUE(screen) << what.toStdString();
    for (const QString& pair : sharedKeys(screen))
        ADD_FAILURE() << what.toStdString() << ": " << pair.toStdString();
}

// Finds a window the program opened by itself, to which the test holds no pointer. Hidden windows
// of the same name are passed over.
QWidget* shownWindow(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

class AccessKeys : public ProgramTest {
protected:
    // Stores a declaration with every section and opens it in the context. The frame is loaded
    // last, so that it starts with the declaration already open.
    void openFullDeclaration()
    {
        testing_support::DeclarationData other;
        other.nseqnc = 7654320;
        key = testing_support::fullDeclarationWithEverySection(store.db(), other);
        testing_support::openDeclaration(store.ctx, key, other.name);
        store.ctx.gSimplificado = QString();
        shell::MDIForm1::load(store.ctx);
    }

    // The screen the frame shows now.
    static core::Screen* current()
    {
        // The frame is asked after settle(), not before, so that a change of screen started by a
        // click is not missed. Without a frame the answer is null, which the callers test.
        settle();
        shell::MDIForm1* frame = shell::MDIForm1::instance();
        return frame ? frame->currentScreen() : nullptr;
    }

    // An edit screen handed its task as its list hands it, checked and closed.
    template <class S, class Task>
    void checkEditScreen(const char* form, const Task& task, const QString& what)
    {
        // The cast is not tested, so the form must name a screen of type S. The task is given
        // inside the callback, before the screen is checked.
        core::Screen* screen = store.navigator.showIfPrepared(QString::fromLatin1(form), [&](core::Screen* s) {
            return qobject_cast<S*>(s)->prepare(task);
        });
        settle();
        // A screen that did not open is reported here and the remaining tasks still run; hence the
        // test for null before close().
        expectOwnKeys(screen, QString::fromLatin1(form) + u' ' + what);
        if (screen)
            screen->close();
        settle();
    }

    // What a list's command opens on its first row, checked and closed.
    void checkOpenedBy(core::Screen* list, const char* command)
    {
        // A command that is absent, hidden or disabled is not a failure: the list offers nothing
        // to open by it, and there is nothing to check.
        auto* button = list->findChild<QPushButton*>(QLatin1String(command));
        if (!button || !button->isVisible() || !button->isEnabled())
            return;
        // The list may unload itself as its editor opens.
        const QPointer<core::Screen> opener = list;
        // Composed before the click, because afterwards the list may be gone and could not be
        // asked for its name.
        const QString what = list->formName() + QStringLiteral(" › ") + QLatin1String(command);
        click(button);
        core::Screen* editor = current();
        ASSERT_TRUE(editor) << what.toStdString();
        // The list is still the current screen, so the command brought no other one into the
        // frame. It is left open for the caller to close. Had the list been deleted, opener would
        // be null and differ from the editor.
        if (editor == opener)
            return;
        expectOwnKeys(editor, what + QStringLiteral(": ") + editor->formName());
        editor->close();
        settle();
    }
};

// The road of a declaration with the diskette question shown over the
// list, the municipality picker, the import with its chooser and the
// licence form.
TEST_F(AccessKeys, OnTheDeclarationsRoadAndTheWindowsOfTheirOwn)
{
    // Done before the frame and the list are loaded, so that they read the changed state; the
    // assertion on frmdict below depends on it.
    store.db().execute("UPDATE EMPRS SET CSITCA = 1");
    shell::MDIForm1::load(store.ctx);
    core::Screen* list = showInFrame("frmQDX");
    ASSERT_TRUE(list);
    // sharedKeys skips what is hidden, so without this assertion the test could pass without
    // having looked at the question's buttons.
    ASSERT_TRUE(find<QWidget>(list, "frmdict")->isVisible()) << "a declaration ready to export asks for the diskette";
    expectOwnKeys(list, QStringLiteral("frmQDX"));
    for (const char* form : {"frmObjtv", "frmQuest", "frmQDXCadast", "frmEntrg"})
        expectOwnKeys(showInFrame(form), QString::fromLatin1(form));

    // The picker is given pointers to both boxes. They are declared first and so destroyed after
    // it.
    QLineEdit name, code;
    declaration::frmPesqs picker(store.ctx, &name, &code);
    testing_support::showActive(&picker);
    expectOwnKeys(&picker, QStringLiteral("frmPesqs"));
    picker.close();

    // The cast of a null pointer is null, so one assertion covers both a form that did not open
    // and one of another type.
    auto* import = qobject_cast<transfer::frmImportacao*>(store.navigator.show(QStringLiteral("frmImportacao")));
    ASSERT_TRUE(import);
    settle();
    expectOwnKeys(import, QStringLiteral("frmImportacao"));
    // The chooser belongs to the import and is looked at after this click, while the import is
    // still open behind it.
    click(find<QPushButton>(import, "cmdProcr"));
    expectOwnKeys(import->chooser(), QStringLiteral("frmImportacaoDir"));
    import->close();
    settle();

    // Created without being shown, which leaves time to stop its timer before showActive();
    // otherwise a timeout could act on the form during the check.
    core::Screen* licence = store.navigator.create(QStringLiteral("frmSolctimp"));
    ASSERT_TRUE(licence);
    find<QTimer>(licence, "Timer1")->stop();
    testing_support::showActive(licence);
    expectOwnKeys(licence, QStringLiteral("frmSolctimp"));
    licence->close();
    settle();
}

// The home screen with each of its panels, and the report viewer it opens
// with its print options shown.
TEST_F(AccessKeys, OnTheHomeScreenItsPanelsAndTheReportViewer)
{
    testing_support::DeclarationData other;
    other.nseqnc = 7654320;
    testing_support::fullDeclarationWithEverySection(store.db(), other);
    // Runs after the declaration is stored, so that its row is changed too, and before the frame
    // loads.
    store.db().execute("UPDATE EMPRS SET CSITCA = 1");
    shell::MDIForm1::load(store.ctx);
    shell::F1_TelaPrincipal* home = shell::F1_TelaPrincipal::existing();
    ASSERT_TRUE(home);
    testing_support::showActive(home);
    expectOwnKeys(home, QStringLiteral("F1_TelaPrincipal"));
    // Leaves the open panel by the button captioned "Tela inicial", found by its text with marks
    // and case ignored. remove() works on a copy, so the button keeps its caption. compare() gives
    // 0 on equality, hence the "!".
    auto backHome = [&] {
        for (QPushButton* b : home->findChildren<QPushButton*>())
            if (b->isVisible() && b->isEnabled() &&
                !b->text().remove(u'&').compare(QStringLiteral("Tela inicial"), Qt::CaseInsensitive)) {
                // Returns at once: one click leaves the panel, and a second such button must not
                // be clicked as well.
                click(b);
                return;
            }
        ADD_FAILURE() << "no way back to the menu";
    };
    // Each entry's list, and the panel its choice opens.
    for (const char* entry : {"Label12", "Label13"}) {
        // These entries lead to a panel in two steps, and the keys are checked after each: first
        // with the list shown, then with what Command2 opens for the chosen row.
        click(find<QWidget>(home, entry));
        settle();
        expectOwnKeys(home, QStringLiteral("F1_TelaPrincipal ") + QLatin1String(entry) + QStringLiteral(" list"));
        // Row 0 is the heading, so 1 is the first declaration. It must be chosen before Command2
        // is clicked.
        find<platform::Grid>(home, "fgrQDX")->setRow(1);
        click(find<QPushButton>(home, "Command2"));
        settle();
        expectOwnKeys(home, QStringLiteral("F1_TelaPrincipal ") + QLatin1String(entry));
        backHome();
    }
    // These entries open their panel directly, with no list between, so one check is enough.
    for (const char* entry : {"Label11", "lblOrintGerais"}) {
        click(find<QWidget>(home, entry));
        settle();
        expectOwnKeys(home, QStringLiteral("F1_TelaPrincipal ") + QLatin1String(entry));
        backHome();
    }

    click(find<QWidget>(home, "lblImpressao"));
    expectOwnKeys(home, QStringLiteral("F1_TelaPrincipal lblImpressao list"));
    find<platform::Grid>(home, "fgrQDX")->setRow(1);
    click(find<QPushButton>(home, "Command2"));
    settle();
    // Here Command2 opens a window outside the home screen, so it is looked up among the top-level
    // windows.
    QWidget* viewer = shownWindow("frmImpQdx");
    expectOwnKeys(viewer, QStringLiteral("frmImpQdx"));
    // expectOwnKeys has already reported a missing viewer; this stops the test before find() is
    // called on a null pointer.
    ASSERT_TRUE(viewer);
    click(find<QPushButton>(viewer, "Command4"));
    settle();
    // The same window is checked a second time because the options add visible controls, whose
    // keys may clash with those already there.
    expectOwnKeys(viewer, QStringLiteral("frmImpQdx with its print options"));
}

// Every list of a full declaration, and what its "Incluir" and "Alterar"
// open on its first row.
TEST_F(AccessKeys, OnTheSectionListsAndWhatTheirCommandsOpen)
{
    openFullDeclaration();
    // The unit is put into gNUnidd before the list opens. The fuel list uses unit 2, the other
    // lists kept by unit use 1, and the rest use 0.
    const struct {
        const char* form;
        int unit;
    } lists[] = {
        {"frmQDXCadast", 0},         {"frmChamnConsl", 0},         {"frmUniddProdtConsl", 0},
        {"frmMateriaPrimaConsl", 1}, {"frmProcsConsl", 1},         {"frmMaqnsEqptosConsl", 1},
        {"frmCombustivelConsl", 2},  {"frmFontesPolucArConsl", 1}, {"frminvntaguar", 1},
        {"frmResduConsl", 1},        {"frmBalancHidrc", 0},        {"FrmOutrgConsl", 0},
        {"frmChamnPolntConsl", 0},   {"frmMontrConsl", 0},         {"frmMontrEmissConsl", 0},
        {"frmEntrg", 0},
    };
    for (const auto& l : lists) {
        // Each list is opened three times, once for its own keys and once per command, since a
        // command may unload the list it was clicked on.
        for (const char* command : {"", "cmdIncluir", "cmdAlterar"}) {
            // Set again for every opening, so that nothing an earlier editor left in the context
            // reaches the next list.
            store.ctx.gNUnidd = l.unit;
            store.ctx.gTipoMatriPrima = QStringLiteral("M");
            store.ctx.gModo = QStringLiteral("Incluir");
            core::Screen* list = showInFrame(l.form);
            ASSERT_TRUE(list) << l.form;
            if (!*command)
                expectOwnKeys(list, QString::fromLatin1(l.form));
            else
                checkOpenedBy(list, command);
            // What is open now may be the list, if its command opened nothing, or whatever came
            // back after the editor closed. It is closed so that the next round starts afresh.
            if (current())
                current()->close();
            settle();
        }
    }
}

// The edit screens whose lists hand them a level or a kind, in every
// operation, so that each level's frames show.
TEST_F(AccessKeys, OnTheEditScreensOfEveryLevel)
{
    openFullDeclaration();
    store.ctx.gNUnidd = 1;

    const air_sources::StepKey paint{2, 1034};
    const air_sources::SourceKey booth{1030, 1};
    // A task goes as deep as its operation needs: a new process has no keys, a new source has its
    // step, and the others have step and source. Altering a material, a pollutant or an ECP also
    // names the item by number, such as 506.
    const air_sources::EditTask air[] = {
        {"Incluir_Processo", std::nullopt, std::nullopt, 0, 0}, {"Incluir_Fonte", paint, std::nullopt, 0, 0},
        {"Alterar_Fonte", paint, booth, 0, 0},                  {"Incluir_Material", paint, booth, 0, 0},
        {"Alterar_Material", paint, booth, 13000001, 0},        {"Incluir_Polnt", paint, booth, 0, 0},
        {"Alterar_Polnt", paint, booth, 506, 0},                {"Incluir_ECP", paint, booth, 0, 0},
        {"Alterar_ECP", paint, booth, 17, 1},
    };
    for (const auto& task : air)
        checkEditScreen<air_sources::AirEditScreen>("frmfontepolucatmsf", task, task.operation);

    const effluents::EffluentKey cooling{100202, 1};
    // The keys grow with the level here too: "IC" has none, "ID" has the number 1, "AD" adds the
    // effluent, and "AT" names a treatment besides.
    const struct {
        const char* form;
        effluents::EffluentTask task;
    } water[] = {
        {"frminvntagua", {"IC", std::nullopt, std::nullopt, 0, std::nullopt}},
        {"frminvntagua", {"ID", 1, std::nullopt, 0, std::nullopt}},
        {"frminvntagua", {"AD", 1, cooling, 0, std::nullopt}},
        {"frminvaguap", {"IP", std::nullopt, cooling, 0, std::nullopt}},
        {"frminvaguap", {"AP", std::nullopt, cooling, 106, std::nullopt}},
        {"frminvttrat", {"IT", std::nullopt, cooling, 0, std::nullopt}},
        {"frminvttrat", {"AT", std::nullopt, cooling, 0, effluents::TreatmentKey{28, 2}}},
    };
    for (const auto& w : water)
        checkEditScreen<effluents::EffluentEditScreen>(w.form, w.task, w.task.operation);

    // The local is added to the message because tasks may share one operation.
    for (const auto& w : everyWasteEdit())
        checkEditScreen<waste::WasteEditScreen>(w.form, w.task, w.task.operation + u' ' + w.task.local);

    // One point of each kind: "AG" with the same key numbers as the effluent above, and "AR". That
    // text also names the task in a failure.
    const monitoring::MonitoringTask points[] = {{core::Operation::Alter, {1, "AG", 100202, 1}, 106},
                                                 {core::Operation::Alter, {0, "AR", 1, 0}, 503}};
    for (const auto& task : points)
        checkEditScreen<monitoring::MonitoringEditScreen>("frmMontrEmiss", task, task.point.imontr);

    const water_balance::GrantTask grants[] = {{"SUP_I", 0}, {"SUB_I", 0}, {"EFL_I", 0}, {"SUB_A", 1}};
    for (const auto& task : grants)
        checkEditScreen<water_balance::GrantPointScreen>("FrmOutrgSuprf", task, task.operation);

    // Two forms by two operations make four openings. The fuel form has its own operation names,
    // so the pair frmCombustivel and "Incluir_Estcg" is handed over as "Incluir_CombsEstcg", with
    // unit 2.
    for (const char* form : {"frmMateriaPrima", "frmCombustivel"})
        for (const char* operation : {"Incluir_MP", "Incluir_Estcg"}) {
            store.ctx.gNUnidd = QString::fromLatin1(form) == QStringLiteral("frmCombustivel") ? 2 : 1;
            const bool storage = QString::fromLatin1(operation) == QStringLiteral("Incluir_Estcg");
            const char* handed = QString::fromLatin1(form) == QStringLiteral("frmCombustivel")
                                     ? (storage ? "Incluir_CombsEstcg" : "Incluir_Combs")
                                     : operation;
            core::Screen* screen = showInFrame(form, handOver(handed));
            expectOwnKeys(screen, QStringLiteral("%1 %2").arg(QLatin1String(form), QLatin1String(handed)));
            if (screen)
                screen->close();
            settle();
        }
}

}  // namespace

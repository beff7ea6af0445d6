// A screen reader names every field of every screen by what it holds: each
// box, list and pick list has a name of its own, and each "Sim"/"Não" pair
// carries the question it answers.
#include "declaration/frmPesqs.h"
#include "platform/grid.h"
#include "platform/masked_edit.h"
#include "program_fixture.h"
#include "sections/air_sources/edit_task.h"
#include "sections/effluents/edit_task.h"
#include "sections/monitoring/edit_task.h"
#include "sections/waste/edit_task.h"
#include "sections/water_balance/edit_task.h"
#include "transfer/frmImportacao.h"
#include "transfer/frmImportacaoDir.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// Gives a caption as the eye reads it, without mnemonic marks, so it can be compared with a name
// from accessible(): "&Sim" becomes "Sim" and "P&&D" becomes "P&D".
QString shown(QString text)
{
    // A doubled ampersand stands for a real one, so it is parked as U+0001 before the single ones
    // go. Removing first would turn "P&&D" into "PD".
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(u'&');
    text.replace(QChar(0x1), u'&');
    // Line breaks and runs of spaces fold into one space, as accessible() does to its own result,
    // so a wrapped caption still equals its name.
    return text.simplified();
}

// A widget without an accessible interface gives an empty string, so the checks below report it
// just like one whose name or description is blank.
QString accessible(QWidget* w, QAccessible::Text what)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(what).simplified() : QString();
}

// The class stands beside the object name so that a fault can still be traced when the object name
// is blank.
QString where(const QWidget* w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QLatin1String(w->metaObject()->className()));
}

// What the user types into or picks from; a box inside a list or a spin box
// is that control's, and a grid names its columns by its headings.
bool isField(QWidget* w)
{
    // Only the direct parent is tested. Without this the line edit inside an editable pick list
    // would count as a second field with the same name as its owner.
    if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
        return false;
    // QPlainTextEdit does not derive from QTextEdit, so it has to be asked for here; the test that
    // follows would miss it.
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
        qobject_cast<QPlainTextEdit*>(w))
        return true;
    // QTextBrowser is a QTextEdit used for reading, so it is turned away. Every QTextEdit is
    // decided here and does not reach the item view test.
    if (auto* text = qobject_cast<QTextEdit*>(w))
        return !qobject_cast<QTextBrowser*>(text);
    // Tables and headers are item views too, hence the two exclusions. Grids get their own,
    // stricter check in unheard().
    return qobject_cast<QAbstractItemView*>(w) && !qobject_cast<QTableView*>(w) && !qobject_cast<QHeaderView*>(w);
}

// Every shown field of the screen without a name of its own, every two
// named alike where the screen shows no two captions that read so, and
// every "Sim"/"Não" pair that does not say what it answers.
QStringList misnamed(QWidget* screen)
{
    // Faults are gathered as text instead of failing at the first, so one run shows everything
    // that is wrong with a screen.
    QStringList faults;
    QHash<QString, int> captions;
    // The count of visible labels per text sets how many fields may share that name. Two labels
    // "Nome" let two fields be called "Nome"; a third makes the whole group a fault.
    for (QLabel* l : screen->findChildren<QLabel*>())
        if (l->isVisible())
            ++captions[shown(l->text())];
    QHash<QString, QStringList> byName;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        // findChildren() also descends into dialogs owned by the screen, so widgets of another
        // window are left out. Fields on a hidden panel are skipped as well: a test has to bring a
        // panel up before calling this, or its fields go unchecked.
        if (!w->isVisible() || w->window() != screen->window() || !isField(w))
            continue;
        const QString name = accessible(w, QAccessible::Name);
        // A nameless field is left out of byName; otherwise several of them would be reported
        // again as sharing the empty name.
        if (name.isEmpty()) {
            faults << where(w) + QStringLiteral(": no name");
            continue;
        }
        // Every group box between the field and the screen is compared, not just the nearest one,
        // since a title borrowed from an outer frame says as little about the field. The field
        // still goes into byName afterwards.
        for (QWidget* up = w->parentWidget(); up && up != screen; up = up->parentWidget())
            if (auto* frame = qobject_cast<QGroupBox*>(up); frame && shown(frame->title()) == name)
                faults << where(w) + QStringLiteral(": named only by its frame \"%1\"").arg(name);
        byName[name] << w->objectName();
    }
    // A name that matches no visible label counts as zero captions, and qMax raises that to one: a
    // name set in code may be used once but not twice.
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        if (it->size() > qMax(1, captions.value(it.key())))
            faults << QStringLiteral("%1 all named \"%2\"").arg(it->join(QStringLiteral(", ")), it.key());
    // Asking for checkable buttons leaves out a plain "Sim" push button, such as one that confirms
    // a message. compare() returns nonzero when the texts differ, so the last term means "is not
    // Sim".
    for (QAbstractButton* yes : screen->findChildren<QAbstractButton*>()) {
        if (!yes->isVisible() || !yes->isCheckable() || shown(yes->text()).compare(QStringLiteral("Sim"), Qt::CaseInsensitive))
            continue;
        // The partner is looked for among direct children of the same parent, so the "Não" of
        // another frame is not paired with this "Sim". A "Sim" without such a sibling yields no
        // fault.
        for (QAbstractButton* no : yes->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
            if (!no->isVisible() || shown(no->text()).compare(QStringLiteral("Não"), Qt::CaseInsensitive))
                continue;
            // The question is expected in the description of both buttons, word for word the same.
            // One that is empty, or set on only one of the two, is a fault.
            const QString question = accessible(yes, QAccessible::Description);
            if (question.isEmpty() || accessible(no, QAccessible::Description) != question)
                faults << QStringLiteral("%1 and %2: no question (\"%3\", \"%4\")")
                              .arg(where(yes), where(no), question, accessible(no, QAccessible::Description));
        }
    }
    return faults;
}

// What the Linux bridge cannot publish: the chosen entry of a pick list
// that is no text of its own, a grid without a name or named as another,
// an option group without one.
QStringList unheard(QWidget* screen)
{
    QStringList faults;
    // Hidden lists are passed over, but there is no test for the owning window here, so a visible
    // list in a dialog owned by the screen is examined too.
    for (auto* combo : screen->findChildren<QComboBox*>()) {
        if (!combo->isVisible())
            continue;
        // A missing interface or text interface is a fault even when nothing is chosen, because
        // the text pointer is tested before the contents.
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(combo);
        QAccessibleTextInterface* text = i ? i->textInterface() : nullptr;
        // An editable list may hold typed text that matches none of its entries, so its line edit
        // is what counts. The comparison below is exact, without simplified(), so even one extra
        // space is a fault.
        const QString chosen = combo->isEditable() ? combo->lineEdit()->text() : combo->currentText();
        if (!text || text->text(0, text->characterCount()) != chosen)
            faults << where(combo) + QStringLiteral(": its chosen entry \"%1\" is not its text").arg(chosen);
    }
    // A box whose clipText() is empty must also have an empty accessible value; otherwise the
    // reader would speak content the user has not typed.
    for (auto* box : screen->findChildren<platform::MaskedEdit*>())
        if (box->isVisible() && box->clipText().isEmpty() && !accessible(box, QAccessible::Value).isEmpty())
            faults << where(box) + QStringLiteral(": empty, read as \"%1\"").arg(accessible(box, QAccessible::Value));
    // A screen shown inside another window is not a window itself and skips this test. For a real
    // window, a missing interface counts as a fault just like a wrong role.
    if (screen->isWindow())
        if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(screen);
            !i || (i->role() != QAccessible::Window && i->role() != QAccessible::Dialog))
            faults << where(screen) + QStringLiteral(": a window not told as one");
    // Grids get no allowance for repeated captions, unlike the fields in misnamed(): a second
    // visible grid with the same name is a fault whatever labels the screen shows.
    QHash<QString, QStringList> grids;
    for (auto* grid : screen->findChildren<QTableView*>()) {
        if (!grid->isVisible() || grid->window() != screen->window())
            continue;
        const QString name = accessible(grid, QAccessible::Name);
        if (name.isEmpty())
            faults << where(grid) + QStringLiteral(": a grid without a name");
        else
            grids[name] << grid->objectName();
    }
    for (auto it = grids.cbegin(); it != grids.cend(); ++it)
        if (it->size() > 1)
            faults << QStringLiteral("grids %1 all named \"%2\"").arg(it->join(QStringLiteral(", ")), it.key());
    // A frame is read by its own title, never by the frame it stands in.
    for (auto* frame : screen->findChildren<QGroupBox*>()) {
        // A frame given an explicit accessibleName may differ from its title and is exempt; the
        // rest must read exactly as shown() renders the title.
        const QString name = accessible(frame, QAccessible::Name);
        if (frame->isVisible() && frame->accessibleName().isEmpty() && name != shown(frame->title()))
            faults << where(frame) + QStringLiteral(": a frame titled \"%1\" read as \"%2\"").arg(shown(frame->title()), name);
    }
    for (auto* frame : screen->findChildren<QGroupBox*>()) {
        // Becomes true as soon as one radio button directly in the frame has no description. With
        // no radio buttons, or with all of them described, the frame needs no name from this
        // check.
        bool options = false;
        // Direct children only, so that the options of a nested frame are charged to that frame
        // and not to the ones around it.
        for (QRadioButton* o : frame->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
            options = options || o->accessibleDescription().isEmpty();
        // A "Sim"/"Não" pair carries its question itself.
        if (!frame->isVisible() || !options)
            continue;
        if (accessible(frame, QAccessible::Name).isEmpty())
            faults << where(frame) + QStringLiteral(": options in a frame without a name");
    }
    return faults;
}

// Runs both checks and turns each fault into a failure that does not stop the test. ASSERT_TRUE
// leaves only this function, so after a null screen the caller carries on and must test the
// pointer itself before using it.
void expectNamed(QWidget* screen, const QString& what)
{
    ASSERT_TRUE(screen) << what.toStdString();
    for (const QString& fault : misnamed(screen))
        ADD_FAILURE() << what.toStdString() << ": " << fault.toStdString();
    for (const QString& fault : unheard(screen))
        ADD_FAILURE() << what.toStdString() << ": " << fault.toStdString();
}

// Shares two ways in: openFullDeclaration() for screens that need a filled declaration behind
// them, and checkEditScreen() for screens that must receive a task before they show.
class FieldNames : public ProgramTest {
protected:
    // The full declaration, open with every section filled.
    void openFullDeclaration()
    {
        // The records are written before the declaration is opened, and the context is filled
        // before the main window loads from it. Keep this order when adding setup.
        testing_support::DeclarationData other;
        other.nseqnc = 7654320;
        key = testing_support::fullDeclarationWithEverySection(store.db(), other);
        testing_support::openDeclaration(store.ctx, key, other.name);
        store.ctx.gSimplificado = QString();
        shell::MDIForm1::load(store.ctx);
    }

    // An edit screen handed its task as its list hands it, checked and closed.
    template <class S, class Task>
    void checkEditScreen(const char* form, const Task& task, const QString& what)
    {
        // The cast result is used unchecked, so S must be the class that the form name creates.
        // The outcome of prepare() goes back to the navigator, and a null screen in return is
        // reported by expectNamed().
        core::Screen* screen = store.navigator.showIfPrepared(QString::fromLatin1(form), [&](core::Screen* s) {
            return qobject_cast<S*>(s)->prepare(task);
        });
        // Settling comes before the check because both checks pass over hidden widgets: a screen
        // not yet shown would have next to nothing examined.
        testing_support::settle();
        expectNamed(screen, QString::fromLatin1(form) + u' ' + what);
        if (screen)
            screen->close();
        testing_support::settle();
    }
};

TEST_F(FieldNames, OnTheDeclarationsRoadThePickerAndTheImport)
{
    shell::MDIForm1::load(store.ctx);
    for (const char* form : {"frmQDX", "frmObjtv", "frmQuest", "frmQDXCadast", "frmEntrg"})
        expectNamed(showInFrame(form), QString::fromLatin1(form));

    // The picker receives pointers to these two boxes. Declared before it, they are destroyed
    // after it.
    QLineEdit name, code;
    declaration::frmPesqs picker(store.ctx, &name, &code);
    testing_support::showActive(&picker);
    expectNamed(&picker, QStringLiteral("frmPesqs"));
    picker.close();

    auto* import = qobject_cast<transfer::frmImportacao*>(store.navigator.show(QStringLiteral("frmImportacao")));
    ASSERT_TRUE(import);
    testing_support::settle();
    expectNamed(import, QStringLiteral("frmImportacao"));
    // The folder chooser is reached through this button, so the import screen is checked first and
    // chooser() is asked for only after the click.
    testing_support::click(testing_support::find<QPushButton>(import, "cmdProcr"));
    expectNamed(import->chooser(), QStringLiteral("frmImportacaoDir"));
}

// The home screen with each panel that holds a field, and the report
// viewer it opens on a complete declaration.
TEST_F(FieldNames, OnTheHomeScreenAndTheReportViewer)
{
    testing_support::DeclarationData other;
    other.nseqnc = 7654320;
    testing_support::fullDeclarationWithEverySection(store.db(), other);
    // Without a WHERE clause the update reaches every row, so it does not matter which declaration
    // row 1 of the list turns out to be. It runs before the main window loads.
    store.db().execute("UPDATE EMPRS SET CSITCA = 1");
    shell::MDIForm1::load(store.ctx);
    shell::F1_TelaPrincipal* home = shell::F1_TelaPrincipal::existing();
    ASSERT_TRUE(home);
    testing_support::showActive(home);
    // The suggestions and the export open on the declaration chosen in the list.
    for (const char* entry : {"Label13", "Label11", "Label12"}) {
        testing_support::click(testing_support::find<QWidget>(home, entry));
        testing_support::settle();
        // Label11 is checked straight after its click. The other two entries first stop at the
        // list, where a row must be set and Command2 pressed before their own panel can be
        // checked.
        if (QString::fromLatin1(entry) != QStringLiteral("Label11")) {
            testing_support::find<platform::Grid>(home, "fgrQDX")->setRow(1);
            testing_support::click(testing_support::find<QPushButton>(home, "Command2"));
            testing_support::settle();
        }
        expectNamed(home, QStringLiteral("F1_TelaPrincipal ") + QLatin1String(entry));
        for (QPushButton* b : home->findChildren<QPushButton*>())
            if (b->isVisible() && b->text() == QStringLiteral("Tela inicial")) {
                // Going back makes the next entry start from the home panel. The loop ends at once
                // because the click changes which buttons are visible.
                testing_support::click(b);
                break;
            }
    }

    testing_support::click(testing_support::find<QWidget>(home, "lblImpressao"));
    testing_support::find<platform::Grid>(home, "fgrQDX")->setRow(1);
    testing_support::click(testing_support::find<QPushButton>(home, "Command2"));
    testing_support::settle();
    // The viewer is a window of its own, so it is sought among the top-level widgets and not below
    // home. If none is found, the null pointer becomes a failure in expectNamed().
    QWidget* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("frmImpQdx") && w->isVisible())
            viewer = w;
    expectNamed(viewer, QStringLiteral("frmImpQdx"));
}

TEST_F(FieldNames, OnTheSectionScreensOfAFullDeclaration)
{
    openFullDeclaration();
    // One form may appear in several rows with different operations; each row opens it afresh,
    // because the operation decides what it is opened for.
    const struct {
        const char* form;
        const char* unit;
        const char* operation;
    } screens[] = {
        {"frmQDXCadast", "", ""},
        {"frmChamnConsl", "", ""},
        {"frmChamn", "", ""},
        {"frmUniddProdtConsl", "", ""},
        {"frmUniddProdt", "", ""},
        {"frmMateriaPrimaConsl", "1", ""},
        {"frmMateriaPrima", "1", "Incluir_MP"},
        {"frmMateriaPrima", "1", "Incluir_Estcg"},
        {"frmProcsConsl", "1", ""},
        {"frmProcs", "1", "Incluir_Procs"},
        {"frmMaqnsEqptosConsl", "1", ""},
        {"frmMaqnsEqptos", "1", "Incluir_MaqnsEqupm"},
        {"frmCombustivelConsl", "2", ""},
        {"frmCombustivel", "2", "Incluir_Combs"},
        {"frmCombustivel", "2", "Incluir_CombsEstcg"},
        {"frmFontesPolucArConsl", "1", ""},
        {"frminvntaguar", "1", ""},
        {"frmResduConsl", "1", ""},
        {"frmBalancHidrc", "", ""},
        {"FrmOutrgConsl", "", ""},
        {"frmChamnPolntConsl", "", ""},
        {"frmMontrConsl", "", ""},
        {"frmMontrEmissConsl", "", ""},
        {"frmEntrg", "", ""},
    };
    for (const auto& s : screens) {
        // The context is set again on each pass, before the screen is shown, so nothing a previous
        // screen left there carries over. toInt() gives 0 for text that is not a number, so rows
        // without a unit run with 0.
        store.ctx.gNUnidd = QString::fromLatin1(s.unit).toInt();
        store.ctx.gTipoMatriPrima = QStringLiteral("M");
        store.ctx.gModo = QStringLiteral("Incluir");
        core::Screen* screen = showInFrame(s.form, handOver(s.operation));
        expectNamed(screen, QStringLiteral("%1 %2").arg(QLatin1String(s.form), QLatin1String(s.operation)));
        if (QString::fromLatin1(s.form) == QStringLiteral("frmChamnPolntConsl")) {
            // Its editor opens on the chimney the list has chosen.
            testing_support::click(testing_support::find<QPushButton>(screen, "cmdIncluir"));
            testing_support::settle();
            // The pointer now leads to the editor instead of the list, so the close() further down
            // closes the editor.
            screen = shell::MDIForm1::instance()->currentScreen();
            ASSERT_EQ(screen->formName(), QStringLiteral("frmChamnPolnt"));
            expectNamed(screen, QStringLiteral("frmChamnPolnt Incluir"));
        }
        if (screen)
            screen->close();
        testing_support::settle();
    }
}

// Each frame is read by its own title and each grid by its own caption,
// never by the frame around it; a box whose caption alone does not say what
// it is carries a description.
TEST_F(FieldNames, EachPanelAndGridIsReadByItsOwnTitle)
{
    openFullDeclaration();
    // Rows of one form must stay together: the form is opened at its first row and serves the
    // rest, so ten rows of frmFontesPolucArConsl cost one opening. The unit is read only at that
    // first row.
    const struct {
        const char* form;
        int unit;
        const char* control;
        const char* name;
        const char* description;
    } told[] = {
        {"frmFontesPolucArConsl", 1, "fraECP", "Etapas do Processo", ""},
        {"frmFontesPolucArConsl", 1, "fraFonte", "Fonte", ""},
        {"frmFontesPolucArConsl", 1, "fraMatrl", "Material Processado", ""},
        {"frmFontesPolucArConsl", 1, "fraProcesPolnt", "Poluentes do Processo", ""},
        {"frmFontesPolucArConsl", 1, "fraProcesECP", "Equipamento de Controle de Poluição", ""},
        {"frmFontesPolucArConsl", 1, "fgrProces", "Etapas do Processo", ""},
        {"frmFontesPolucArConsl", 1, "fgrFonte", "Fonte", ""},
        {"frmFontesPolucArConsl", 1, "fgrMatrl", "Material Processado", ""},
        {"frmFontesPolucArConsl", 1, "fgrProcesPolnt", "Poluentes do Processo", ""},
        {"frmFontesPolucArConsl", 1, "fgrProcesECP", "Equipamento de Controle de Poluição", ""},
        {"frminvntaguar", 1, "fraECP", "Etapas do Processo", ""},
        {"frminvntaguar", 1, "FrameDespj", "Despejos", ""},
        {"frminvntaguar", 1, "FramePolnt", "Parâmetros", ""},
        {"frminvntaguar", 1, "FrameTratm", "Tratamentos", ""},
        {"frmResduConsl", 1, "fraResdu", "Resíduos", ""},
        {"frmResduConsl", 1, "fraArmzn", "Armazenamento na própria indústria", ""},
        {"frmResduConsl", 1, "fraArmznFora", "Armazenamento fora da indústria", ""},
        {"frmResduConsl", 1, "fraDisps", "Tratamento/Disposição na própria indústria", ""},
        {"frmResduConsl", 1, "fraDispsFora", "Tratamento/Disposição fora da indústria", ""},
        {"frmQDXCadast", 0, "fraAtividade", "Atividade", ""},
        {"frmQDXCadast", 0, "txtnw", "W", "Fator W da atividade"},
        {"frmQDXCadast", 0, "fraLocalizacao", "Localização Hidrográfica", ""},
        {"frmQDXCadast", 0, "fraBacia", "Bacia", ""},
        {"frmQDXCadast", 0, "fraUGRHI", "UGRHI", ""},
    };
    // Starts out different from every form name, so the first row opens its screen. screen is
    // still null then, which is why the close is guarded.
    QString open;
    core::Screen* screen = nullptr;
    for (const auto& t : told) {
        const QString form = QString::fromLatin1(t.form);
        // Adds form and control to any failure in this pass; the comparisons alone would not tell
        // which row failed.
        SCOPED_TRACE(form.toStdString() + " " + t.control);
        if (form != open) {
            if (screen)
                screen->close();
            testing_support::settle();
            store.ctx.gNUnidd = t.unit;
            screen = showInFrame(form);
            open = form;
        }
        ASSERT_TRUE(screen);
        QWidget* w = testing_support::control<QWidget>(screen, QString::fromLatin1(t.control));
        EXPECT_EQ(accessible(w, QAccessible::Name).toStdString(), t.name);
        EXPECT_EQ(accessible(w, QAccessible::Description).toStdString(), t.description);
    }
    // The loop closes a screen only when the form changes, so the last one is still open here.
    if (screen)
        screen->close();
    testing_support::settle();

    // The waste complement's I/O box, which its caption does not explain.
    waste::WasteTask complement;
    complement.operation = QStringLiteral("Alterar_Resdu");
    complement.waste = waste::WasteKey{QStringLiteral("A007"), 1};
    // The last rows of the table left the unit at 0, while the waste record below is opened for
    // unit 1.
    store.ctx.gNUnidd = 1;
    screen = store.navigator.showIfPrepared(QStringLiteral("frmResduCompl"), [&](core::Screen* s) {
        return qobject_cast<waste::WasteEditScreen*>(s)->prepare(complement);
    });
    testing_support::settle();
    ASSERT_TRUE(screen);
    auto* io = testing_support::control<QComboBox>(screen, "cbocio");
    EXPECT_EQ(accessible(io, QAccessible::Name).toStdString(), "I/O, Descrição / Origem do Resíduo");
    EXPECT_EQ(accessible(io, QAccessible::Description).toStdString(),
              "Escolha na lista I, O ou I/O, ou digite a indicação");
    // The line edit of an editable list is a widget with an interface of its own, and it is where
    // the user types, so the description has to be on it as well as on the list.
    EXPECT_EQ(accessible(io->lineEdit(), QAccessible::Description).toStdString(),
              "Escolha na lista I, O ou I/O, ou digite a indicação");
    screen->close();
    testing_support::settle();
}

// The home screen's list of declarations is read by the prompt over it,
// which says what the list is open for.
TEST_F(FieldNames, TheDeclarationListIsReadByItsPrompt)
{
    testing_support::DeclarationData other;
    other.nseqnc = 7654320;
    testing_support::fullDeclarationWithEverySection(store.db(), other);
    store.db().execute("UPDATE EMPRS SET CSITCA = 1");
    shell::MDIForm1::load(store.ctx);
    shell::F1_TelaPrincipal* home = shell::F1_TelaPrincipal::existing();
    ASSERT_TRUE(home);
    testing_support::showActive(home);
    const struct {
        const char* entry;
        const char* name;
    } uses[] = {
        {"lblImpressao", "Selecione o QDX a ser Impresso"},
        {"Label12", "Selecione o QDX a ser exportado"},
        {"Label13", "Selecione o QDX para sugestão"},
    };
    for (const auto& u : uses) {
        testing_support::click(testing_support::find<QWidget>(home, u.entry));
        testing_support::settle();
        auto* list = testing_support::find<platform::Grid>(home, "fgrQDX");
        // Fatal on purpose: a list that did not come up would make the comparisons below speak of
        // a panel the user cannot see.
        ASSERT_TRUE(list->isVisible()) << u.entry;
        EXPECT_EQ(accessible(list, QAccessible::Name).toStdString(), u.name) << u.entry;
        // The line above pins the exact wording, while this one ties the name to the label on
        // screen, so changing one without the other fails.
        EXPECT_EQ(accessible(list, QAccessible::Name), shown(testing_support::find<QLabel>(home, "lblSelecioneQDX")->text()));
        // Leaves the list before the next entry is clicked, so each use starts from the same
        // place.
        testing_support::click(testing_support::find<QPushButton>(home, "Command4"));
        testing_support::settle();
    }
}

// The edit screens that their lists prepare, in every operation, so that
// each level's frames show.
TEST_F(FieldNames, OnTheEditScreensOfEverySection)
{
    openFullDeclaration();
    store.ctx.gNUnidd = 1;

    const air_sources::StepKey paint{2, 1034};
    const air_sources::SourceKey booth{1030, 1};
    // Each task names the levels above what it edits: Incluir_Processo names none, Incluir_Fonte
    // only the step, and the later ones step and source. Alterar_Material adds the code 13000001,
    // and Alterar_ECP needs both trailing numbers, 17 and 1.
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
    // The three forms share one screen class, so each row carries its form name. The optional keys
    // follow the operation: ID has no effluent key, AD has one, and only AT brings a treatment
    // key.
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

    // The label joins operation and local, so failures from tasks that share an operation but
    // differ in local can be told apart.
    for (const auto& w : everyWasteEdit())
        checkEditScreen<waste::WasteEditScreen>(w.form, w.task, w.task.operation + u' ' + w.task.local);

    const monitoring::MonitoringTask points[] = {{core::Operation::Alter, {1, "AG", 100202, 1}, 106},
                                                 {core::Operation::Alter, {0, "AR", 1, 0}, 503}};
    for (const auto& task : points)
        checkEditScreen<monitoring::MonitoringEditScreen>("frmMontrEmiss", task, task.point.imontr);

    const water_balance::GrantTask grants[] = {{"SUP_I", 0}, {"SUB_I", 0}, {"EFL_I", 0}, {"SUB_A", 1}};
    for (const auto& task : grants)
        checkEditScreen<water_balance::GrantPointScreen>("FrmOutrgSuprf", task, task.operation);
}

}  // namespace

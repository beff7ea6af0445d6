// Every edit screen, opened in the frame by its list for an include or an
// alteration, has a control in focus: the keys typed at once reach it; and
// its pick lists change by the arrows.
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "editor_walk.h"
#include "program_fixture.h"
#include "sections/air_sources/frmfontepolucatmsf.h"
#include "sections/chimney_pollutants/frmChamnPolnt.h"
#include "sections/chimneys/frmChamn.h"
#include "sections/effluents/frminvaguap.h"
#include "sections/effluents/frminvntagua.h"
#include "sections/effluents/frminvttrat.h"
#include "sections/machines/frmMaqnsEqptos.h"
#include "sections/materials/frmCombustivel.h"
#include "sections/materials/frmMateriaPrima.h"
#include "sections/monitoring/frmMontrEmiss.h"
#include "sections/steps/frmProcs.h"
#include "sections/units/frmUniddProdt.h"
#include "sections/waste/edit_task.h"
#include "sections/water_balance/FrmOutrgSuprf.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using testing_support::find;

using editor_walk::Opening;
using editor_walk::Step;

// The operation an editor was opened for, in the words the cases use.
std::string named(core::Operation op, const char* include, const char* alter)
{
    return op == core::Operation::Include ? include : op == core::Operation::Alter ? alter : "";
}

std::string openedFor(core::Screen* edit)
{
    using materials::ItemOperation;
    if (auto* e = qobject_cast<materials::ItemEditor*>(edit)) {
        const bool fuel = qobject_cast<materials::frmCombustivel*>(edit);
        switch (e->operation()) {
        case ItemOperation::IncludeItem: return fuel ? "Incluir_Combs" : "Incluir_MP";
        case ItemOperation::AlterItem: return fuel ? "Alterar_Combs" : "Alterar_MP";
        case ItemOperation::IncludeStorage: return fuel ? "Incluir_CombsEstcg" : "Incluir_Estcg";
        case ItemOperation::AlterStorage: return fuel ? "Alterar_CombsEstcg" : "Alterar_Estcg";
        case ItemOperation::None: return "";
        }
    }
    if (auto* e = qobject_cast<air_sources::frmfontepolucatmsf*>(edit))
        return e->task().operation.toStdString();
    if (auto* e = qobject_cast<chimney_pollutants::frmChamnPolnt*>(edit))
        return named(e->operation(), "Incluir_Poluente", "Alterar_Poluente");
    if (auto* e = qobject_cast<chimneys::frmChamn*>(edit))
        return named(e->operation(), "Incluir_Chamine", "Alterar_Chamine");
    if (auto* e = qobject_cast<steps::frmProcs*>(edit))
        return named(e->operation(), "Incluir_Procs", "Alterar_Procs");
    if (auto* e = qobject_cast<machines::frmMaqnsEqptos*>(edit))
        return named(e->operation(), "Incluir_MaqnsEqupm", "Alterar_MaqnsEqupm");
    if (auto* e = qobject_cast<monitoring::frmMontrEmiss*>(edit))
        return named(e->operation(), "Incluir_EmissParmt", "Alterar_EmissParmt");
    if (auto* e = qobject_cast<effluents::frminvntagua*>(edit))
        return e->operation().toStdString();
    if (auto* e = qobject_cast<effluents::frminvaguap*>(edit))
        return e->operation().toStdString();
    if (auto* e = qobject_cast<effluents::frminvttrat*>(edit))
        return e->operation().toStdString();
    if (auto* e = qobject_cast<waste::WasteEditScreen*>(edit))
        return e->operation().toStdString();
    if (auto* e = qobject_cast<water_balance::FrmOutrgSuprf*>(edit))
        return e->operationName().toStdString();
    if (auto* e = qobject_cast<units::frmUniddProdt*>(edit))
        return named(e->operation(), "Incluir_UniddProdt", "Alterar_UniddProdt");
    return "";
}

const std::vector<Opening>& everyEditorOpening()
{
    return editor_walk::everyOpening();
}

class EditFocus : public ProgramTest {
protected:
    // A full declaration with a row for every alteration the editors' lists open.
    void openFullDeclaration()
    {
        testing_support::DeclarationData full;
        full.nseqnc = 7654320;
        key = testing_support::fullDeclarationWithEverySection(store.db(), full);
        testing_support::openDeclaration(store.ctx, key, full.name);
        store.ctx.gSimplificado = QString();
        store.ctx.gOutorgaSup = store.ctx.gOutorgaSub = store.ctx.gOutorgaEfl = QStringLiteral("sim");
        editor_walk::addRowsToOpen(store.db());
    }

    // Opens the editor as its list does; the editor shown, or null.
    core::Screen* openEditor(shell::MDIForm1* frame, const Opening& o)
    {
        store.ctx.gNUnidd = QString::fromLatin1(o.unit).toInt();
        store.ctx.gTipoMatriPrima = QStringLiteral("M");
        core::Screen* list = showInFrame(o.list);
        if (!list)
            return nullptr;
        if (o.question)
            store.dialogs.expect(QString::fromUtf8(o.question), platform::Answer::Yes);
        for (const Step& s : o.steps)
            run(list, s);
        store.dialogs.verifyDone();
        core::Screen* edit = frame->currentScreen();
        return edit && edit->formName() != QLatin1String(o.list) ? edit : nullptr;
    }

    static void run(core::Screen* list, const Step& s) { editor_walk::run(list, s); }

    // The control with the focus; a chooser whose list is dropped down has it.
    static QWidget* focusedControl()
    {
        QWidget* w = QApplication::focusWidget();
        if (w && w->window()->windowType() == Qt::Popup)
            if (auto* chooser = qobject_cast<QComboBox*>(w->window()->parentWidget()))
                return chooser;
        return w;
    }
};

TEST_F(EditFocus, EveryEditScreenOpensWithItsFieldInFocus)
{
    shell::MDIForm1* frame = shell::MDIForm1::load(store.ctx);
    testing_support::showActive(frame);
    // The declaration list opens the request for a new declaration and for
    // the open one, and the registration of a simplified one.
    for (const char* command : {"cmdIncluir", "cmdAlterar", "cmdContinuar"}) {
        SCOPED_TRACE(command);
        core::Screen* list = showInFrame("frmQDX");
        ASSERT_TRUE(list);
        run(list, {Step::Press, command});
        core::Screen* edit = frame->currentScreen();
        ASSERT_TRUE(edit);
        const char* expected = QLatin1String(command) == "cmdContinuar" ? "txtdRazaoSocil" : "txtCNAEbusca";
        ASSERT_TRUE(focusedControl());
        EXPECT_EQ(focusedControl()->objectName().toStdString(), expected);
        edit->close();
        testing_support::settle();
    }

    openFullDeclaration();
    for (const Opening& c : everyEditorOpening()) {
        SCOPED_TRACE(std::string(c.list) + " " + c.operation);
        core::Screen* edit = openEditor(frame, c);
        ASSERT_TRUE(edit);
        EXPECT_EQ(openedFor(edit), c.operation);
        QWidget* focus = focusedControl();
        EXPECT_TRUE(focus && edit->isAncestorOf(focus)) << "no control of " << edit->formName().toStdString()
                                                        << " has the focus";
        EXPECT_EQ(focus ? focus->objectName().toStdString() : std::string(), c.focus);
        edit->close();
        testing_support::settle();
    }
}

// What the user types at once on the alteration of a unit reaches its description.
TEST_F(EditFocus, TypingOnAUnitOpenedForAlterationChangesItsDescription)
{
    testing_support::DeclarationData full;
    full.nseqnc = 7654320;
    key = testing_support::fullDeclarationWithEverySection(store.db(), full);
    testing_support::openDeclaration(store.ctx, key, full.name);
    store.ctx.gSimplificado = QString();
    shell::MDIForm1* frame = shell::MDIForm1::load(store.ctx);
    testing_support::showActive(frame);
    core::Screen* list = showInFrame("frmUniddProdtConsl");
    ASSERT_TRUE(list);
    run(list, {Step::Press, "cmdAlterar"});
    core::Screen* edit = frame->currentScreen();
    ASSERT_EQ(edit->formName(), "frmUniddProdt");
    auto* description = find<QLineEdit>(edit, "txtdUniddProdt");
    const QString before = description->text();
    for (const char key : QByteArray(" NOVA"))
        QTest::keyClick(frame->windowHandle(), key);
    EXPECT_EQ(description->text(), before + " NOVA");
    QTest::keyClick(frame->windowHandle(), Qt::Key_Tab);
    EXPECT_TRUE(find<QPushButton>(edit, "cmdOk")->isEnabled());
}

// An edit typed or chosen and Alt+O at once: the commands follow the edit,
// so the access key finds "&Ok" and the save runs, the field left first.
TEST_F(EditFocus, AnEditAndAltOAtOnceSave)
{
    testing_support::DeclarationData full;
    full.nseqnc = 7654320;
    key = testing_support::fullDeclarationWithEverySection(store.db(), full);
    testing_support::openDeclaration(store.ctx, key, full.name);
    store.ctx.gSimplificado = QString();
    shell::MDIForm1* frame = shell::MDIForm1::load(store.ctx);
    testing_support::showActive(frame);

    // A treatment inside and a storage outside to alter.
    store.db().execute(
        "INSERT INTO RESDUDESTN (NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, CDESTNRESDU, QUTMN, QUTME, "
        "QRESDU, CUNIDDMEDDA) SELECT NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, 'T01', "
        "QUTMN, QUTME, QRESDU, CUNIDDMEDDA FROM RESDUDESTN WHERE CDESTNRESDU = 'S04'");
    store.db().execute(
        "INSERT INTO RESDUDESTNFORA (NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, CDESTNRESDU, QRESDU, "
        "CUNIDDMEDDA, QUTMN, QUTME, DRAZAOSOCIL, DLOGRD, NLOGRD, NMUNCPRESDU, DMUNCPRESDU, CCEP, CCNPJ, IDOCMN, "
        "NDOCMN, ISITCA) SELECT NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, "
        "'E02', QRESDU, CUNIDDMEDDA, QUTMN, QUTME, DRAZAOSOCIL, DLOGRD, NLOGRD, NMUNCPRESDU, "
        "DMUNCPRESDU, CCEP, CCNPJ, IDOCMN, NDOCMN, ISITCA FROM RESDUDESTNFORA WHERE CDESTNRESDU = 'R02'");

    // Each in the field it opens on.
    const QString kAlterado = QStringLiteral("Alterado com Sucesso");
    const struct {
        const char* list;
        const char* unit;
        std::vector<Step> steps;
        const char* control;
        Qt::Key key;  // pressed at the end of the box; none: text typed there
        const char* text;
        QString saved;
    } cases[] = {
        // The field's check refuses what was typed: nothing is saved.
        {"frmChamnConsl", "", {{Step::Press, "cmdAlterar"}}, "Txtqutmn", Qt::Key_Backspace, "",
         "Quantidade de UTM-N Inválida. Valor deve ser superior a 7190000 e inferior a 7850000"},
        {"frmProcsConsl", "1", {{Step::Press, "cmdAlterar"}}, "txtdProcsCompl", Qt::Key_unknown, " NOVO", kAlterado},
        {"frminvntaguar", "1", {{Step::Row, "grdPolnt", 1}, {Step::Press, "cmdAltrr"}}, "cboiformaobtnc", Qt::Key_Down,
         "", kAlterado},
        {"frminvntaguar", "1", {{Step::Row, "grdTratm", 2}, {Step::Press, "cmdAltrr"}}, "TXTSREPTCTRATM",
         Qt::Key_Backspace, "", kAlterado},
        {"frmResduConsl", "1", {{Step::Tick, "optOperacao(0)"}, {Step::Press, "cmdAlterar"}}, "cbocestdofisco",
         Qt::Key_Up, "", kAlterado},
        {"frmResduConsl", "1", {{Step::Tick, "optOperacao(2)"}, {Step::Press, "cmdAlterar"}}, "txtdRazaoSocil",
         Qt::Key_unknown, " NOVA", kAlterado},
        {"frmChamnPolntConsl", "", {{Step::Press, "cmdAlterar"}}, "txtqEmiss", Qt::Key_Backspace, "", kAlterado},
        {"frmUniddProdtConsl", "", {{Step::Press, "cmdAlterar"}}, "txtdUniddProdt", Qt::Key_unknown, " NOVA",
         kAlterado},
        // The save's own check runs: the fixture's machine has neither power nor capacity.
        {"frmMaqnsEqptosConsl", "1", {{Step::Press, "cmdAlterar"}}, "txtqFonte", Qt::Key_unknown, "1",
         "Preenchimento obrigatório da Potência ou da Capacidade"},
        {"FrmOutrgConsl", "", {{Step::Row, "fgrOutrg", 1}, {Step::Press, "cmdAlterar"}}, "Txtnoutrg",
         Qt::Key_Backspace, "", kAlterado},
        {"frmFontesPolucArConsl", "1", {{Step::Tick, "optOperacao(1)"}, {Step::Press, "cmdAlterar"}},
         "txtqPerdoFuncmHora", Qt::Key_Backspace, "", "Preenchimento Obrigatório das Horas/Dia de Funcionamento"},
        {"frmFontesPolucArConsl", "1", {{Step::Tick, "optOperacao(2)"}, {Step::Press, "cmdAlterar"}},
         "txtqMatriPrima", Qt::Key_unknown, "1", kAlterado},
        {"frmFontesPolucArConsl", "1", {{Step::Tick, "optOperacao(3)"}, {Step::Press, "cmdAlterar"}}, "txtnconcn",
         Qt::Key_Backspace, "", kAlterado},
        {"frmFontesPolucArConsl", "1", {{Step::Tick, "optOperacao(4)"}, {Step::Press, "cmdAlterar"}}, "txtqECP",
         Qt::Key_unknown, "1", kAlterado},
        {"frmResduConsl", "1", {{Step::Tick, "optOperacao(3)"}, {Step::Press, "cmdAlterar"}}, "txtqresduarmzn",
         Qt::Key_Backspace, "", kAlterado},
        {"frmResduConsl", "1", {{Step::Tick, "optOperacao(1)"}, {Step::Press, "cmdAlterar"}}, "txtqresduarmzn",
         Qt::Key_Backspace, "", kAlterado},
        {"frmMateriaPrimaConsl", "1", {{Step::Tick, "optOperacao(0)"}, {Step::Press, "cmdAlterar"}},
         "txtdMatriPrima", Qt::Key_unknown, " NOVA", kAlterado},
        {"frmMateriaPrimaConsl", "1", {{Step::Tick, "optOperacao(1)"}, {Step::Press, "cmdAlterar"}},
         "txtqCapcdNomnl", Qt::Key_unknown, "1", kAlterado},
        {"frmCombustivelConsl", "2", {{Step::Tick, "optOperacao(0)"}, {Step::Press, "cmdAlterar"}}, "txtpTeorEnxfr",
         Qt::Key_Backspace, "", kAlterado},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.steps.front().control + " " + c.control);
        store.ctx.gNUnidd = QString::fromLatin1(c.unit).toInt();
        core::Screen* list = showInFrame(c.list);
        ASSERT_TRUE(list);
        for (const Step& s : c.steps)
            run(list, s);
        core::Screen* edit = frame->currentScreen();
        ASSERT_TRUE(edit);
        ASSERT_NE(edit->formName(), c.list);
        auto* control = find<QWidget>(edit, c.control);
        ASSERT_EQ(focusedControl(), control);
        // At the end of the text: a multi-line box goes there with Ctrl.
        if (!qobject_cast<QComboBox*>(control))
            QTest::keyClick(control, Qt::Key_End,
                            qobject_cast<QLineEdit*>(control) ? Qt::NoModifier : Qt::ControlModifier);
        if (c.key != Qt::Key_unknown)
            QTest::keyClick(control, c.key);
        else
            QTest::keyClicks(control, QString::fromUtf8(c.text));
        EXPECT_EQ(QApplication::focusWidget(), control);
        QPushButton* ok = nullptr;
        for (QPushButton* b : edit->findChildren<QPushButton*>())
            if (b->text() == "&Ok")
                ok = b;
        ASSERT_TRUE(ok);
        EXPECT_TRUE(ok->isEnabled());
        const qsizetype before = store.dialogs.shown().size();
        store.dialogs.expect(c.saved);
        QTest::keyClick(frame->windowHandle(), Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return store.dialogs.shown().size() > before; }));
        store.dialogs.verifyDone();
        testing_support::settle();
        if (QPointer<core::Screen> still = frame->currentScreen(); still && still->formName() != c.list)
            still->close();
        testing_support::settle();
    }
}

}  // namespace

namespace {

// The water balance opens with its boxes closed until Incluir: its first
// command has the focus. And a screen's window that ends up holding the
// focus itself (a save turned off the command that had it) hands it on to
// a control of the screen.
TEST_F(EditFocus, AScreenOfCommandsOnlyAndItsWindowHandTheFocusToAControl)
{
    shell::MDIForm1* frame = shell::MDIForm1::load(store.ctx);
    testing_support::showActive(frame);
    core::Screen* balance = showInFrame("frmBalancHidrc");
    ASSERT_TRUE(balance);
    QWidget* first = QApplication::focusWidget();
    ASSERT_TRUE(first);
    EXPECT_TRUE(balance->isAncestorOf(first));
    EXPECT_TRUE(qobject_cast<QPushButton*>(first)) << first;

    // A save closes every command for a moment, the focused one among them.
    const QList<QPushButton*> commands = balance->findChildren<QPushButton*>();
    QList<QPushButton*> open;
    for (QPushButton* c : commands)
        if (c->isEnabled())
            open << c;
    for (QPushButton* c : open)
        c->setEnabled(false);
    for (QPushButton* c : open)
        c->setEnabled(true);
    testing_support::settle();
    QWidget* now = QApplication::focusWidget();
    ASSERT_TRUE(now) << "nothing";
    EXPECT_TRUE(balance->isAncestorOf(now)) << now->metaObject()->className();
}

}  // namespace

// Answers every box Ok, and keeps what each said.
class NotedBoxes : public platform::Dialogs {
public:
    platform::Answer msgBox(const QString& text, platform::Buttons, platform::Icon, const QString&,
                            std::optional<platform::Answer>) override
    {
        said << text;
        return platform::Answer::Ok;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
    QStringList said;
};

// Down and Up on a closed pick list change its entry, as on any list of the
// desktop: on every editor, each pick list the user can reach as the editor
// opens, from the entry it stands on.
TEST_F(EditFocus, DownAndUpChangeEveryClosedPickListOfTheEditors)
{
    shell::MDIForm1* frame = shell::MDIForm1::load(store.ctx);
    testing_support::showActive(frame);
    openFullDeclaration();
    NotedBoxes boxes;
    const auto arrowsChange = [&](core::Screen* screen) {
        for (QComboBox* box : screen->findChildren<QComboBox*>()) {
            if (!box->isVisible() || !box->isEnabled() || box->view()->isVisible() || box->count() < 2)
                continue;
            SCOPED_TRACE(box->objectName().toStdString());
            bool down = false, up = false;
            for (int i = 0; i < 3 && !(down && up) && box->isVisible() && box->isEnabled(); ++i) {
                // Down where the list goes on below, else Up.
                const int at = box->currentIndex();
                const bool key = at < 1 || (at < box->count() - 1 && !down);
                (key ? down : up) = true;
                // Reached as the user reaches it, no other field checked on the way.
                screen->fields().suspend(true);
                box->setFocus(Qt::TabFocusReason);
                screen->fields().suspend(false);
                const QString before = box->currentText();
                QTest::keyClick(box, key ? Qt::Key_Down : Qt::Key_Up);
                testing_support::settle();
                EXPECT_NE(box->currentText().toStdString(), before.toStdString())
                    << (key ? "Down" : "Up") << " from entry " << at;
            }
        }
    };
    // A choice of what is recorded already (an effluent's step, a tank's
    // position) is refused with a box, the list left open for another.
    const auto noBoxButTheRefusals = [&] {
        for (const QString& text : std::as_const(boxes.said))
            EXPECT_TRUE(text == "Etapa já cadastrada" || text == "Posição já Cadastrada") << text.toStdString();
        boxes.said.clear();
    };
    for (const Opening& o : everyEditorOpening()) {
        SCOPED_TRACE(std::string(o.list) + " " + o.operation);
        core::Screen* edit = openEditor(frame, o);
        ASSERT_TRUE(edit);
        store.ctx.dialogs = &boxes;
        arrowsChange(edit);
        store.ctx.dialogs = &store.dialogs;
        noBoxButTheRefusals();
        edit->close();
        testing_support::settle();
    }
    // The request, the registration and the water balance as the road shows
    // them; the waste's complement as its editor hands it the waste.
    store.ctx.gNUnidd = 1;
    const waste::WasteTask complement{"Alterar_Resdu", waste::WasteKey{QStringLiteral("A007"), 1}, "", "", {}};
    const struct {
        const char* form;
        std::function<void(core::Screen*)> prepare;
    } road[] = {{"frmObjtv", {}},
                {"frmQDXCadast", {}},
                {"frmBalancHidrc", {}},
                {"frmResduCompl", testing_support::preparing<waste::WasteEditScreen>(complement)}};
    for (const auto& r : road) {
        SCOPED_TRACE(r.form);
        core::Screen* screen = showInFrame(r.form, r.prepare);
        ASSERT_TRUE(screen && screen->formName() == QLatin1String(r.form));
        store.ctx.dialogs = &boxes;
        arrowsChange(screen);
        store.ctx.dialogs = &store.dialogs;
        noBoxButTheRefusals();
        screen->close();
        testing_support::settle();
    }
}

// The grant point editor: what the list hands it, its fields and key filter,
// the date field, the checks of "&Ok", include, the include series, alter,
// a failed save and every way back to the list.
#include "core/context.h"
#include "core/navigator.h"
#include "platform/masked_edit.h"
#include "sections/water_balance/edit_task.h"
#include "sections/water_balance/grant_point_rules.h"
#include "sections/water_balance/screens.h"
#include "support/section_test.h"

#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>

#include <map>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::DeclarationKey;
using testing_support::focused;
using testing_support::type;
using water_balance::GrantPointScreen;
using water_balance::GrantTask;

namespace {

// Asked after an include that succeeds. "No" leads back to the list; "Yes" empties the entries and
// keeps the screen for the next point. An alter ends with kAlterado instead, which takes just Ok.
const QString kMais = QStringLiteral("Incluído com Sucesso. Deseja incluir mais?");
const QString kAlterado = QStringLiteral("Alterado com Sucesso");
// The words after the colon come from the RAISE in the triggers of
// AFailedSaveKeepsTheEntriesAndHandsNoKey, so that text and this one have to change together.
const QString kBloqueado = QStringLiteral("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado");
// An empty date box still returns its mask, so a test for "no date" compares with this and not
// with an empty string.
const QString kEmptyDate = QStringLiteral("__/__/____");

// enter() walks this array from front to back and relies on it being the tab order. The date box
// is left out because it has a mask and is filled in another way.
const char* const kNumberBoxes[] = {"Txtnlocal", "Txtnoutrg", "txtqVazao", "Txtqutmn", "Txtqutme",
                                    "TxtAlttd",  "TxtQDinmc", "TxtQEsttc", "TxtQProfn"};
// The last three of kNumberBoxes: shown for SUB, hidden for SUP and EFL.
const char* const kLevels[] = {"TxtQDinmc", "TxtQEsttc", "TxtQProfn"};

// What the user types, by field; the date as the masked box shows it.
using Entries = std::map<std::string, QString>;

// A point that passes every check.
Entries validPoint()
{
    // Each value lies within the checks, for instance 7465000 between 7190000 and 7850000 for
    // UTM-N and 290000 between 50000 and 850000 for UTM-E. A case that spoils one field therefore
    // meets the message of that field. Number 7 is free, since the fixture declaration has just
    // point 1 of each kind.
    return {{"Txtnlocal", "7"},        {"Txtnoutrg", "1234"},   {"mskaoutrg", "31/12/2029"},
            {"txtqVazao", "15"},       {"Txtqutmn", "7465000"}, {"Txtqutme", "290000"},
            {"TxtAlttd", "700"},       {"TxtQDinmc", "30"},     {"TxtQEsttc", "25"},
            {"TxtQProfn", "110"}};
}

Entries with(Entries base, const Entries& changes)
{
    // operator[] replaces a field already there and adds one that is not. with(validPoint(),
    // {{"Txtnlocal", "8"}}) turns 7 into 8 and leaves the other nine entries. base is a copy, so
    // the caller's entries do not change.
    for (const auto& [name, text] : changes)
        base[name] = text;
    return base;
}

// The fixture declaration has point 1 of each kind; SUP 1 has a grant valid
// to 31/12/2028, SUB 1 has levels 35 and 20 and depth 120 and no grant.
class GrantPoint : public testing_support::SectionTest {
protected:
    GrantPoint()
    {
        // The tests ask the navigator for FrmOutrgSuprf in their first lines, so the screens, the
        // list's form name and the opened declaration are all in place by the end of the
        // constructor. openDeclaration() needs the key that the line before it yields.
        water_balance::registerScreens(store.navigator);
        host.standIn(QStringLiteral("FrmOutrgConsl"));
        key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::openDeclaration(store.ctx, key);
    }

    // Opens the screen as the list does; null when it would not open.
    core::Screen* openScreen(const QString& operation, qint32 nlocal = 0)
    {
        // nlocal stays 0 for an include, where the user types the number; an alter passes the
        // number of the stored point.
        const GrantTask task{operation, nlocal};
        // The screen opens if prepare() accepts the task. A screen of another class fails the cast
        // and counts as refused, without prepare() being called.
        core::Screen* s = store.navigator.showIfPrepared("FrmOutrgSuprf", [&](core::Screen* screen) {
            auto* e = qobject_cast<GrantPointScreen*>(screen);
            return e && e->prepare(task);
        });
        if (s)
            testing_support::showActive(s);
        // Set to null too when the screen was refused. w() goes through this pointer unchecked, so
        // a test that expects a refusal must not call it afterwards.
        screen = s;
        return s;
    }

    // Gives each case of a loop a fresh screen. ASSERT_TRUE returns from reopen() alone: after a
    // failure the calling test runs on with a null screen.
    void reopen(const QString& operation, qint32 nlocal = 0)
    {
        // A screen that went back to the list may be destroyed by now; the QPointer then reads
        // null and close() is not called on a dead object.
        if (screen)
            screen->close();
        // Works off the events left by the close before the next screen opens, so the old one does
        // not get into the new case.
        testing_support::settle();
        ASSERT_TRUE(openScreen(operation, nlocal));
    }

    // Name and class must both match. The masked date box is found as a QLineEdit too, which is
    // enough to read its text or compare the focus; the tests name platform::MaskedEdit where they
    // fill it. A miss fails the expectation but still returns null, so a caller that goes on to
    // use the result would crash.
    template <class W = QLineEdit>
    W* w(const char* name)
    {
        W* found = screen->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    // Types each visible field in tab order with real keys and leaves the
    // last one, so the change check runs. The date is put in without leaving
    // it, so the save's own date checks are reached.
    void enter(const Entries& entries)
    {
        if (auto it = entries.find("mskaoutrg"); it != entries.end())
            w<platform::MaskedEdit>("mskaoutrg")->setText(it->second);
        for (const char* name : kNumberBoxes) {
            auto it = entries.find(name);
            QLineEdit* box = w(name);
            // Entries for fields that are hidden or locked are passed over, so validPoint() with
            // its three levels also serves SUP and EFL. A box without an entry keeps its content,
            // which lets an alter name just the field it changes.
            if (it == entries.end() || !box->isVisible() || !box->isEnabled())
                continue;
            box->setFocus();
            // Emptying the box first makes an entry of "" mean "leave this field empty": type()
            // then has nothing to add. Without it, an alter would append to the stored value.
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            type(box, it->second);
        }
        QTest::keyClick(focused(), Qt::Key_Tab);
    }

    // The stored point, "NULL" for a null column: grant, date, flow, N, E,
    // altitude, dynamic, static, depth, status.
    QString stored(const char* kind, int nlocal)
    {
        // The order of the SELECT is the order of the expected strings, such as
        // "1234/2029-12-31/15/7465000/290000/...". id(key) fills the first three placeholders,
        // kind and nlocal the last two.
        const auto row = store.db().first(
            "SELECT NOUTRG, AOUTRGVALDD, QVAZAO, QUTMN, QUTME, QALTTD, QNIVELAGUADINMC, QNIVELAGUAESTTC, QPROFN, "
            "ISITCA FROM AGUAOUTRG WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IOUTRG = ? AND NLOCAL = ?",
            id(key) + QVariantList{kind, nlocal});
        // Sets an absent row apart from a row whose columns are NULL.
        if (!row)
            return "none";
        QStringList out;
        for (int i = 0; i < row->size(); ++i) {
            // isNull() is asked first so that a NULL column cannot pass for an empty text. Dates
            // are written the ISO way: 31/12/2029 on the screen reads 2029-12-31 here, whatever
            // the locale.
            const QVariant& v = row->value(i);
            out << (v.isNull() ? QString("NULL")
                    : v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                     : v.toString());
        }
        return out.join('/');
    }

    // Read before and after an action to show that it added no row.
    int points() { return rows("AGUAOUTRG", key); }

    bool onList()
    {
        // The return to the list may still be pending, so events are handled first. That can
        // destroy the editor, which is why the tests read handedBack() before they call onList().
        testing_support::settle();
        return host.currentScreen() && host.currentScreen()->formName() == "FrmOutrgConsl";
    }

    DeclarationKey key;
    // Not owned here; it turns null by itself when the screen is destroyed.
    QPointer<core::Screen> screen;

    // What the screen hands the list back; read before the screen goes.
    water_balance::IncludedPoint handedBack() const
    {
        // With the screen gone this fails the expectation and returns an empty point. An empty
        // nlocal alone thus does not prove that nothing was handed back; the expectation does the
        // rest.
        const auto* point = qobject_cast<water_balance::GrantPointScreen*>(screen.data());
        EXPECT_TRUE(point);
        return point ? point->included() : water_balance::IncludedPoint{};
    }
};

// ---- The hand-over ----

struct KindCase {
    // The kind and the mode joined by an underscore, "_I" for an include and "_A" for an alter.
    const char* operation;
    const char* title;      // the title label shown
    const char* titleText;
    // True where the three level boxes and their four labels are shown.
    bool levels;
};

// SUP and EFL share the label LblSup and differ in its text, while SUB has a label of its own.
// That is why both the visible label and its wording are compared.
TEST_F(GrantPoint, AnIncludeShowsTheKindWithItsOwnFields)
{
    const KindCase cases[] = {
        {"SUP_I", "LblSup", "Outorga - Águas Superficiais", false},
        {"SUB_I", "LblSub", "Outorga - Águas Subterrâneas", true},
        {"EFL_I", "LblSup", "Outorga - Efluentes", false},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.operation);
        reopen(c.operation);
        EXPECT_EQ(screen->windowTitle(), "  Captações e Lançamentos - Resumo");
        EXPECT_EQ(w("txtQDX")->text(), core::headerCode(key.code));
        EXPECT_FALSE(w("txtRazaoSocil")->text().isEmpty());
        EXPECT_TRUE(w<QLabel>(c.title)->isVisible());
        EXPECT_EQ(w<QLabel>(c.title)->text(), c.titleText);
        // Looks at the other title label: for SUB it is LblSub that shows and LblSup that must be
        // hidden, for SUP and EFL the reverse.
        EXPECT_FALSE(w<QLabel>(c.levels ? "LblSup" : "LblSub")->isVisible());
        for (const char* name : {"LblNivel", "LblDinmc", "LblEsttc", "LblProfn"})
            EXPECT_EQ(w<QLabel>(name)->isVisible(), c.levels) << name;
        for (const char* name : kLevels)
            EXPECT_EQ(w(name)->isVisible(), c.levels) << name;
        EXPECT_TRUE(w("Txtnlocal")->isEnabled());
        EXPECT_EQ(w("mskaoutrg")->text(), kEmptyDate);
        // Before the first change there is nothing to save or cancel, so just "cmdfechar" can be
        // pressed.
        EXPECT_FALSE(w<QPushButton>("cmdOk")->isEnabled());
        EXPECT_FALSE(w<QPushButton>("cmdCancelar")->isEnabled());
        EXPECT_TRUE(w<QPushButton>("cmdfechar")->isEnabled());
    }
}

TEST_F(GrantPoint, AnAlterShowsTheStoredPointWithItsNumberLocked)
{
    ASSERT_TRUE(openScreen("SUP_A", 1));
    const std::pair<const char*, QString> sup[] = {
        {"Txtnlocal", "1"},       {"Txtnoutrg", "1234567"}, {"mskaoutrg", "31/12/2028"}, {"txtqVazao", "10"},
        {"Txtqutmn", "7465100"},  {"Txtqutme", "290100"},   {"TxtAlttd", "650"},
    };
    // The date is read through QLineEdit here as well, mask separators included.
    for (const auto& [name, text] : sup)
        EXPECT_EQ(w(name)->text(), text) << name;
    // The number is part of what identifies the row, so an alter may not change it.
    EXPECT_FALSE(w("Txtnlocal")->isEnabled());

    reopen("SUB_A", 1);
    // SUB 1 has no grant: NULL columns come up as an empty box and as the bare mask, not as 0 or
    // some default day.
    EXPECT_EQ(w("Txtnoutrg")->text(), "");
    EXPECT_EQ(w("mskaoutrg")->text(), kEmptyDate);
    EXPECT_EQ(w("TxtQDinmc")->text(), "35");
    EXPECT_EQ(w("TxtQEsttc")->text(), "20");
    EXPECT_EQ(w("TxtQProfn")->text(), "120");
    EXPECT_FALSE(w<QPushButton>("cmdOk")->isEnabled());
}

// Three refusals: a number that is not stored, an unknown kind, and a known kind with an unknown
// mode. None of them shows a dialog; the caller just gets no screen.
TEST_F(GrantPoint, AMissingPointOrAnUnknownOperationOpensNothing)
{
    EXPECT_FALSE(openScreen("SUP_A", 9));
    EXPECT_FALSE(openScreen("XXX_I"));
    EXPECT_FALSE(openScreen("SUP_X"));
    EXPECT_TRUE(store.dialogs.shown().isEmpty());
}

// ---- Keys and the date field ----

TEST_F(GrantPoint, NumberBoxesTakeDigitsAndBackspaceOnly)
{
    ASSERT_TRUE(openScreen("SUB_I"));
    for (const char* name : kNumberBoxes) {
        SCOPED_TRACE(name);
        QLineEdit* box = w(name);
        // Of these seven characters the filter lets through 1 and 2, so letters, separators, the
        // minus sign and the blank leave no trace. Return adds nothing either.
        type(box, "1a,-.2 ");
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), "12");
        EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), "1");
    }
    // Each box stops at its length.
    const std::pair<const char*, int> lengths[] = {{"Txtnlocal", 3}, {"Txtnoutrg", 7}, {"txtqVazao", 6},
                                                   {"Txtqutmn", 7},  {"Txtqutme", 6},  {"TxtAlttd", 4},
                                                   {"TxtQDinmc", 4}, {"TxtQEsttc", 4}, {"TxtQProfn", 4}};
    // Nine digits are typed, more than the longest box holds, so the text stops at the box's own
    // limit: "1234567" for a length of 7, "123" for 3.
    for (const auto& [name, length] : lengths) {
        w(name)->clear();
        type(w(name), "123456789");
        EXPECT_EQ(w(name)->text().size(), length) << name;
    }
    auto* date = w<platform::MaskedEdit>("mskaoutrg");
    date->setFocus();
    QTest::keyClick(date, Qt::Key_Home);
    // The letter and the hyphen are dropped, and the remaining digits 31122029 fill the places
    // between the slashes. Home comes first because typing starts at the cursor.
    QTest::keyClicks(date, "3a1-122029");
    EXPECT_EQ(date->text(), "31/12/2029");
}

struct DateCase {
    // Digits as typed from the first place of the mask; the slashes are not typed.
    const char* typed;
    QString message;  // empty: the field is left
    Icon icon;
};

TEST_F(GrantPoint, LeavingTheDateFieldTestsMonthThenCalendar)
{
    // The month is tested before the calendar, and text and icon tell which test refused: the
    // calendar's message ends in a blank and has no icon, the month's is critical. 31022027 has a
    // good month but no such day; 01132028 already fails on month 13. 0101 passes the month and
    // fails for want of a year. 29022028 is a leap day and passes, as does an empty field.
    const DateCase cases[] = {
        {"31022027", "Data Inválida ", Icon::None},
        {"01132028", "Data Inválida", Icon::Critical},
        {"01002028", "Data Inválida", Icon::Critical},
        {"0101", "Data Inválida ", Icon::None},  // the year not typed
        {"29022028", "", Icon::None},
        {"", "", Icon::None},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.typed);
        reopen("SUP_I");
        auto* date = w<platform::MaskedEdit>("mskaoutrg");
        date->setFocus();
        QTest::keyClick(date, Qt::Key_Home);
        QTest::keyClicks(date, c.typed);
        // The answer has to be queued before Tab, since the dialog comes up while the key is being
        // handled.
        if (!c.message.isEmpty())
            store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, c.icon, "QDX");
        QTest::keyClick(date, Qt::Key_Tab);
        store.dialogs.verifyDone();
        // A refused date keeps the focus; otherwise Tab goes on to the flow.
        EXPECT_EQ(focused(), c.message.isEmpty() ? w("txtqVazao") : date);
        // A date typed is a change, as it is typed; the leave check still refuses a wrong one.
        EXPECT_EQ(w<QPushButton>("cmdOk")->isEnabled(), *c.typed != 0);
    }
}

// ---- The checks of "&Ok" ----

struct SaveCheck {
    const char* name;
    // Laid over validPoint(); several cases spoil a second field that is checked later, to pin the
    // order.
    Entries changes;
    QString message;
    // Object name of the field that has the focus after the message.
    const char* focus;
};

// 7190000 and 7850000 themselves are accepted; 7189999 and 7850001 are refused.
// TheBoundsAndTheOptionalFieldsPass holds the accepted ends.
const QString kUtmN =
    QStringLiteral("Quantidade de UTM-N Inválida. Valor deve ser superior a 7190000 e inferior a 7850000");
// Here too the ends pass: 50000 and 850000 are saved, 49999 and 850001 are not.
const QString kUtmE = QStringLiteral("Quantidade de UTM-E Inválida. Valor deve ser superior a 50000 e inferior a 850000");
// For an empty number; kPontoIncorreto is for one that is there but equals zero, "00" included.
const QString kPontoObrigatorio = QStringLiteral("Preenchimento Obrigatório do nº do ponto de captação ou lançamento");
const QString kPontoIncorreto = QStringLiteral("Preenchimento Incorreto do nº do ponto de captação ou lançamento");

// The checks follow the order of the fields and stop at the first failure. PointZeros also empties
// UTM-N, yet just the point's message may appear; FlowZero does the same with the flow ahead of
// UTM-N. A second dialog would not be expected and so would show up.
TEST_F(GrantPoint, OkChecksRefuseInOrderWithTheirFocus)
{
    const SaveCheck cases[] = {
        {"PointEmpty", {{"Txtnlocal", ""}}, kPontoObrigatorio, "Txtnlocal"},
        {"PointZero", {{"Txtnlocal", "0"}}, kPontoIncorreto, "Txtnlocal"},
        {"PointZeros", {{"Txtnlocal", "00"}, {"Txtqutmn", ""}}, kPontoIncorreto, "Txtnlocal"},
        {"DateWithoutGrant",
         {{"Txtnoutrg", ""}},
         "Número da Outorga deve estar preenchido se existe a Data de Validade da Outorga",
         "Txtnoutrg"},
        {"PartialDateWithoutGrant",
         {{"Txtnoutrg", ""}, {"mskaoutrg", "12/__/____"}},
         "Número da Outorga deve estar preenchido se existe a Data de Validade da Outorga",
         "Txtnoutrg"},
        {"GrantZero", {{"Txtnoutrg", "000"}}, "Preenchimento Inválido do nº da Outorga", "Txtnoutrg"},
        {"GrantWithoutDate",
         {{"mskaoutrg", kEmptyDate}},
         "Data de Validade da Outorga deve estar preenchida se existe o Número da Outorga",
         "mskaoutrg"},
        {"MonthThirteen", {{"mskaoutrg", "01/13/2029"}}, "Data Inválida", "mskaoutrg"},
        {"MonthZero", {{"mskaoutrg", "01/00/2029"}, {"txtqVazao", "0"}}, "Data Inválida", "mskaoutrg"},
        {"NoSuchDay", {{"mskaoutrg", "31/04/2029"}}, "Data Inválida", "mskaoutrg"},
        {"FlowZero", {{"txtqVazao", "0"}, {"Txtqutmn", ""}}, "Preenchimento Inválido da Vazão", "txtqVazao"},
        {"NorthEmpty", {{"Txtqutmn", ""}}, "Preenchimento Obrigatório da Quantidade UTM-N", "Txtqutmn"},
        {"NorthBelow", {{"Txtqutmn", "7189999"}, {"Txtqutme", "1"}}, kUtmN, "Txtqutmn"},
        {"NorthAbove", {{"Txtqutmn", "7850001"}}, kUtmN, "Txtqutmn"},
        {"EastEmpty", {{"Txtqutme", ""}}, "Preenchimento Obrigatório da Quantidade UTM-E", "Txtqutme"},
        {"EastBelow", {{"Txtqutme", "49999"}}, kUtmE, "Txtqutme"},
        {"EastAbove", {{"Txtqutme", "850001"}, {"TxtAlttd", ""}}, kUtmE, "Txtqutme"},
        {"AltitudeEmpty", {{"TxtAlttd", ""}, {"TxtQProfn", "0"}}, "Preenchimento Obrigatório da Altitude", "TxtAlttd"},
        {"DynamicZero",
         {{"TxtQDinmc", "0"}, {"TxtQEsttc", "0"}},
         "Preenchimento Inválido do Nível d'Água Dinâmico",
         "TxtQDinmc"},
        {"StaticZero", {{"TxtQEsttc", "00"}}, "Preenchimento Inválido do Nível d'Água Estático", "TxtQEsttc"},
        {"DepthZero", {{"TxtQProfn", "0"}}, "Preenchimento Inválido da Profundidade", "TxtQProfn"},
    };
    const int before = points();
    for (const SaveCheck& c : cases) {
        SCOPED_TRACE(c.name);
        // SUB, because it is the kind that shows the levels and the depth, which the last cases
        // need.
        reopen("SUB_I");
        enter(with(validPoint(), c.changes));
        ASSERT_TRUE(w<QPushButton>("cmdOk")->isEnabled());
        store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        click(w<QPushButton>("cmdOk"));
        store.dialogs.verifyDone();
        EXPECT_EQ(focused(), w(c.focus));
        // A refusal writes nothing, hands nothing back and leaves the editor as the current
        // screen.
        EXPECT_EQ(points(), before);
        EXPECT_TRUE(handedBack().nlocal.isEmpty());
        EXPECT_EQ(host.currentScreen(), screen);
    }
}

TEST_F(GrantPoint, TheBoundsAndTheOptionalFieldsPass)
{
    // The two points cross the ends, low north with high east and the reverse, so all four are
    // covered. The second also leaves out grant, date, flow, levels and depth, which must end as
    // NULL and not as 0.
    const Entries cases[] = {
        with(validPoint(), {{"Txtnlocal", "8"}, {"Txtqutmn", "7190000"}, {"Txtqutme", "850000"}}),
        with(validPoint(),
             {{"Txtnlocal", "9"}, {"Txtqutmn", "7850000"}, {"Txtqutme", "50000"}, {"Txtnoutrg", ""},
              {"mskaoutrg", kEmptyDate}, {"txtqVazao", ""}, {"TxtQDinmc", ""}, {"TxtQEsttc", ""}, {"TxtQProfn", ""}}),
    };
    for (const Entries& c : cases) {
        reopen("SUB_I");
        enter(c);
        store.dialogs.expect(kMais, Answer::No, Buttons::YesNo, Icon::Information, "QDX");
        click(w<QPushButton>("cmdOk"));
        store.dialogs.verifyDone();
    }
    EXPECT_EQ(stored("SUB", 8), "1234/2029-12-31/15/7190000/850000/700/30/25/110/NULL");
    EXPECT_EQ(stored("SUB", 9), "NULL/NULL/NULL/7850000/50000/700/NULL/NULL/NULL/NULL");
}

// ---- Include ----

TEST_F(GrantPoint, AnIncludeStoresTheKindsOwnColumnsAndHandsItsKeyBack)
{
    // The same number is stored once for each kind: a number need only be unique within its kind.
    for (const char* kind : {"SUP", "EFL", "SUB"}) {
        SCOPED_TRACE(kind);
        reopen(QString(kind) + "_I");
        // "07" is the number 7; the key goes back as typed.
        enter(with(validPoint(), {{"Txtnlocal", "07"}}));
        store.dialogs.expect(kMais, Answer::No, Buttons::YesNo, Icon::Information, "QDX");
        click(w<QPushButton>("cmdOk"));
        store.dialogs.verifyDone();
        // enter() skips the hidden level boxes, so for SUP and EFL their columns must stay NULL
        // even though validPoint() carries values for them.
        EXPECT_EQ(stored(kind, 7), QString(kind) == "SUB" ? "1234/2029-12-31/15/7465000/290000/700/30/25/110/NULL"
                                                          : "1234/2029-12-31/15/7465000/290000/700/NULL/NULL/NULL/NULL");
        EXPECT_EQ(handedBack().nlocal, "07");
        EXPECT_EQ(handedBack().kind, kind);
        EXPECT_TRUE(onList());
    }
}

TEST_F(GrantPoint, ANumberTheKindHasIsRefused)
{
    ASSERT_TRUE(openScreen("SUP_I"));
    enter(with(validPoint(), {{"Txtnlocal", "1"}}));
    // Kept to show that the refused include did not overwrite the point already stored under
    // number 1.
    const QString before = stored("SUP", 1);
    store.dialogs.expect("Ponto de Captação já cadastrado", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    click(w<QPushButton>("cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), w("Txtnlocal"));
    EXPECT_EQ(stored("SUP", 1), before);
    EXPECT_TRUE(handedBack().nlocal.isEmpty());
    // The entries still count as changed, so the user can correct the number and press again.
    EXPECT_TRUE(w<QPushButton>("cmdOk")->isEnabled());
}

TEST_F(GrantPoint, AnIncludeSeriesEmptiesTheEntriesOnYes)
{
    ASSERT_TRUE(openScreen("SUB_I"));
    const QString code = w("txtQDX")->text();
    enter(validPoint());
    store.dialogs.expect(kMais, Answer::Yes, Buttons::YesNo, Icon::Information, "QDX");
    click(w<QPushButton>("cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_NE(stored("SUB", 7), "none");
    // The key is already there while the series goes on; after the second save it is "8", so the
    // screen hands back the last point included.
    EXPECT_EQ(handedBack().nlocal, "7");
    EXPECT_EQ(handedBack().kind, "SUB");
    EXPECT_EQ(host.currentScreen(), screen);
    for (const char* name : kNumberBoxes)
        EXPECT_TRUE(w(name)->text().isEmpty()) << name;
    EXPECT_EQ(w("mskaoutrg")->text(), kEmptyDate);
    // The declaration's header is not an entry and survives the emptying.
    EXPECT_EQ(w("txtQDX")->text(), code);
    EXPECT_FALSE(w("txtRazaoSocil")->text().isEmpty());
    EXPECT_FALSE(w<QPushButton>("cmdOk")->isEnabled());
    EXPECT_FALSE(w<QPushButton>("cmdCancelar")->isEnabled());
    EXPECT_TRUE(w<QPushButton>("cmdfechar")->isEnabled());
    EXPECT_EQ(focused(), w("Txtnlocal"));

    // The next point of the same kind, then back to the list.
    enter(with(validPoint(), {{"Txtnlocal", "8"}}));
    store.dialogs.expect(kMais, Answer::No);
    click(w<QPushButton>("cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_NE(stored("SUB", 8), "none");
    EXPECT_EQ(handedBack().nlocal, "8");
    EXPECT_TRUE(onList());
}

// ---- Alter ----

TEST_F(GrantPoint, AnAlterRewritesTheRowAndReturns)
{
    ASSERT_TRUE(openScreen("SUP_A", 1));
    // Clearing the grant and its date writes NULL to both.
    w("Txtnoutrg")->setFocus();
    w("Txtnoutrg")->selectAll();
    QTest::keyClick(w("Txtnoutrg"), Qt::Key_Delete);
    QTest::keyClick(w("Txtnoutrg"), Qt::Key_Tab);
    auto* date = w<platform::MaskedEdit>("mskaoutrg");
    EXPECT_EQ(focused(), date);
    date->selectAll();
    QTest::keyClick(date, Qt::Key_Delete);
    EXPECT_EQ(date->text(), kEmptyDate);
    QTest::keyClick(date, Qt::Key_Tab);
    // The flow is 10; with the cursor at the end, a 5 makes it 105, the value expected in the row
    // below.
    QTest::keyClick(w("txtqVazao"), Qt::Key_End);
    type(w("txtqVazao"), "5");
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_TRUE(w<QPushButton>("cmdOk")->isEnabled());
    EXPECT_FALSE(w<QPushButton>("cmdfechar")->isEnabled());
    store.dialogs.expect(kAlterado, Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(w<QPushButton>("cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(stored("SUP", 1), "NULL/NULL/105/7465100/290100/650/NULL/NULL/NULL/NULL");
    // An alter hands back neither number nor kind, unlike an include.
    EXPECT_TRUE(handedBack().nlocal.isEmpty());
    EXPECT_TRUE(handedBack().kind.isEmpty());
    EXPECT_TRUE(onList());

    // A groundwater point's emptied depth is NULL; its levels stay.
    ASSERT_TRUE(openScreen("SUB_A", 1));
    enter({{"TxtQProfn", ""}});
    store.dialogs.expect(kAlterado);
    click(w<QPushButton>("cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(stored("SUB", 1), "NULL/NULL/2/7465100/290100/650/35/20/NULL/NULL");
}

TEST_F(GrantPoint, AnAlterThatChangesNothingCanOnlyBeClosed)
{
    ASSERT_TRUE(openScreen("SUB_A", 1));
    // Retyping a value as it was is no change.
    w("TxtAlttd")->setFocus();
    // The altitude is 650: Backspace leaves 65 and the 0 makes it 650 again, so the comparison
    // must be with the stored value and not with whether a key was pressed.
    QTest::keyClick(w("TxtAlttd"), Qt::Key_End);
    QTest::keyClick(w("TxtAlttd"), Qt::Key_Backspace);
    type(w("TxtAlttd"), "0");
    // Four tabs pass the two levels and the depth and reach the commands, so each of these fields
    // is left once without a change.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_FALSE(w<QPushButton>("cmdOk")->isEnabled());
    EXPECT_FALSE(w<QPushButton>("cmdCancelar")->isEnabled());
    EXPECT_TRUE(w<QPushButton>("cmdfechar")->isEnabled());
}

// ---- A failed save ----

TEST_F(GrantPoint, AFailedSaveKeepsTheEntriesAndHandsNoKey)
{
    // ABORT undoes the statement and reports the text. One trigger stops the include and the other
    // the alter; being TEMP, they live no longer than this connection.
    store.db().executeScript("CREATE TEMP TRIGGER bloqueio BEFORE INSERT ON AGUAOUTRG "
                             "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;"
                             "CREATE TEMP TRIGGER bloqueio2 BEFORE UPDATE ON AGUAOUTRG "
                             "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    const int before = points();
    ASSERT_TRUE(openScreen("SUB_I"));
    enter(validPoint());
    store.dialogs.expect(kBloqueado);
    click(w<QPushButton>("cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(points(), before);
    EXPECT_TRUE(handedBack().nlocal.isEmpty());
    EXPECT_TRUE(handedBack().kind.isEmpty());
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
    EXPECT_EQ(host.currentScreen(), screen);
    EXPECT_EQ(w("Txtnlocal")->text(), "7");
    EXPECT_EQ(w("mskaoutrg")->text(), "31/12/2029");
    EXPECT_EQ(w("TxtQProfn")->text(), "110");
    EXPECT_TRUE(w<QPushButton>("cmdOk")->isEnabled());

    // The failed include left its editor open, so it is closed before the alter starts.
    reopen("SUP_A", 1);
    const QString stored1 = stored("SUP", 1);
    enter({{"txtqVazao", "99"}});
    store.dialogs.expect(kBloqueado);
    click(w<QPushButton>("cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(stored("SUP", 1), stored1);
    EXPECT_EQ(host.currentScreen(), screen);
    EXPECT_EQ(w("txtqVazao")->text(), "99");
}

// ---- Tab order and the way out ----

TEST_F(GrantPoint, TabRunsThroughTheShownFieldsToTheCommands)
{
    ASSERT_TRUE(openScreen("SUB_I"));
    w("Txtnlocal")->setFocus();
    const char* const sub[] = {"Txtnoutrg", "mskaoutrg", "txtqVazao", "Txtqutmn", "Txtqutme",
                               "TxtAlttd",  "TxtQDinmc", "TxtQEsttc", "TxtQProfn", "cmdfechar"};
    for (const char* name : sub) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        ASSERT_TRUE(focused());
        EXPECT_EQ(focused()->objectName(), name);
    }
    // The commands follow a field as it is typed: Tab goes on to "&Ok", and
    // "&Fechar" is off.
    reopen("SUP_I");
    type(w("TxtAlttd"), "5");
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), w<QPushButton>("cmdOk"));
    // From the last field shown, Tab runs over the two enabled commands and round to the first
    // field; "cmdfechar" is disabled and skipped.
    w("TxtAlttd")->setFocus();
    const char* const sup[] = {"cmdOk", "cmdCancelar", "Txtnlocal"};
    for (const char* name : sup) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        ASSERT_TRUE(focused());
        EXPECT_EQ(focused()->objectName(), name);
    }
}

TEST_F(GrantPoint, CancelarAndFecharReturnToTheListSavingNothing)
{
    const int before = points();
    ASSERT_TRUE(openScreen("SUP_I"));
    enter(validPoint());
    ASSERT_TRUE(w<QPushButton>("cmdCancelar")->isEnabled());
    // Cancelling after changes asks nothing: no dialog is expected in this test.
    click(w<QPushButton>("cmdCancelar"));
    EXPECT_TRUE(onList());

    ASSERT_TRUE(openScreen("EFL_A", 1));
    click(w<QPushButton>("cmdfechar"));
    // Copied before onList(), whose event handling may destroy the screen.
    const water_balance::IncludedPoint handed = handedBack();
    EXPECT_TRUE(onList());
    EXPECT_TRUE(store.dialogs.shown().isEmpty());
    EXPECT_EQ(points(), before);
    EXPECT_TRUE(handed.nlocal.isEmpty());
}

// ---- The rules alone ----

TEST(GrantPointRules, TheOperationGivesKindAndMode)
{
    namespace rules = water_balance::grant_point_rules;
    const auto sub = rules::operationOf("SUB_A");
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->kind, "SUB");
    EXPECT_FALSE(sub->include);
    EXPECT_TRUE(rules::operationOf("EFL_I")->include);
    // The match is exact: no mode, lower case or a trailing blank each give no operation.
    for (const char* other : {"", "SUP", "sup_i", "SUP_I ", "Incluir_MP"})
        EXPECT_FALSE(rules::operationOf(other)) << other;
}

}  // namespace

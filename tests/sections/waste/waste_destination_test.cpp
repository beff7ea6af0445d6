// The storage and the treatment or disposal screens inside the
// establishment: what they are handed, their pick list, their checks, the
// include series and the alteration.
#include "core/context.h"
#include "core/navigator.h"
#include "sections/waste/destination_rules.h"
#include "sections/waste/destination_store.h"
#include "sections/waste/edit_task.h"
#include "sections/waste/screens.h"
#include "support/section_test.h"

#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::DeclarationKey;
using testing_support::focused;
using testing_support::type;
using waste::WasteEditScreen;
using waste::WasteKey;
using waste::WasteTask;

namespace {

const QString kMais = QStringLiteral("Incluído com Sucesso. Deseja incluir mais?");
const QString kAlterado = QStringLiteral("Alterado com Sucesso");
const QString kLimite = QStringLiteral("Quantidade Inválida. Valor tem de ser inferior a 100000000");
const QString kUtmN =
    QStringLiteral("Quantidade de UTM-N Inválida. Valor deve ser superior a 7190000 e inferior a 7850000");
const QString kUtmE = QStringLiteral("Quantidade de UTM-E Inválida. Valor deve ser superior a 50000 e inferior a 850000");
// The last word is what the triggers in AFailedSaveLeavesStoreAndFields raise; the two must stay
// the same.
const QString kBloqueado = QStringLiteral("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado");

// One of the twins: its form, operations and what tells it apart.
struct Twin {
    const char* name;
    const char* form;
    // The two operation names go into the task and decide whether the screen opens empty or on a
    // stored row.
    const char* include;
    const char* alter;
    const char* pick;      // the search text picking a free code
    const char* code;      // the code it picks
    const char* another;   // the search text picking a second free code
    const char* stored;    // a code the waste has on this table
    // The message for picking the stored code again in an include.
    const char* duplicate;
    const char* symbol;    // the waste unit's box
    // Picks the expected value wherever the twins differ, such as the letters offered or what
    // happens to a quantity above the limit.
    bool storage;
};

// The symbol boxes differ in letter case as well as in name, and the lookup by object name is
// case-sensitive.
const Twin kStorage{"Storage", "frmResduArmzn", "Incluir_ResduArmzn", "Alterar_ResduArmzn", "S01", "S01", "Z02",
                    "S04", "Armazenamento já Cadastrado", "txtcSiglaUnidd", true};
const Twin kDisposal{"Disposal", "frmResduDisps", "Incluir_ResduDisps", "Alterar_ResduDisps", "B01", "B01", "T01",
                     "B03", "Disposto já Cadastrado", "txtcsiglauniddmedda", false};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Twin's namespace. Without
// it a failing parameter would be printed as raw bytes.
void PrintTo(const Twin& t, std::ostream* os) { *os << t.name; }

// The open declaration's unit 1 has the waste A007 (1) stored in S04 and,
// outside, recycled in R02; B03 is added as its disposal inside.
class DestinationScreens : public testing_support::SectionTest, public ::testing::WithParamInterface<Twin> {
protected:
    DestinationScreens()
    {
        waste::registerScreens(store.navigator);
        // The list would take up the pending code on showing; these screens hand
        // it over, and the list's own tests take it up.
        host.standIn(QStringLiteral("frmResduConsl"));
        key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::openDeclaration(store.ctx, key);
        // The unit list sets these two when the user goes on from it. No unit list is shown here,
        // so they are set by hand, before a screen opens.
        store.ctx.gNUnidd = 1;
        store.ctx.gDUnidd = QStringLiteral("P");
        // The measuring unit 2104 differs on purpose from the 2103 that an include writes for this
        // waste. An alteration that replaced the row's unit with the waste's would therefore show
        // in destinations().
        store.db().execute("INSERT INTO RESDUDESTN (NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT, CDESTNRESDU, "
                           "QUTMN, QUTME, QRESDU, CUNIDDMEDDA) VALUES (?, ?, ?, 1, 'A007', 1, 'B03', 7500000, "
                           "300000, 2.25, 2104)",
                           id(key));
    }

    const Twin& twin() const { return GetParam(); }

    // Opens the screen as the list does; null when it would not open.
    core::Screen* openScreen(const QString& operation, WasteKey waste = {"A007", 1}, const QString& destination = {})
    {
        const WasteTask task{operation, waste, destination, {}};
        // The screen is shown only if prepare accepts the task. A form of another class fails the
        // cast and is refused in the same way.
        core::Screen* s = store.navigator.showIfPrepared(twin().form, [&](core::Screen* screen) {
            auto* e = qobject_cast<WasteEditScreen*>(screen);
            return e && e->prepare(task);
        });
        if (s)
            testing_support::showActive(s);
        // Stored even when null, and w() goes through this pointer, so a test asserts that the
        // screen opened before it touches a box.
        screen = s;
        return s;
    }
    core::Screen* openInclude() { return openScreen(twin().include); }
    core::Screen* openAlter() { return openScreen(twin().alter, {"A007", 1}, twin().stored); }

    template <class W = QLineEdit>
    W* w(const char* name)
    {
        // The name must match in letter case, as in "Txtqutmn" beside "txtqresduarmzn". A missing
        // widget records a failure and comes back as null.
        W* found = screen->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    void pick(const char* beginning)
    {
        // Typing adds to what the box already holds, so a search text left from a refused pick has
        // to be cleared first.
        type(w("txtRes"), beginning);
        QTest::keyClick(w("txtRes"), Qt::Key_Return);
    }

    // A destination picked and every field typed; the focus left on UTM-E.
    void fillInclude(const char* quantity, const char* utmN, const char* utmE)
    {
        // The pick comes first because the storage screen keeps the quantity disabled until a
        // destination is chosen. The Tabs then leave each field as a user would, which runs the
        // checks made on leaving. An empty text types nothing and leaves the field empty.
        pick(twin().pick);
        type(w("txtqresduarmzn"), quantity);
        QTest::keyClick(focused(), Qt::Key_Tab);
        type(w("Txtqutmn"), utmN);
        QTest::keyClick(focused(), Qt::Key_Tab);
        type(w("Txtqutme"), utmE);
    }

    // The waste's destination rows inside: "code/N/E/quantity/unit".
    QStringList destinations()
    {
        // Sorted by code so the result can be compared with kFixture as a whole. Quantities appear
        // as stored, with a decimal point: what the screen shows as "2,25" is "2.25" here.
        QStringList out;
        for (const platform::Row& r : store.db().query(
                 "SELECT CDESTNRESDU, QUTMN, QUTME, QRESDU, CUNIDDMEDDA FROM RESDUDESTN WHERE NMUNCP = ? AND "
                 "NSEQNC = ? AND AINFRM = ? AND NUNIDD = 1 AND CRESDU = 'A007' AND NRESDUIDENT = 1 "
                 "ORDER BY CDESTNRESDU",
                 id(key)))
            out << QString("%1/%2/%3/%4/%5")
                       .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                            r.value(3).toString(), r.value(4).toString());
        return out;
    }

    QString pending() const
    {
        // The code the screen has ready for the list, empty until an include is saved. The static
        // cast holds because openScreen keeps only screens that passed the checked cast to the
        // same type.
        return static_cast<waste::WasteEditScreen*>(screen)->included().code;
    }

    DeclarationKey key;
    // Null until the first opening; tests that open several times check it before closing the
    // previous screen.
    core::Screen* screen = nullptr;
};

// The rows before any save, under both twins: each screen's tests see the other screen's row too.
const QStringList kFixture = {"B03/7500000/300000/2.25/2104", "S04/7465020/290020/12.5/2103"};

// ---- The hand-over ----

TEST_P(DestinationScreens, AnIncludeShowsTheWasteAndThePickList)
{
    ASSERT_TRUE(openInclude());
    const std::pair<const char*, QString> cells[] = {
        {"txtcresdu", "A007"}, {"txtnresduident", "1"}, {"txticlassresdu", "2"},
        {"txtqresdu", "12,5"}, {twin().symbol, "t"},
    };
    for (const auto& [name, text] : cells)
        EXPECT_EQ(w(name)->text(), text) << name;
    EXPECT_FALSE(w("txtdresdu")->text().isEmpty());
    EXPECT_FALSE(w("txtcestdofisco")->text().isEmpty());
    EXPECT_FALSE(w<QGroupBox>("pnlcresdu")->isEnabled());
    EXPECT_FALSE(w<QFrame>("pnlcdestnresdu")->isEnabled());
    EXPECT_FALSE(w<QFrame>("pnlddestnresdu")->isEnabled());
    // Storage waits for a pick before it lets a quantity in; treatment has the field enabled from
    // the start.
    EXPECT_EQ(w<QFrame>("picqresduarmzn")->isEnabled(), !twin().storage);
    EXPECT_TRUE(w<QGroupBox>("pnlRes")->isVisible());
    EXPECT_EQ(focused(), w("txtRes"));
    EXPECT_FALSE(w<QPushButton>("cmdOk")->isEnabled());
    EXPECT_FALSE(w<QPushButton>("cmdCancelar")->isEnabled());
    EXPECT_TRUE(w<QPushButton>("cmdfechar")->isEnabled());
    // Only the twin's own letters are offered.
    auto* list = w<QListWidget>("lstRes");
    ASSERT_GT(list->count(), 0);
    EXPECT_EQ(list->currentRow(), 0);
    // R belongs to the treatment letters, which is why R02 can be picked there although the waste
    // has it as an outside destination.
    const QString letters = twin().storage ? "SZE" : "BMRT";
    for (int i = 0; i < list->count(); ++i)
        EXPECT_TRUE(letters.contains(list->item(i)->text().at(0))) << list->item(i)->text().toStdString();
}

TEST_P(DestinationScreens, AnAlterShowsTheStoredRowByItsKey)
{
    ASSERT_TRUE(openAlter());
    EXPECT_EQ(w("txtcdestnresdu")->text(), twin().stored);
    // The dictionary text is "S04 Caçambas"; the code and the space after it are dropped.
    EXPECT_EQ(w("txtddestnresdu")->text(), twin().storage ? "Caçambas" : "Aterro industrial de terceiros");
    EXPECT_EQ(w("Txtqutmn")->text(), twin().storage ? "7465020" : "7500000");
    EXPECT_EQ(w("Txtqutme")->text(), twin().storage ? "290020" : "300000");
    EXPECT_EQ(w("txtqresduarmzn")->text(), twin().storage ? "12,5" : "2,25");
    EXPECT_EQ(w("txtcuniddmedda1")->text(), twin().storage ? "2103" : "2104");
    EXPECT_FALSE(w<QGroupBox>("pnlRes")->isVisible());
    EXPECT_TRUE(w<QFrame>("picqresduarmzn")->isEnabled());
    // With the destination fixed and the pick list hidden, work starts at the quantity.
    EXPECT_EQ(focused(), w("txtqresduarmzn"));
}

// The dictionary's names begin with their code: beside the code box the
// name is shown without it, picked or stored.
std::string nameWithoutCode(platform::Database& db, const char* code)
{
    // Reads the expected name from the dictionary instead of repeating it in the test. Cutting 4
    // characters fits a three-character code and one space, and the check on the beginning guards
    // that assumption: "S04 Caçambas" leaves "Caçambas".
    const QString full =
        db.scalar("SELECT DDESTNRESDU FROM DICNRDESTNRESDU WHERE CDESTNRESDU = ?", {QString(code)}).toString();
    EXPECT_TRUE(full.startsWith(QString(code) + ' ')) << full.toStdString();
    return full.mid(4).toStdString();
}

TEST_P(DestinationScreens, APickedNameDoesNotRepeatTheCodeBesideIt)
{
    ASSERT_TRUE(openInclude());
    pick(twin().pick);
    EXPECT_EQ(w("txtcdestnresdu")->text(), twin().code);
    EXPECT_EQ(w("txtddestnresdu")->text().toStdString(), nameWithoutCode(store.db(), twin().code));
}

TEST_P(DestinationScreens, AStoredNameDoesNotRepeatTheCodeBesideIt)
{
    ASSERT_TRUE(openAlter());
    EXPECT_EQ(w("txtcdestnresdu")->text(), twin().stored);
    EXPECT_EQ(w("txtddestnresdu")->text().toStdString(), nameWithoutCode(store.db(), twin().stored));
}

TEST_P(DestinationScreens, AMissingRowOpensNothing)
{
    // First a waste that does not exist, then an existing waste without that destination.
    EXPECT_FALSE(openScreen(twin().include, {"A007", 9}));
    EXPECT_FALSE(openScreen(twin().alter, {"A007", 1}, "S01"));
    // The outside row's code is no row here.
    EXPECT_FALSE(openScreen(twin().alter, {"A007", 1}, "R02"));
    // The refusal is silent: the caller learns of it only from the null result.
    EXPECT_TRUE(store.dialogs.shown().isEmpty());
}

// ---- The destination lists ----

TEST(DestinationLists, SplitByFirstLetterAndOrderedAsOffered)
{
    testing_support::TestStore store;
    auto& db = store.db();
    // Z09 has the same name as S04 once the code is cut off, which forces a tie in the storage
    // order. X01 begins with a letter that neither list takes.
    db.execute("INSERT INTO DICNRDESTNRESDU (CDESTNRESDU, DDESTNRESDU) VALUES ('Z09', 'Z09 Caçambas'), "
               "('X01', 'X01 Sem tipo')");
    QStringList storage;
    for (const auto& e : waste::destination_store::storageList(db))
        storage << e.code;
    // Equal past the code: ordered by the code's three characters.
    const qsizetype s04 = storage.indexOf("S04");
    // Must stop the test when S04 is missing, since the next line counts from its position.
    ASSERT_GE(s04, 0);
    EXPECT_EQ(storage.mid(s04, 2), (QStringList{"S04", "Z09"}));
    EXPECT_FALSE(storage.contains("X01"));
    QStringList disposal;
    QStringList names;
    for (const auto& e : waste::destination_store::disposalList(db)) {
        disposal << e.code;
        names << e.name;
    }
    EXPECT_FALSE(disposal.contains("X01"));
    EXPECT_FALSE(disposal.contains("S04"));
    EXPECT_TRUE(disposal.contains("B01") && disposal.contains("M01") && disposal.contains("R01") &&
                disposal.contains("T01"));
    // QString compares by character code and not by the rules of a language, so the list has to
    // follow that plain order, accented letters included.
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
}

// ---- The pick and the include series ----

TEST_P(DestinationScreens, AnIncludeSeriesStaysOnYesAndReturnsOnNo)
{
    ASSERT_TRUE(openInclude());
    pick(twin().pick);
    EXPECT_EQ(w("txtcdestnresdu")->text(), twin().code);
    EXPECT_EQ(focused(), w("txtqresduarmzn"));
    // From the pick on there is something to save, so OK takes over from cmdfechar. A saved
    // include switches them back.
    EXPECT_TRUE(w<QPushButton>("cmdOk")->isEnabled());
    EXPECT_FALSE(w<QPushButton>("cmdfechar")->isEnabled());
    // A point is typed as a comma and stored as a decimal point.
    type(w("txtqresduarmzn"), "1.5");
    EXPECT_EQ(w("txtqresduarmzn")->text(), "1,5");
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), w("Txtqutmn"));
    // The letter is dropped while typing, as the stored 7190000 below shows. This round takes the
    // lowest UTM-N with the highest UTM-E, the next one the reverse.
    type(w("Txtqutmn"), "7190000x");
    QTest::keyClick(focused(), Qt::Key_Tab);
    type(w("Txtqutme"), "850000");
    store.dialogs.expect(kMais, Answer::Yes, Buttons::YesNo, Icon::Information, "QDX");
    click(w<QPushButton>("cmdOk"));
    store.dialogs.verifyDone();
    // 2103 is not typed anywhere: the new row gets its measuring unit from the waste.
    EXPECT_TRUE(destinations().contains(QString("%1/7190000/850000/1.5/2103").arg(twin().code)));
    EXPECT_EQ(pending(), twin().code);
    // Yes: the same waste, the destination fields empty.
    EXPECT_EQ(host.currentScreen(), screen);
    EXPECT_EQ(w("txtcresdu")->text(), "A007");
    for (const char* box : {"txtcdestnresdu", "txtddestnresdu", "Txtqutmn", "Txtqutme", "txtqresduarmzn", "txtRes"})
        EXPECT_TRUE(w(box)->text().isEmpty()) << box;
    EXPECT_EQ(w<QListWidget>("lstRes")->currentRow(), 0);
    EXPECT_FALSE(w<QPushButton>("cmdOk")->isEnabled());
    EXPECT_TRUE(w<QPushButton>("cmdfechar")->isEnabled());
    EXPECT_EQ(focused(), w("txtRes"));

    type(w("txtRes"), twin().another);
    QTest::keyClick(w("txtRes"), Qt::Key_Return);
    // The largest quantity with two decimals that still lies below the limit of 100000000.
    type(w("txtqresduarmzn"), "99999999,99");
    QTest::keyClick(focused(), Qt::Key_Tab);
    type(w("Txtqutmn"), "7850000");
    QTest::keyClick(focused(), Qt::Key_Tab);
    type(w("Txtqutme"), "50000");
    store.dialogs.expect(kMais, Answer::No);
    click(w<QPushButton>("cmdOk"));
    store.dialogs.verifyDone();
    // Two rows from the start and one from each round make four.
    EXPECT_EQ(destinations().size(), kFixture.size() + 2);
    // The last code saved replaces the first, so the list is handed one code for the whole series.
    // It is read before settle, after which the list is the current screen.
    EXPECT_EQ(pending(), twin().another);
    testing_support::settle();
    ASSERT_TRUE(host.currentScreen());
    EXPECT_EQ(host.currentScreen()->formName(), "frmResduConsl");
}

// The duplicate check looks only at destinations inside the establishment. The refusal comes at
// the pick, before OK is ever enabled.
TEST_P(DestinationScreens, ACodeTheWasteHasHereIsRefusedButNotOneOutside)
{
    ASSERT_TRUE(openInclude());
    store.dialogs.expect(twin().duplicate, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    pick(twin().stored);
    store.dialogs.verifyDone();
    EXPECT_TRUE(w("txtcdestnresdu")->text().isEmpty());
    EXPECT_EQ(focused(), w("txtRes"));
    EXPECT_FALSE(w<QPushButton>("cmdOk")->isEnabled());
    // The storage screen does not offer the letter R, so only the treatment screen can try this
    // code.
    if (!twin().storage) {
        // R02 is the waste's outside destination only.
        w("txtRes")->clear();
        pick("R02");
        EXPECT_EQ(w("txtcdestnresdu")->text(), "R02");
    }
}

// ---- The checks ----

struct Check {
    const char* name;
    const char* quantity;
    const char* utmN;
    const char* utmE;
    QString message;  // empty: the save goes through
    // The box that holds the focus after a refusal; unused when the save goes through.
    const char* focus;
};

// Runs one row of kChecks through a real screen, from the include to the dialog and the stored
// rows.
class SaveChecks : public DestinationScreens {
protected:
    void run(const Check& c)
    {
        // A failed assertion leaves only this function, and the loop in the test goes on to the
        // next case. Its null check on the screen covers that.
        ASSERT_TRUE(openInclude());
        fillInclude(c.quantity, c.utmN, c.utmE);
        // Yes keeps the include screen open, so the next case finds a screen it can close.
        if (c.message.isEmpty())
            store.dialogs.expect(kMais, Answer::Yes);
        else
            store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        click(w<QPushButton>("cmdOk"));
        store.dialogs.verifyDone();
        if (c.message.isEmpty()) {
            EXPECT_EQ(destinations().size(), kFixture.size() + 1);
            return;
        }
        // A refusal leaves the user at the field to correct, with no row written and no code
        // handed to the list.
        EXPECT_EQ(focused(), w(c.focus));
        EXPECT_EQ(destinations(), kFixture);
        EXPECT_TRUE(pending().isEmpty());
    }
};

// The messages above must stay defined before this table, because constants in one source file are
// initialised from top to bottom. Each bound is tried on both sides: 7189999 is refused and
// 7190000 passes, 7850000 passes and 7850001 is refused. In NBeforeE both coordinates are out of
// range and UTM-N is reported, which fixes the order of the checks.
const Check kChecks[] = {
    {"QuantityEmpty", "", "7465000", "290000", "Preenchimento Obrigatório quantidade", "txtqresduarmzn"},
    {"UtmNEmpty", "1", "", "290000", "Preenchimento Obrigatório da Quantidade UTM-N", "Txtqutmn"},
    {"UtmNBelow", "1", "7189999", "290000", kUtmN, "Txtqutmn"},
    {"UtmNAbove", "1", "7850001", "290000", kUtmN, "Txtqutmn"},
    {"UtmEEmpty", "1", "7465000", "", "Preenchimento Obrigatório da Quantidade UTM-E", "Txtqutme"},
    {"UtmEBelow", "1", "7465000", "49999", kUtmE, "Txtqutme"},
    {"UtmEAbove", "1", "7465000", "850001", kUtmE, "Txtqutme"},
    {"NBeforeE", "1", "7000000", "1", kUtmN, "Txtqutmn"},
    {"LowerBounds", "1", "7190000", "50000", "", ""},
    {"UpperBounds", "1", "7850000", "850000", "", ""},
};

TEST_P(SaveChecks, RefuseInOrderWithTheirFocus)
{
    for (const Check& c : kChecks) {
        SCOPED_TRACE(c.name);
        // LowerBounds saves the picked code, and UpperBounds picks it again. Without the delete
        // that pick would be refused as a duplicate. For the refused cases it removes nothing.
        store.db().execute("DELETE FROM RESDUDESTN WHERE CDESTNRESDU = ?", {QString(twin().code)});
        if (screen)
            screen->close();
        testing_support::settle();
        run(c);
    }
}

// Asks the rule directly, because on the screen OK stays disabled until a code is picked. All four
// values are empty, so the answer shows which one is checked first.
TEST(DestinationRules, AnEmptyCodeComesFirst)
{
    const auto f = waste::destination_rules::save({"", "", "", ""});
    ASSERT_TRUE(f);
    EXPECT_EQ(f->message, "Preenchimento Obrigatório do código do destino do resíduo");
    EXPECT_EQ(f->control, "txtRes");
    EXPECT_EQ(f->icon, Icon::Critical);
}

// ---- The quantity ----

TEST_P(DestinationScreens, TheQuantityKeepsOneCommaAndTwoDecimals)
{
    ASSERT_TRUE(openInclude());
    pick(twin().pick);
    QLineEdit* q = w("txtqresduarmzn");
    // The letter is dropped, then the second comma, then the point, which would count as another
    // comma. What remains is "12,".
    type(q, "12,a,.");
    EXPECT_EQ(q->text(), "12,");
    type(q, "34");
    EXPECT_EQ(q->text(), "12,34");
    store.dialogs.expect("Digitar apenas 2 casas decimais");
    // A third decimal brings the message and is not taken; the text stays at "12,34".
    type(q, "5");
    testing_support::settle();
    store.dialogs.verifyDone();
    EXPECT_EQ(q->text(), "12,34");
}

TEST_P(DestinationScreens, AQuantityAboveTheLimitIsRefusedOnLeaving)
{
    ASSERT_TRUE(openInclude());
    pick(twin().pick);
    QLineEdit* q = w("txtqresduarmzn");
    // Exactly the limit, which is already refused since the quantity must be lower.
    type(q, "100000000");
    store.dialogs.expect(kLimite, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    QTest::keyClick(q, Qt::Key_Tab);
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), q);
    // The treatment screen also empties the field.
    EXPECT_EQ(q->text(), twin().storage ? "100000000" : "");
    // Empty passes on leaving.
    q->clear();
    // A missing quantity is reported only at OK, as QuantityEmpty shows, so the user can move
    // through the fields in any order.
    QTest::keyClick(q, Qt::Key_Tab);
    EXPECT_EQ(focused(), w("Txtqutmn"));
}

// Clicking cmdfechar takes the focus out of the quantity, which would otherwise raise the limit
// message. Closing discards the entry, so neither a message nor a changed row may follow.
TEST_P(DestinationScreens, FecharLeavesAQuantityAboveTheLimitUnchecked)
{
    ASSERT_TRUE(openAlter());
    QLineEdit* q = w("txtqresduarmzn");
    q->clear();
    type(q, "100000000");
    click(w<QPushButton>("cmdfechar"));
    EXPECT_TRUE(store.dialogs.shown().isEmpty());
    testing_support::settle();
    ASSERT_TRUE(host.currentScreen());
    EXPECT_EQ(host.currentScreen()->formName(), "frmResduConsl");
    EXPECT_EQ(destinations(), kFixture);
}

// ---- The alteration ----

TEST_P(DestinationScreens, AnUnchangedAlterKeepsOkOff)
{
    ASSERT_TRUE(openAlter());
    // Three Tabs leave the quantity, UTM-N and UTM-E in turn. Leaving a field must not count as a
    // change when its text is the same.
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_FALSE(w<QPushButton>("cmdOk")->isEnabled());
    EXPECT_TRUE(w<QPushButton>("cmdfechar")->isEnabled());
}

// Changes only the last digit of UTM-E, so the stored row also shows that the other columns are
// written back as they were.
TEST_P(DestinationScreens, AnAlterRewritesPositionAndQuantityWithTheRowsUnit)
{
    ASSERT_TRUE(openAlter());
    QTest::keyClick(focused(), Qt::Key_Tab);
    QLineEdit* e = w("Txtqutme");
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), e);
    // Replaces the final 0 with 9: 290020 becomes 290029 for storage, 300000 becomes 300009 for
    // treatment. Both stay within the UTM-E range.
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClick(e, Qt::Key_Backspace);
    type(e, "9");
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_TRUE(w<QPushButton>("cmdOk")->isEnabled());
    EXPECT_FALSE(w<QPushButton>("cmdfechar")->isEnabled());
    store.dialogs.expect(kAlterado, Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(w<QPushButton>("cmdOk"));
    store.dialogs.verifyDone();
    const QStringList rows = destinations();
    EXPECT_TRUE(rows.contains(twin().storage ? "S04/7465020/290029/12.5/2103" : "B03/7500000/300009/2.25/2104"))
        << rows.join(' ').toStdString();
    // Only an include hands a code to the list; an alteration leaves it empty.
    EXPECT_TRUE(pending().isEmpty());
    testing_support::settle();
    EXPECT_EQ(host.currentScreen()->formName(), "frmResduConsl");
}

// UTM-E is covered by the test above; this one takes the other two fields, each on a freshly
// opened screen so that one change cannot hide behind the other.
TEST_P(DestinationScreens, ChangingTheQuantityOrUtmNEnablesOk)
{
    for (const char* box : {"txtqresduarmzn", "Txtqutmn"}) {
        SCOPED_TRACE(box);
        if (screen)
            screen->close();
        testing_support::settle();
        ASSERT_TRUE(openAlter());
        w(box)->setFocus();
        // The last character becomes 1: "12,5" turns into "12,1" and 7465020 into 7465021. The new
        // values pass the checks on leaving, so no dialog comes up.
        QTest::keyClick(w(box), Qt::Key_End);
        QTest::keyClick(w(box), Qt::Key_Backspace);
        type(w(box), "1");
        QTest::keyClick(w(box), Qt::Key_Tab);
        store.dialogs.verifyDone();
        EXPECT_TRUE(w<QPushButton>("cmdOk")->isEnabled());
        EXPECT_TRUE(w<QPushButton>("cmdCancelar")->isEnabled());
        EXPECT_FALSE(w<QPushButton>("cmdfechar")->isEnabled());
    }
}

// ---- A failed save ----

TEST_P(DestinationScreens, AFailedSaveLeavesStoreAndFields)
{
    // One trigger stops the include and the other the alteration, so both ways of saving fail
    // inside the database, after the screen's own checks have passed. As TEMP triggers they last
    // no longer than the connection.
    store.db().executeScript("CREATE TEMP TRIGGER bloqueio BEFORE INSERT ON RESDUDESTN "
                             "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;"
                             "CREATE TEMP TRIGGER bloqueio2 BEFORE UPDATE ON RESDUDESTN "
                             "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    ASSERT_TRUE(openInclude());
    fillInclude("3", "7465000", "290000");
    store.dialogs.expect(kBloqueado);
    click(w<QPushButton>("cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(destinations(), kFixture);
    EXPECT_TRUE(pending().isEmpty());
    // The failed save must not leave its mark in the context, or later work would start as if it
    // were still under way.
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
    EXPECT_EQ(host.currentScreen(), screen);
    // The entries stay and OK stays enabled, so the user can try again without typing anything
    // anew.
    EXPECT_EQ(w("txtcdestnresdu")->text(), twin().code);
    EXPECT_EQ(w("txtqresduarmzn")->text(), "3");
    EXPECT_TRUE(w<QPushButton>("cmdOk")->isEnabled());

    screen->close();
    testing_support::settle();
    ASSERT_TRUE(openAlter());
    // Cleared first because typing adds to the stored quantity.
    w("txtqresduarmzn")->clear();
    type(w("txtqresduarmzn"), "7");
    QTest::keyClick(focused(), Qt::Key_Tab);
    store.dialogs.expect(kBloqueado);
    click(w<QPushButton>("cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(destinations(), kFixture);
    EXPECT_EQ(host.currentScreen(), screen);
    EXPECT_TRUE(w<QPushButton>("cmdOk")->isEnabled());
}

// Every DestinationScreens test runs once for each twin. The names become part of the test names,
// so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Twins, DestinationScreens, ::testing::Values(kStorage, kDisposal),
                         [](const ::testing::TestParamInfo<Twin>& p) { return std::string(p.param.name); });
// A derived fixture is a suite of its own and needs its own instantiation. It runs only the test
// written for SaveChecks and does not repeat those of its base.
INSTANTIATE_TEST_SUITE_P(Twins, SaveChecks, ::testing::Values(kStorage, kDisposal),
                         [](const ::testing::TestParamInfo<Twin>& p) { return std::string(p.param.name); });

}  // namespace

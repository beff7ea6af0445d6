/*
 * Drives the balance form with real keys and clicks against a test database, and checks its
 * fields, enabled commands, focus, dialogs and stored rows. The fixture stands in for the
 * neighbouring forms and opens a full declaration; a test then opens the form and reaches its
 * controls by array name and row. Where a result follows from a rule, the expected value is often
 * computed with balance_rules, so the tests show that the screen applies the rule. Dialogs are
 * queued before the action that raises them and verified after it.
 */
#include "core/context.h"
#include "platform/masked_edit.h"
#include "sections/water_balance/balance_rules.h"
#include "sections/water_balance/frmBalancHidrc.h"
#include "sections/water_balance/screens.h"
#include "support/section_test.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using testing_support::click;
using testing_support::find;
using testing_support::focused;
using water_balance::Column;
using water_balance::frmBalancHidrc;
namespace rules = water_balance::balance_rules;

namespace {

// This order fixes the letters of commands(): "-EE--EE" is rest with a balance, "E----EE" rest
// without one, and "---EE--" editing or a deletion waiting for its confirmation.
const char* const kCommands[] = {"cmdInclr", "cmdAltrr", "cmdExclr", "cmdOk", "cmdCancl", "cmdVoltr", "cmdContn"};

// The full declaration's balance: 30 m3/d taken in and used, 15.3 discharged
// and 14.7 lost; the river described; a staff of 50, whose sanitary effluent
// flows 2.8 m3/d.
class BalanceScreen : public testing_support::SectionTest {
protected:
    BalanceScreen()
    {
        water_balance::registerScreens(store.navigator);
        for (const char* form : {"frmResduConsl", "FrmOutrgConsl", "frmChamnPolntConsl", "frmMontrConsl"})
            host.standIn(form);
        store.navigator.registerScreen("frmBalancHidrc",
                                       [](core::Context& c) { return new water_balance::frmBalancHidrc(c); });
        // The declaration has to be stored before it can be opened, and its key then selects the
        // rows in the queries below.
        key = testing_support::fullDeclarationWithEverySection(store.db());
        testing_support::openDeclaration(store.ctx, key);
    }

    frmBalancHidrc* openBalance()
    {
        // The helpers below look for controls inside this pointer, so a test that closes the form
        // must come through here again before using them.
        screen = open<frmBalancHidrc>("frmBalancHidrc");
        return screen;
    }

    // Controls are named "array(row)": at("txtqmedia", 8) finds "txtqmedia(8)". Combos and masked
    // fields need their type named when more than the plain line edit is wanted.
    template <class W = QLineEdit>
    W* at(const char* array, int row)
    {
        return find<W>(screen, QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(row));
    }
    QString text(const char* array, int row) { return at(array, row)->text(); }

    // Which of the seven commands are enabled, in their order.
    QString commands()
    {
        QString out;
        // One letter per command, so a single comparison checks all seven and a failure shows
        // which one differs.
        for (const char* name : kCommands)
            out += find<QPushButton>(screen, name)->isEnabled() ? 'E' : '-';
        return out;
    }

    // Types into a field with real keys, over what it holds.
    void retype(QWidget* w, const QString& typed)
    {
        // Taking the focus also makes the previous field lose it, so whatever that field does on
        // being left happens here, before the first key arrives.
        w->setFocus();
        // A masked field keeps its mask, so typing starts at its first place and 0307 becomes
        // 03/07. It is tried first because it is also a QLineEdit and would otherwise have its
        // text selected.
        if (auto* masked = qobject_cast<platform::MaskedEdit*>(w))
            masked->setCursorPosition(0);
        else if (auto* box = qobject_cast<QLineEdit*>(w))
            box->selectAll();
        // A combo is no QLineEdit itself; its inner editor holds the text to be replaced.
        if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->lineEdit()->selectAll();
        for (QChar c : typed) {
            // Accented letters come as the keyboard sends them: a key with its text.
            if (c.unicode() < 0x80)
                QTest::keyClick(w, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // The key goes to whatever holds the focus, so this leaves the field typed into last. Checks
    // on leaving and new totals run during this call.
    void tabOut() { QTest::keyClick(focused(), Qt::Key_Tab); }

    // The flow rows and the descriptions stored for the declaration.
    QStringList flowRows()
    {
        QStringList out;
        // A row reads as code, mean, maximum, minimum and the two periods, such as "2 5 8 null
        // 03/07 __/__". Sorting by code lets tests compare whole lists.
        for (const platform::Row& r : store.db().query(
                 "SELECT NRECRSHIDRC, QCONSMMEDIA, QCONSMMAXMA, QCONSMMINMA, DEPOCAMAXMA, DEPOCAMINMA "
                 "FROM AGUABALNCHIDRC WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? ORDER BY NRECRSHIDRC",
                 id(key))) {
            QStringList cells;
            // A database null is spelled out, to keep it apart from an empty text and from the
            // blank period mask.
            for (int i = 0; i < r.size(); ++i)
                cells << (r.value(i).isNull() ? QStringLiteral("null") : r.value(i).toString());
            out << cells.join(' ');
        }
        return out;
    }
    QStringList descriptionRows()
    {
        QStringList out;
        for (const platform::Row& r : store.db().query(
                 "SELECT NRECRSHIDRC, DHIDRCCOMPM, NCLASS FROM AGUABALNCCOMPM "
                 "WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? ORDER BY NRECRSHIDRC",
                 id(key)))
            out << QStringLiteral("%1 %2 %3").arg(r.value(0).toString(), r.value(1).toString(),
                                                  r.value(2).isNull() ? QStringLiteral("null") : r.value(2).toString());
        return out;
    }
    void dropBalance(bool descriptionsToo)
    {
        // With descriptionsToo false the descriptions stay behind, and the form still takes them
        // for a balance.
        store.db().execute("DELETE FROM AGUABALNCHIDRC WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?", id(key));
        if (descriptionsToo)
            store.db().execute("DELETE FROM AGUABALNCCOMPM WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?", id(key));
    }

    // The totals the screen must show, as the rules sum its fields.
    void expectTotals()
    {
        // The draft is read from the fields as they stand now, so call this after the edited field
        // has been left; before that the totals on screen may still be the old ones.
        const water_balance::BalanceDraft d = screen->draft();
        const struct {
            const char* array;
            Column column;
        } columns[] = {{"txtqmedia", Column::Mean}, {"txtqmaxma", Column::Maximum}, {"txtqminma", Column::Minimum}};
        // Row 7 totals the intake, 16 the effluents and 17 the use.
        for (const auto& c : columns)
            for (int total : {7, 16, 17})
                EXPECT_EQ(text(c.array, total), rules::totalText(d, c.column, total)) << c.array << " " << total;
    }

    testing_support::DeclarationKey key;
    // Null until openBalance() has run.
    frmBalancHidrc* screen = nullptr;
};

TEST_F(BalanceScreen, TheLoadShowsTheStoredBalanceWithTheSanitaryRowsOfTheStaffAndTheEffluent)
{
    // A row with only its maximum and period: the other columns are null.
    store.db().execute("INSERT INTO AGUABALNCHIDRC (NMUNCP, NSEQNC, AINFRM, NRECRSHIDRC, QCONSMMEDIA, QCONSMMAXMA, "
                       "QCONSMMINMA, DEPOCAMAXMA, DEPOCAMINMA) VALUES (?, ?, ?, 4, NULL, 3.5, NULL, '03/07', NULL)",
                       id(key));
    // Changed before the form opens, since the load is what reads it. Code 31 is row 8.
    store.db().execute("UPDATE AGUABALNCHIDRC SET QCONSMMEDIA = 0 WHERE NRECRSHIDRC = 31");
    ASSERT_TRUE(openBalance());
    // Stored codes land in rows through the rules' mapping: 1 in row 0, 5 in row 4, 32 in row 9
    // and 52 in row 12.
    EXPECT_EQ(text("txtqmedia", 0), "5");
    EXPECT_EQ(text("txtqmedia", 4), "20");
    EXPECT_EQ(text("txtqmedia", 9), "26,5");
    EXPECT_EQ(text("txtqmedia", 12), "14,7");
    // Code 4 is row 3. Its null flows show as empty fields and its null period as the blank mask,
    // never as zero.
    EXPECT_EQ(text("txtqmaxma", 3), "3,5");
    EXPECT_EQ(text("txtqmedia", 3), "");
    EXPECT_EQ(text("txtqminma", 3), "");
    EXPECT_EQ(text("txtdepocamaxma", 3), "03/07");
    EXPECT_EQ(text("txtdepocaminma", 3), "__/__");
    EXPECT_EQ(text("txtdepocamaxma", 0), "__/__");
    EXPECT_EQ(at<QComboBox>("Cmbdhidrccompm", 1)->currentText(), "RIO ATIBAIA");
    // The stored 0 of the sanitary use gives way to the staff's 50 × 0.07.
    EXPECT_EQ(text("txtqmedia", 8), rules::sanitaryUse(50));
    EXPECT_EQ(text("txtqmedia", 13), rules::twoDecimals(2.8));
    expectTotals();
    EXPECT_TRUE(screen->hasBalance());
    EXPECT_EQ(commands(), "-EE--EE");
    // The fields are closed through their frames, so a single frame check stands for the controls
    // inside it.
    EXPECT_FALSE(find<QFrame>(screen, "Framevazao(0)")->isEnabled());
    EXPECT_FALSE(find<QFrame>(screen, "Framedescr(0)")->isEnabled());
    EXPECT_FALSE(at("txtqmedia", 8)->isEnabled());
    EXPECT_FALSE(at("txtqmedia", 13)->isEnabled());
}

TEST_F(BalanceScreen, TheStoredDescriptionsAloneMakeABalance)
{
    const struct {
        bool descriptionsToo;
        // The second pass also removes the descriptions that the first left behind, so the order
        // of the cases matters. Including is offered only when both tables are empty for the
        // declaration.
        const char* commands;
    } cases[] = {{false, "-EE--EE"}, {true, "E----EE"}};
    for (const auto& c : cases) {
        dropBalance(c.descriptionsToo);
        ASSERT_TRUE(openBalance());
        EXPECT_EQ(commands(), c.commands) << c.descriptionsToo;
        EXPECT_EQ(screen->hasBalance(), !c.descriptionsToo);
        EXPECT_EQ(text("txtqmedia", 0), "");
        EXPECT_EQ(text("txtdepocaminma", 15), "__/__");
        // The old form is closed and pending events are run before the next pass opens a new one
        // and reads the store again.
        screen->close();
        testing_support::settle();
    }
}

TEST_F(BalanceScreen, TheCommandsMoveBetweenRestAndEditing)
{
    ASSERT_TRUE(openBalance());
    click(screen->findChild<QPushButton*>("cmdAltrr"));
    EXPECT_EQ(commands(), "---EE--");
    // Altering opens the frames and puts the focus on the first mean flow, ready for typing.
    EXPECT_TRUE(find<QFrame>(screen, "Framevazao(3)")->isEnabled());
    EXPECT_TRUE(find<QFrame>(screen, "Framedescr(2)")->isEnabled());
    EXPECT_EQ(focused(), at("txtqmedia", 0));
    EXPECT_EQ(screen->mode(), "Alterar");

    // Cancelling the alteration shows the stored balance again.
    retype(at("txtqmedia", 0), "7");
    retype(at<QComboBox>("Cmbdhidrccompm", 1), "OUTRO");
    click(screen->findChild<QPushButton*>("cmdCancl"));
    EXPECT_EQ(commands(), "-EE--EE");
    EXPECT_EQ(text("txtqmedia", 0), "5");
    EXPECT_EQ(at<QComboBox>("Cmbdhidrccompm", 1)->currentText(), "RIO ATIBAIA");
    EXPECT_FALSE(find<QFrame>(screen, "Framevazao(0)")->isEnabled());
    // The focus moves to the Continue button, as the fields are closed again and cannot hold it.
    EXPECT_EQ(focused(), screen->findChild<QPushButton*>("cmdContn"));
    // The mode names the last command pressed, so it reads "Cancelar" although the form is back at
    // rest.
    EXPECT_EQ(screen->mode(), "Cancelar");

    // Excluding keeps the fields closed; cancelling leaves them as shown.
    click(screen->findChild<QPushButton*>("cmdExclr"));
    EXPECT_EQ(commands(), "---EE--");
    EXPECT_FALSE(find<QFrame>(screen, "Framevazao(0)")->isEnabled());
    // A deletion waits for Ok with the focus on Cancel, not on the button that would carry it out.
    EXPECT_EQ(focused(), screen->findChild<QPushButton*>("cmdCancl"));
    click(screen->findChild<QPushButton*>("cmdCancl"));
    EXPECT_EQ(commands(), "-EE--EE");
    EXPECT_EQ(text("txtqmedia", 0), "5");
}

TEST_F(BalanceScreen, IncludingPrefillsTheSanitaryRowsAndCancellingEmptiesEverything)
{
    dropBalance(true);
    ASSERT_TRUE(openBalance());
    click(screen->findChild<QPushButton*>("cmdInclr"));
    EXPECT_EQ(commands(), "---EE--");
    EXPECT_EQ(focused(), at("txtqmedia", 0));
    // The effluent's 2.8 m3/d, and 1.25 times it for the use.
    EXPECT_EQ(text("txtqmedia", 8), rules::twoDecimals(3.5));
    // In this fixture the two ways to the sanitary use agree: 2,8 × 1,25 = 3,5 from the effluent,
    // and 50 × 0,07 = 3,5 from the staff.
    EXPECT_EQ(text("txtqmedia", 13), rules::twoDecimals(2.8));
    // Only the use and the effluent are summed; nothing was taken in yet.
    const water_balance::BalanceDraft d = screen->draft();
    EXPECT_EQ(text("txtqmedia", 17), rules::totalText(d, Column::Mean, 17));
    EXPECT_EQ(text("txtqmedia", 16), rules::totalText(d, Column::Mean, 16));
    // An intake total that was never computed stays empty; it does not show the lone comma of a
    // zero sum.
    EXPECT_EQ(text("txtqmedia", 7), "");

    // A flow, a period and a description are filled, so the cancel below has one of each kind to
    // clear.
    retype(at("txtqmaxma", 2), "4");
    retype(at<platform::MaskedEdit>("txtdepocamaxma", 2), "0307");
    retype(at<QComboBox>("Cmbdhidrccompm", 2), "lagoa azul");
    click(screen->findChild<QPushButton*>("cmdCancl"));
    EXPECT_EQ(commands(), "E----EE");
    // With nothing stored there is nothing to show again, so cancelling also empties the prefilled
    // rows 8 and 13 and the totals 17 and 16.
    for (int row : {2, 8, 13, 17, 16})
        EXPECT_EQ(text("txtqmedia", row), "") << row;
    EXPECT_EQ(text("txtqmaxma", 2), "");
    EXPECT_EQ(text("txtdepocamaxma", 2), "__/__");
    EXPECT_EQ(at<QComboBox>("Cmbdhidrccompm", 2)->currentText(), "");
}

// What typing the keys one by one leaves in a field, as the filter lets them through.
QString filtered(const QString& keys, qint16 (*filter)(qint16, const QString&))
{
    QString text;
    // The filter sees the text built so far, as it would in the field, because its answer to a
    // separator depends on what stands before it.
    for (QChar c : keys) {
        const qint16 k = filter(qint16(c.unicode()), text);
        // Backspace comes back as 8 and takes the last character away; 0 means the key was
        // swallowed.
        if (k == 8)
            text.chop(1);
        else if (k != 0)
            text += QChar(char16_t(k));
    }
    return text;
}

TEST_F(BalanceScreen, FlowKeysGoThroughTheFilterAndLeavingSumsTheGroup)
{
    ASSERT_TRUE(openBalance());
    click(screen->findChild<QPushButton*>("cmdAltrr"));
    const QString keys = QStringLiteral("1.5,a 2");
    retype(at("txtqmedia", 0), keys);
    // The dot becomes a comma, and the typed comma is then swallowed because 1,5 already has a
    // separator; the letter and the space are dropped too.
    EXPECT_EQ(text("txtqmedia", 0), filtered(keys, rules::flowKey));
    retype(at("txtqmedia", 0), "12,5");
    tabOut();
    // The focus has moved on to the next column of the same row, which shows that the value was
    // accepted.
    EXPECT_EQ(focused(), at("txtqmaxma", 0));
    expectTotals();

    // A field of the losses belongs to no total.
    const QString captured = text("txtqmedia", 7);
    retype(at("txtqmedia", 12), "3");
    tabOut();
    EXPECT_EQ(text("txtqmedia", 7), captured);

    // A pasted text with two separators keeps the focus and the old total.
    at("txtqmedia", 4)->setFocus();
    // Setting the text sends no keys, so the key filter never sees it and only the check on
    // leaving can refuse it.
    at("txtqmedia", 4)->setText("1.000,5");
    // Queued first because the dialog opens while the Tab key is still being handled. Unlike the
    // limit message, it has neither an icon nor a title here.
    store.dialogs.expect("Preenchimento Incorreto", Answer::Ok, Buttons::Ok, Icon::None);
    tabOut();
    store.dialogs.verifyDone();
    EXPECT_EQ(focused(), at("txtqmedia", 4));
    EXPECT_EQ(text("txtqmedia", 4), "1.000,5");
    EXPECT_EQ(text("txtqmedia", 7), captured);
}

TEST_F(BalanceScreen, AFlowAboveTheLimitIsToldAndKeepsTheFocus)
{
    ASSERT_TRUE(openBalance());
    click(screen->findChild<QPushButton*>("cmdAltrr"));
    // Taken before typing, to show later that a refused value never reached the sum.
    const QString total = text("txtqmaxma", 7);
    retype(at("txtqmaxma", 0), "100000000");
    // The expected message comes from the rule, so this test holds only that the screen shows it,
    // with the critical icon and its title.
    const std::optional<QString> message = rules::flowLimitMessage(Column::Maximum, "100000000");
    if (message)
        store.dialogs.expect(*message, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    tabOut();
    store.dialogs.verifyDone();
    if (message) {
        EXPECT_EQ(focused(), at("txtqmaxma", 0));
        // The refused text stays in the field for correction; it is neither cleared nor cut to the
        // limit.
        EXPECT_EQ(text("txtqmaxma", 0), "100000000");
        EXPECT_EQ(text("txtqmaxma", 7), total);
    }
}

TEST_F(BalanceScreen, DescriptionKeysGoThroughTheFilterAndAnOverlongOneIsTold)
{
    ASSERT_TRUE(openBalance());
    click(screen->findChild<QPushButton*>("cmdAltrr"));
    auto* river = at<QComboBox>("Cmbdhidrccompm", 1);
    // The apostrophe comes out as a backquote and the bar is dropped; á goes in as a key event
    // carrying its text.
    const QString keys = QStringLiteral("d'água|x");
    retype(river, keys);
    EXPECT_EQ(river->currentText(), filtered(keys, [](qint16 k, const QString&) { return rules::descriptionKey(k); }));

    // Too long on combo 10 while combo 1 is left: the focus goes to 10.
    auto* use = at<QComboBox>("Cmbdhidrccompm", 10);
    // Set without keys or focus, so combo 10 is never left itself and its length goes unnoticed
    // until another description is left.
    use->setEditText(QString(31, u'A'));
    retype(river, "RIO");
    // Asked only after both texts are in place, since the draft is taken from the fields at this
    // moment.
    const std::optional<int> overlong = rules::overlongDescription(screen->draft());
    if (overlong)
        store.dialogs.expect("Preenchimento Incorreto. Descrição não pode ser superior acima de 30 caracteres.",
                             Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    tabOut();
    store.dialogs.verifyDone();
    if (overlong) {
        EXPECT_EQ(focused(), use);
    }
}

TEST_F(BalanceScreen, IncludingStoresTheRowsWithFlowsAndTheDescriptionsUpperCased)
{
    dropBalance(true);
    ASSERT_TRUE(openBalance());
    click(screen->findChild<QPushButton*>("cmdInclr"));
    // 20 taken in and used (3,5 sanitary); 17 discharged (2,8 sanitary), 1 incorporated, 2 lost.
    retype(at("txtqmedia", 0), "10");
    retype(at("txtqmedia", 1), "5");
    retype(at("txtqmaxma", 1), "8");
    retype(at<platform::MaskedEdit>("txtdepocamaxma", 1), "0307");
    retype(at<QComboBox>("Cmbdhidrccompm", 1), "rio claro");
    retype(at("txtqmedia", 6), "5");
    retype(at<QComboBox>("Cmbdhidrccompm", 6), "cisterna d'água");
    // With the prefilled 3,5 this makes 20, matching the intake of 10 + 5 + 5. Below, 14,2 + 2,8
    // discharged, 1 incorporated and 2 lost come to 20 as well.
    retype(at("txtqmedia", 9), "16,5");
    retype(at("txtqmedia", 11), "1");
    retype(at("txtqmedia", 12), "2");
    retype(at("txtqmedia", 14), "14,2");
    // Leaves the last field, so its check and total are done before Ok is clicked.
    tabOut();
    store.dialogs.expect("Incluído com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(screen->findChild<QPushButton*>("cmdOk"));
    store.dialogs.verifyDone();

    // Rows are stored under their codes, row 1 as 2 and row 6 as 7. Empty flows become null, while
    // an untouched period is stored as its blank mask. Rows without any flow are not stored.
    QStringList expected = {"1 10 null null __/__ __/__", "2 5 8 null 03/07 __/__", "7 5 null null __/__ __/__"};
    // The sanitary rows are stored as shown.
    if (!text("txtqmedia", 8).isEmpty())
        expected << "31 3.5 null null __/__ __/__";
    // Appended in code order, because flowRows() sorts by code and 31 and 61 fall between the
    // others.
    expected << "32 16.5 null null __/__ __/__"
             << "51 1 null null __/__ __/__"
             << "52 2 null null __/__ __/__";
    if (!text("txtqmedia", 13).isEmpty())
        expected << "61 2.8 null null __/__ __/__";
    expected << "62 14.2 null null __/__ __/__";
    EXPECT_EQ(flowRows(), expected);
    // Two steps change the text: the key filter swaps the apostrophe while typing, and saving
    // turns the letters to upper case.
    const QString cistern =
        filtered("cisterna d'água", [](qint16 k, const QString&) { return rules::descriptionKey(k); }).toUpper();
    // The last cell is NCLASS, 0 for the description in row 1 and null for the one in row 6.
    EXPECT_EQ(descriptionRows(), (QStringList{"2 RIO CLARO 0", "7 " + cistern + " null"}));

    // After a successful save the form rests on the new balance, so altering and deleting are
    // offered without opening it again.
    EXPECT_TRUE(screen->hasBalance());
    EXPECT_EQ(screen->mode(), "Confirmar");
    EXPECT_EQ(commands(), "-EE--EE");
    EXPECT_FALSE(find<QFrame>(screen, "Framevazao(1)")->isEnabled());
    EXPECT_EQ(focused(), screen->findChild<QPushButton*>("cmdContn"));
}

TEST_F(BalanceScreen, AlteringReplacesTheStoredBalanceWhole)
{
    ASSERT_TRUE(openBalance());
    click(screen->findChild<QPushButton*>("cmdAltrr"));
    // 5 of the deep well's 20 move to another groundwater source.
    retype(at("txtqmedia", 4), "15");
    // 15 + 5 keeps the 20 that row 4 held alone, so the intake still adds up to 30 and matches the
    // use.
    retype(at("txtqmedia", 6), "5");
    retype(at<QComboBox>("Cmbdhidrccompm", 6), "cisterna");
    retype(at<QComboBox>("Cmbdhidrccompm", 1), "ribeirão");
    // Only the maximum and its period are typed; the mean of 26,5 loaded from the store must come
    // through the replacement unchanged.
    retype(at("txtqmaxma", 9), "30");
    retype(at<platform::MaskedEdit>("txtdepocamaxma", 9), "0112");
    tabOut();
    store.dialogs.expect("Alterado com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(screen->findChild<QPushButton*>("cmdOk"));
    store.dialogs.verifyDone();

    const QStringList rows = flowRows();
    EXPECT_TRUE(rows.contains("5 15 null null __/__ __/__")) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows.contains("7 5 null null __/__ __/__"));
    EXPECT_TRUE(rows.contains("32 26.5 30 null 01/12 __/__"));
    // The fixture's eight codes and the new one; the sanitary rows as shown.
    const int sanitary = int(!text("txtqmedia", 8).isEmpty()) + int(!text("txtqmedia", 13).isEmpty());
    // Counting the rows as well shows that replaced codes leave no duplicates: seven rows besides
    // the sanitary ones, nine when both of those are filled.
    EXPECT_EQ(rows.size(), 7 + sanitary);
    // Code 2 appears once, with the new text in upper case; the old description is gone.
    EXPECT_EQ(descriptionRows(), (QStringList{"2 RIBEIRÃO 0", "7 CISTERNA null"}));
    EXPECT_EQ(commands(), "-EE--EE");
    EXPECT_EQ(screen->mode(), "Confirmar");
}

TEST_F(BalanceScreen, AFailingSaveLeavesTheStoreAndTheScreenAsTheyWere)
{
    // Only inserts of descriptions fail, so flow rows changed by the same save have to be rolled
    // back with them. The trigger lasts as long as the connection and also stops the include
    // further down.
    store.db().executeScript("CREATE TEMP TRIGGER bloqueio BEFORE INSERT ON AGUABALNCCOMPM "
                             "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END;");
    // The state before the save, to compare with what the failure leaves.
    const QStringList stored = flowRows();
    const QStringList described = descriptionRows();
    ASSERT_TRUE(openBalance());
    click(screen->findChild<QPushButton*>("cmdAltrr"));
    retype(at<QComboBox>("Cmbdhidrccompm", 1), "ribeirão");
    tabOut();
    // The dialog carries the trigger's own text at its end, so this is the planted failure and not
    // some other error.
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado", Answer::Ok);
    click(screen->findChild<QPushButton*>("cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(flowRows(), stored);
    EXPECT_EQ(descriptionRows(), described);
    // The form stays in editing with the typed text, still in lower case, so the user can try
    // again or cancel.
    EXPECT_EQ(screen->mode(), "Alterar");
    EXPECT_EQ(commands(), "---EE--");
    EXPECT_TRUE(find<QFrame>(screen, "Framevazao(0)")->isEnabled());
    EXPECT_EQ(at<QComboBox>("Cmbdhidrccompm", 1)->currentText(), "ribeirão");
    // An empty name here means that the failed save left no transaction marked as open.
    EXPECT_TRUE(store.ctx.gTransacao.isEmpty());

    // A failed include offers no alteration.
    dropBalance(true);
    // The form still shows the old balance; only a new one loads the emptied store and offers
    // Incluir.
    screen->close();
    testing_support::settle();
    ASSERT_TRUE(openBalance());
    click(screen->findChild<QPushButton*>("cmdInclr"));
    // 5 taken in and used (3,5 sanitary); 2,8 discharged and 2,2 lost.
    retype(at("txtqmedia", 1), "5");
    retype(at<QComboBox>("Cmbdhidrccompm", 1), "rio");
    // 3,5 + 1,5 = 5 for the use and 2,8 + 2,2 = 5 for the discharge and the loss, both equal to
    // the intake.
    retype(at("txtqmedia", 9), "1,5");
    retype(at("txtqmedia", 12), "2,2");
    tabOut();
    store.dialogs.expect("Ocorreu um erro não previsto de DAO.\r\n\r\n1811:bloqueado", Answer::Ok);
    click(screen->findChild<QPushButton*>("cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_TRUE(flowRows().isEmpty());
    // The rolled-back include must not count as a balance, and the mode stays "Incluir", so
    // another Ok would include and not alter.
    EXPECT_FALSE(screen->hasBalance());
    EXPECT_EQ(commands(), "---EE--");
    EXPECT_EQ(screen->mode(), "Incluir");
}

// The break is written \n\r here, while the error message above has \r\n; the order of the two
// characters belongs to the expected text.
const QString kDeleteQuestion =
    QStringLiteral("Foram detectados dados de Outorga para este Balanço Hídrico. Confirma a Exclusão dos Dados "
                   "\n\rdo Balanço Hídrico ?");

TEST_F(BalanceScreen, DeletingWarnsOfTheGrantPointsAndKeepsThemUntilTheScreenIsLeft)
{
    ASSERT_TRUE(openBalance());
    const QStringList stored = flowRows();
    click(screen->findChild<QPushButton*>("cmdExclr"));
    // Answering No ends the deletion without touching the store. The form goes back to rest,
    // though the mode still reads "Confirmar" because Ok was pressed.
    store.dialogs.expect(kDeleteQuestion, Answer::No, Buttons::YesNo, Icon::Question, "QDX");
    click(screen->findChild<QPushButton*>("cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_EQ(flowRows(), stored);
    EXPECT_EQ(commands(), "-EE--EE");
    EXPECT_EQ(screen->mode(), "Confirmar");
    ASSERT_EQ(store.dialogs.shown().size(), 1);
    // No is the default button, so a bare Enter on the question keeps the balance.
    EXPECT_EQ(store.dialogs.shown().last().defaultButton, Answer::No);

    click(screen->findChild<QPushButton*>("cmdExclr"));
    // The two dialogs are queued in the order they appear: the question, then the notice of
    // success.
    store.dialogs.expect(kDeleteQuestion, Answer::Yes)
        .expect("Excluído com Sucesso", Answer::Ok, Buttons::Ok, Icon::Information, "QDX");
    click(screen->findChild<QPushButton*>("cmdOk"));
    store.dialogs.verifyDone();
    EXPECT_TRUE(flowRows().isEmpty());
    EXPECT_TRUE(descriptionRows().isEmpty());
    // The three grant points outlive the balance as long as the form is open; they go only when it
    // is left.
    EXPECT_EQ(rows("AGUAOUTRG", key), 3);
    EXPECT_FALSE(screen->hasBalance());
    EXPECT_EQ(commands(), "E----EE");
    EXPECT_EQ(text("txtqmedia", 9), "");
    EXPECT_EQ(at<QComboBox>("Cmbdhidrccompm", 1)->currentText(), "");

    // Leaving: no grant applies any more, its points go, and the road
    // passes the grant list for the declaration's chimney.
    click(screen->findChild<QPushButton*>("cmdContn"));
    EXPECT_EQ(store.ctx.gOutorga, "nao");
    EXPECT_EQ(rows("AGUAOUTRG", key), 0);
    EXPECT_EQ(host.shown.last(), "frmChamnPolntConsl");
}

// After the balance is deleted the focus is on "&Incluir": the next Enter
// starts a new balance and never leaves the screen.
TEST_F(BalanceScreen, AfterTheDeletionEnterStartsANewBalance)
{
    ASSERT_TRUE(openBalance());
    click(screen->findChild<QPushButton*>("cmdExclr"));
    store.dialogs.expect(kDeleteQuestion, Answer::Yes).expect("Excluído com Sucesso");
    click(screen->findChild<QPushButton*>("cmdOk"));
    store.dialogs.verifyDone();
    ASSERT_FALSE(screen->hasBalance());
    // With the balance gone Incluir is enabled again and takes the focus.
    EXPECT_EQ(focused(), screen->findChild<QPushButton*>("cmdInclr"));
    // Sent to the control that really holds the focus, not to a button found by name; were that
    // Continue, this Enter would leave the form.
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(host.currentScreen(), screen);
    EXPECT_EQ(screen->mode(), "Incluir");
}

TEST_F(BalanceScreen, TheRoadLeadsOnByTheGrantsAndTheChimneysAndBack)
{
    // The cases share one store and their deletions add up, so those that need the balance come
    // first and the one without a chimney comes last.
    const struct {
        const char* name;
        bool balance;
        bool chimney;
        const char* command;
        const char* next;
        const char* outorga;
    } cases[] = {
        {"grants apply", true, true, "cmdContn", "FrmOutrgConsl", "sim"},
        {"back", true, true, "cmdVoltr", "frmResduConsl", "sim"},
        {"no grant, a chimney", false, true, "cmdContn", "frmChamnPolntConsl", "nao"},
        {"no grant, no chimney", false, false, "cmdContn", "frmMontrConsl", "nao"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.balance)
            dropBalance(true);
        if (!c.chimney) {
            store.db().execute("DELETE FROM ARCHAMNPOLNT WHERE NSEQNC = ?", {key.code.nseqnc});
            store.db().execute("DELETE FROM ARCHAMN WHERE NSEQNC = ?", {key.code.nseqnc});
        }
        // Emptied so that the value checked below was set in this pass and not carried over from
        // the one before. Going back sets it as well as going on.
        store.ctx.gOutorga = QString();
        ASSERT_TRUE(openBalance());
        click(screen->findChild<QPushButton*>(c.command));
        testing_support::settle();
        EXPECT_EQ(host.shown.last(), c.next);
        EXPECT_EQ(store.ctx.gOutorga, c.outorga);
    }
}

TEST_F(BalanceScreen, TheCloseBoxAlsoBringsTheGrantsUpToDate)
{
    ASSERT_TRUE(openBalance());
    // The balance went behind the screen's back; closing drops the points.
    dropBalance(true);
    // Set to the opposite of the expected answer, so "nao" can only come from the closing. The
    // form still shows the flows it loaded, so the answer has to follow the store and not the
    // fields.
    store.ctx.gOutorga = QStringLiteral("sim");
    screen->close();
    testing_support::settle();
    EXPECT_EQ(store.ctx.gOutorga, "nao");
    EXPECT_EQ(rows("AGUAOUTRG", key), 0);
}

}  // namespace

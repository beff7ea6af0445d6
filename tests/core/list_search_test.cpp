#include "core/list_search.h"

#include "core/key_press.h"
#include "support/widgets.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>

#include <gtest/gtest.h>

using testing_support::showActive;

namespace {

QListWidget* listOf(QWidget* parent, const QStringList& items)
{
    auto* lst = new QListWidget(parent);
    for (const QString& item : items)
        core::AddItem(lst, item);
    return lst;
}

TEST(LocalizarLista, SelectsTheFirstItemThatBeginsWithTheText)
{
    QWidget screen;
    QLineEdit txt(&screen);
    QListWidget* lst = listOf(&screen, {"AREIA", "ARGILA", "AGUA FRIA", "agua quente", "ÓLEO", "ÁGUA"});
    const struct {
        const char* typed;
        int row;  // the row selected afterwards; the one before when nothing matches
    } steps[] = {
        {"", 0},
        {"agua", 2},         // the first of two in the list's order
        {"ARG", 1},
        {"água", 5},
        {"agua q", 3},
        {"óleo", 4},         // accented letters change case too
        {"oleo", 4},         // but accents count: nothing matches
        {"ARGILAS", 4},      // longer than the item
        {"", 0},
    };
    for (const auto& s : steps) {
        txt.setText(QString::fromUtf8(s.typed));
        core::Localizar_Lista(&txt, lst);
        EXPECT_EQ(lst->currentRow(), s.row) << s.typed;
    }

    QListWidget empty(&screen);
    txt.clear();
    core::Localizar_Lista(&txt, &empty);
    EXPECT_EQ(empty.currentRow(), -1);
}

TEST(SelectCode, SelectsTheEntryThatCarriesTheCodeOrLeavesTheSelection)
{
    QListWidget lst;
    core::AddItem(&lst, "Grama por litro", 9104);
    core::AddItem(&lst, "Miligrama por litro", qint64(9101));
    core::AddItem(&lst, "Resíduo", QStringLiteral("A007"));
    lst.setCurrentRow(0);
    const struct {
        QVariant code;
        bool found;
        int row;  // the row selected afterwards
    } cases[] = {
        {9101, true, 1},
        {QStringLiteral("9104"), true, 0},  // as a hidden box holds it
        {QStringLiteral(" 9101 "), true, 1},
        {QStringLiteral("A007"), true, 2},
        {9999, false, 2},  // unknown: the selection stays
        {QString(), false, 2},
        {QVariant(), false, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::selectCode(&lst, c.code), c.found) << c.code.toString().toStdString();
        EXPECT_EQ(lst.currentRow(), c.row) << c.code.toString().toStdString();
    }

    // A list that otherwise opens on its first entry.
    core::selectCodeOrFirst(&lst, QStringLiteral("9101"));
    EXPECT_EQ(lst.currentRow(), 1);
    core::selectCodeOrFirst(&lst, QVariant());
    EXPECT_EQ(lst.currentRow(), 0);
    QListWidget empty;
    core::selectCodeOrFirst(&empty, 9101);
    EXPECT_EQ(empty.currentRow(), -1);
}

TEST(AddItem, ASortedListPlacesEachEntryIgnoringCaseAndKeepsItsData)
{
    QListWidget lst;
    core::setSorted(&lst, true);
    core::AddItem(&lst, "banana", 3);
    core::AddItem(&lst, "Cebola", 4);
    core::AddItem(&lst, "água", 2);
    core::AddItem(&lst, "Abacate", 1);
    core::AddItem(&lst, "BANANA", 5);  // after its equal
    QStringList texts;
    QList<int> data;
    for (int i = 0; i < lst.count(); ++i) {
        texts << lst.item(i)->text();
        data << lst.item(i)->data(core::kItemData).toInt();
    }
    EXPECT_EQ(texts, QStringList({"Abacate", "água", "banana", "BANANA", "Cebola"}));
    EXPECT_EQ(data, QList<int>({1, 2, 3, 5, 4}));
}

class AutoComplete : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::onKeyPress(txt, [this](qint16& k) { core::AutoCompletar(k, txt, lst); });
        showActive(&screen);
        txt->setFocus();
    }

    void expectShown(const char* text, const char* selected)
    {
        EXPECT_EQ(txt->text().toStdString(), text);
        EXPECT_EQ(txt->selectedText().toStdString(), selected);
    }

    QWidget screen;
    QLineEdit* txt = new QLineEdit(&screen);
    QListWidget* lst = listOf(&screen, {"AREIA", "ARGILA"});
};

TEST_F(AutoComplete, ShowsTheFirstItemThatContinuesTheTypedText)
{
    QTest::keyClick(txt, 'A');
    expectShown("AREIA", "REIA");
    QTest::keyClick(txt, 'R');
    expectShown("AREIA", "EIA");
    QTest::keyClick(txt, 'G');
    expectShown("ARGILA", "ILA");
    QTest::keyClick(txt, Qt::Key_Backspace);
    expectShown("AREIA", "EIA");
    // A key no item continues stays out; the selection starts one place on.
    QTest::keyClick(txt, 'X');
    expectShown("AREIA", "IA");
}

TEST_F(AutoComplete, LeavesAShortBackspaceToTheBox)
{
    QTest::keyClick(txt, 'a');
    expectShown("AREIA", "REIA");
    QTest::keyClick(txt, Qt::Key_Backspace);  // deletes the selected part of the item's text
    expectShown("A", "");
    // A key with the caret inside and nothing selected goes at the end.
    txt->setText("AR");
    txt->setCursorPosition(1);
    QTest::keyClick(txt, 'E');
    expectShown("AREIA", "IA");
}

TEST_F(AutoComplete, EmptiesTheBoxWhenNoItemIsCurrent)
{
    lst->clear();
    QTest::keyClick(txt, 'A');
    expectShown("", "");
}

// A pick list chooses by Enter as by a double click, on the entry current
// then; its other keys still move the entry.
TEST(OnChoose, EnterAndADoubleClickChooseTheCurrentEntry)
{
    QWidget screen;
    QListWidget* lst = listOf(&screen, {"AREIA", "ARGILA", "BRITA"});
    QStringList chosen;
    core::onChoose(lst, [&] { chosen << lst->currentItem()->text(); });
    showActive(&screen);
    lst->setFocus();
    lst->setCurrentRow(0);

    QTest::keyClick(lst, Qt::Key_Down);
    EXPECT_EQ(lst->currentRow(), 1);
    EXPECT_TRUE(chosen.isEmpty());
    QTest::keyClick(lst, Qt::Key_Return);
    QTest::keyClick(lst, Qt::Key_Down);
    QTest::keyClick(lst, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(lst, Qt::Key_Up);
    QTest::keyClick(lst, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(chosen, QStringList({"ARGILA", "BRITA", "ARGILA"}));

    // A held key chooses once.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(lst, &repeated);
    EXPECT_EQ(chosen.size(), 3);

    const QPoint at = lst->visualItemRect(lst->item(0)).center();
    QTest::mouseClick(lst->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(lst->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(chosen.size(), 4);
    EXPECT_EQ(chosen.last(), "AREIA");
}

// A following search goes back to the first entry when emptied, takes every
// Enter in its box and chooses by it only as the screen's rule says; its
// list chooses by Enter, by Space only when asked, and by a double click.
TEST(FollowingSearch, FollowsEveryChangeAndChoosesAsItsRuleSays)
{
    for (const bool spaceChooses : {false, true}) {
        QWidget screen;
        auto* box = new QLineEdit(&screen);
        QListWidget* lst = listOf(&screen, {"AREIA", "ARGILA", "BRITA"});
        QStringList chosen;
        core::followingSearch(
            box, lst, [&] { chosen << lst->currentItem()->text(); },
            [](const QString& text) { return !text.trimmed().isEmpty(); }, spaceChooses);
        QSignalSpy boxEnter(box, &QLineEdit::returnPressed);
        showActive(&screen);
        box->setFocus();

        QTest::keyClicks(box, "BR");
        EXPECT_EQ(lst->currentRow(), 2);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(lst->currentRow(), 0) << "an emptied search is back on the first entry";

        QTest::keyClicks(box, "  ");
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(chosen.isEmpty()) << "the rule refuses a blank search";
        box->clear();
        QTest::keyClicks(box, "ARG");
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(chosen, QStringList{"ARGILA"});
        EXPECT_EQ(boxEnter.count(), 0) << "Enter is taken either way";

        QTest::keyClick(box, Qt::Key_Down);
        EXPECT_TRUE(lst->hasFocus());
        QTest::keyClick(lst, Qt::Key_Down);
        QTest::keyClick(lst, Qt::Key_Space);
        EXPECT_EQ(chosen.size(), spaceChooses ? 2 : 1);
        QTest::keyClick(lst, Qt::Key_Return);
        EXPECT_EQ(chosen.last(), "BRITA");

        const QPoint at = lst->visualItemRect(lst->item(0)).center();
        QTest::mouseClick(lst->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(lst->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(chosen.last(), "AREIA") << "spaceChooses " << spaceChooses;
    }
}

}  // namespace

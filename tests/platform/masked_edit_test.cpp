/*
 * Drives a masked edit box with key, mouse and clipboard events and compares what it shows,
 * prompts and literals included, with the bare digits that clipText gives. Masked supplies an
 * active window and makes the boxes in it; TwoLengths builds on it with a box that changes between
 * two masks as digits come and go. Values go in by typing, by paste and by setText, and the tables
 * expect the same layout from each. The last test reads the box through Qt's accessibility
 * interface, where the prompts must not appear.
 */
#include "platform/masked_edit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

using platform::MaskedEdit;

namespace {

// The window has to be active before a box is used: Qt gives the keyboard focus only to a widget
// in the active window.
class Masked : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(200, 60);
        window.show();
        QApplication::setActiveWindow(&window);
        // A fatal failure here makes gtest skip the test body, so no test runs with a window that
        // never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The window owns the box and deletes it when the test ends. Boxes made in a loop therefore
    // pile up in the window, and the newest one has the focus.
    MaskedEdit* box(const QString& mask)
    {
        auto* b = new MaskedEdit(mask, &window);
        b->show();
        b->setFocus();
        return b;
    }

    QWidget window;
};

TEST_F(Masked, AnUntouchedBoxShowsItsPrompts)
{
    const struct {
        const char* mask;
        const char* shown;
    } cases[] = {{"#####-###", "_____-___"}, {"####-####", "____-____"}, {"##:##", "__:__"},
                 {"##/##", "__/__"}, {"##/##/####", "__/__/____"}};
    for (const auto& c : cases) {
        MaskedEdit* b = box(c.mask);
        EXPECT_EQ(b->text(), c.shown);
        EXPECT_EQ(b->clipText(), "");
        // The length counts the literals as well as the digits: "#####-###" gives 9, not 8.
        EXPECT_EQ(b->maxLength(), int(strlen(c.mask)));
    }
}

TEST_F(Masked, AClickIntoAnEmptyBoxTypesFromItsFirstPosition)
{
    MaskedEdit* b = box("####-####");
    b->resize(120, 24);
    // The click lands four pixels from the right edge, well past the first position. The digits
    // can only come out as "1234-5678" if the empty box puts the caret at its start.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 4, b->height() / 2));
    QTest::keyClicks(b, "12345678");
    EXPECT_EQ(b->text(), "1234-5678");
    // In a box that holds digits the click places the caret where it lands.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 4, b->height() / 2));
    // Only "not at the start" is asked, because the exact position depends on the width of the
    // font.
    EXPECT_GT(b->cursorPosition(), 0);
}

TEST_F(Masked, TypingFillsThePositionsAndPassesOverTheLiterals)
{
    // A refused key uses up no position: in "12a3.b" the a is dropped and the 3 still lands in the
    // third place, giving "123_-____".
    const struct {
        const char* mask;
        const char* keys;
        const char* shown;
        const char* clip;
    } cases[] = {
        {"#####-###", "01310100", "01310-100", "01310100"},
        {"####-####", "1234-5678", "1234-5678", "12345678"},  // the typed literal is passed over
        {"##:##", "0830", "08:30", "0830"},
        {"####-####", "12a3.b", "123_-____", "123"},         // only digits enter
        {"####-####", "1234567890", "1234-5678", "12345678"},  // nothing after the last position
    };
    for (const auto& c : cases) {
        MaskedEdit* b = box(c.mask);
        QTest::keyClicks(b, c.keys);
        EXPECT_EQ(b->text(), c.shown) << c.keys;
        EXPECT_EQ(b->clipText(), c.clip) << c.keys;
    }
}

TEST_F(Masked, EditingEmptiesPositionsWithoutMovingTheOthers)
{
    MaskedEdit* b = box("####-####");
    // The five digits show as "1234-5___". The first Backspace empties the 5, and the second has
    // to get past the hyphen to reach the 4.
    QTest::keyClicks(b, "12345");
    QTest::keyClick(b, Qt::Key_Backspace);
    EXPECT_EQ(b->text(), "1234-____");
    QTest::keyClick(b, Qt::Key_Backspace);  // the caret passes back over the literal
    EXPECT_EQ(b->text(), "123_-____");

    // Digits typed in the first, second, fourth and fifth positions.
    b->setText("");
    b->setCursorPosition(0);
    QTest::keyClicks(b, "12");
    // Right steps over the third position and leaves it empty, so the 4 goes into the fourth and
    // the 5 into the first after the hyphen.
    QTest::keyClick(b, Qt::Key_Right);
    QTest::keyClicks(b, "45");
    EXPECT_EQ(b->text(), "12_4-5___");
    // clipText leaves the gap out, so its result does not tell "12_4-5___" from "1245-____". Only
    // text() keeps the places.
    EXPECT_EQ(b->clipText(), "1245");

    // Delete empties the position after the caret, here the 2, and nothing to its right moves up
    // to fill it.
    b->setCursorPosition(1);
    QTest::keyClick(b, Qt::Key_Delete);
    EXPECT_EQ(b->text(), "1__4-5___");

    b->selectAll();
    QTest::keyClicks(b, "9");
    EXPECT_EQ(b->text(), "9___-____");
    b->selectAll();
    QTest::keyClick(b, Qt::Key_Backspace);
    EXPECT_EQ(b->text(), "____-____");
}

TEST_F(Masked, AValueIsTypedInFromTheFirstPosition)
{
    // Literals in a value are optional, prompts in it stand for empty positions, and digits beyond
    // the last position are dropped: "123456789" loses its 9.
    const struct {
        const char* mask;
        const char* value;
        const char* shown;
        const char* clip;
    } cases[] = {
        {"#####-###", "01310100", "01310-100", "01310100"},
        {"#####-###", "01310-100", "01310-100", "01310100"},
        {"####-####", "1234567", "1234-567_", "1234567"},
        {"####-####", "123456789", "1234-5678", "12345678"},
        {"####-####", "____-____", "____-____", ""},
        {"####-####", "", "____-____", ""},
        {"##:##", "08:30", "08:30", "0830"},
        {"##:##", "__:__", "__:__", ""},
        {"##/##", "0312", "03/12", "0312"},
    };
    for (const auto& c : cases) {
        MaskedEdit* b = box(c.mask);
        // Without this digit the rows that expect an empty box would pass even if setText did
        // nothing.
        b->setText("9");  // whatever was there goes
        b->setText(c.value);
        EXPECT_EQ(b->text(), c.shown) << c.value;
        EXPECT_EQ(b->clipText(), c.clip) << c.value;
        // Code that knows the box only as a line edit gets the same.
        static_cast<QLineEdit*>(b)->setText(c.value);
        // QLineEdit::setText is not virtual, so a call through the base type does not reach a
        // setText of MaskedEdit's own. The layout has to hold by this route too.
        EXPECT_EQ(b->text(), c.shown) << c.value;
    }
}

TEST_F(Masked, APasteIsTypedInFromTheCaret)
{
    MaskedEdit* b = box("#####-###");
    QApplication::clipboard()->setText("04538-133");
    QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(b->text(), "04538-133");
    // Clearing brings the prompts back; text() does not become an empty string.
    b->clear();
    EXPECT_EQ(b->text(), "_____-___");
}

// A telephone box: eight digits, or nine once a ninth is typed.
class TwoLengths : public Masked {
protected:
    // The box starts on the shorter mask and is then given both, the shorter one first.
    MaskedEdit* telephone()
    {
        MaskedEdit* b = box("####-####");
        b->setEditMask("####-####", "#####-####");
        return b;
    }
};

TEST_F(TwoLengths, ANinthDigitTypedTakesTheLongerMaskAndEmptyingOneGivesItBack)
{
    MaskedEdit* b = telephone();
    EXPECT_EQ(b->text(), "____-____");
    QTest::keyClicks(b, "99123456");
    EXPECT_EQ(b->text(), "9912-3456");
    // The ninth digit regroups all those before it: 9912-3456 becomes 99123-4567, with the 3
    // moving to the left of the hyphen.
    QTest::keyClicks(b, "7");
    EXPECT_EQ(b->text(), "99123-4567");
    EXPECT_EQ(b->clipText(), "991234567");
    EXPECT_EQ(b->editMask(), "#####-####");
    QTest::keyClicks(b, "8");  // nothing past the longer mask
    EXPECT_EQ(b->text(), "99123-4567");

    QTest::keyClick(b, Qt::Key_Backspace);
    EXPECT_EQ(b->text(), "9912-3456");
    // The caret stays at the end, which is 9 in the shorter text "9912-3456", so the next digit
    // typed is again a ninth one.
    EXPECT_EQ(b->cursorPosition(), 9);
    QTest::keyClicks(b, "7");
    EXPECT_EQ(b->text(), "99123-4567");

    // A digit emptied among the others keeps its place for the one typed next.
    b->setCursorPosition(2);
    QTest::keyClick(b, Qt::Key_Delete);
    // Eight digits remain here too, yet the longer mask stays, because the empty position lies
    // among the others and not at the end.
    EXPECT_EQ(b->text(), "99_23-4567");
    QTest::keyClicks(b, "8");
    EXPECT_EQ(b->text(), "99823-4567");

    b->selectAll();
    QTest::keyClicks(b, "3");
    // Replacing the whole selection leaves a single digit, so the box falls back to the shorter
    // mask.
    EXPECT_EQ(b->text(), "3___-____");
    EXPECT_EQ(b->editMask(), "####-####");

    b->clear();
    QApplication::clipboard()->setText("99123-4567");
    QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(b->text(), "99123-4567");
    b->selectAll();
    QTest::keyClick(b, Qt::Key_Backspace);
    EXPECT_EQ(b->text(), "____-____");

    // In a full box of eight a digit typed before the end takes the place of the one there.
    b->setText("32345678");
    b->setCursorPosition(0);
    QTest::keyClicks(b, "4");
    EXPECT_EQ(b->text(), "4234-5678");
}

TEST_F(TwoLengths, AValueTakesTheMaskItFills)
{
    // The places of the gaps count, not only the number of digits: "99_23-4567" keeps the longer
    // mask with eight digits, while "9912-3456_", empty only at its end, takes the shorter. A
    // tenth digit is dropped.
    const struct {
        const char* value;
        const char* shown;
    } cases[] = {
        {"991234567", "99123-4567"},  {"99123-4567", "99123-4567"}, {"9912345678", "99123-4567"},
        {"32345678", "3234-5678"},    {"3234-5678", "3234-5678"},   {"_323-4567", "_323-4567"},
        {"123_-4567", "123_-4567"},   {"1234567", "1234-567_"},     {"", "____-____"},
        {"99_23-4567", "99_23-4567"}, {"9912-3456_", "9912-3456"},
    };
    MaskedEdit* b = telephone();
    for (const auto& c : cases) {
        // Each value is set once over nine digits and once over a single one, so the result must
        // not depend on the mask the box had before.
        b->setText("991234567");  // whatever was there goes
        b->setText(c.value);
        EXPECT_EQ(b->text(), c.shown) << c.value;
        b->setText("1");
        static_cast<QLineEdit*>(b)->setText(c.value);
        EXPECT_EQ(b->text(), c.shown) << c.value;
    }
}

// A reader hears what was typed, without the prompts: an empty box is empty.
TEST(MaskedReading, AReaderHearsTheTypedTextWithoutPrompts)
{
    QWidget window;
    window.show();
    // Literals are heard only as far as the typing has reached: "1234-____" is heard as "1234-",
    // but the slash of an untouched "__/__" is not heard at all.
    const struct {
        const char* mask;
        const char* typed;
        const char* heard;
    } cases[] = {{"####-####", "", ""}, {"##/##", "", ""}, {"####-####", "1234", "1234-"},
                 {"##/##", "0203", "02/03"}, {"#####-###", "13083970", "13083-970"}};
    for (const auto& c : cases) {
        auto* b = new MaskedEdit(QString::fromLatin1(c.mask), &window);
        b->show();
        b->setFocus();
        QTest::keyClicks(b, QString::fromLatin1(c.typed));
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(b);
        ASSERT_TRUE(i && i->textInterface()) << c.mask;
        EXPECT_EQ(i->text(QAccessible::Value), c.heard) << c.mask << " " << c.typed;
        QAccessibleTextInterface* text = i->textInterface();
        // The text interface is asked besides the value, and its character count has to fit the
        // text without prompts.
        EXPECT_EQ(text->text(0, text->characterCount()), c.heard) << c.mask << " " << c.typed;
        // Deleting a child takes it out of its parent's list, so the window does not delete it
        // again.
        delete b;
    }
}

}  // namespace

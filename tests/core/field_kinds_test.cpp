// A field's kind brings its key rules with it: bound through the binder, or
// given to a box no column is bound to.
#include "core/draft_binder.h"
#include "core/key_press.h"
#include "support/widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

using core::Typing;
using testing_support::type;

namespace {

// Holds the single value that the bound kinds write to, so a case can compare what the box shows
// with what the binder stored.
struct Draft {
    QString value;
};

class FieldKinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 120);
        testing_support::showActive(&window);
    }

    // The box is a child of the window, which deletes it. The starting text is set before any kind
    // is attached, so it does not pass through the key rules and can hold what typing would
    // refuse, such as "1,2.".
    QLineEdit* line(const QString& text = {})
    {
        auto* b = new QLineEdit(&window);
        b->setText(text);
        b->show();
        return b;
    }

    QWidget window;
};

TEST_F(FieldKinds, EachKindBoundThroughTheBinderFiltersWhatIsTyped)
{
    using Bind = std::function<void(core::DraftBinder<Draft>&, QLineEdit*)>;
    // Makes the bind for the kinds that differ only in their key rule. The inner lambda keeps a
    // copy of keys, since it runs in the loop long after this call has returned.
    const auto typed = [](Typing keys) -> Bind {
        return [keys](core::DraftBinder<Draft>& b, QLineEdit* box) { b.typed(box, core::named("C"), keys, &Draft::value); };
    };
    const struct {
        const char* kind;
        Bind bind;
        const char* before;
        const char* typed;
        const char* shown;
        // Whether Return still arrives as returnPressed. Digits and the two decimal kinds swallow
        // it, while the text and code kinds let it through.
        bool enterPasses;
    } cases[] = {
        {"text", [](auto& b, QLineEdit* box) { b.text(box, core::named("C"), &Draft::value); }, "", "d'agua |1", "d`agua |1", true},
        {"whole text", [](auto& b, QLineEdit* box) { b.wholeText(box, core::named("C"), &Draft::value); }, "", "o'x", "o`x", true},
        {"text without the bar", typed(Typing::TextNoBar), "", "a'|b", "a`b", true},
        {"code", typed(Typing::Code), "", "1a2'3 ,4", "1234", true},
        {"code as whole text", [](auto& b, QLineEdit* box) { b.wholeText(box, core::named("C"), &Draft::value, {}, Typing::Code); },
         "", "1a2", "12", true},
        {"digits", typed(Typing::Digits), "", "1a2'3 ,4", "1234", false},
        {"decimal", typed(Typing::Decimal), "", "1.5,2a'", "1,52", false},
        // A pasted text with two separators takes a comma in the comma kind only.
        {"decimal beside two separators", typed(Typing::Decimal), "1,2.", ",3", "1,2.3", false},
        {"decimal comma beside two separators", typed(Typing::DecimalComma), "1,2.", ",3", "1,2.,3", false},
        {"decimal comma beside one", typed(Typing::DecimalComma), "", "1.5,2", "1,52", false},
        {"as typed", typed(Typing::AsTyped), "", "a'|,", "a'|,", true},
    };
    for (const auto& c : cases) {
        core::DraftBinder<Draft> binder;
        QLineEdit* box = line(QString::fromUtf8(c.before));
        c.bind(binder, box);
        QSignalSpy enter(box, &QLineEdit::returnPressed);
        box->setFocus();
        // The cursor must stand after the starting text. Typing ",3" after "1,2." then gives
        // "1,2.3" where the comma is dropped and "1,2.,3" where it is kept.
        box->end(false);
        QTest::keyClicks(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box->text().toStdString(), c.shown) << c.kind;
        EXPECT_EQ(binder.draft().value.toStdString(), c.shown) << c.kind;
        QTest::keyClick(box, Qt::Key_Backspace);
        // Backspace has to pass every kind, so "1234" is left with three characters. strlen counts
        // bytes, which equals the number of characters only while the expected texts are plain
        // ASCII.
        EXPECT_EQ(box->text().size(), qsizetype(strlen(c.shown)) - 1) << c.kind;
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(enter.count(), c.enterPasses ? 1 : 0) << c.kind;
    }
}

// Unlike in a line edit, Return adds text here: the draft gets a line break between "a`b" and
// "c`", while the bar is dropped and each apostrophe becomes a grave accent.
TEST_F(FieldKinds, AMultiLineTextTakesItsKindAndEnterStartsALine)
{
    auto* box = new QPlainTextEdit(&window);
    box->show();
    core::DraftBinder<Draft> binder;
    binder.plainText(box, core::named("C"), &Draft::value, {}, Typing::TextNoBar);
    type(box, "a'|b");
    QTest::keyClick(box, Qt::Key_Return);
    type(box, "c'");
    EXPECT_EQ(binder.draft().value, "a`b\nc`");

    // Without a kind said, a multi-line box is text.
    auto* plain = new QPlainTextEdit(&window);
    plain->show();
    core::FieldBinder plainBinder;
    plainBinder.plainText(plain, core::named("D"));
    type(plain, "x'|");
    EXPECT_EQ(plain->toPlainText(), "x`|");
}

TEST_F(FieldKinds, AnUnboundBoxTakesItsKindAndThenTheScreensOwnKeys)
{
    // A search: the screen sees the key as the kind left it.
    QLineEdit* search = line();
    QList<qint16> seen;
    // The handler runs after the kind's rule and receives the key by reference. Setting it to 0
    // drops the key, which is why Return is seen as 13 and yet returnPressed is not emitted.
    core::typing(search, Typing::Text, [&](qint16& key) {
        seen << key;
        if (key == 13)
            key = 0;
    });
    QSignalSpy enter(search, &QLineEdit::returnPressed);
    type(search, "a'");
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(search->text(), "a`");
    EXPECT_EQ(seen, (QList<qint16>{'a', '`', 13}));
    EXPECT_EQ(enter.count(), 0);

    // A key the kind drops never reaches the screen.
    QLineEdit* code = line();
    seen.clear();
    // Typing "x1" calls the handler once, with '1', because the code kind has already dropped the
    // letter.
    core::typing(code, Typing::Code, [&](qint16& key) { seen << key; });
    type(code, "x1");
    EXPECT_EQ(code->text(), "1");
    EXPECT_EQ(seen, QList<qint16>{'1'});

    // An editable list's typed text.
    auto* list = new QComboBox(&window);
    list->setEditable(true);
    list->show();
    core::typing(list, Typing::TextNoBar);
    type(list, "rio d'x|");
    EXPECT_EQ(list->currentText(), "rio d`x");
}

}  // namespace

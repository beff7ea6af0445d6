#include "platform/form.h"
#include "platform/text_guard.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A screen with the three kinds of text box its kit makes: a line, a
// multi-line box and an editable list.
class TextGuardTest : public ::testing::Test {
protected:
    TextGuardTest()
    {
        line = platform::form::textBox(&screen, "txtLinha", 150, 150, 3000, 315);
        area = platform::form::make<QPlainTextEdit>(&screen, "txtArea", 150, 600, 3000, 900);
        area->setTabChangesFocus(true);
        list = platform::form::make<QComboBox>(&screen, "cboLista", 150, 1650, 3000, 315);
        list->setEditable(true);
        screen.resize(230, 140);
        screen.show();
        screen.activateWindow();
        QApplication::setActiveWindow(&screen);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
    }

    ~TextGuardTest() override { QApplication::clipboard()->clear(); }

    struct Box {
        const char* name;
        QWidget* focus;                       // where the keys go
        QWidget* pointer;                     // where the mouse and drops go
        std::function<QString()> text;
    };

    QList<Box> boxes()
    {
        return {
            {"line", line, line, [this] { return line->text(); }},
            {"multi-line", area, area->viewport(), [this] { return area->toPlainText(); }},
            {"list", list, list->lineEdit(), [this] { return list->currentText(); }},
        };
    }

    // One key typed, with the text it carries.
    static void typeKey(QWidget* w, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(w, &release);
    }

    QWidget screen;
    QLineEdit* line = nullptr;
    QPlainTextEdit* area = nullptr;
    QComboBox* list = nullptr;
};

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // outside the 16-bit range

TEST_F(TextGuardTest, KeysAndComposedTextOutsideWindows1252AreNotTaken)
{
    // Windows-1252 holds the Latin accents and "€ “ ” –"; not Greek, Chinese or emoji.
    const QStringList keys = {"a", kEmoji, "ç", QString::fromUtf8("Ω"), QString::fromUtf8("€"), QString::fromUtf8("中"),
                              QString::fromUtf8("–"), "'", "b"};
    for (const Box& box : boxes()) {
        SCOPED_TRACE(box.name);
        box.focus->setFocus();
        ASSERT_TRUE(box.focus->hasFocus());
        for (const QString& key : keys)
            typeKey(QApplication::focusWidget(), key);
        // A mixed key keeps what the code page holds.
        typeKey(QApplication::focusWidget(), QString::fromUtf8("é") + kEmoji);
        EXPECT_EQ(box.text(), QString::fromUtf8("aç€–'bé"));

        QInputMethodEvent composed;
        composed.setCommitString(QString::fromUtf8("ü") + kEmoji + QString::fromUtf8("ñΩ"));
        QApplication::sendEvent(QApplication::focusWidget(), &composed);
        EXPECT_EQ(box.text(), QString::fromUtf8("aç€–'béüñ"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        EXPECT_EQ(box.text(), QString::fromUtf8("aç€–'béü"));
    }
}

TEST_F(TextGuardTest, PastesAndDropsKeepOnlyWhatWindows1252Holds)
{
    const QString clip = QString::fromUtf8("ação ") + kEmoji + QString::fromUtf8(" “ok”, Ω€");
    const QString taken = QString::fromUtf8("ação  “ok”, €");
    const struct {
        const char* route;
        std::function<void(const Box&)> paste;
    } routes[] = {
        {"Ctrl+V", [](const Box&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier); }},
        {"the menu",
         [](const Box& box) {
             const QPoint at(5, 5);
             QContextMenuEvent menu(QContextMenuEvent::Mouse, at, box.pointer->mapToGlobal(at));
             QApplication::sendEvent(box.pointer, &menu);
             auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_TRUE(popup);
             QTest::keyClick(popup, Qt::Key_P);  // &Paste
             QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
        {"a drop",
         [&](const Box& box) {
             QMimeData mime;
             mime.setText(clip);
             const QPoint at(box.pointer->width() - 2, 5);
             QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box.pointer, &enter);
             QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(box.pointer, &drop);
         }},
    };
    for (const auto& route : routes) {
        for (const Box& box : boxes()) {
            SCOPED_TRACE(std::string(route.route) + " into the " + box.name + " box");
            line->clear();
            area->clear();
            list->setEditText(QString());
            box.focus->setFocus();
            QApplication::clipboard()->setText(clip);
            route.paste(box);
            EXPECT_EQ(box.text(), taken);
        }
    }
    // A text the code page holds whole is pasted by the box itself.
    line->clear();
    line->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("sem acentos"));
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(line->text(), "sem acentos");
}

TEST_F(TextGuardTest, TextTheProgramSetsIsLeftAsItIs)
{
    const QString stored = QString::fromUtf8("Ω ") + kEmoji;
    line->setText(stored);
    area->setPlainText(stored);
    list->setEditText(stored);
    EXPECT_EQ(line->text(), stored);
    EXPECT_EQ(area->toPlainText(), stored);
    EXPECT_EQ(list->currentText(), stored);
}

TEST_F(TextGuardTest, ALimitedBoxRefusesWhatPassesItAndSaysSo)
{
    QStringList told;
    platform::limitText(area, 10, QStringLiteral("Observações"), [&](const QString& message) { told << message; });
    const QString message = QString::fromUtf8("O texto de Observações não pode ter mais de 10 caracteres.");
    area->setFocus();
    QTest::keyClicks(area, "abcdefgh");
    QTest::keyClick(area, Qt::Key_Return);
    QTest::keyClicks(area, "ij");
    EXPECT_EQ(area->toPlainText(), "abcdefgh\ni");
    EXPECT_EQ(told, QStringList{message});

    // At the limit, a key that replaces a selection still goes in, Enter
    // does not, and keys that insert nothing still work.
    QTest::keyClick(area, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClicks(area, "Z");
    QTest::keyClick(area, Qt::Key_Return);
    QTest::keyClick(area, Qt::Key_Backspace);
    EXPECT_EQ(area->toPlainText(), "abcdefgh\n");
    EXPECT_EQ(told.size(), 2);

    // Of a paste, what fits.
    QApplication::clipboard()->setText(QStringLiteral("123\r\n45"));
    QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(area->toPlainText(), "abcdefgh\n1");
    EXPECT_EQ(told.size(), 3);
    QTest::keyClick(area, Qt::Key_Tab);
    EXPECT_FALSE(area->hasFocus());
}

// A word too long to wrap at its ends has the lines broken anywhere while
// the box holds it, since looking for its end on every line costs the
// layout of its paragraph its length again on each line.
TEST_F(TextGuardTest, AWordTooLongToWrapAtItsEndsBreaksTheLinesAnywhere)
{
    area->setFocus();
    QTest::keyClicks(area, "Uma frase comum ");
    EXPECT_EQ(area->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTest::keyClicks(area, QString(300, u'a'));
    EXPECT_EQ(area->wordWrapMode(), QTextOption::WrapAnywhere);
    QTest::keyClick(area, Qt::Key_Return);
    QTest::keyClicks(area, "outra linha");
    EXPECT_EQ(area->wordWrapMode(), QTextOption::WrapAnywhere);
    QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(area, "curta");
    EXPECT_EQ(area->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    EXPECT_EQ(area->toPlainText(), "curta");
}

}  // namespace

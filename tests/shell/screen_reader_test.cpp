// A screen reader follows the keyboard: each Tab moves the focus once, to a
// control of the screen, also where the screen's Tab order wraps round.
#include "program_fixture.h"
#include "support/heard.h"
#include "support/screen_reader.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testing_support::movesOf;

// Names a widget for the failure messages. Null has to be accepted: when only one move was made,
// moves.value(1) is null and is written as "none".
QString where(const QWidget* w)
{
    return w ? QStringLiteral("%1 (%2)").arg(w->objectName(), QLatin1String(w->metaObject()->className()))
             : QStringLiteral("none");
}

// Whether Tab should stop at the widget inside this screen. One with a focus proxy is left out,
// because the focus given to it goes on to the proxy, which is a stop of its own. isVisibleTo asks
// about visibility relative to the screen, so a control in a hidden panel does not count.
bool tabStop(const QWidget* screen, const QWidget* w)
{
    return w != screen && screen->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(screen) &&
           (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

class ScreenReader : public ProgramTest {
protected:
    // Where the chain wraps, forwards and back, one move to the other end.
    void expectWrapsOnce(core::Screen* screen, const QString& what)
    {
        // A failed ASSERT leaves this helper only, not the test that called it. The caller's loop
        // therefore goes on to the next form and has to test the screen for null again before
        // closing it.
        ASSERT_TRUE(screen) << what.toStdString();
        QList<QWidget*> stops;
        // The focus chain is a ring, so the walk ends when it comes back to the screen. The stops
        // are gathered in Tab order, which makes the first and the last the two ends of the wrap.
        for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain())
            if (tabStop(screen, w))
                stops << w;
        ASSERT_GE(stops.size(), 2) << what.toStdString();
        stops.last()->setFocus(Qt::OtherFocusReason);
        testing_support::settle();
        // Had the focus not arrived here, the moves below would be measured from the wrong end of
        // the chain.
        ASSERT_EQ(QApplication::focusWidget(), stops.last()) << what.toStdString();
        QList<QWidget*> moves = movesOf(stops.last(), Qt::Key_Tab);
        // A wrap that passes through some other widget on its way shows up as two moves, and the
        // message names both.
        ASSERT_EQ(moves.size(), 1) << what.toStdString() << ": Tab from " << where(stops.last()).toStdString()
                                   << " moved to " << where(moves.value(0)).toStdString() << " then "
                                   << where(moves.value(1)).toStdString();
        EXPECT_EQ(moves[0], stops.first()) << what.toStdString() << ": " << where(moves[0]).toStdString();
        // Goes back from wherever Tab landed, so the same wrap is crossed the other way and must
        // end on the last stop.
        moves = movesOf(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_EQ(moves.size(), 1) << what.toStdString() << ": Shift+Tab moved to " << where(moves.value(0)).toStdString()
                                   << " then " << where(moves.value(1)).toStdString();
        EXPECT_EQ(moves[0], stops.last()) << what.toStdString() << ": " << where(moves[0]).toStdString();
    }
};

TEST_F(ScreenReader, TheTabOrderWrapsRoundEachScreenOfTheFrameInOneMove)
{
    testing_support::DeclarationData other;
    other.nseqnc = 7654320;
    key = testing_support::fullDeclarationWithEverySection(store.db(), other);
    testing_support::openDeclaration(store.ctx, key, other.name);
    store.ctx.gSimplificado = QString();
    shell::MDIForm1::load(store.ctx);
    testing_support::showActive(shell::MDIForm1::instance());
    const struct {
        const char* form;
        const char* unit;
    } screens[] = {
        {"frmQDX", ""},           {"frmQDXCadast", ""},       {"frmChamnConsl", ""},  {"frmUniddProdtConsl", ""},
        {"frmMateriaPrimaConsl", "1"}, {"frmProcsConsl", "1"}, {"frmMaqnsEqptosConsl", "1"},
        {"frmCombustivelConsl", "2"}, {"frmFontesPolucArConsl", "1"}, {"frminvntaguar", "1"},
        {"frmResduConsl", "1"},   {"frmBalancHidrc", ""},     {"FrmOutrgConsl", ""},  {"frmChamnPolntConsl", ""},
        {"frmMontrConsl", ""},    {"frmMontrEmissConsl", ""}, {"frmEntrg", ""},
    };
    for (const auto& s : screens) {
        // A form listed without a unit gets 0, which is what toInt returns for text that is no
        // number, so the previous form's unit does not carry over.
        store.ctx.gNUnidd = QString::fromLatin1(s.unit).toInt();
        store.ctx.gTipoMatriPrima = QStringLiteral("M");
        core::Screen* screen = showInFrame(QString::fromLatin1(s.form));
        expectWrapsOnce(screen, QString::fromLatin1(s.form));
        if (screen)
            screen->close();
        testing_support::settle();
    }
}

// Every Tab round a list moves the focus once and is told once, on the
// control that has the keys: its option group, entered after a grid has
// ticked the grid's option, is entered and told at that option alone.
TEST_F(ScreenReader, EachTabOnTheListsIsToldOnceOnTheControlWithTheKeys)
{
    testing_support::DeclarationData other;
    other.nseqnc = 7654320;
    key = testing_support::fullDeclarationWithEverySection(store.db(), other);
    testing_support::openDeclaration(store.ctx, key, other.name);
    store.ctx.gSimplificado = QString();
    shell::MDIForm1::load(store.ctx);
    testing_support::showActive(shell::MDIForm1::instance());
    // The kind goes into gTipoMatriPrima before the screen is opened. frmMateriaPrimaConsl is
    // listed under both M and P, so it is walked once with each.
    const struct {
        const char* form;
        int unit;
        const char* kind;
    } screens[] = {
        {"frmMateriaPrimaConsl", 1, "M"}, {"frmMateriaPrimaConsl", 1, "P"}, {"frmCombustivelConsl", 2, "M"},
        {"frmFontesPolucArConsl", 1, "M"}, {"frminvntaguar", 1, "M"},     {"frmResduConsl", 1, "M"},
        {"frmMontrEmissConsl", 0, "M"},
    };
    for (const auto& s : screens) {
        const std::string what = std::string(s.form) + " " + s.kind;
        store.ctx.gNUnidd = s.unit;
        store.ctx.gTipoMatriPrima = QString::fromLatin1(s.kind);
        core::Screen* screen = showInFrame(QString::fromLatin1(s.form));
        // Here the ASSERT stands in the test itself, so a screen that does not open ends the whole
        // test and the later forms are not tried.
        ASSERT_TRUE(screen) << what;
        ASSERT_TRUE(testing_support::focused()) << what;
        // Twice round: the second time every grid has ticked its option once.
        for (int press = 0; press < 2 * int(focusable(screen).size()) + 2; ++press) {
            // Asked again at each press, since the Tab before has moved the focus. With 5
            // focusable controls the loop makes 12 presses: two rounds and two more.
            QWidget* from = testing_support::focused();
            // Made anew just before the key is sent, so that the events read below belong to this
            // one Tab.
            testing_support::Heard heard;
            const QList<QWidget*> moves = movesOf(from, Qt::Key_Tab);
            EXPECT_EQ(moves.size(), 1) << what << ": Tab from " << where(from).toStdString() << " moved to "
                                       << where(moves.value(0)).toStdString() << " then "
                                       << where(moves.value(1)).toStdString();
            // The names are joined into one text, so being told twice, as "a (X) | b (Y)", or not
            // at all differs from the single name expected. Comparing with the focus after the
            // move also catches one announcement made on the wrong control.
            QStringList told;
            for (const testing_support::Heard::Event& e : heard.of(QAccessible::Focus))
                told << where(qobject_cast<QWidget*>(e.object.data()));
            EXPECT_EQ(told.join(QStringLiteral(" | ")).toStdString(), where(testing_support::focused()).toStdString())
                << what << ": Tab from " << where(from).toStdString();
        }
        screen->close();
        testing_support::settle();
    }
}

}  // namespace

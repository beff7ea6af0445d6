// A screen reader follows the keyboard: each Tab moves the focus once, to a
// control of the screen, also where the screen's Tab order wraps round.
#include "program_fixture.h"
#include "support/screen_reader.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testing_support::movesOf;

QString where(const QWidget* w)
{
    return w ? QStringLiteral("%1 (%2)").arg(w->objectName(), QLatin1String(w->metaObject()->className()))
             : QStringLiteral("none");
}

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
        ASSERT_TRUE(screen) << what.toStdString();
        QList<QWidget*> stops;
        for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain())
            if (tabStop(screen, w))
                stops << w;
        ASSERT_GE(stops.size(), 2) << what.toStdString();
        stops.last()->setFocus(Qt::OtherFocusReason);
        testing_support::settle();
        ASSERT_EQ(QApplication::focusWidget(), stops.last()) << what.toStdString();
        QList<QWidget*> moves = movesOf(stops.last(), Qt::Key_Tab);
        ASSERT_EQ(moves.size(), 1) << what.toStdString() << ": Tab from " << where(stops.last()).toStdString()
                                   << " moved to " << where(moves.value(0)).toStdString() << " then "
                                   << where(moves.value(1)).toStdString();
        EXPECT_EQ(moves[0], stops.first()) << what.toStdString() << ": " << where(moves[0]).toStdString();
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
        store.ctx.gNUnidd = QString::fromLatin1(s.unit).toInt();
        store.ctx.gTipoMatriPrima = QStringLiteral("M");
        core::Screen* screen = showInFrame(QString::fromLatin1(s.form));
        expectWrapsOnce(screen, QString::fromLatin1(s.form));
        if (screen)
            screen->close();
        testing_support::settle();
    }
}

}  // namespace

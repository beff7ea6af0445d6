#include "licence_form/frmSolctimp.h"

#include "core/home.h"
#include "licence_fixture.h"
#include "support/scripted_print_chooser.h"
#include "support/widgets.h"

#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using licence_form::frmSolctimp;
using licence_form::PreviewSurface;
using platform::Answer;
using platform::Buttons;
using platform::CanvasItem;
using platform::Icon;
using testing_support::click;
using testing_support::find;

namespace {

const QString kNote = QStringLiteral(
    "O formulário SD está parcialmente preenchido, cabendo ao usuário o preenchimento de todos os demais campos que "
    "se apliquem ao empreendimento.");
const QString kPrintFailed = QStringLiteral("Não foi possível imprimir o formulário 'Solicitação de'.");

// The home screen as the form sees it: the keeper of the note's flag.
struct NoteHome : core::Home {
    void Label12_Click(std::optional<core::CompanyCode>) override {}
    void ativamenu() override {}
    void desativamenu() override {}
    QString* licenceNoteFlag() override { return &AvisoSD; }
    QString AvisoSD;
};

class LicenceScreen : public ::testing::Test {
protected:
    LicenceScreen()
    {
        store.ctx.printChooser = &chooser;
        store.ctx.home = &home;
        licence_test::chooseForExport(store.ctx, licence_test::renewal(store.db()));
    }
    ~LicenceScreen() override
    {
        if (screen)
            screen->close();
        testing_support::settle();
    }

    // Opens the form as the export does: the note's flag emptied first. The
    // cases that tick the timer themselves stop it, so that no tick of its
    // own comes in between.
    frmSolctimp* open(bool ticking = false)
    {
        home.AvisoSD.clear();
        screen = new frmSolctimp(store.ctx);
        if (!ticking)
            find<QTimer>(screen, "Timer1")->stop();
        screen->setWindowModality(Qt::ApplicationModal);
        testing_support::showActive(screen);
        return screen;
    }
    PreviewSurface* preview() { return find<PreviewSurface>(screen, "ImgImp"); }
    bool drawsBothPages()
    {
        bool first = false, second = false;
        for (const CanvasItem& item : preview()->lastDrawing()) {
            first = first || (item.text == QStringLiteral("Solicitação de") && item.y == 15);
            second = second || (item.text == QStringLiteral("IDENTIFICAÇÃO DA PROPRIEDADE") && item.y == 312);
        }
        return first && second;
    }
    void expectNote() { store.dialogs.expect(kNote, Answer::Ok, Buttons::Ok, Icon::None, "QDX"); }
    QString pdf(const char* name) const { return dir.filePath(name); }

    testing_support::TestStore store;
    testing_support::ScriptedPrintChooser chooser;
    NoteHome home;
    QTemporaryDir dir;
    QPointer<frmSolctimp> screen;
};

TEST_F(LicenceScreen, ThePreviewShowsBothPagesAfterItsFirstTickAndScrolls)
{
    open(true);
    EXPECT_EQ(screen->windowTitle(), "Impressão do Formulário 'Solicitação de' ");
    EXPECT_TRUE(screen->windowState() & Qt::WindowMaximized);
    auto* timer = find<QTimer>(screen, "Timer1");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(preview()->lastDrawing().isEmpty());  // nothing drawn at load
    EXPECT_EQ(preview()->height(), 32000 / 15);

    expectNote();
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawsBothPages(); }, 3000));
    store.dialogs.verifyDone();
    EXPECT_EQ(home.AvisoSD, "sim");
    // Ink on both pages of the picture: the title of page 1, the heading of page 2.
    const QImage& picture = preview()->picture();
    const double dotsPerMm = picture.dotsPerMeterY() / 1000.0;
    auto inkInRow = [&](double mm) {
        const int row = qRound(mm * dotsPerMm);
        for (int y = row - 1; y <= row + 1; ++y)
            for (int x = 0; x < qMin(picture.width(), qRound(200 * dotsPerMm)); ++x)
                if (qGray(picture.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkInRow(5 + 36));    // the rule under the header
    EXPECT_TRUE(inkInRow(300 + 27));  // a row rule of the property block
    EXPECT_FALSE(inkInRow(285));      // nothing between the two pages

    // Later ticks draw again without the note.
    screen->Timer1_Timer();
    EXPECT_TRUE(drawsBothPages());

    auto* bar = find<QScrollBar>(screen, "barraLateral");
    EXPECT_EQ(bar->maximum(), 28000);
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_PageDown);
    EXPECT_EQ(preview()->y(), -bar->value() / 15);
    EXPECT_LT(preview()->y(), 0);
    QTest::keyClick(bar, Qt::Key_End);
    EXPECT_EQ(preview()->y(), -28000 / 15);
    QTest::keyClick(bar, Qt::Key_Home);
    EXPECT_EQ(preview()->y(), 0);
}

// A screen reader reads the filled form from the preview, a line of the page at
// a time, left to right and top to bottom, as the last drawing stands.
TEST_F(LicenceScreen, AScreenReaderReadsTheFilledFormFromThePreview)
{
    open();
    home.AvisoSD = "sim";
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(preview());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->role(), QAccessible::Document);
    EXPECT_EQ(reader->text(QAccessible::Name), "Formulário 'Solicitação de'");
    EXPECT_TRUE(reader->state().readOnly);
    EXPECT_TRUE(reader->state().focusable);
    QAccessibleTextInterface* text = reader->textInterface();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->characterCount(), 0);  // nothing drawn yet

    screen->Timer1_Timer();
    auto lines = [&] { return text->text(0, text->characterCount()).split('\n'); };
    const QStringList read = lines();
    const QStringList expected{
        "Solicitação de\tNúmero SD",
        "Objeto :\tLicença de Operação - Renovação (02)\tNúmero VORTA",
        "Nome",
        "INDÚSTRIA EXEMPLO LTDA",
        "CNPJ\tInsc. Estadual\tCadastro na ORVALE",
        "11 222 333/0001-81\t244123456110\t258-123456-0",
        "IDENTIFICAÇÃO DA PROPRIEDADE\t(preencher se houver qualquer tipo de intervenção, se a propriedade foi objeto "
        "de AIA, se a propriedade",
    };
    qsizetype last = -1;
    for (const QString& line : expected) {
        const qsizetype at = read.indexOf(line);
        EXPECT_GT(at, last) << line.toStdString();
        last = at;
    }
    EXPECT_EQ(read.filter("X\tNovo Estabelecimento").size(), 1);
    EXPECT_FALSE(read.contains(QString()));  // the empty texts are not read

    // The reader walks it line by line.
    const int at = int(text->text(0, text->characterCount()).indexOf("11 222"));
    int start = -1, end = -1;
    EXPECT_EQ(text->textAtOffset(at + 3, QAccessible::LineBoundary, &start, &end).trimmed(),
              "11 222 333/0001-81\t244123456110\t258-123456-0");
    EXPECT_EQ(start, at);
    // Each character stands where it is drawn, and the ink there is its.
    const double perMm = preview()->picture().logicalDpiX() / 25.4;
    const QPoint origin = preview()->mapToGlobal(QPoint());
    const QRect first = text->characterRect(at);
    EXPECT_LE((first.topLeft() - origin - QPoint(qRound(21.5 * perMm), qRound(107.2 * perMm))).manhattanLength(), 2);
    const QRect fourth = text->characterRect(at + 3);
    EXPECT_GT(fourth.left(), first.right());
    int ink = 0;
    for (int y = fourth.top(); y <= fourth.bottom(); ++y)
        for (int x = fourth.left(); x <= fourth.right(); ++x)
            ink += qGray(preview()->picture().pixel(QPoint(x, y) - origin)) < 128;
    EXPECT_GT(ink, 0);
    EXPECT_EQ(text->offsetAtPoint(fourth.center()), at + 3);
    EXPECT_EQ(text->offsetAtPoint(origin + QPoint(2, 2)), -1);

    // A redrawing reads as the form now stands.
    store.db().execute("UPDATE EMPRS SET DRAZAOSOCIL = ?", {QStringLiteral("OUTRA EMPRESA LTDA")});
    screen->Timer1_Timer();
    EXPECT_TRUE(lines().contains("OUTRA EMPRESA LTDA"));
    EXPECT_FALSE(lines().contains("INDÚSTRIA EXEMPLO LTDA"));
}

TEST_F(LicenceScreen, OneCopyPrintsBothPagesAndRedrawsThePreview)
{
    open();
    chooser.toPdf(pdf("one.pdf"));
    expectNote();  // the first drawing that completes is the printed one
    click(find<QPushButton>(screen, "bimp1"));
    EXPECT_EQ(licence_test::pdfPages(pdf("one.pdf")), 2);
    EXPECT_TRUE(drawsBothPages());
    EXPECT_TRUE(screen->gImprimindo.isEmpty());
    store.dialogs.verifyDone();
}

// One choice of printer serves both copies. Into a file, the second copy
// is a document of its own beside the first, which it leaves as it was.
TEST_F(LicenceScreen, TwoCopiesAskForThePrinterOnceAndAreTwoDocuments)
{
    open();
    home.AvisoSD = "sim";
    const struct {
        const char* chosen;
        const char* second;
    } cases[] = {
        {"copias.pdf", "copias (2).pdf"},
        {"solicitacao.v1.pdf", "solicitacao.v1 (2).pdf"},
        {"sem extensao", "sem extensao (2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        chooser.calls = 0;
        chooser.toPdf(pdf(c.chosen));
        click(find<QPushButton>(screen, "bimp2"));
        EXPECT_EQ(chooser.calls, 1);
        EXPECT_EQ(licence_test::pdfPages(pdf(c.chosen)), 2);
        EXPECT_EQ(licence_test::pdfPages(pdf(c.second)), 2);
        EXPECT_TRUE(drawsBothPages());
        EXPECT_TRUE(screen->gImprimindo.isEmpty());
    }
}

TEST_F(LicenceScreen, ACancelledDialogPrintsNothingAndSaysNothing)
{
    open();
    home.AvisoSD = "sim";
    chooser.cancel();
    click(find<QPushButton>(screen, "bimp2"));
    EXPECT_EQ(chooser.calls, 1);  // a cancel ends the printing
    EXPECT_TRUE(drawsBothPages());
    EXPECT_TRUE(screen->gImprimindo.isEmpty());
}

TEST_F(LicenceScreen, AFailingPrintSaysSoAndTheSecondCopyIsStillTried)
{
    open();
    home.AvisoSD = "sim";
    // A folder where the first copy's file would go: that copy cannot be written.
    ASSERT_TRUE(QDir(dir.path()).mkdir("ocupado.pdf"));
    chooser.toPdf(pdf("ocupado.pdf"));
    store.dialogs.expect(kPrintFailed, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    click(find<QPushButton>(screen, "bimp2"));
    store.dialogs.verifyDone();
    EXPECT_EQ(chooser.calls, 1);
    EXPECT_EQ(licence_test::pdfPages(pdf("ocupado (2).pdf")), 2);
    EXPECT_TRUE(drawsBothPages());
}

// Drawn every second, the preview is always the form as it stands: nothing
// builds up over the redraws, and nothing of an earlier drawing stays.
TEST_F(LicenceScreen, EachRedrawGivesThePictureOfTheFormAsItStands)
{
    open();
    home.AvisoSD = "sim";
    auto name = [&](const char* text) { store.db().execute("UPDATE EMPRS SET DRAZAOSOCIL = ?", {QString(text)}); };
    name("INDÚSTRIA EXEMPLO LTDA");
    screen->Timer1_Timer();
    const QImage first = preview()->picture().copy();
    for (int i = 0; i < 5; ++i)
        screen->Timer1_Timer();
    EXPECT_TRUE(preview()->picture() == first);

    name("OUTRA EMPRESA DE NOME BEM MAIS LONGO LTDA");
    screen->Timer1_Timer();
    EXPECT_FALSE(preview()->picture() == first);
    name("INDÚSTRIA EXEMPLO LTDA");
    screen->Timer1_Timer();
    EXPECT_TRUE(preview()->picture() == first);
}

TEST_F(LicenceScreen, AMissingRowPrintsNothingAndShowsNothing)
{
    store.db().execute("DELETE FROM EMPRSINVNT");
    open();
    chooser.toPdf(pdf("none.pdf"));
    click(find<QPushButton>(screen, "bimp1"));
    screen->Timer1_Timer();
    EXPECT_FALSE(QFileInfo::exists(pdf("none.pdf")));
    EXPECT_TRUE(preview()->lastDrawing().isEmpty());
    EXPECT_TRUE(home.AvisoSD.isEmpty());
}

TEST_F(LicenceScreen, TheNoteComesOncePerOpeningEvenWhenTheTimerTicksUnderIt)
{
    open();
    expectNote();
    // A tick while the note is open draws nothing and shows no second note.
    store.dialogs.whenShown([&] {
        const auto before = preview()->lastDrawing().size();
        screen->Timer1_Timer();
        EXPECT_EQ(preview()->lastDrawing().size(), before);
    });
    screen->Timer1_Timer();
    store.dialogs.verifyDone();
    chooser.toPdf(pdf("later.pdf"));
    click(find<QPushButton>(screen, "bimp1"));
    screen->Timer1_Timer();
    screen->close();
    testing_support::settle();

    // The next opening shows it again.
    open();
    expectNote();
    screen->Timer1_Timer();
    store.dialogs.verifyDone();
}

TEST_F(LicenceScreen, TabGoesThroughTheCommandsAndCloseReturns)
{
    open();
    home.AvisoSD = "sim";
    preview()->setFocus();
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, QStringList({"bimp1", "cmdfechr", "barraLateral", "bimp2"})) << order.join(",").toStdString();

    click(find<QPushButton>(screen, "cmdfechr"));
    testing_support::settle();
    EXPECT_TRUE(screen.isNull());
}

// Each print command has a key of its own, pressed with Alt from the
// preview: Alt+I prints one copy, Alt+2 the two.
TEST_F(LicenceScreen, AltAndEachCopyCommandsKeyPrintsItsCopies)
{
    open();
    home.AvisoSD = "sim";
    EXPECT_EQ(find<QPushButton>(screen, "bimp1")->text(), "&Imprimir 1 cópia");
    EXPECT_EQ(find<QPushButton>(screen, "bimp2")->text(), "Imprimir &2 cópia");
    const struct {
        Qt::Key key;
        const char* file;
        bool second;
    } cases[] = {{Qt::Key_I, "alt-i.pdf", false}, {Qt::Key_2, "alt-2.pdf", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        chooser.calls = 0;
        chooser.toPdf(pdf(c.file));
        preview()->setFocus();
        QTest::keyClick(screen->windowHandle(), c.key, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return chooser.calls == 1; }));
        testing_support::settle();
        EXPECT_EQ(licence_test::pdfPages(pdf(c.file)), 2);
        const QString second = QString::fromLatin1(c.file).replace(".pdf", " (2).pdf");
        EXPECT_EQ(QFileInfo::exists(pdf(second.toLatin1().constData())), c.second);
    }
}

}  // namespace

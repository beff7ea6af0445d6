/*
 * Draws the licence form from rows of a test store and checks the outcome at two levels. Most
 * tests read the items a PageCanvas recorded, comparing texts at exact millimetre positions,
 * counts of items and golden lists; others draw through a QPainter on an image and look at the
 * dark pixels. A test first fills the store and chooses a declaration for export, since the
 * drawing takes its rows from that choice in store.ctx, and then calls draw(). The fixture's aviso
 * flag travels with each drawing and decides whether the note about the partly filled form comes
 * up.
 */
#include "licence_form/licence_drawing.h"
#include "licence_form/licence_layout.h"
#include "licence_form/licence_store.h"
#include "licence_fixture.h"
#include "platform/page_canvas.h"

#include <QDir>
#include <QtMath>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <set>
#include <string>

using platform::CanvasItem;
using platform::PageCanvas;

namespace {

class LicenceDrawing : public ::testing::Test {
protected:
    // Draws the form on a recording canvas, as the preview does.
    QList<CanvasItem> draw(const QString& imprimindo = QString())
    {
        PageCanvas canvas;
        // The canvas has no painter here, so the drawing leaves nothing but its list of items. The
        // aviso member is handed over itself, and a drawing that shows the note leaves "sim" in it
        // for the next one.
        licence_form::Solicitaçãode(canvas, store.ctx, imprimindo, aviso);
        return canvas.items();
    }
    QStringList lines(const QList<CanvasItem>& items)
    {
        QStringList out;
        for (const CanvasItem& item : items)
            out << item.describe();
        return out;
    }
    // The texts drawn at a position, in millimetres from the sheet's origin.
    QStringList textsAt(const QList<CanvasItem>& items, double x, double y)
    {
        QStringList out;
        // Positions are sums of doubles, so they are matched within a millionth of a millimetre
        // rather than for equality. Every hit is kept in drawing order, so a text drawn twice in
        // one place makes a comparison with a one-element list fail.
        for (const CanvasItem& item : items)
            if (item.kind == CanvasItem::Kind::Text && qAbs(item.x - x) < 1e-6 && qAbs(item.y - y) < 1e-6)
                out << item.text;
        return out;
    }
    // The ASSERT macros return from this helper only, so a test goes on to its own spot checks
    // even after the golden list differs.
    void compareWithGolden(const QString& name, const QStringList& actual)
    {
        const QString path = QStringLiteral(LICENCE_GOLDEN_DIR "/") + name + QStringLiteral(".txt");
        // With the variable set, the golden file is rewritten from the current drawing and then
        // read back below, so such a run accepts the drawing as it is. Leaving the block closes
        // the file and flushes it before it is opened again.
        if (qEnvironmentVariableIsSet("TAVOLIM_WRITE_GOLDEN")) {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write((actual.join('\n') + '\n').toUtf8());
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        QStringList expected = QString::fromUtf8(file.readAll()).split('\n');
        // The file ends in a line feed, so splitting "a\nb\n" gives "a", "b" and an empty string;
        // that last one is no item and is dropped.
        if (!expected.isEmpty() && expected.last().isEmpty())
            expected.removeLast();
        // The sizes must agree before the loop, which indexes both lists with the same i.
        ASSERT_EQ(actual.size(), expected.size()) << name.toStdString();
        for (int i = 0; i < actual.size(); ++i)
            EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString()) << name.toStdString() << " line " << i + 1;
    }

    testing_support::TestStore store;
    // Starts as "sim", which keeps the note from showing, so tests that are not about the note
    // need no dialog expectation. A test about the note clears it first.
    QString aviso = QStringLiteral("sim");
};

TEST_F(LicenceDrawing, TheFullestFormMatchesItsGoldenList)
{
    licence_test::chooseForExport(store.ctx, licence_test::renewal(store.db()));
    const auto items = draw();
    compareWithGolden(QStringLiteral("renewal"), lines(items));

    // Spot checks that do not lean on the golden list.
    EXPECT_EQ(textsAt(items, 75, 23), QStringList{"Licença de Operação - Renovação (02)"});
    EXPECT_EQ(textsAt(items, 21.5, 107.2), QStringList{"11 222 333/0001-81"});
    EXPECT_EQ(textsAt(items, 85.5, 107.2), QStringList{" 244123456110"});
    EXPECT_EQ(textsAt(items, 149.5, 107.2), QStringList{"258-123456-0"});
    EXPECT_EQ(textsAt(items, 85.5, 121.2), QStringList{"01305-010"});
    EXPECT_EQ(textsAt(items, 171.5, 121.2), QStringList{"19 3234-5678"});
    EXPECT_EQ(textsAt(items, 107.5, 121.2), QStringList{"Campinas"});
    // In the preview the second page starts 300 mm down the same surface, so its heading at 12 mm
    // is found at 312.
    EXPECT_EQ(textsAt(items, 20, 300 + 12), QStringList{"IDENTIFICAÇÃO DA PROPRIEDADE"});
}

TEST_F(LicenceDrawing, AFormWithEmptyValuesMatchesItsGoldenList)
{
    licence_test::chooseForExport(store.ctx, licence_test::emptyValues(store.db()));
    const auto items = draw();
    compareWithGolden(QStringLiteral("empty"), lines(items));

    // A list holding one empty string means that an empty text was drawn at the place, while an
    // empty list means that nothing was drawn there. The two outcomes are told apart throughout
    // this test.
    EXPECT_EQ(textsAt(items, 75, 23), QStringList{""});
    EXPECT_EQ(textsAt(items, 21.5, 107.2), QStringList{""});   // CNPJ 0
    EXPECT_EQ(textsAt(items, 85.5, 107.2), QStringList{""});   // state registration 0
    EXPECT_TRUE(textsAt(items, 149.5, 107.2).isEmpty());       // no purpose asks for the agency number
    EXPECT_EQ(textsAt(items, 171.5, 121.2), QStringList{" "});  // phone without its numbers
    EXPECT_EQ(textsAt(items, 170, 126.5), QStringList{"X"});    // no micro-enterprise answer: "Não"
    EXPECT_TRUE(textsAt(items, 150, 126.5).isEmpty());
}

// Items per block, as the form's own counts give them: rules, squares and
// frames; texts, values and marks.
TEST_F(LicenceDrawing, EveryStretchDrawsItsCountOfItems)
{
    licence_test::chooseForExport(store.ctx, licence_test::renewal(store.db()));
    const core::ChosenDeclaration& chosen = store.ctx.home->chosenForExport();
    // The blocks are drawn directly further down, without the form's entry point, so the data is
    // read here with the two keys of the chosen declaration.
    const auto data = licence_form::readLicenceData(store.db(), chosen.nmuncp, chosen.nseqnc);
    ASSERT_TRUE(data);
    struct Stretch {
        std::set<std::string> blocks;
        int lines, texts;
    };
    // Each row gives the total over its named blocks; the first expects 28 + 6 + 15 = 49 texts. A
    // name that matches no layout block draws nothing, and the count then falls short.
    const Stretch stretches[] = {
        {{"receipt and declaration", "values", "property"}, 19, 28 + 6 + 15},
        {{"owner", "inspection", "agency band", "verification"}, 33, 37},
        {{"pick-up", "closing note"}, 35, 25},
    };
    for (const Stretch& stretch : stretches) {
        PageCanvas canvas;
        for (const auto& block : licence_form::layoutBlocks())
            if (stretch.blocks.count(block.name))
                licence_form::drawBlock(canvas, block, *data, 15, 5);
        int lines = 0, texts = 0;
        // Whatever is not a text counts as a line here, boxes included. The count of the whole
        // form further down keeps pictures apart.
        for (const CanvasItem& item : canvas.items())
            (item.kind == CanvasItem::Kind::Text ? texts : lines) += 1;
        EXPECT_EQ(lines, stretch.lines) << *stretch.blocks.begin();
        EXPECT_EQ(texts, stretch.texts) << *stretch.blocks.begin();
    }

    // The whole form: one of the two micro-enterprise marks is drawn.
    int lines = 0, texts = 0, pictures = 0;
    // The three stretches add up to 87 lines and 111 texts, so the totals for the whole form also
    // cover items that no stretch counts.
    for (const CanvasItem& item : draw()) {
        if (item.kind == CanvasItem::Kind::Text)
            ++texts;
        else if (item.kind == CanvasItem::Kind::Picture)
            ++pictures;
        else
            ++lines;
    }
    EXPECT_EQ(lines, 150);
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(texts, 188 - 1);
}

TEST_F(LicenceDrawing, MarksAndTheAgencyNumberFollowTheRequest)
{
    const auto key = licence_test::renewal(store.db());
    licence_test::chooseForExport(store.ctx, key);
    // One request and what it should print. The integers are stored as the purposes' values, and
    // micro may be null, which is stored as a database NULL.
    struct Case {
        const char* objective;
        int establishment, equipment, enlargement, existing, reform;
        const char* micro;
        std::set<double> markedRows;  // tops of the marked purpose squares, from the origin
        bool agencyNumber;
    };
    // In the second case establishment 1, existing 1 and reform 2 mark the rows at 49, 64 and 69,
    // so a value of 2 marks as well as 1. Its lower-case "renovação" leaves row 79 unmarked, and
    // its lower-case "s" does not count as "S". The agency number is expected in the cases that
    // mark row 54, 59 or 79, and not for rows 49, 64 and 69.
    const Case cases[] = {
        {"LO", 0, 0, 0, 0, 0, "N", {}, false},
        {"renovação", 1, 0, 0, 1, 2, "s", {49, 64, 69}, false},
        {"LP", 0, 0, 1, 0, 0, nullptr, {59}, true},
        {"LI", 0, 1, 0, 0, 0, "S", {54}, true},
        {"RENOVAÇÃO", 0, 0, 0, 0, 0, "", {79}, true},
    };
    for (const Case& c : cases) {
        // The same stored rows are changed for each case, so every column that a case depends on
        // is written anew and nothing carries over from the case before.
        store.db().execute("UPDATE EMPRSQUEST SET DOBJTO = ?, NESTBLNOVO = ?, NEQUPMNOVO = ?, NAMPLC = ?, "
                           "NEDIFCEXIST = ?, NREFRMMODFC = ?",
                           {c.objective, c.establishment, c.equipment, c.enlargement, c.existing, c.reform});
        store.db().execute("UPDATE EMPRS SET SMICROEMPRS = ?", {c.micro ? QVariant(c.micro) : QVariant()});
        const auto items = draw();
        std::set<double> marked;
        // The tops count from the form's origin, which lies 5 mm down the sheet: the square at 49
        // is looked up at 54. Row 74 is looked at too, although no case marks it. Whole numbers
        // are exact as doubles, so the two sets can be compared directly.
        for (double top : {49, 54, 59, 64, 69, 74, 79})
            if (textsAt(items, 21.5, 5 + top) == QStringList{"X"})
                marked.insert(top);
        EXPECT_EQ(marked, c.markedRows) << c.objective;
        EXPECT_EQ(!textsAt(items, 149.5, 107.2).isEmpty(), c.agencyNumber) << c.objective;
        const bool renewal = QString(c.objective) == "RENOVAÇÃO";
        // The caption shares the row of the last square, 5 + 79 = 84, and is printed for the
        // upper-case objective only.
        EXPECT_EQ(textsAt(items, 26, 84) == QStringList{"Renovação"}, renewal) << c.objective;
        const bool micro = c.micro && QString(c.micro) == "S";
        EXPECT_EQ(textsAt(items, 150, 126.5).size(), micro ? 1 : 0) << c.objective;
        // Exactly one of the two answers is marked. NULL, an empty string, "N" and "s" all fall to
        // the mark at 170.
        EXPECT_EQ(textsAt(items, 170, 126.5).size(), micro ? 0 : 1) << c.objective;
    }
}

// A value typed over several lines prints on its one line, each line break
// (CR LF, LF or CR) as one blank.
TEST_F(LicenceDrawing, LineBreaksInAValuePrintAsOneBlankEach)
{
    const auto key = licence_test::renewal(store.db());
    licence_test::chooseForExport(store.ctx, key);
    // In the fourth case two CR LF pairs in a row give two blanks and the final LF leaves one at
    // the end, so breaks are neither merged nor trimmed.
    const struct {
        const char* table;
        const char* column;
        const char* stored;
        double x, y;
        const char* printed;
    } cases[] = {
        {"EMPRS", "DLOGRD", "RUA\r\nDAS ACÁCIAS", 21.5, 114.2, "RUA DAS ACÁCIAS"},
        {"EMPRS", "DBAIRR", "JARDIM\nEUROPA", 21.5, 121.2, "JARDIM EUROPA"},
        {"EMPRS", "DRAZAOSOCIL", "ACME\rS/A", 21.5, 100, "ACME S/A"},
        {"EMPRSINVNT", "DCONTT", "RUA A, 1\r\n\r\nSALA 2\n", 21.5, 150.2, "RUA A, 1  SALA 2 "},
        {"EMPRSINVNT", "DRESPN", "JOÃO DA SILVA", 21.5, 143.2, "JOÃO DA SILVA"},
    };
    for (const auto& c : cases)
        store.db().execute(QStringLiteral("UPDATE %1 SET %2 = ?").arg(c.table, c.column), {QString::fromUtf8(c.stored)});
    // One drawing serves all the cases, as each of them changes a different column.
    const auto items = draw();
    // Joining the texts with a bar makes a missing or a second text at the place show up in the
    // failure message.
    for (const auto& c : cases)
        EXPECT_EQ(textsAt(items, c.x, c.y).join(u'|').toStdString(), c.printed) << c.column;
}

// The form is laid out for Arial's widths; where Arial itself is missing it
// is drawn in the face the set-up installs with those widths.
TEST_F(LicenceDrawing, TextsAreDrawnInAFaceWithArialsWidths)
{
    licence_test::chooseForExport(store.ctx, licence_test::renewal(store.db()));
    QImage sheet(200, 200, QImage::Format_RGB32);
    QPainter painter(&sheet);
    PageCanvas canvas(painter);
    licence_form::Solicitaçãode(canvas, store.ctx, QString(), aviso);
    ASSERT_EQ(painter.font().family(), "Arial");
    // The painter's font holds the family that was asked for, while QFontInfo tells which face the
    // system matched to it. The first can therefore be Arial where the second is a substitute.
    const QString face = QFontInfo(painter.font()).family();
    EXPECT_TRUE(face == "Arial" || face.startsWith("Liberation Sans") || face.startsWith("Arimo")) << face.toStdString();
}

// Nothing of the form is drawn right of its border (15 + 185 mm from the
// sheet's left edge), on the preview's surface and at a printer's finer
// resolution alike: the texts too long for their places in Arial's widths,
// and values of any length, are set smaller, and drawn whole.
TEST_F(LicenceDrawing, EveryTextStaysInsideTheBorder)
{
    const auto key = licence_test::renewal(store.db());
    licence_test::chooseForExport(store.ctx, key);
    const QString longName = QStringLiteral("INDÚSTRIA E COMÉRCIO DE PEÇAS METÁLICAS, PLÁSTICAS E COMPONENTES "
                                            "ELETRÔNICOS PARA A INDÚSTRIA AUTOMOBILÍSTICA LTDA");
    const QString longMail = QStringLiteral("departamento.de.meio.ambiente.e.licenciamento@exemplo.com.br");
    const struct {
        const char* name;
        bool longValues;
    } cases[] = {{"the fullest form", false}, {"long values", true}};
    for (const auto& c : cases) {
        // The long values stay in the store, so the case with the plain values has to run first.
        if (c.longValues) {
            store.db().execute("UPDATE EMPRS SET DRAZAOSOCIL = ?, DLOGRDCOMPM = ?", {longName, longName});
            store.db().execute("UPDATE EMPRSINVNT SET DEMAILCONTT = ?, DCONTT = ?", {longMail, longName});
        }
        for (const int dpi : {96, 200}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(dpi) + " dpi");
            const double perMm = dpi / 25.4;
            // The image is 250 mm wide, which leaves 50 mm beyond the border where stray ink would
            // show, and 600 mm high to hold both pages. At 96 dpi that makes 945 by 2268 pixels.
            QImage sheet(qRound(250 * perMm), qRound(600 * perMm), QImage::Format_RGB32);
            // The resolution is stored in dots per metre, 3780 for 96 dpi, so that the size the
            // painter sees agrees with the scale used for the pixels here.
            sheet.setDotsPerMeterX(qRound(dpi / 0.0254));
            sheet.setDotsPerMeterY(qRound(dpi / 0.0254));
            sheet.fill(Qt::white);
            QList<CanvasItem> items;
            {
                // The painter lives in a block of its own so that it has finished with the image
                // before the pixels are read.
                QPainter painter(&sheet);
                PageCanvas canvas(painter);
                licence_form::Solicitaçãode(canvas, store.ctx, QString(), aviso);
                items = canvas.items();
            }
            int rightmost = -1;
            for (int y = 0; y < sheet.height(); ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(sheet.constScanLine(y));
                // Each row is searched from the right edge and only as far as the ink already
                // found, so rightmost can only grow. Pale edge pixels of smoothed text, at 160 or
                // above, do not count as ink.
                for (int x = sheet.width() - 1; x > rightmost; --x)
                    if (qGray(row[x]) < 160) {
                        rightmost = x;
                        break;
                    }
            }
            // The rules end on the border; a rule's pixel is the only ink on it.
            EXPECT_LE(rightmost, qCeil(200 * perMm) + 1) << "ink at " << rightmost / perMm << " mm";
            // Staying inside the border must not come from cutting the text: the recorded item
            // still holds the whole value at its usual place.
            if (c.longValues) {
                EXPECT_EQ(textsAt(items, 21.5, 100), QStringList{longName});
                EXPECT_EQ(textsAt(items, 21.5, 164.2), QStringList{longMail});
            }
        }
    }
}

// A text too long for its room is set in the largest size, in tenths of a
// point, that fits; one that fits keeps its size.
TEST(PageCanvasText, ATooLongTextIsSetInTheLargestSizeThatFits)
{
    const QString note = QStringLiteral(
        "(preencher se houver qualquer tipo de intervenção, se a propriedade foi objeto de AIA, se a propriedade");
    const struct {
        double size;
        bool bold;
        double room;  // mm
        bool fits;
    } cases[] = {
        {8, false, 200, true}, {8, false, 115, false}, {10, true, 60, false}, {9, false, 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        PageCanvas canvas;
        canvas.setFontName(QStringLiteral("Arial"));
        canvas.setFontItalic(true);
        canvas.setFontBold(c.bold);
        canvas.setFontSize(c.size);
        // The last argument is the right edge measured from the sheet's origin, not a width, hence
        // 85 plus the room.
        canvas.printWithin(85, 312, note, 85 + c.room);
        ASSERT_EQ(canvas.items().size(), 1);
        const CanvasItem drawn = canvas.items().front();
        EXPECT_EQ(drawn.text, note);
        EXPECT_DOUBLE_EQ(drawn.x, 85);
        if (c.fits) {
            EXPECT_DOUBLE_EQ(drawn.fontSize, c.size);
            continue;
        }
        EXPECT_LT(drawn.fontSize, c.size);
        // The size has to be a whole number of tenths, so ten times the size must equal its own
        // rounding.
        EXPECT_DOUBLE_EQ(drawn.fontSize * 10, qRound(drawn.fontSize * 10));
        // The text is measured at the size found and again a tenth of a point larger. It must fit
        // at the first and not at the second, which together prove that no larger step would do.
        canvas.setFontSize(drawn.fontSize);
        EXPECT_LE(canvas.textWidth(note), c.room);
        canvas.setFontSize(drawn.fontSize + 0.1);
        EXPECT_GT(canvas.textWidth(note), c.room);
    }
}

TEST_F(LicenceDrawing, OnPaperPageTwoStartsANewSheetAtTheSameOrigin)
{
    licence_test::chooseForExport(store.ctx, licence_test::renewal(store.db()));
    const auto preview = draw();
    // With "sim" the second page starts again at 5 mm, so its heading lies at 17 instead of 312,
    // while the number of items stays the same.
    const auto paper = draw(QStringLiteral("sim"));
    // The recording canvas has no sheets: the break only moves nothing.
    EXPECT_EQ(textsAt(paper, 20, 5 + 12), QStringList{"IDENTIFICAÇÃO DA PROPRIEDADE"});
    EXPECT_EQ(textsAt(preview, 20, 300 + 12), QStringList{"IDENTIFICAÇÃO DA PROPRIEDADE"});
    EXPECT_EQ(paper.size(), preview.size());
}

TEST_F(LicenceDrawing, AMissingRowDrawsNothingAndShowsNoNote)
{
    // With the flag empty the note would be due, so finding it still empty at the end shows that
    // the drawing gave up before it marked the note as shown.
    aviso.clear();
    const auto key = licence_test::renewal(store.db());
    licence_test::chooseForExport(store.ctx, key);
    for (const char* table : {"EMPRSINVNT", "EMPRSQUEST"}) {
        store.db().execute(QStringLiteral("DELETE FROM %1").arg(table));
        EXPECT_TRUE(draw().isEmpty()) << table;
    }
    // A company code of no company.
    core::ChosenDeclaration none = store.ctx.home->chosenForExport();
    none.nseqnc = QStringLiteral("1");
    store.ctx.home->chooseForExport(none);
    EXPECT_TRUE(draw().isEmpty());
    EXPECT_TRUE(aviso.isEmpty());
}

TEST_F(LicenceDrawing, TheNoteComesOnceAndIsMarkedBeforeItShows)
{
    aviso.clear();
    licence_test::chooseForExport(store.ctx, licence_test::emptyValues(store.db()));
    // The check inside whenShown runs while the message is up, so the flag must already be "sim"
    // by then. The second drawing finds it set and needs no further answer.
    store.dialogs
        .expect("O formulário SD está parcialmente preenchido, cabendo ao usuário o preenchimento de todos os demais "
                "campos que se apliquem ao empreendimento.",
                platform::Answer::Ok, platform::Buttons::Ok, platform::Icon::None, "QDX")
        .whenShown([&] { EXPECT_EQ(aviso, "sim"); });
    EXPECT_FALSE(draw().isEmpty());
    EXPECT_FALSE(draw().isEmpty());
    store.dialogs.verifyDone();
}

// Where a text's ink lies, in millimetres from the sheet's origin, drawn
// alone at a fine resolution.
struct Ink {
    QString text;
    // Stays empty when the text leaves no ink, as with a blank.
    QRectF bounds;
    QList<QPointF> dots;
};

// Draws the item again by itself, in its own font and at 600 dpi, on an image just large enough,
// and turns each dark pixel back into a position on the sheet. Inks of different items can then be
// compared in the same coordinates.
Ink inkOf(const CanvasItem& item)
{
    constexpr double kDpi = 600;
    constexpr double perMm = kDpi / 25.4;
    constexpr double kMargin = 1;
    PageCanvas measure;
    measure.setFontName(item.fontName);
    measure.setFontSize(item.fontSize);
    measure.setFontBold(item.bold);
    measure.setFontItalic(item.italic);
    const double width = 2 * kMargin + measure.textWidth(item.text);
    // A point is about 0.3528 mm, and the factor 1.4 leaves room for the height of the line. A 10
    // point text gets 4.94 mm plus the two margins, 164 pixels in all.
    QImage sheet(qCeil(width * perMm), qCeil((2 * kMargin + item.fontSize * 0.3528 * 1.4) * perMm),
                 QImage::Format_Grayscale8);
    sheet.setDotsPerMeterX(qRound(kDpi / 0.0254));
    sheet.setDotsPerMeterY(qRound(kDpi / 0.0254));
    sheet.fill(Qt::white);
    // The sheet position of the image's top left corner, one margin up and left of the text, so
    // that strokes reaching outside the text's place are still caught.
    const QPointF origin(item.x - kMargin, item.y - kMargin);
    {
        QPainter painter(&sheet);
        // The item is printed at its real sheet position, and this shift brings it into the small
        // image.
        painter.translate(-origin * perMm);
        PageCanvas canvas(painter);
        canvas.setFontName(item.fontName);
        canvas.setFontSize(item.fontSize);
        canvas.setFontBold(item.bold);
        canvas.setFontItalic(item.italic);
        canvas.print(item.x, item.y, item.text);
    }
    Ink ink{item.text, {}, {}};
    int left = sheet.width(), top = sheet.height(), right = -1, bottom = -1;
    for (int y = 0; y < sheet.height(); ++y) {
        const uchar* row = sheet.constScanLine(y);
        for (int x = 0; x < sheet.width(); ++x)
            if (row[x] < 128) {
                ink.dots << origin + QPointF(x, y) / perMm;
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    }
    // With no ink right is still -1 and the bounds stay empty. The 1 is added because both
    // outermost pixels belong to the ink: columns 10 to 12 are three wide.
    if (right >= 0)
        ink.bounds = QRectF(origin + QPointF(left, top) / perMm, QSizeF(right - left + 1, bottom - top + 1) / perMm);
    return ink;
}

// Whether a dot of one ink comes within `room` millimetres of the other's.
bool within(const Ink& a, const Ink& b, double room)
{
    // Only the part of b that lies within room of a's bounds can matter. When there is none, the
    // pair is settled without looking at a dot.
    const QRectF zone = a.bounds.adjusted(-room, -room, room, room) & b.bounds;
    if (zone.isEmpty())
        return false;
    // Must be the resolution inkOf draws at, so that neighbouring dots fall on neighbouring pixels
    // of the mask.
    constexpr double perMm = 600 / 25.4;
    // The mask covers the zone with two spare pixels on each side, which takes up the rounding of
    // dots at its edge. Dots of b beyond it are left out.
    const QPoint corner = (zone.topLeft() * perMm).toPoint() - QPoint(2, 2);
    QImage mask(qCeil(zone.width() * perMm) + 4, qCeil(zone.height() * perMm) + 4, QImage::Format_Grayscale8);
    mask.fill(0);
    for (const QPointF& d : b.dots) {
        const QPoint at = (d * perMm).toPoint() - corner;
        if (mask.rect().contains(at))
            mask.scanLine(at.y())[at.x()] = 1;
    }
    // In whole pixels, rounded down: 0.35 mm is 8.27 pixels and becomes 8.
    const int reach = qFloor(room * perMm);
    const QRectF near = zone.adjusted(-room, -room, room, room);
    for (const QPointF& d : a.dots) {
        if (!near.contains(d))
            continue;
        const QPoint at = (d * perMm).toPoint() - corner;
        // A dot of a may lie outside the mask, so the window around it is clipped to the mask
        // before any row is read.
        for (int y = qMax(0, at.y() - reach); y <= qMin(mask.height() - 1, at.y() + reach); ++y) {
            const uchar* line = mask.constScanLine(y);
            // The window is square but the test is a circle: with a reach of 8, an offset of 6 and
            // 5 counts as near (61 < 64), while 6 and 6 does not (72).
            for (int x = qMax(0, at.x() - reach); x <= qMin(mask.width() - 1, at.x() + reach); ++x)
                if (line[x] && (x - at.x()) * (x - at.x()) + (y - at.y()) * (y - at.y()) < reach * reach)
                    return true;
        }
    }
    return false;
}

// Every text of the form stands clear: a caption keeps a millimetre from
// the rule that closes its field on the left, and no text comes within a
// third of a millimetre of another text or touches a rule. The marks and the
// date's slashes sit on their squares and rules by design.
TEST_F(LicenceDrawing, NoTextStandsOnARuleOrAnotherText)
{
    licence_test::chooseForExport(store.ctx, licence_test::renewal(store.db()));
    const QList<CanvasItem> items = draw();
    QList<Ink> inks;
    QList<QRectF> rules;
    for (const CanvasItem& item : items) {
        // Normalizing turns a negative width or height round, so that left and top are the smaller
        // edges in the comparisons below.
        const QRectF r = QRectF(item.x, item.y, item.width, item.height).normalized();
        if (item.kind == CanvasItem::Kind::Text && item.text != "X" && item.text != "/") {
            if (Ink ink = inkOf(item); !ink.dots.isEmpty())
                inks << ink;
        } else if (item.kind == CanvasItem::Kind::Rule) {
            rules << r;
        } else if (item.kind == CanvasItem::Kind::Box) {
            // A frame becomes its four edges, each without thickness, because a text may well
            // stand inside it but not on its outline.
            rules << QRectF(r.topLeft(), r.topRight()) << QRectF(r.topRight(), r.bottomRight())
                  << QRectF(r.bottomLeft(), r.bottomRight()) << QRectF(r.topLeft(), r.bottomLeft());
        }
    }
    for (int i = 0; i < inks.size(); ++i) {
        const Ink& a = inks[i];
        const std::string what = a.text.toStdString();
        for (const QRectF& rule : rules) {
            // The gap along each axis is negative where the two overlap, and being apart on one
            // axis is enough. A text starting 1.5 mm right of an upright rule beside it has dx 1.5
            // and a negative dy, and passes.
            const double dx = qMax(rule.left() - a.bounds.right(), a.bounds.left() - rule.right());
            const double dy = qMax(rule.top() - a.bounds.bottom(), a.bounds.top() - rule.bottom());
            EXPECT_GT(qMax(dx, dy), 0.1) << what << " touches the rule at " << rule.x() << ", " << rule.y();
            // Picks upright rules left of the text that share some of its height. Those far away
            // pass the millimetre easily, so in effect the nearest one decides.
            const bool besideOnTheLeft = rule.width() == 0 && rule.top() < a.bounds.bottom() &&
                                         rule.bottom() > a.bounds.top() && rule.x() < a.bounds.left();
            if (besideOnTheLeft)
                EXPECT_GE(a.bounds.left() - rule.x(), 1.0) << what << " stands on the rule at x " << rule.x();
        }
        // Starting at i + 1 takes each pair once and never compares a text with itself.
        for (int j = i + 1; j < inks.size(); ++j)
            EXPECT_FALSE(within(a, inks[j], 0.35)) << what << " stands on " << inks[j].text.toStdString();
    }
}

}  // namespace

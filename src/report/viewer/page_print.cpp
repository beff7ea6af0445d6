/*
 * Turns a page file's HTML into printed sheets by laying it out as one long text document and
 * painting it a sheet-high slice at a time. Margin texts become inches, are raised to the
 * printer's minimum and then turned into pixels, which fixes the area left for the text. Counting
 * and painting go through the same area and the same layout, so a total counted beforehand matches
 * what is printed as long as the printer and the setup stay the same. Nothing is kept between
 * calls; the caller owns the printer and the open painter.
 */
#include "report/viewer/page_print.h"

#include "platform/html_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFont>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QStringDecoder>
#include <QTextDocument>
#include <QUrl>

namespace report::page_print {

namespace {

constexpr double kBandPointSize = 9;

// Relative links and images in a page resolve against this address: ":/a/b.html" becomes
// "qrc:/a/b.html".
QUrl baseUrl(const QString& path)
{
    // Resource pages (the guidance) keep their links inside the resources.
    if (path.startsWith(u':'))
        return QUrl(QStringLiteral("qrc") + path);
    return QUrl::fromLocalFile(path);
}

// The three parts share one rectangle and differ only in alignment. Each stays on a single line,
// so long texts overlap instead of wrapping.
void drawBands(QPainter& painter, const QRectF& area, const QString& codes)
{
    const Bands b = bands(codes);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, b.left);
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, b.centre);
    painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, b.right);
}

// The page setup's margins in the printer's pixels.
QMarginsF marginPixels(const QPrinter& printer, const Setup& setup, const QMarginsF& minimum)
{
    // At 600 dots an inch a margin of "0.75" gives 450 pixels. An empty or unreadable margin
    // counts as 0, so the printer's minimum takes its place.
    const double dpi = printer.resolution();
    return QMarginsF(qMax(inches(setup.margins.left), minimum.left()) * dpi,
                     qMax(inches(setup.margins.top), minimum.top()) * dpi,
                     qMax(inches(setup.margins.right), minimum.right()) * dpi,
                     qMax(inches(setup.margins.bottom), minimum.bottom()) * dpi);
}

}  // namespace

// Both arrays must come in the order left, right, top, bottom, since texts and boxes are matched
// by position alone.
void loadMarginBoxes(const std::array<QLineEdit*, 4>& user, const std::array<QLineEdit*, 4>& report)
{
    const page_setup::Margins stored = page_setup::readMargins();
    const std::array<QString, 4> users{stored.left, stored.right, stored.top, stored.bottom};
    const page_setup::Margins& own = page_setup::kReportMargins;
    const std::array<QString, 4> reports{own.left, own.right, own.top, own.bottom};
    for (int i = 0; i < 4; ++i) {
        user[i]->setText(users[i]);
        report[i]->setText(reports[i]);
    }
}

// "A&bB&bC" gives A, B and C. Parts that are missing come out empty, so a text without "&b" goes
// wholly to the left.
Bands bands(const QString& codes)
{
    const QStringList parts = codes.split(QStringLiteral("&b"));
    Bands b;
    b.left = parts.value(0);
    b.centre = parts.value(1);
    // Anything after a third "&b" stays on the right.
    b.right = parts.mid(2).join(QStringLiteral("&b"));
    return b;
}

// The number is read with a decimal point whatever the system's locale, so "0,75" gives 0, as do
// negative values.
double inches(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value > 0 ? value : 0.0;
}

// A read that fails midway gives nothing rather than half a page. An empty file is still a page,
// with empty text.
std::optional<QString> readPage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // Our pages are UTF-8; a page that names another encoding is read in it.
    QStringDecoder decoder(QStringConverter::encodingForHtml(bytes).value_or(QStringConverter::Utf8));
    return QString(decoder(bytes));
}

// Measured from the paper's corner, not from the printable area. Letter paper at 600 dots an inch
// with margins of 0.75 leaves 4200 by 5700 pixels. Margins wider than the paper still leave one
// pixel, so the sheet height is never zero.
QRectF body(const QPrinter& printer, const Setup& setup, const QMarginsF& minimum)
{
    const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
    const QMarginsF m = marginPixels(printer, setup, minimum);
    return QRectF(m.left(), m.top(), qMax(1.0, paper.width() - m.left() - m.right()),
                  qMax(1.0, paper.height() - m.top() - m.bottom()));
}

QFont pageFont(const QFont& font)
{
    // The very name the templates give, so that whatever face stands in for
    // it stands in for both.
    QFont face = font;
    // Replaces the whole family list; size and weight stay as given.
    face.setFamilies({kPageFace});
    return face;
}

void layOut(QTextDocument& doc, QPrinter& printer, const QString& path, const QString& html, const QSizeF& sheet)
{
    // The printer is set first so that text is measured at its resolution and not the screen's.
    // The font and base address come before the HTML, which is read with them.
    doc.documentLayout()->setPaintDevice(&printer);
    doc.setDefaultFont(pageFont(doc.defaultFont()));
    doc.setBaseUrl(baseUrl(path));
    doc.setHtml(platform::browserHtml(html));
    doc.setPageSize(sheet);
    platform::layOutAsBrowser(doc, sheet.width());
}

int sheetsOf(QPrinter& printer, const QString& path, const QString& html, const Setup& setup,
             const QMarginsF& minimum)
{
    QTextDocument doc;
    layOut(doc, printer, path, html, body(printer, setup, minimum).size());
    // A page without content still takes one sheet, as in paint.
    return qMax(1, doc.pageCount());
}

int paint(QPainter& painter, QPrinter& printer, const QString& path, const QString& html, const Setup& setup,
          const QMarginsF& minimum, bool firstOfJob)
{
    const QRectF paper = printer.pageLayout().fullRectPixels(printer.resolution());
    const QMarginsF margins = marginPixels(printer, setup, minimum);
    const double left = margins.left();
    const double top = margins.top();
    const double bottom = margins.bottom();
    const QRectF body = page_print::body(printer, setup, minimum);

    QTextDocument doc;
    layOut(doc, printer, path, html, body.size());

    QFont bandFont = painter.font();
    bandFont.setPointSizeF(kBandPointSize);
    const int sheets = qMax(1, doc.pageCount());
    for (int sheet = 0; sheet < sheets; ++sheet) {
        // The open painter already stands on the job's first sheet; asking for a new one there
        // would put out a blank sheet.
        if (sheet > 0 || !firstOfJob)
            printer.newPage();
        painter.save();
        // The slice of the document for this sheet: with a body 5700 high, sheet 2 shows from
        // 11400 on. The shift brings the slice up to the body's corner, and the clip keeps lines
        // of neighbouring slices out of the margins.
        const QRectF view(0, sheet * body.height(), body.width(), body.height());
        painter.translate(body.left(), body.top() - view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        doc.documentLayout()->draw(&painter, context);
        painter.restore();

        // Header and footer sit in the top and bottom margins, between the side margins.
        painter.save();
        painter.setFont(bandFont);
        drawBands(painter, QRectF(left, 0, body.width(), top), setup.header);
        drawBands(painter, QRectF(left, paper.height() - bottom, body.width(), bottom), setup.footer);
        painter.restore();
    }
    return sheets;
}

}  // namespace report::page_print

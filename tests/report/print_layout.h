#pragma once

#include "report/engine/page_setup.h"
#include "report/viewer/page_print.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPageSize>
#include <QPrinter>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <optional>

// A report page laid out as the print run lays it out on an A4 sheet with
// the report's own margins, and what on it overlaps or is cut: a word split
// over two lines, a text standing on the rule of a ruled table it is not
// in. Widths are in the pages' own pixels, 96 to the inch.
namespace print_layout {

// Closer than this, two cells' texts read as one word.
constexpr double kGap = 2.0;
constexpr double kSlack = 0.5;

// A page laid out on an A4 printer with the report's margins, as it prints.
class LaidOut {
protected:
    LaidOut(const QString& html, const QString& path) : printer_(QPrinter::HighResolution)
    {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setPageSize(QPageSize(QPageSize::A4));
        printer_.setFullPage(true);
        printer_.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
        const report::page_print::Setup setup{QString(), QString(), report::page_setup::kReportMargins};
        const QRectF body = report::page_print::body(printer_, setup, QMarginsF());
        report::page_print::layOut(doc_, printer_, path, html, body.size());
        px_ = printer_.logicalDpiY() / 96.0;
    }

    QPrinter printer_;
    QTextDocument doc_;
    double px_ = 1;
};

class Check : private LaidOut {
public:
    explicit Check(const QString& html, const QString& path = QString()) : LaidOut(html, path)
    {
        walk(doc_.rootFrame());
        checkLines();
    }

    // One line for each thing that overlaps; none when nothing does.
    QString faults() const { return faults_.join(u'\n'); }

private:
    struct Cell {
        QRectF content;
        QRectF text;  // what its own lines cover; null when blank
        QString words;
        bool holdsTable = false;
    };

    Cell cellOf(const QTextTableCell& cell)
    {
        auto* layout = doc_.documentLayout();
        Cell c{layout->blockBoundingRect(cell.firstCursorPosition().block()), QRectF(), QString()};
        for (auto it = cell.begin(); !it.atEnd(); ++it) {
            if (QTextFrame* inner = it.currentFrame()) {
                c.holdsTable = true;
                if (auto* table = qobject_cast<QTextTable*>(inner))
                    check(table);
                else
                    walk(inner);
                continue;
            }
            const QTextBlock block = it.currentBlock();
            const QPointF at = layout->blockBoundingRect(block).topLeft();
            const QTextLayout* lines = block.layout();
            for (int i = 0; i < lines->lineCount(); ++i) {
                const QRectF r = lines->lineAt(i).naturalTextRect().translated(at);
                if (r.width() > 0)
                    c.text = c.text.isNull() ? r : c.text.united(r);
            }
            c.words += block.text().simplified();
        }
        return c;
    }

    static QString name(const QTextTable* table)
    {
        return QStringLiteral("the %1x%2 table at %3")
            .arg(table->rows())
            .arg(table->columns())
            .arg(table->firstPosition());
    }

    void walk(QTextFrame* frame)
    {
        for (QTextFrame* child : frame->childFrames()) {
            if (auto* table = qobject_cast<QTextTable*>(child))
                check(table);
            else
                walk(child);
        }
    }

    void check(QTextTable* table)
    {
        const QRectF r = doc_.documentLayout()->frameBoundingRect(table);
        if (table->format().border() > 0)
            ruled_ << table;
        if (r.right() > doc_.pageSize().width() + kSlack * px_)
            faults_ << name(table) + QStringLiteral(" runs past the page");

        const bool box = !table->childFrames().isEmpty();
        const QTextLength declared = table->format().width();
        // A box is as wide as it is told, whatever its cells hold.
        if (box && declared.type() == QTextLength::FixedLength && qAbs(r.width() / px_ - declared.rawValue()) > kSlack)
            faults_ << QStringLiteral("%1 is %2 wide, made %3")
                           .arg(name(table))
                           .arg(declared.rawValue())
                           .arg(r.width() / px_, 0, 'f', 1);

        QList<bool> used(table->columns(), false);
        for (int row = 0; row < table->rows(); ++row) {
            std::optional<Cell> left;
            for (int col = 0; col < table->columns(); ++col) {
                const QTextTableCell cell = table->cellAt(row, col);
                if (cell.row() != row || cell.column() != col)
                    continue;
                const Cell c = cellOf(cell);
                // A blank, "&nbsp;" too, reaches no column.
                if (c.holdsTable || !c.words.isEmpty())
                    for (int k = col; k < col + cell.columnSpan(); ++k)
                        used[k] = true;
                if (c.text.isNull())
                    continue;
                if (c.text.right() > c.content.right() + kSlack * px_)
                    faults_ << QStringLiteral("\"%1\" runs out of its cell").arg(c.words);
                if (left && left->text.top() < c.text.bottom() && c.text.top() < left->text.bottom()
                    && c.text.left() - left->text.right() < kGap * px_)
                    faults_ << QStringLiteral("\"%1\" touches \"%2\"").arg(left->words, c.words);
                left = c;
            }
        }
        // A column nothing reaches, beside columns that hold something, is a
        // sliver of bare cells at its edge.
        if (table->columns() > 1 && used.contains(false) && (box || used.contains(true)))
            faults_ << QStringLiteral("%1 has a column of bare cells").arg(name(table));
    }

    // Every line of text breaks only at a blank, and a line outside the
    // ruled tables keeps half its height clear of their rules.
    void checkLines()
    {
        auto* layout = doc_.documentLayout();
        const auto inside = [](const QTextBlock& block, const QTextTable* table) {
            return block.position() >= table->firstPosition() && block.position() <= table->lastPosition();
        };
        for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            const QTextLayout* lines = block.layout();
            const QPointF at = layout->blockBoundingRect(block).topLeft();
            const bool ruled = std::any_of(ruled_.cbegin(), ruled_.cend(),
                                           [&](const QTextTable* table) { return inside(block, table); });
            bool broken = false;
            for (int i = 0; i < lines->lineCount(); ++i) {
                const QTextLine line = lines->lineAt(i);
                const int start = line.textStart();
                if (i > 0 && start > 0 && !text.at(start - 1).isSpace() && !broken) {
                    faults_ << QStringLiteral("\"%1\" breaks inside a word").arg(text.simplified());
                    broken = true;
                }
                const QString words = text.mid(start, line.textLength()).simplified();
                if (ruled || words.isEmpty() || line.naturalTextWidth() <= 0)
                    continue;
                const QRectF box = line.naturalTextRect().translated(at);
                for (const QTextTable* table : std::as_const(ruled_)) {
                    const QRectF r = layout->frameBoundingRect(const_cast<QTextTable*>(table));
                    if (box.right() <= r.left() || box.left() >= r.right())
                        continue;
                    if (qMax(r.top() - box.bottom(), box.top() - r.bottom()) < box.height() / 2)
                        faults_ << QStringLiteral("\"%1\" stands on the rule of %2").arg(words, name(table));
                }
            }
        }
    }

    QList<const QTextTable*> ruled_;
    QStringList faults_;
};

inline QString faults(const QString& html, const QString& path = QString())
{
    return Check(html, path).faults();
}

// The faces the document's texts are set in, blanks aside.
inline QStringList faces(QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.text().simplified().isEmpty())
                continue;
            const QFont font = fragment.charFormat().font().resolve(doc.defaultFont());
            const QString face = QFontInfo(font).family();
            if (!out.contains(face))
                out << face;
        }
    return out;
}

// A page laid out as Check lays it out, for a test to measure.
class Page : private LaidOut {
public:
    explicit Page(const QString& html, const QString& path = QString()) : LaidOut(html, path) {}

    QTextDocument& doc() { return doc_; }
    // The page's top, as it prints, in the page's own pixels (one to a
    // pixel of the picture): white, with its ink in black.
    QImage picture(int width, int height)
    {
        QImage out(width, height, QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter painter(&out);
        painter.scale(1 / px_, 1 / px_);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, 0, width * px_, height * px_);
        context.palette.setColor(QPalette::Text, Qt::black);
        doc_.documentLayout()->draw(&painter, context);
        return out;
    }
    // A rectangle of the layout in the page's own pixels.
    QRectF inPixels(const QRectF& r) const { return QRectF(r.topLeft() / px_, r.size() / px_); }

    // The table whose first cell reads the text; null when none does.
    QTextTable* tableHeaded(const QString& text)
    {
        QList<QTextFrame*> frames{doc_.rootFrame()};
        while (!frames.isEmpty()) {
            QTextFrame* frame = frames.takeFirst();
            frames << frame->childFrames();
            if (auto* table = qobject_cast<QTextTable*>(frame))
                if (table->cellAt(0, 0).firstCursorPosition().block().text().simplified() == text)
                    return table;
        }
        return nullptr;
    }

    // Where each column of a row starts and ends, in the page's pixels.
    QList<QRectF> cellsOf(QTextTable* table, int row)
    {
        QList<QRectF> cells;
        auto* layout = doc_.documentLayout();
        for (int col = 0; col < table->columns(); ++col) {
            const QTextTableCell cell = table->cellAt(row, col);
            if (cell.column() == col)
                cells << inPixels(layout->blockBoundingRect(cell.firstCursorPosition().block()));
        }
        return cells;
    }

    // The block that reads the text, on however many lines it takes.
    QTextBlock blockReading(const QString& text) const
    {
        for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next())
            if (block.text().simplified() == text)
                return block;
        return {};
    }
};

// The tables of a page that print past the right end of its head's rule:
// one line each, none when all stand within it. The head is the page's first
// table with its rule under it; a page without one has none.
inline QString pastTheHead(const QString& html, const QString& path = QString())
{
    Page page(html, path);
    auto* layout = page.doc().documentLayout();
    const QList<QTextFrame*> frames = page.doc().rootFrame()->childFrames();
    if (frames.size() < 2 || !qobject_cast<QTextTable*>(frames.first()))
        return {};
    const QRectF head = page.inPixels(layout->frameBoundingRect(frames.first()));
    const QRectF under = page.inPixels(layout->frameBoundingRect(frames.at(1)));
    const QSizeF size = page.inPixels(QRectF(QPointF(), layout->documentSize())).size();
    const QImage picture = page.picture(qCeil(size.width()) + 100, qCeil(size.height()) + 4);
    const auto ink = [&](int x, int y) { return qGray(picture.pixel(x, y)) < 250; };
    // The rule: the longest run of ink on a row between the head and what follows it.
    int edge = -1;
    int longest = 0;
    for (int y = qFloor(head.bottom()); y <= qMin(qCeil(under.bottom()), picture.height() - 1); ++y) {
        int run = 0;
        for (int x = 0; x < picture.width(); ++x) {
            run = ink(x, y) ? run + 1 : 0;
            if (run > longest) {
                longest = run;
                edge = x;
            }
        }
    }
    if (longest < head.width() / 2)
        return {};
    QStringList found;
    for (qsizetype i = 2; i < frames.size(); ++i) {
        auto* table = qobject_cast<QTextTable*>(frames.at(i));
        if (!table)
            continue;
        const QRectF r = page.inPixels(layout->frameBoundingRect(table));
        int reach = edge;
        for (int y = qMax(0, qFloor(r.top())); y < qMin(picture.height(), qCeil(r.bottom())); ++y)
            for (int x = picture.width() - 1; x > reach; --x)
                if (ink(x, y)) {
                    reach = x;
                    break;
                }
        if (reach > edge + 1)
            found << QStringLiteral("the %1x%2 table headed \"%3\" reaches %4 px past the head")
                         .arg(table->rows())
                         .arg(table->columns())
                         .arg(table->cellAt(0, 0).firstCursorPosition().block().text().simplified())
                         .arg(reach - edge);
    }
    return found.join(u'\n');
}

}  // namespace print_layout

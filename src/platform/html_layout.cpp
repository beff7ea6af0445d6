#include "platform/html_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

namespace platform {

namespace {

constexpr QChar kWordJoiner(0x2060);
constexpr QChar kBreakHere(0x200B);
constexpr QChar kObject(QChar::ObjectReplacementCharacter);

// Puts the mark at each place of the block, taken from the end so that the
// earlier places stay where they were found.
void insertMarks(QTextCursor& cursor, const QTextBlock& block, const QList<qsizetype>& places, QChar mark)
{
    for (auto it = places.crbegin(); it != places.crend(); ++it) {
        cursor.setPosition(block.position() + int(*it));
        cursor.insertText(QString(mark));
    }
}

// A place where Unicode lets a line break that is not a blank (after "/",
// "-", "?" and the like): a browser of these pages breaks only at blanks.
bool joins(const QString& text, qsizetype at)
{
    const QChar before = text.at(at - 1);
    const QChar after = text.at(at);
    return !before.isSpace() && before != QChar(QChar::SoftHyphen) && before != kBreakHere && before != kObject &&
           after != kObject && after != kWordJoiner;
}

void keepWordsWhole(QTextDocument& doc)
{
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        QList<qsizetype> places;
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size(); at = finder.toNextBoundary())
            if (joins(text, at))
                places << at;
        insertMarks(cursor, block, places, kWordJoiner);
    }
    cursor.endEditBlock();
}

// The widest word of the page, as its block and its start and end. Words
// are whole by now, so each lies on one line.
struct Word {
    QTextBlock block;
    qsizetype start = 0;
    qsizetype end = 0;
    double width = 0;
};

Word widestWord(const QTextDocument& doc)
{
    Word widest;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qsizetype stop = line.textStart() + line.textLength();
            for (qsizetype start = line.textStart(); start < stop;) {
                qsizetype end = start;
                while (end < stop && !text.at(end).isSpace() && text.at(end) != kBreakHere)
                    ++end;
                const double width = line.cursorToX(int(end)) - line.cursorToX(int(start));
                if (width > widest.width)
                    widest = {block, start, end, width};
                start = end + 1;
            }
        }
    }
    return widest;
}

bool overflows(QTextDocument& doc, double lineWidth)
{
    auto* layout = doc.documentLayout();
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (layout->frameBoundingRect(frame).right() > lineWidth + 1)
            return true;
    return false;
}

// On paper a word so wide that its table runs past the sheet would lose its
// end at the edge: the widest such words break where they must, one by one
// until the tables fit.
void breakOverlongWords(QTextDocument& doc, double lineWidth)
{
    for (int round = 0; round < 8 && overflows(doc, lineWidth); ++round) {
        const Word word = widestWord(doc);
        if (word.width < lineWidth / 4)
            return;
        const QString text = word.block.text();
        QList<qsizetype> places;
        QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
        letters.setPosition(word.start);
        for (qsizetype at = letters.toNextBoundary(); at > 0 && at < word.end; at = letters.toNextBoundary())
            places << at;
        QTextCursor cursor(&doc);
        cursor.beginEditBlock();
        insertMarks(cursor, word.block, places, kBreakHere);
        cursor.endEditBlock();
    }
}

// The HTML text.

bool opensCell(const QString& html, qsizetype at)
{
    if (at + 3 >= html.size() || html.at(at + 1).toLower() != u't')
        return false;
    const QChar kind = html.at(at + 2).toLower();
    const QChar after = html.at(at + 3);
    return (kind == u'd' || kind == u'h') && (after.isSpace() || after == u'>' || after == u'/');
}

// Where the tag that starts at `from` ends: its ">", quoted ones aside.
qsizetype tagEnd(const QString& html, qsizetype from)
{
    QChar quote;
    for (qsizetype i = from; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i;
        }
    }
    return html.size();
}

// An attribute of a tag: its name, then its value as written.
const QRegularExpression& attributes()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(\s+([^\s=/>]+)(?:\s*=\s*("[^"]*"|'[^']*'|[^\s"'>]+))?)"));
    return pattern;
}

QString valueOf(const QRegularExpressionMatch& attribute)
{
    QString value = attribute.captured(2);
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\''))
        value = value.mid(1, value.size() - 2);
    return value.trimmed();
}

// A cell's tag without its width when it spans columns.
QString cellTag(const QString& tag)
{
    QList<QRegularExpressionMatch> widths;
    int span = 1;
    for (auto it = attributes().globalMatch(tag, 3); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1).toLower();
        if (name == QLatin1String("width"))
            widths << m;
        else if (name == QLatin1String("colspan"))
            span = valueOf(m).toInt();
    }
    if (span <= 1 || widths.isEmpty())
        return tag;
    QString out = tag;
    for (auto it = widths.crbegin(); it != widths.crend(); ++it)
        out.remove(it->capturedStart(0), it->capturedLength(0));
    return out;
}

bool opensRule(const QString& html, qsizetype at)
{
    if (at + 3 >= html.size() || html.at(at + 1).toLower() != u'h' || html.at(at + 2).toLower() != u'r')
        return false;
    const QChar after = html.at(at + 3);
    return after.isSpace() || after == u'>' || after == u'/';
}

// A rule of a width of its own: QTextDocument centres it whatever its
// alignment, and draws a width in pixels in the device's own (a stub on
// paper). In a borderless table of that width and alignment it is drawn
// across the table, which is laid out as any other. Like the tag, the
// result leaves out the closing ">".
QString ruleTag(const QString& tag)
{
    QString width;
    QString align = QStringLiteral("center");
    QString rest = tag.left(3);
    for (auto it = attributes().globalMatch(tag, 3); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1).toLower();
        const QString value = valueOf(m);
        if (name == QLatin1String("width"))
            width = value;
        else if (name == QLatin1String("align"))
            align = value.toLower();
        else
            rest += m.captured(0);
    }
    if (width.isEmpty())
        return tag;
    return QStringLiteral(R"(<table border="0" cellspacing="0" cellpadding="0" width="%1" align="%2"><tr><td>)")
               .arg(width.toHtmlEscaped(), align.toHtmlEscaped()) +
           rest + QStringLiteral("></td></tr></table");
}

// The laid-out document.

QList<QTextTable*> tablesIn(QTextFrame* frame)
{
    QList<QTextTable*> tables;
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            tables << table;
        tables << tablesIn(child);
    }
    return tables;
}

// How many of the document's device pixels make one of the page's own (96
// to the inch): widths told in pixels are scaled so on paper.
double devicePixelsPerPixel(QTextDocument& doc)
{
    const QPaintDevice* device = doc.documentLayout()->paintDevice();
    return device ? device->logicalDpiY() / 96.0 : 1.0;
}

// A table's columns with their widths in pixels turned into the shares of
// the table's width they ask for.
QList<QTextLength> sharesOfWidth(const QTextTableFormat& format)
{
    QList<QTextLength> columns = format.columnWidthConstraints();
    double sum = 0;
    for (const QTextLength& c : std::as_const(columns))
        if (c.type() == QTextLength::FixedLength)
            sum += c.rawValue();
    const double whole = qMax(sum, format.width().rawValue());
    if (whole <= 0)
        return columns;
    for (QTextLength& c : columns)
        if (c.type() == QTextLength::FixedLength)
            c = QTextLength(QTextLength::PercentageLength, c.rawValue() * 100 / whole);
    return columns;
}

// A browser centres a heading on the window; these pages are drawn for the
// width of their tables, and their headings belong over them.
void fitBodyToTables(QTextDocument& doc, double lineWidth)
{
    double widest = 0;
    for (QTextFrame* child : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(child))
            if (table->format().width().type() == QTextLength::FixedLength)
                widest = qMax(widest, table->format().width().rawValue());
    if (widest <= 0)
        return;
    QTextFrameFormat format = doc.rootFrame()->frameFormat();
    double width = widest + format.leftMargin() + format.rightMargin();
    // Never wider than the sheet: what does not fit wraps on it.
    if (lineWidth > 0)
        width = qMin(width, lineWidth / devicePixelsPerPixel(doc));
    format.setWidth(QTextLength(QTextLength::FixedLength, width));
    doc.rootFrame()->setFrameFormat(format);
}

int depth(const QTextFrame* frame)
{
    int n = 0;
    for (const QTextFrame* f = frame->parentFrame(); f; f = f->parentFrame())
        ++n;
    return n;
}

// Outer tables first: an inner one's room is known once its cell's table
// has its own width.
void fitNestedTables(QTextDocument& doc)
{
    QList<QTextTable*> nested;
    for (QTextTable* table : tablesIn(doc.rootFrame()))
        if (table->parentFrame() != doc.rootFrame() && table->format().width().type() == QTextLength::FixedLength)
            nested << table;
    if (nested.isEmpty())
        return;
    const double scale = devicePixelsPerPixel(doc);
    int deepest = 0;
    for (const QTextTable* table : std::as_const(nested))
        deepest = qMax(deepest, depth(table));
    for (int level = 1; level <= deepest; ++level) {
        // Each at the whole of its room, to measure the room.
        QList<std::pair<QTextTable*, QTextTableFormat>> told;
        for (QTextTable* table : std::as_const(nested)) {
            if (depth(table) != level)
                continue;
            QTextTableFormat format = table->format();
            told.append({table, format});
            format.setColumnWidthConstraints(sharesOfWidth(format));
            format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            table->setFormat(format);
        }
        // Measured first, then those that fit get their own width back.
        QList<double> rooms;
        for (const auto& entry : std::as_const(told))
            rooms << doc.documentLayout()->frameBoundingRect(entry.first).width() / scale;
        for (qsizetype i = 0; i < told.size(); ++i)
            if (told[i].second.width().rawValue() <= rooms[i] + 0.5)
                told[i].first->setFormat(told[i].second);
    }
}

// QTextDocument drops a block's bottom margin before a frame; a browser
// keeps the larger of it and the frame's own top margin.
void keepMarginsAboveTables(QTextFrame::iterator it, const QTextFrame::iterator& end)
{
    QTextBlock previous;
    for (; it != end; ++it) {
        QTextFrame* frame = it.currentFrame();
        if (!frame) {
            previous = it.currentBlock();
            continue;
        }
        QTextFrameFormat format = frame->frameFormat();
        if (previous.isValid() && previous.blockFormat().bottomMargin() > format.topMargin()) {
            format.setTopMargin(previous.blockFormat().bottomMargin());
            frame->setFrameFormat(format);
        }
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            for (int row = 0; row < table->rows(); ++row)
                for (int col = 0; col < table->columns(); ++col) {
                    const QTextTableCell cell = table->cellAt(row, col);
                    if (cell.row() == row && cell.column() == col)
                        keepMarginsAboveTables(cell.begin(), cell.end());
                }
        } else {
            keepMarginsAboveTables(frame->begin(), frame->end());
        }
        previous = QTextBlock();
    }
}

}  // namespace

QString browserHtml(const QString& html)
{
    QString out;
    out.reserve(html.size());
    qsizetype done = 0;
    for (qsizetype at = html.indexOf(u'<'); at >= 0; at = html.indexOf(u'<', at + 1)) {
        if (QStringView(html).mid(at).startsWith(u"<!--")) {
            const qsizetype end = html.indexOf(QStringLiteral("-->"), at + 4);
            if (end < 0)
                break;
            at = end + 2;
            continue;
        }
        const bool cell = opensCell(html, at);
        if (!cell && !opensRule(html, at))
            continue;
        // The tag up to its ">", which follows as it stands.
        const qsizetype end = tagEnd(html, at + 3);
        out += QStringView(html).mid(done, at - done);
        out += cell ? cellTag(html.mid(at, end - at)) : ruleTag(html.mid(at, end - at));
        done = at = end;
        if (end >= html.size())
            break;
    }
    out += QStringView(html).mid(done);
    return out;
}

void layOutAsBrowser(QTextDocument& doc, double lineWidth)
{
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(option);
    keepWordsWhole(doc);
    QTextFrame* root = doc.rootFrame();
    keepMarginsAboveTables(root->begin(), root->end());
    fitBodyToTables(doc, lineWidth);
    fitNestedTables(doc);
    if (lineWidth > 0)
        breakOverlongWords(doc, lineWidth);
}

}  // namespace platform

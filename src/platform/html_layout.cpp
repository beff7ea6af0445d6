#include "platform/html_layout.h"

#include <QAbstractTextDocumentLayout>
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

void layOutAsBrowser(QTextDocument& doc, double lineWidth)
{
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(option);
    keepWordsWhole(doc);
    QTextFrame* root = doc.rootFrame();
    keepMarginsAboveTables(root->begin(), root->end());
    if (lineWidth > 0)
        breakOverlongWords(doc, lineWidth);
}

}  // namespace platform

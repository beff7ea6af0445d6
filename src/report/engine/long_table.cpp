#include "report/engine/long_table.h"

#include "report/engine/formatting.h"

#include <cmath>

namespace report::long_table {

namespace {

const QString kRowEnd = QStringLiteral("</TR>");
const QString kCommentEnd = QStringLiteral("-->");

// Where a tag starts, letter case ignored. Every tag starts with "<", which
// no other letter matches: each "<" is compared in place, which is quicker
// than a search that ignores case all along the text.
QList<qsizetype> positions(const QString& text, const QString& tag)
{
    QList<qsizetype> found;
    const QStringView view(text);
    for (qsizetype at = text.indexOf(u'<'); at >= 0;) {
        if (view.mid(at).startsWith(tag, Qt::CaseInsensitive)) {
            found.append(at);
            at = text.indexOf(u'<', at + tag.size());
        } else {
            at = text.indexOf(u'<', at + 1);
        }
    }
    return found;
}

// The text between a tag's name and its closing ">".
QString tagInside(const QString& text, qsizetype at, qsizetype nameSize)
{
    const qsizetype from = at + nameSize;
    const qsizetype close = text.indexOf(u'>', from);
    return close < 0 ? text.mid(from) : text.mid(from, close - from);
}

// The whole part of the number a text starts with; 0 when it starts with none.
int wholePart(const QString& text)
{
    qsizetype end = 0;
    if (end < text.size() && (text.at(end) == u'-' || text.at(end) == u'+'))
        ++end;
    while (end < text.size() && (text.at(end).isDigit() || text.at(end) == u'.'))
        ++end;
    bool ok = false;
    const double value = text.left(end).toDouble(&ok);
    return ok ? int(std::floor(value)) : 0;
}

// A page's rows: blanks off, the "-->" left of a split mark dropped at the
// start, and a split mark cut at the end closed again, so that the page's
// tail is not swallowed by an open comment.
QString pageRows(const QString& rows, qsizetype from, qsizetype to)
{
    QString text = trimBlanks(rows.mid(from, to - from));
    if (text.startsWith(kCommentEnd))
        text.remove(0, kCommentEnd.size());
    if (text.endsWith(QStringLiteral("<!--") + kRowEnd, Qt::CaseInsensitive))
        text += kCommentEnd;
    return text;
}

}  // namespace

QList<qsizetype> rowEnds(const QString& rows)
{
    return positions(rows, kRowEnd);
}

bool tem_texto(const QString& text)
{
    QString t = text;
    t.remove(QStringLiteral("\r\n"));
    t.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    qsizetype from = 0;
    for (;;) {
        const qsizetype close = t.indexOf(u'>', from);
        if (close < 0)
            return false;
        const qsizetype open = t.indexOf(u'<', close + 1);
        if (open < 0)
            return false;
        if (!trimBlanks(t.mid(close + 1, open - close - 1)).isEmpty())
            return true;
        from = open;
    }
}

namespace {

// The tags a re-opened row is made from, gathered once per cut.
struct Tags {
    QList<qsizetype> tables;
    QStringList tdAttributes;
    QList<qsizetype> indc;
    QList<int> indcNumbers;
};

Tags gather(const QString& rows)
{
    Tags t;
    t.tables = positions(rows, QStringLiteral("<table"));
    for (qsizetype at : positions(rows, QStringLiteral("<td")))
        t.tdAttributes.append(tagInside(rows, at, 3));
    t.indc = positions(rows, QStringLiteral("<indc"));
    for (qsizetype at : t.indc)
        t.indcNumbers.append(wholePart(tagInside(rows, at, 5).remove(u' ')));
    return t;
}

QString reopen(const Tags& t, qsizetype p)
{
    bool tableAfter = false;
    for (qsizetype at : t.tables)
        if (at > p) {
            tableAfter = true;
            break;
        }
    if (!tableAfter)
        return {};
    qsizetype k = -1;
    for (qsizetype i = 0; i < t.indc.size(); ++i)
        if (t.indc.at(i) > p) {
            k = i;
            break;
        }
    if (k < 0 || t.indc.at(k) - p > 50)
        return {};
    const QString attributes = k < t.tdAttributes.size() ? t.tdAttributes.at(k) : QString();
    QString header = QStringLiteral("<tr><td ") + attributes + QStringLiteral(">&nbsp;</td></tr><tr>");
    for (int i = 0; i < t.indcNumbers.at(k); ++i)
        header += QStringLiteral("<td>&nbsp;</td>");
    return header + QStringLiteral("<td>");
}

}  // namespace

QString cabecalho_continuacao(const QString& rows, qsizetype p)
{
    return reopen(gather(rows), p);
}

Cut cut(const QString& before, const QString& after, const QString& rows, const QString& head, int perPage)
{
    Cut result;
    const QList<qsizetype> ends = rowEnds(rows);
    const qsizetype n = ends.size();
    const qsizetype step = perPage < 1 ? 1 : perPage;
    const Tags tags = gather(rows);
    const auto pageStart = [&](qsizetype i) { return i == 0 ? qsizetype(0) : ends.at(i - 1) + kRowEnd.size(); };
    const auto opening = [&](qsizetype i) {
        return i == 0 ? QStringLiteral(" ") : head + reopen(tags, ends.at(i - 1));
    };
    qsizetype i = 0;
    for (; i + step <= n; i += step)
        result.pages.append(before + opening(i) + pageRows(rows, pageStart(i), ends.at(i + step - 1) + kRowEnd.size())
                            + after);
    const QString rest = pageRows(rows, pageStart(i), rows.size());
    if (tem_texto(rest)) {
        result.hasRest = true;
        result.rest = before + opening(i) + rest + after;
    }
    return result;
}

}  // namespace report::long_table

/*
 * Turns stored values and plain texts into the pieces of a report page. Plain text is escaped
 * once, on becoming Html, and tags are added through Html::markup, so the wrapping functions can
 * be nested. The two functions that break long text measure it before escaping, so that an entity
 * such as "&amp;" counts as one character and is never cut.
 */
#include "report/engine/formatting.h"

#include "core/errors.h"
#include "platform/number_text.h"
#include "platform/regional.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTime>

namespace report {

namespace {

const QString kBreak = QStringLiteral("<br>\r\n");

// Never returns, so the code after either width check can rely on largura being at least 1; with
// zero, their loops would not advance.
[[noreturn]] void invalidWidth()
{
    throw core::ProgramError(5, QStringLiteral("Chamada de procedimento ou argumento inválido"));
}

}  // namespace

QString valueText(const QVariant& value)
{
    // A null can still carry a type, and would otherwise print as that type's default, such as 0
    // or "Falso".
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
        return platform::regionalText(platform::doubleText(value.toDouble()));
    // Kept apart from double because a widened float shows digits it never had: 0.1f to 15 digits
    // is 0.100000001490116.
    case QMetaType::Float:
        return platform::regionalText(platform::singleText(value.toFloat()));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    case QMetaType::QDate:
        return platform::Regional::formatDate(value.toDate());
    case QMetaType::QTime:
        return platform::Regional::formatTime(value.toTime());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        QString text = platform::Regional::formatDate(dt.date());
        // Midnight counts as having no time, so only the date is printed.
        if (dt.time() != QTime(0, 0))
            text += u' ' + platform::Regional::formatTime(dt.time());
        return text;
    }
    default:
        return value.toString();
    }
}

Html centro(const Html& texto)
{
    return Html::markup(QStringLiteral("<center>")) + texto + Html::markup(QStringLiteral("</center>"));
}

Html alinha_esq(const Html& texto)
{
    return Html::markup(QStringLiteral("<p align=\"left\">")) + texto + Html::markup(QStringLiteral("</p>"));
}

Html fonte(const Html& texto, int tamanho, const QString& face)
{
    // The face is escaped because it sits inside a quoted attribute, where a quote mark would end
    // it early.
    return Html::markup(QStringLiteral("<font size=%1 face=\"%2\" >").arg(tamanho).arg(face.toHtmlEscaped())) + texto
        + Html::markup(QStringLiteral("</font>"));
}

Html negrito(const Html& texto)
{
    return Html::markup(QStringLiteral("<b>")) + texto + Html::markup(QStringLiteral("</b>"));
}

QString primeira_maiuscula(const QString& texto)
{
    if (texto.isEmpty())
        return {};
    // Everything after the first character is lowered, later words too: "SÃO PAULO" gives "São
    // paulo".
    return texto.left(1).toUpper() + texto.mid(1).toLower();
}

Html sublinha(const QString& texto, int largura)
{
    // "ab" with largura 5 gets three fillers. A longer text makes n negative, so nothing is added
    // and nothing is cut.
    const qsizetype n = largura - trimBlanks(texto).size();
    QString fill;
    for (qsizetype i = 0; i < n; ++i)
        fill += QStringLiteral("&nbsp;");
    return Html::markup(QStringLiteral("<u>")) + Html(texto) + Html::markup(fill + QStringLiteral("</u>"));
}

QString com_unidade(const QVariant& valor, const QString& unidade)
{
    if (valor.isNull())
        return {};
    if (valor.typeId() == QMetaType::QString) {
        const QString text = valor.toString();
        // A variant holding an empty string is not null, so it needs its own test.
        if (text.isEmpty())
            return {};
        // The number is parsed only to detect zero, so "0,00" gives the empty text; any other text
        // keeps its own digits and form.
        const auto number = platform::parseRegional(text);
        if (number && *number == 0)
            return {};
        return text + u' ' + unidade;
    }
    bool numeric = false;
    const double number = valor.toDouble(&numeric);
    if (numeric && number == 0)
        return {};
    return valueText(valor) + u' ' + unidade;
}

// With largura 5, "aaa bbb ccc" first breaks at the blank before column 5. The six characters of
// the break then count, so column 10 falls on the first "b", right after the break, and is
// skipped. No blank lies at or after column 15, so the result is two lines, "aaa" and "bbb ccc".
Html quebra_texto(const QString& texto, int largura)
{
    if (largura < 1)
        invalidWidth();
    // The breaks are counted in the columns, as the text grows; `inserted`
    // tells them from the text's own characters, which alone are escaped.
    QString text = texto;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (text.size() < largura)
        return Html(text);
    // One flag for each character of text. breakAt must change both together, or the later tests
    // and the final escaping would read the wrong positions.
    QList<bool> inserted(text.size(), false);
    const auto breakAt = [&](qsizetype pos, bool replaceBlank) {
        text.replace(pos, replaceBlank ? 1 : 0, kBreak);
        if (replaceBlank)
            inserted.remove(pos);
        inserted.insert(pos, kBreak.size(), true);
    };
    const auto isBlank = [&](qsizetype pos) { return text.at(pos) == u' ' && !inserted.at(pos); };
    // Columns are 1-based: column c is the character at index c - 1.
    for (qsizetype column = largura;; column += largura) {
        bool blankAhead = false;
        for (qsizetype i = column - 1; i < text.size(); ++i)
            if (isBlank(i)) {
                blankAhead = true;
                break;
            }
        // What remains is left whole, even when it is longer than largura.
        if (!blankAhead)
            break;
        qsizetype before = -1;
        for (qsizetype i = column - 2; i >= 0; --i)
            if (isBlank(i)) {
                before = i;
                break;
            }
        // This index exists, since a blank was just found at or after it. With no earlier blank a
        // word may be split: largura 3 breaks "abcdefgh ij" between "b" and "c".
        const qsizetype at = column - 1;
        if (before >= 0)
            breakAt(before, true);
        // Never inside a break already made (its tag stays whole) nor right
        // after one (that character begins a line already); with widths of
        // six or less the breaks' own share would otherwise never let the
        // column pass the last blank.
        else if (!inserted.at(at) && !(at > 0 && inserted.at(at - 1)))
            breakAt(at, isBlank(at));
    }
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i)
        out += inserted.at(i) ? QString(text.at(i)) : QString(text.at(i)).toHtmlEscaped();
    return Html::markup(out);
}

Html quebra_celula(const QString& texto, int largura)
{
    if (largura < 1)
        invalidWidth();
    if (texto.size() <= largura)
        return Html(texto);
    Html out;
    qsizetype pos = 0;
    // Twelve characters with largura 5 give pieces of 5, 5 and 2, each with its mark. Ten give 5,
    // 5 and an empty rest, so three marks as well.
    while (texto.size() - pos >= largura) {
        out += Html(texto.mid(pos, largura)) + Html::markup(kSplitMark);
        pos += largura;
    }
    return out + Html(texto.mid(pos)) + Html::markup(kSplitMark);
}

}  // namespace report

#pragma once

#include "core/text_cleanup.h"

#include <QString>
#include <QVariant>

namespace report {

// HTML for a report page. A text becomes HTML by being escaped (the implicit
// conversion from QString), so a value read from the store always shows as
// the text it is; only the report's own markup, marked with Html::markup,
// passes into a page as HTML. The formatting functions below take and give
// Html, so they nest: negrito(centro(name)) escapes name once.
class Html {
public:
    Html() = default;
    Html(const QString& text) : s_(text.toHtmlEscaped()) {}
    static Html markup(const QString& html)
    {
        Html h;
        h.s_ = html;
        return h;
    }

    const QString& toString() const { return s_; }
    bool isEmpty() const { return s_.isEmpty(); }

    Html& operator+=(const Html& other)
    {
        s_ += other.s_;
        return *this;
    }
    friend Html operator+(Html a, const Html& b) { return a += b; }
    friend bool operator==(const Html& a, const Html& b) { return a.s_ == b.s_; }

private:
    QString s_;
};

// A value as the report prints it: text unchanged, a number in the regional
// form (decimal comma, no grouping, 15 significant digits), a date in the
// short date format; null gives the empty text.
QString valueText(const QVariant& value);

// Strips blanks (spaces only) from both ends, as the report's pages are trimmed.
using core::trimBlanks;

// "<center>" text "</center>".
Html centro(const Html& texto);
// "<p align="left">" text "</p>".
Html alinha_esq(const Html& texto);
// "<font size=" size " face="face" >" text "</font>".
Html fonte(const Html& texto, int tamanho, const QString& face);
// "<b>" text "</b>".
Html negrito(const Html& texto);

// Plain text: the first character upper-cased and the rest lower-cased.
QString primeira_maiuscula(const QString& texto);

// "<u>" text, then "&nbsp;" for every character the trimmed text falls short
// of largura, "</u>". The width counts the text's own characters.
Html sublinha(const QString& texto, int largura);

// Plain text: the value in the regional number form, a blank and the unit;
// the empty text for null, the empty text and zero. A text that is not a
// number prints as it is.
QString com_unidade(const QVariant& valor, const QString& unidade);

// The text with its CR LF made blanks and broken into lines of about largura
// characters with "<br>" CR LF: at each break column (largura, 2 largura, ...
// counted in the text with the earlier breaks in it) the last blank before
// the column becomes a break, or, with none, the break goes in front of the
// column; it stops when no blank lies at or after the column. Widths count
// the text's own characters; the pieces are escaped after breaking.
Html quebra_texto(const QString& texto, int largura);

// A long cell text cut into pieces of largura characters, each followed by
// the split mark "<!--</TR>-->", the rest (maybe empty) followed by one more;
// a text of at most largura characters comes back unchanged, without a mark.
// The pieces are escaped after cutting.
Html quebra_celula(const QString& texto, int largura);

inline const QString kSplitMark = QStringLiteral("<!--</TR>-->");

}  // namespace report

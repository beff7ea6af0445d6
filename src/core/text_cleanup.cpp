/*
 * Trims and strips typed text and reads regional numbers from it.
 */
#include "core/text_cleanup.h"

#include "core/errors.h"
#include "platform/number_text.h"

namespace core {

QString trimBlanks(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    return text.mid(from, to - from);
}

double Limpar_Numero(QString& valor)
{
    // Emptying valor here sends a lone "," to the zero return below, while "  " is not empty and
    // goes on to the parser.
    if (trimBlanks(valor) == QStringLiteral(","))
        valor = QString();
    if (valor.isEmpty())
        return 0;
    const auto number = platform::parseRegional(trimBlanks(valor));
    if (!number)
        typeMismatch();
    return *number;
}

QString Retirar_Espacos(QString& valor)
{
    valor.remove(u' ');
    return valor;
}

}  // namespace core

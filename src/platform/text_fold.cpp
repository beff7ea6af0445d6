/*
 * Decomposes letters into base and marks, drops the non-spacing marks, then folds case, so "Ação"
 * becomes "acao".
 */
#include "platform/text_fold.h"

namespace platform {

QString folded(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out.toCaseFolded();
}

}  // namespace platform

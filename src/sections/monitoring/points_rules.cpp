/*
 * Converts between a stored point and the six cells of its grid row. pointCells writes the cells
 * and pointOf rebuilds the key from them, so the two must agree on the shown words and on what
 * each cell holds.
 */
#include "sections/monitoring/points_rules.h"

namespace monitoring::points_rules {

namespace {

const QString kDespejoShown = QStringLiteral("Despejo");
const QString kChamineShown = QStringLiteral("Chaminé");

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

}  // namespace

Option optionOf(const QString& kindCell)
{
    // The heading's "Tipo" therefore counts as "Despejo".
    return kindCell == kChamineShown ? Chamine : Despejo;
}

QStringList pointCells(const points_store::PointRow& row)
{
    const PointKey& k = row.key;
    // Stored kinds other than the effluent's show as chimneys.
    const bool effluent = k.imontr.compare(kDespejo, Qt::CaseInsensitive) == 0;
    // Tested apart from the effluent: a third kind shows as "Chaminé" but takes its third cell
    // from ddespj.
    const bool chimney = k.imontr.compare(kChamine, Qt::CaseInsensitive) == 0;
    return {effluent ? kDespejoShown : kChamineShown,
            effluent ? text(row.dunidd) : QStringLiteral(" "),
            chimney ? QString::number(k.nmontr) : text(row.ddespj),
            effluent ? QString::number(k.nmontrident) : QString(),
            QString::number(k.nmontr),
            effluent ? QString::number(k.nunidd) : QString()};
}

qint32 leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    qint64 n = 0;
    // Stopping once n passes 2147483647 keeps the product within 64 bits; the result is then
    // capped there. "12a" gives 12, "-5" gives -5.
    for (; i < t.size() && t[i].isDigit() && n <= 0x7fffffff; ++i)
        n = n * 10 + t[i].digitValue();
    n = qMin<qint64>(n, 0x7fffffff);
    return qint32(negative ? -n : n);
}

PointKey pointOf(const QString& kind, const QString& step, const QString& code, const QString& unit)
{
    if (kind == kDespejoShown)
        return {leadingNumber(unit), kDespejo, leadingNumber(code), leadingNumber(step)};
    return {0, kChamine, leadingNumber(code), 0};
}

}  // namespace monitoring::points_rules

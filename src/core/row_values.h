#pragma once

#include "core/row_columns.h"

#include <QVariantMap>

namespace core {

// A row struct's stored values by column name, for a screen whose binder
// loads fields by column.
template <class R>
QVariantMap valuesByColumn(const RowColumns<R>& columns, const R& row)
{
    const QStringList names = columns.list().split(QLatin1String(", "));
    const QVariantList values = columns.values(row);
    QVariantMap out;
    for (qsizetype i = 0; i < names.size(); ++i)
        out.insert(names.at(i), values.at(i));
    return out;
}

}  // namespace core

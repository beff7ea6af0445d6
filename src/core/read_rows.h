#pragma once

#include "core/row_columns.h"

#include <QList>

namespace core {

// Every row a read gives, as the row struct its column table makes of it,
// in the order read.
template <class R, class Rows>
QList<R> readRows(const RowColumns<R>& columns, const Rows& rows)
{
    QList<R> out;
    out.reserve(rows.size());
    for (const auto& r : rows)
        out.append(columns.read(r));
    return out;
}

}  // namespace core

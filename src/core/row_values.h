#pragma once

#include "core/table_def.h"

#include <QVariant>

#include <optional>

namespace core {

// A read row's value by its column: one a table declares (core/tables),
// or a name a statement gives a value it works out or joins in
// ("D.CMATRIPRIMA AS MATERIAL_ACHADO"), declared once beside the statement
// with named(). A read names no column by a text of its own, so that a
// misspelt one does not build.
template <class Row>
QVariant at(const Row& row, const ColumnName& column)
{
    return row[column.name()];
}

// A row that may be missing reads as null.
template <class Row>
QVariant at(const std::optional<Row>& row, const ColumnName& column)
{
    return row ? (*row)[column.name()] : QVariant();
}

}  // namespace core

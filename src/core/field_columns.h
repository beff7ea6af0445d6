#pragma once

#include "core/row_columns.h"

#include <QVariantMap>

#include <functional>

namespace core {

// What an edit screen's fields hold, by column: a binder's values().
using FieldValues = QVariantMap;

// How a field's draft becomes what its column stores.
using ToStored = std::function<QVariant(const QVariant& draft)>;

// The draft as a text: a null is an empty text.
inline QVariant asText(const QVariant& draft)
{
    return draft.isNull() ? QString() : draft.toString();
}

// A yes/no answer: true -1, false or none 0.
inline QVariant asYesNo(const QVariant& draft)
{
    bool answer = false;
    assignFrom(draft, answer);
    return storedOf(answer, Stored::YesNo);
}

// A stored column written from the field bound to it, so that a field
// added to the screen needs no member of a row struct and no conversion
// of its own: the store's table says the column and how its draft is
// stored. Read back, a row's value goes under its column as it stands.
inline RowColumns<FieldValues>::Column fromField(const char* name, ToStored stored = asText)
{
    const QString column = QString::fromLatin1(name);
    return {column, [column, stored](const FieldValues& fields) { return stored(fields.value(column)); },
            [column](FieldValues& row, const QVariant& v) { row.insert(column, v); }};
}

// A table's list after a statement's own: ", A, B", or nothing for a
// table with no columns yet.
inline QString andList(const QString& list)
{
    return list.isEmpty() ? QString() : QLatin1String(", ") + list;
}

}  // namespace core

#pragma once

#include "core/row_columns.h"
#include "platform/number_text.h"

#include <QVariantMap>

#include <functional>
#include <utility>
#include <vector>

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
inline RowColumns<FieldValues>::Column fromField(ColumnName name, ToStored stored = asText)
{
    const QString column = name.name();
    return {column, [column, stored](const FieldValues& fields) { return stored(fields.value(column)); },
            [column](FieldValues& row, const QVariant& v) { row.insert(column, v); }};
}

// A number as typed, with the regional decimal separator; none for an
// empty box or one that reads as no number.
inline QVariant asNumber(const QVariant& draft)
{
    const std::optional<double> n = platform::parseRegional(draft.toString().trimmed());
    return n ? QVariant(*n) : QVariant();
}

// How a store writes its fields' drafts: one conversion for each kind of
// column, and the columns that have their own.
struct FieldStoring {
    ToStored text = asText;
    ToStored number = asNumber;
    ToStored yesNo = asYesNo;
    std::vector<std::pair<ColumnName, ToStored>> own = {};
};

// The table's columns after the one given, in its order, each stored from
// the field bound to it: a column declared at the end of the table reaches
// the store with no line of the store's own.
inline RowColumns<FieldValues> fieldColumnsAfter(const TableDef& table, const ColumnDef& last,
                                                 const FieldStoring& how = {})
{
    std::vector<RowColumns<FieldValues>::Column> columns;
    bool after = false;
    for (const ColumnDef* c : table.columns) {
        if (after) {
            ToStored stored = how.text;
            switch (c->kind()) {
            case platform::ColumnKind::YesNo: stored = how.yesNo; break;
            case platform::ColumnKind::Text:
            case platform::ColumnKind::Memo:
            case platform::ColumnKind::Date:
            case platform::ColumnKind::Time: break;
            default: stored = how.number; break;
            }
            for (const auto& [column, own] : how.own)
                if (column.def() == c)
                    stored = own;
            columns.push_back(fromField(*c, stored));
        }
        after = after || c == &last;
    }
    return RowColumns<FieldValues>(std::move(columns));
}

// A table's list after a statement's own: ", A, B", or nothing for a
// table with no columns yet.
inline QString andList(const QString& list)
{
    return list.isEmpty() ? QString() : QLatin1String(", ") + list;
}

}  // namespace core

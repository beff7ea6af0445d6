#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <span>

// Where the user types each text column of the transfer tables, by the
// captions the screens show: a refused value is told by them, not by the
// table's and column's names.
namespace transfer {

struct FieldCaption {
    QString screen;
    QString field;
};

// A row's value of a column, by the column's name.
using RowValue = std::function<QVariant(const QString& column)>;

struct CaptionedColumn {
    const char* table;
    const char* column;
    const char* screen;  // UTF-8, as the screen shows it
    const char* field;   // UTF-8, the label by the box, without "&" or ":"
    // A column typed on one screen or another by the kind of row: the entry
    // holds for the rows `when` takes, a later one of the column for the rest.
    bool (*when)(const RowValue&) = nullptr;
};

// Every captioned column, in the order they are looked up.
std::span<const CaptionedColumn> captionedColumns();

// The screen and field on which the column's value of the row is typed;
// nothing for a column the user does not type (codes and marks chosen from
// lists, values the program writes).
std::optional<FieldCaption> fieldCaption(const QString& table, const QString& column, const RowValue& row);

}  // namespace transfer

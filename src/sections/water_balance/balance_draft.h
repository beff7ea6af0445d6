#pragma once

#include "sections/water_balance/balance_rows.h"

#include <QString>

#include <array>

// The balance as the screen holds it: every field's text as shown, so the
// checks and the save read what the user sees.
namespace water_balance {

struct BalanceRow {
    QString mean;       // txtqmedia(row)
    QString maximum;    // txtqmaxma(row)
    QString minimum;    // txtqminma(row)
    QString maxPeriod;  // txtdepocamaxma(row) as shown: "__/__" when empty
    QString minPeriod;  // txtdepocaminma(row)
    QString description;  // Cmbdhidrccompm(row), only on the description rows
};

struct BalanceDraft {
    std::array<BalanceRow, kRows> rows;
};

// The three flow columns, each with its own messages.
enum class Column { Mean, Maximum, Minimum };

// A field of a row, where a check puts the focus.
enum class Field { Mean, Maximum, Minimum, MaxPeriod, MinPeriod, Description };

// Each field of a row once, with the draft's text of it: the walks over a
// row's fields (the screen's load, draft and clearing, the stored columns)
// all take this table.
struct RowField {
    Field field;
    QString BalanceRow::*text;
};
inline constexpr std::array<RowField, 6> kRowFields{{
    {Field::Mean, &BalanceRow::mean},
    {Field::Maximum, &BalanceRow::maximum},
    {Field::Minimum, &BalanceRow::minimum},
    {Field::MaxPeriod, &BalanceRow::maxPeriod},
    {Field::MinPeriod, &BalanceRow::minPeriod},
    {Field::Description, &BalanceRow::description},
}};

// The field of a flow column.
constexpr Field fieldOf(Column column)
{
    switch (column) {
    case Column::Maximum: return Field::Maximum;
    case Column::Minimum: return Field::Minimum;
    case Column::Mean: break;
    }
    return Field::Mean;
}

// The draft's text of a field.
constexpr QString BalanceRow::*textOf(Field field)
{
    for (const RowField& f : kRowFields)
        if (f.field == field)
            return f.text;
    return &BalanceRow::mean;
}

struct Target {
    int row = 0;
    Field field = Field::Mean;
    bool operator==(const Target&) const = default;
};

}  // namespace water_balance

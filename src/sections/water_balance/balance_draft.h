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

struct Target {
    int row = 0;
    Field field = Field::Mean;
    bool operator==(const Target&) const = default;
};

}  // namespace water_balance

#pragma once

#include "sections/water_balance/balance_draft.h"

#include <QString>

#include <optional>

// The balance screen's field rules that need no widget: the key filters, the
// flow limit on leaving, the totals and the number forms.
namespace water_balance::balance_rules {

// The text of a row's field in a flow column.
const QString& flowText(const BalanceRow& row, Column column);

// The flow key filter: the key to let through (a "." turns into ","), or 0
// when it is dropped. textBefore is the field's text before the key.
qint16 flowKey(qint16 keyAscii, const QString& textBefore);
// The description key filter: an apostrophe turns into a backquote, "|" is
// dropped (0).
qint16 descriptionKey(qint16 keyAscii);

// The message of a flow above 99999999,99 on leaving its field, by column;
// none when the value passes. A text that is no number throws
// core::ProgramError (type mismatch), as reading it would.
std::optional<QString> flowLimitMessage(Column column, const QString& text);

// The text of a total (row 7, 16 or 17) in one column, summed from the
// draft's rows of its group as the screen sums them: the running sum goes
// through its general text at each row, then takes the form "########.##".
// Empty for a row that is no total; a row text that is no number throws
// core::ProgramError.
QString totalText(const BalanceDraft& draft, Column column, int totalRow);

// A number as "########.##": no grouping, always the separator, at most two
// decimals, no leading or trailing zeros ("10,", ",5", ",").
QString shortForm(double value);
// A number as "########0.00": no grouping, two decimals ("2,00").
QString twoDecimals(double value);

// A number in the general form of the regional settings: up to 15
// significant digits, the regional decimal separator, no grouping
// ("100,006", "3,75", "100").
QString generalForm(double value);
// value rounded to two decimals, a half to the even neighbour, on its decimal
// value at 15 significant digits, not on its binary approximation: 0.125
// (stored as 0.12499999...) gives 0.12, 100.006 gives 100.01.
double roundToCentsHalfEven(double value);

// The sanitary use of a staff: employees × 0.07, as the load shows it.
QString sanitaryUse(double employees);

// The first description row whose text is longer than 30 characters, in the
// order of the description rows.
std::optional<int> overlongDescription(const BalanceDraft& draft);

}  // namespace water_balance::balance_rules

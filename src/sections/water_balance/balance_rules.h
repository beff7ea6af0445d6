#pragma once

#include "sections/water_balance/balance_draft.h"

#include <QString>

#include <optional>

// The balance screen's field rules that need no widget: the key filters, the
// flow limit on leaving, the totals and the number forms.
namespace water_balance::balance_rules {

// The flow key filter: the key to let through (a "." turns into ","), or 0
// when it is dropped. textBefore is the field's text before the key.
qint16 flowKey(qint16 keyAscii, const QString& textBefore);
// The description key filter: an apostrophe turns into a backquote, "|" is
// dropped (0).
qint16 descriptionKey(qint16 keyAscii);

// The message of a flow above 99999999,99 on leaving its field, by column;
// none when the value passes.
std::optional<QString> flowLimitMessage(Column column, const QString& text);

// The text of a total (row 7, 16 or 17) in one column, summed from the
// draft's rows of its group as the screen sums them.
QString totalText(const BalanceDraft& draft, Column column, int totalRow);

// A number as "########.##": no grouping, always the separator, at most two
// decimals, no leading or trailing zeros ("10,", ",5", ",").
QString shortForm(double value);
// A number as "########0.00": no grouping, two decimals ("2,00").
QString twoDecimals(double value);

// The sanitary use of a staff: employees × 0.07, as the load shows it.
QString sanitaryUse(double employees);

// The first description row whose text is longer than 30 characters, in the
// order of the description rows.
std::optional<int> overlongDescription(const BalanceDraft& draft);

}  // namespace water_balance::balance_rules

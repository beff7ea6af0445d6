#pragma once

#include "core/check.h"

#include <QString>
#include <QVariant>

#include <optional>

// The monitored point editor's "&Ok" checks and the way it shows stored
// numbers.
namespace monitoring::editor_rules {

// What the editor's choosers hold: the point (an effluent's unit, code and
// step, or a chimney) and the parameter, none where nothing is chosen.
struct Draft {
    qint32 nunidd = 0;
    qint32 ndespj = 0;
    qint32 nmontrident = 0;
    qint32 nchamnident = 0;
    std::optional<qint32> npolnt;
    std::optional<qint32> nperdc;
};

// What "&Ok" checks: the first missing choice: the pollutant, then the periodicity.
core::CheckResult check(const Draft& draft);

// A stored number as the editor's boxes show it: converted to text as the
// forms runtime did, with the regional decimal separator; empty when null.
QString shown(const QVariant& value);

}  // namespace monitoring::editor_rules

#pragma once

#include "core/check.h"

#include <QString>
#include <QVariant>

// The monitored point editor's operations, its "&Ok" checks and the way it
// shows stored numbers.
namespace monitoring::editor_rules {

inline const QString kIncluir = QStringLiteral("Incluir_EmissParmt");
inline const QString kAlterar = QStringLiteral("Alterar_EmissParmt");

// Whether the operation is one the editor serves.
bool servesOperation(const QString& operation);

// What "&Ok" checks: whether a pollutant and a periodicity are chosen.
struct Draft {
    bool pollutant = false;
    bool periodicity = false;
};

// The first missing choice: the pollutant, then the periodicity.
core::CheckResult check(const Draft& draft);

// A stored number as the editor's boxes show it: converted to text as the
// forms runtime did, with the regional decimal separator; empty when null.
QString shown(const QVariant& value);

}  // namespace monitoring::editor_rules

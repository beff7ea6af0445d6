#pragma once

#include <QString>

namespace monitoring {

// A monitored point of the open declaration: an effluent discharge ("AG":
// unit, effluent code, step) or a chimney ("AR": unit 0, chimney number,
// identifier 0).
struct PointKey {
    qint32 nunidd = 0;
    QString imontr;
    qint32 nmontr = 0;
    qint32 nmontrident = 0;
    bool operator==(const PointKey&) const = default;
};

inline const QString kDespejo = QStringLiteral("AG");
inline const QString kChamine = QStringLiteral("AR");

}  // namespace monitoring

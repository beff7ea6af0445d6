#pragma once

#include <QString>

// The three water-use grant kinds and their operation strings.
namespace water_balance {

inline const QString kSup = QStringLiteral("SUP");
inline const QString kSub = QStringLiteral("SUB");
inline const QString kEfl = QStringLiteral("EFL");

// "SUP_I", "SUB_A", ...: the kind followed by the include or alter mark.
inline QString includeOperation(const QString& kind)
{
    return kind + QStringLiteral("_I");
}
inline QString alterOperation(const QString& kind)
{
    return kind + QStringLiteral("_A");
}

}  // namespace water_balance

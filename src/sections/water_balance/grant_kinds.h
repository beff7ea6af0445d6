#pragma once

#include "core/named_operation.h"

#include <QString>

// The three water-use grant kinds, as the points' rows store them, and what
// the grant list asks of its point screen.
namespace water_balance {

inline const QString kSup = QStringLiteral("SUP");
inline const QString kSub = QStringLiteral("SUB");
inline const QString kEfl = QStringLiteral("EFL");

// A point of a kind included or altered; the kinds in the list's order.
enum class GrantOperation {
    None,
    IncludeSurface,
    IncludeGround,
    IncludeEffluent,
    AlterSurface,
    AlterGround,
    AlterEffluent,
};

// The names the list has always handed its point screen: the kind followed
// by the include or alter mark.
inline constexpr core::OperationName<GrantOperation> kGrantOperationNames[] = {
    {GrantOperation::IncludeSurface, "SUP_I"}, {GrantOperation::IncludeGround, "SUB_I"},
    {GrantOperation::IncludeEffluent, "EFL_I"}, {GrantOperation::AlterSurface, "SUP_A"},
    {GrantOperation::AlterGround, "SUB_A"},     {GrantOperation::AlterEffluent, "EFL_A"},
};
static_assert(core::namesEachOnce(kGrantOperationNames));
constexpr const auto& operationNames(GrantOperation) { return kGrantOperationNames; }

using GrantTaskOperation = core::NamedOperation<GrantOperation>;

}  // namespace water_balance

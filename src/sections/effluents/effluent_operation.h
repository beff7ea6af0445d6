#pragma once

#include "core/named_operation.h"

// What the effluent list asks of its three edit screens.
namespace effluents {

enum class EffluentOperation {
    None,
    IncludeStep,       // a step taken into the section, then its first effluent
    IncludeEffluent,   // a new effluent of a step
    AlterEffluent,
    IncludePollutant,  // a series of them for the same effluent
    AlterPollutant,
    IncludeTreatment,
    AlterTreatment,
};

// The names the list has always handed its screens.
inline constexpr core::OperationName<EffluentOperation> kEffluentOperationNames[] = {
    {EffluentOperation::IncludeStep, "IC"},      {EffluentOperation::IncludeEffluent, "ID"},
    {EffluentOperation::AlterEffluent, "AD"},    {EffluentOperation::IncludePollutant, "IP"},
    {EffluentOperation::AlterPollutant, "AP"},   {EffluentOperation::IncludeTreatment, "IT"},
    {EffluentOperation::AlterTreatment, "AT"},
};
static_assert(core::namesEachOnce(kEffluentOperationNames));
constexpr const auto& operationNames(EffluentOperation) { return kEffluentOperationNames; }

using EffluentTaskOperation = core::NamedOperation<EffluentOperation>;

}  // namespace effluents

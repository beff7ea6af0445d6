#pragma once

#include "core/named_operation.h"

// What the waste list asks of its edit screens: a waste, or one of its
// destinations inside or outside the establishment, included or altered.
namespace waste {

enum class WasteOperation {
    None,
    IncludeWaste,
    AlterWaste,
    IncludeStorage,
    AlterStorage,
    IncludeStorageOutside,
    AlterStorageOutside,
    IncludeDisposal,
    AlterDisposal,
    IncludeDisposalOutside,
    AlterDisposalOutside,
};

// The names the list has always handed its screens.
inline constexpr core::OperationName<WasteOperation> kWasteOperationNames[] = {
    {WasteOperation::IncludeWaste, "Incluir_Resdu"},
    {WasteOperation::AlterWaste, "Alterar_Resdu"},
    {WasteOperation::IncludeStorage, "Incluir_ResduArmzn"},
    {WasteOperation::AlterStorage, "Alterar_ResduArmzn"},
    {WasteOperation::IncludeStorageOutside, "Incluir_ResduArmznFora"},
    {WasteOperation::AlterStorageOutside, "Alterar_ResduArmznFora"},
    {WasteOperation::IncludeDisposal, "Incluir_ResduDisps"},
    {WasteOperation::AlterDisposal, "Alterar_ResduDisps"},
    {WasteOperation::IncludeDisposalOutside, "Incluir_ResduDispsFora"},
    {WasteOperation::AlterDisposalOutside, "Alterar_ResduDispsFora"},
};
static_assert(core::namesEachOnce(kWasteOperationNames));
constexpr const auto& operationNames(WasteOperation) { return kWasteOperationNames; }

using WasteTaskOperation = core::NamedOperation<WasteOperation>;

}  // namespace waste

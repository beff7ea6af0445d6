#pragma once

#include "core/named_operation.h"
#include "core/screen.h"
#include "sections/air_sources/air_keys.h"

#include <QString>

#include <optional>

// What the air-sources list hands its edit screen: the operation, the step
// and the source selected in its grids, and the key of the row to alter.
namespace air_sources {

// A row of a level included, or the one handed over altered; a step is
// only ever included.
enum class AirOperation {
    None,
    IncludeStep,
    IncludeSource,
    AlterSource,
    IncludeMaterial,
    AlterMaterial,
    IncludePollutant,
    AlterPollutant,
    IncludeEquipment,
    AlterEquipment,
};

// The names the list has always handed its edit screen.
inline constexpr core::OperationName<AirOperation> kAirOperationNames[] = {
    {AirOperation::IncludeStep, "Incluir_Processo"},     {AirOperation::IncludeSource, "Incluir_Fonte"},
    {AirOperation::AlterSource, "Alterar_Fonte"},        {AirOperation::IncludeMaterial, "Incluir_Material"},
    {AirOperation::AlterMaterial, "Alterar_Material"},   {AirOperation::IncludePollutant, "Incluir_Polnt"},
    {AirOperation::AlterPollutant, "Alterar_Polnt"},     {AirOperation::IncludeEquipment, "Incluir_ECP"},
    {AirOperation::AlterEquipment, "Alterar_ECP"},
};
static_assert(core::namesEachOnce(kAirOperationNames));
constexpr const auto& operationNames(AirOperation) { return kAirOperationNames; }

struct EditTask {
    core::NamedOperation<AirOperation> operation;
    std::optional<StepKey> step;     // every operation below "Incluir_Processo"
    std::optional<SourceKey> source; // the levels below the source, and "Alterar_Fonte"
    qint64 item = 0;                 // CMATRIPRIMA, NPOLNT or NECP of the row altered
    qint32 itemSequence = 0;         // NSEQNCECP of the equipment altered
};

// The levels of the tree, from the top.
enum class Level { Step, Source, Material, Pollutant, Equipment };

// What an operation edits: its level, and whether it includes a row there
// or alters the one handed over.
struct Operation {
    Level level = Level::Step;
    bool include = true;
};
// What an operation edits; none for None.
std::optional<Operation> operationOf(AirOperation operation);

// The edit screen as the list sees it. prepare reads what it is handed from
// the store and fills the screen; false when a row is not there (the list
// then reports it and stays).
class AirEditScreen : public core::Screen {
    Q_OBJECT
public:
    using core::Screen::Screen;
    virtual bool prepare(const EditTask& task) = 0;
};

}  // namespace air_sources

/*
 * Maps each operation the list can hand over to the tree level it edits and to whether it includes
 * a row there or alters one.
 */
#include "sections/air_sources/edit_task.h"

namespace air_sources {

std::optional<Operation> operationOf(AirOperation operation)
{
    switch (operation) {
    case AirOperation::IncludeStep: return Operation{Level::Step, true};
    case AirOperation::IncludeSource: return Operation{Level::Source, true};
    case AirOperation::AlterSource: return Operation{Level::Source, false};
    case AirOperation::IncludeMaterial: return Operation{Level::Material, true};
    case AirOperation::AlterMaterial: return Operation{Level::Material, false};
    case AirOperation::IncludePollutant: return Operation{Level::Pollutant, true};
    case AirOperation::AlterPollutant: return Operation{Level::Pollutant, false};
    case AirOperation::IncludeEquipment: return Operation{Level::Equipment, true};
    case AirOperation::AlterEquipment: return Operation{Level::Equipment, false};
    // None breaks out to the nullopt below. With no default label, a compiler that checks enum
    // switches can point at an operation added without a case.
    case AirOperation::None: break;
    }
    return std::nullopt;
}

}  // namespace air_sources

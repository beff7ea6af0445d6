// Built by misspelt_operation.cmake with TAV_NAME set to a name the table
// has, which builds, and to one it lacks, which must not.
#include "core/named_operation.h"

namespace {

enum class Probe { None, Include };
inline constexpr core::OperationName<Probe> kNames[] = {{Probe::Include, "Incluir_Resdu"}};
constexpr const auto& operationNames(Probe) { return kNames; }

}  // namespace

int main()
{
    const core::NamedOperation<Probe> operation = TAV_NAME;
    return operation.isEmpty() ? 1 : 0;
}

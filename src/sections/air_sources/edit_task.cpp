#include "sections/air_sources/edit_task.h"

namespace air_sources {

std::optional<Operation> operationOf(const QString& name)
{
    static const struct {
        const char* name;
        Operation operation;
    } operations[] = {
        {"Incluir_Processo", {Level::Step, true}},      {"Incluir_Fonte", {Level::Source, true}},
        {"Alterar_Fonte", {Level::Source, false}},      {"Incluir_Material", {Level::Material, true}},
        {"Alterar_Material", {Level::Material, false}}, {"Incluir_Polnt", {Level::Pollutant, true}},
        {"Alterar_Polnt", {Level::Pollutant, false}},   {"Incluir_ECP", {Level::Equipment, true}},
        {"Alterar_ECP", {Level::Equipment, false}},
    };
    for (const auto& o : operations)
        if (name == QLatin1String(o.name))
            return o.operation;
    return std::nullopt;
}

}  // namespace air_sources

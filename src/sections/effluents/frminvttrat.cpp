#include "sections/effluents/frminvttrat.h"

#include "core/context.h"

namespace effluents {

frminvttrat::frminvttrat(core::Context& ctx) : EffluentEditScreen(ctx, QStringLiteral("frminvttrat"))
{
    setWindowTitle(QStringLiteral("Fontes de Poluição da Água  -  Efluentes Líquidos (Tratamentos)"));
}

bool frminvttrat::prepare(const EffluentTask&)
{
    return true;
}

}  // namespace effluents

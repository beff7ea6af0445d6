#include "sections/effluents/frminvaguap.h"

#include "core/context.h"

namespace effluents {

frminvaguap::frminvaguap(core::Context& ctx) : EffluentEditScreen(ctx, QStringLiteral("frminvaguap"))
{
    setWindowTitle(QStringLiteral("Fontes de Poluição da Água  -  Efluentes Líquidos (Parâmetros)"));
}

bool frminvaguap::prepare(const EffluentTask&)
{
    return true;
}

}  // namespace effluents

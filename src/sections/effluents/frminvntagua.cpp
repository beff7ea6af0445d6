#include "sections/effluents/frminvntagua.h"

#include "core/context.h"

namespace effluents {

frminvntagua::frminvntagua(core::Context& ctx) : EffluentEditScreen(ctx, QStringLiteral("frminvntagua"))
{
    setWindowTitle(QStringLiteral("Fontes de Poluição da Água  -  Efluentes Líquidos"));
}

bool frminvntagua::prepare(const EffluentTask&)
{
    return true;
}

}  // namespace effluents

#include "core/declaration_key.h"

#include "core/context.h"

namespace core {

DeclarationKey openDeclarationKey(const Context& ctx)
{
    return {{ctx.gNMUNCP, ctx.gNSEQNC}, ctx.gAINFRM};
}

void setOpenDeclarationKey(Context& ctx, const DeclarationKey& key)
{
    ctx.gNMUNCP = key.code.nmuncp;
    ctx.gNSEQNC = key.code.nseqnc;
    ctx.gAINFRM = key.ainfrm;
}

}  // namespace core

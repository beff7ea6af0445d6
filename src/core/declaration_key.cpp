/*
 * Moves the open declaration's key between the context and a DeclarationKey, and formats codes for
 * display.
 */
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

QString headerCode(CompanyCode code)
{
    // Pads before placing the dash: 123 becomes 0000123, then 000012-3.
    QString seq = QString::number(code.nseqnc).rightJustified(7, u'0');
    seq.insert(seq.size() - 1, u'-');
    return QString::number(code.nmuncp).rightJustified(3, u'0') + u' ' + seq;
}

}  // namespace core

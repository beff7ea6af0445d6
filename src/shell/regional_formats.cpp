/*
 * Writes the date and time formats through platform::Regional and reports a failed write in a
 * message box.
 */
#include "shell/regional_formats.h"

#include "core/context.h"
#include "platform/dialogs.h"
#include "platform/regional.h"

namespace core {

namespace {

// Hands ok back unchanged, so that calls can be chained with &&.
bool written(Context& ctx, bool ok)
{
    if (!ok)
        ctx.dialogs->msgBox(QStringLiteral("Não foi possível completar a operação!"), platform::Buttons::Ok,
                            platform::Icon::Information, QStringLiteral("Erro"));
    return ok;
}

}  // namespace

void Corrigir_Data(Context& ctx)
{
    written(ctx, platform::Regional::setShortDate(QStringLiteral("dd/MM/yyyy")));
}

void Corrigir_Hora(Context& ctx)
{
    using namespace platform::Regional;
    // The chain stops at the first failure, so one box at most appears; if the AM symbol fails,
    // the PM symbol and the time format are left alone.
    written(ctx, setAmSymbol(QString())) && written(ctx, setPmSymbol(QString())) &&
        written(ctx, setTimeFormat(QStringLiteral("HH:mm:ss")));
}

}  // namespace core

#include "core/transaction.h"

#include "core/context.h"
#include "core/errors.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"

namespace core {

namespace {

void showSuccess(Context& ctx, Success success)
{
    using platform::Buttons;
    using platform::Icon;
    switch (success) {
    case Success::None:
        break;
    case Success::Incluido:
        ctx.gResposta = ctx.dialogs->msgBox(
            QStringLiteral("Incluído com Sucesso. Deseja incluir mais?"), Buttons::YesNo, Icon::Information,
            platform::kProgramTitle);
        break;
    case Success::Alterado:
        ctx.dialogs->msgBox(QStringLiteral("Alterado com Sucesso"), Buttons::Ok, Icon::Information,
                            platform::kProgramTitle);
        break;
    case Success::Excluido:
        ctx.dialogs->msgBox(QStringLiteral("Excluído com Sucesso"), Buttons::Ok, Icon::Information,
                            platform::kProgramTitle);
        break;
    }
}

}  // namespace

bool Salvar(Context& ctx, const std::function<void()>& writes, Success success)
{
    ctx.gErro = false;
    {
        platform::WaitCursor wait;
        const bool ran = handled(ctx, [&] {
            platform::Database& db = ctx.db();
            db.begin();
            ctx.gTransacao = kInicioTransacao;
            writes();
        });
        // Left after a failure: gErro stays set, the routine rolled back.
        if (!ran)
            return false;
        // When the user chose to go on, the routine has already rolled back;
        // the writes that followed the failure are not run outside it.
        if (!ctx.gErro) {
            if (!handled(ctx, [&] {
                    ctx.db().commit();
                    ctx.gTransacao.clear();
                }))
                return false;
        }
    }
    const bool committed = !ctx.gErro;
    if (committed)
        showSuccess(ctx, success);
    else
        ctx.gErro = false;
    ctx.gTransacao.clear();
    return committed;
}

}  // namespace core

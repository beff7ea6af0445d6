#include "shell/screens.h"

#include "core/navigator.h"
#include "declaration/frmEntrg.h"
#include "declaration/frmObjtv.h"
#include "declaration/frmQDX.h"
#include "declaration/frmQDXCadast.h"
#include "declaration/frmQuest.h"
#include "sections/machines/screens.h"
#include "sections/steps/screens.h"
#include "sections/units/screens.h"
#include "shell/placeholder_screen.h"

namespace shell {

void registerScreens(core::Navigator& navigator)
{
    navigator.registerScreen(QStringLiteral("frmQDX"), [](core::Context& ctx) { return new declaration::frmQDX(ctx); });
    navigator.registerScreen(QStringLiteral("frmObjtv"),
                             [](core::Context& ctx) { return new declaration::frmObjtv(ctx); });
    navigator.registerScreen(QStringLiteral("frmQuest"),
                             [](core::Context& ctx) { return new declaration::frmQuest(ctx); });
    navigator.registerScreen(QStringLiteral("frmEntrg"),
                             [](core::Context& ctx) { return new declaration::frmEntrg(ctx); });
    navigator.registerScreen(QStringLiteral("frmQDXCadast"),
                             [](core::Context& ctx) { return new declaration::frmQDXCadast(ctx); });
    units::registerScreens(navigator);
    steps::registerScreens(navigator);
    machines::registerScreens(navigator);
    // The steps after the request, until their screens come.
    const QPair<const char*, const char*> later[] = {
        {"frmChamnConsl", "Chaminés"},
        {"frmMontrConsl", "Monitoramento"},
        {"frmMontrEmissConsl", "Monitoramento de Emissões de Poluentes"},
    };
    for (const auto& [form, caption] : later)
        navigator.registerScreen(QLatin1String(form), [form = QString::fromLatin1(form),
                                                       caption = QString::fromUtf8(caption)](core::Context& ctx) {
            return new PlaceholderScreen(ctx, form, caption);
        });
}

}  // namespace shell

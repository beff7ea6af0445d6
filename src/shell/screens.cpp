#include "shell/screens.h"

#include "core/navigator.h"
#include "declaration/frmEntrg.h"
#include "declaration/frmObjtv.h"
#include "declaration/frmQDX.h"
#include "declaration/frmQDXCadast.h"
#include "declaration/frmQuest.h"
#include "sections/air_sources/screens.h"
#include "sections/chimney_pollutants/screens.h"
#include "sections/chimneys/screens.h"
#include "sections/effluents/screens.h"
#include "sections/machines/screens.h"
#include "sections/materials/screens.h"
#include "sections/monitoring/screens.h"
#include "sections/steps/screens.h"
#include "sections/units/screens.h"
#include "sections/waste/screens.h"
#include "sections/water_balance/screens.h"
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
    chimneys::registerScreens(navigator);
    chimney_pollutants::registerScreens(navigator);
    units::registerScreens(navigator);
    steps::registerScreens(navigator);
    machines::registerScreens(navigator);
    materials::registerScreens(navigator);
    air_sources::registerScreens(navigator);
    effluents::registerScreens(navigator);
    waste::registerScreens(navigator);
    water_balance::registerScreens(navigator);
    monitoring::registerScreens(navigator);
    // The steps of the road whose screens have not come yet: where each
    // goes on to and back to.
    const struct {
        const char* form;
        const char* caption;
        const char* next;
        const char* back;
    } later[] = {
        {"frmMontrConsl", "Monitoramento", "", "frmQDX"},
        {"frmMontrEmissConsl", "Monitoramento de Emissões de Poluentes", "", "frmQDX"},
    };
    for (const auto& s : later) {
        if (navigator.has(QLatin1String(s.form)))
            continue;
        navigator.registerScreen(QLatin1String(s.form), [form = QString::fromLatin1(s.form),
                                                         caption = QString::fromUtf8(s.caption),
                                                         next = QString::fromLatin1(s.next),
                                                         back = QString::fromLatin1(s.back)](core::Context& ctx) {
            return new PlaceholderScreen(ctx, form, caption, next, back);
        });
    }
}

}  // namespace shell

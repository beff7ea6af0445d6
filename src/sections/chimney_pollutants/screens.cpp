#include "sections/chimney_pollutants/screens.h"

#include "core/navigator.h"
#include "sections/chimney_pollutants/frmChamnPolnt.h"
#include "sections/chimney_pollutants/frmChamnPolntConsl.h"
#include "sections/chimney_pollutants/stand_in.h"

namespace chimney_pollutants {

void registerScreens(core::Navigator& navigator)
{
    navigator.registerScreen(QStringLiteral("frmChamnPolntConsl"),
                             [](core::Context& ctx) { return new frmChamnPolntConsl(ctx); });
    navigator.registerScreen(QStringLiteral("frmChamnPolnt"),
                             [](core::Context& ctx) { return new frmChamnPolnt(ctx); });
    // The water balance and the grant summary, until they come.
    const struct {
        const char* form;
        const char* caption;
    } later[] = {
        {"FrmOutrgConsl", "Outorgas"},
        {"frmBalancHidrc", "Balanço Hídrico"},
    };
    for (const auto& s : later) {
        const QString form = QString::fromLatin1(s.form);
        if (navigator.has(form))
            continue;
        navigator.registerScreen(form, [form, caption = QString::fromUtf8(s.caption)](core::Context& ctx) {
            return new StandIn(ctx, form, caption);
        });
    }
}

}  // namespace chimney_pollutants

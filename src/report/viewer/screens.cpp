/*
 * Joins the report builder to its viewer: registration installs the build as the viewer's default
 * and gives the navigator a factory for the screen, and a later build copies the viewer's
 * declaration key and callbacks into a ReportBuild before constroi_relatorio runs.
 */
#include "report/viewer/screens.h"

#include "core/context.h"
#include "core/home.h"
#include "core/navigator.h"
#include "platform/browser.h"
#include "report/pages/report_build.h"
#include "report/viewer/frmImpQdx.h"

#include <QApplication>

namespace report {

bool buildDeclarationReport(frmImpQdx& viewer, PageOutput& output)
{
    core::Context& ctx = viewer.ctx;
    ReportBuild b(ctx, ctx.db(), output, *ctx.dialogs);
    b.nmuncp = ctx.gNMUNCP;
    b.nseqnc = ctx.gNSEQNC;
    b.hoje = QDate::currentDate();
    b.versao = core::kVersionCaption.mid(7).trimmed();
    b.yield = [] { QApplication::processEvents(); };
    // The callback holds the viewer by reference, so it must not be run once the viewer is gone.
    b.carregando = [&viewer] {
        viewer.web->Navigate(QStringLiteral(":/templates/report/carregando.html"));
        QApplication::processEvents();
    };
    b.unidades = [&viewer](const QList<qint64>& units, const std::function<void(qint32)>& buildUnit) {
        viewer.carrega_unidades(units, buildUnit);
    };
    return constroi_relatorio(b);
}

void registerScreens(core::Navigator& navigator)
{
    frmImpQdx::defaultBuild() = buildDeclarationReport;
    navigator.registerScreen(core::ScreenId::frmImpQdx, [](core::Context& ctx) { return new frmImpQdx(ctx); });
}

}  // namespace report

#include "report/pages/declaration_pages.h"
#include "report/pages/report_build.h"

namespace report {

void secao_chamines(ReportBuild&) {}
void secao_unidades(ReportBuild&) {}
void secao_poluentes_chamine(ReportBuild&) {}

}  // namespace report

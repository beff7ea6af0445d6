#include "report/pages/declaration_pages.h"
#include "report/pages/report_build.h"

namespace report {

void secao_monitoramento(ReportBuild&) {}
void secao_monit_emissoes(ReportBuild&) {}
void secao_entrega(ReportBuild&) {}

}  // namespace report

#include "report/pages/declaration_pages.h"
#include "report/pages/report_build.h"

namespace report {

void secao_balanco(ReportBuild&) {}
void secao_captacoes(ReportBuild&) {}

}  // namespace report

#include "report/pages/declaration_pages.h"
#include "report/pages/report_build.h"

namespace report {

void secao_empresa(ReportBuild&) {}
void secao_capa(ReportBuild&) {}

}  // namespace report

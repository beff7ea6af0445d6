#include "report/pages/report_build.h"
#include "report/pages/unit_pages.h"

namespace report {

void secao_materias_primas(UnitBuild&) {}
void secao_produtos(UnitBuild&) {}

}  // namespace report

#include "report/pages/report_build.h"
#include "report/pages/unit_pages.h"

namespace report {

void secao_fontes_ar(UnitBuild&) {}

}  // namespace report

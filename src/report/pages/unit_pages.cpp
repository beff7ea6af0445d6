#include "report/pages/unit_pages.h"

#include "report/pages/report_build.h"

namespace report {

void carrega_imp_r(ReportBuild& b, qint32 nunidd, const QVariant&)
{
    if (nunidd < 0 || nunidd >= SectionTables::kUnits)
        return;
    auto& t = secoes();
    for (int s = 0; s <= 8; ++s)
        t.pagina_secao[nunidd][s] = qint16(b.out.num_pagina);
}

}  // namespace report

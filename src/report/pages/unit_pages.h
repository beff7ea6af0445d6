#pragma once

#include <QVariant>

namespace report {

struct ReportBuild;

// carrega_imp_r: one production unit's pages. For now it only records the
// unit's section positions (every section empty, at the next page).
void carrega_imp_r(ReportBuild& b, qint32 nunidd, const QVariant& dunidd);

}  // namespace report

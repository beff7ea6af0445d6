/*
 * Reads and writes the monitoring question's two header columns and looks for a chimney, each task
 * through its own parameterised statement. All the statements filter on the same three key columns
 * in the same order, which is the order core::keyParams must supply.
 */
#include "sections/monitoring/question_store.h"

#include "core/row_columns.h"
#include "core/tables/declaration.h"

using namespace core::tables;

namespace monitoring::question_store {

namespace {

const core::RowColumns<Situation> kSituationColumns{
    core::column(EMPRSINVNT::ISGA, &Situation::isga),
    core::column(EMPRSINVNT::IMONTR, &Situation::imontr),
};

// kSituationColumns must stay defined above this: namespace-scope objects in one file initialise
// in order of definition.
const QString kSituation = QStringLiteral(R"(
SELECT %1 FROM EMPRSINVNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?)")
                               .arg(kSituationColumns.list());

const QString kWriteSga = QStringLiteral(R"(
UPDATE EMPRSINVNT SET ISGA = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?)");

const QString kChimney = QStringLiteral(R"(
SELECT NCHAMNIDENT FROM ARCHAMN WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?
ORDER BY NCHAMNIDENT LIMIT 1)");

}  // namespace

Situation read(platform::Database& db, const core::DeclarationKey& declaration)
{
    const std::optional<platform::Row> row = db.first(kSituation, core::keyParams(declaration));
    if (!row)
        return {};
    return kSituationColumns.read(*row);
}

void writeSga(platform::Database& db, const core::DeclarationKey& declaration, int isga)
{
    // The new value leads the list because the SET placeholder comes before the key's.
    if (db.execute(kWriteSga, QVariantList{isga} + core::keyParams(declaration)) == 0)
        platform::noCurrentRecord();
}

bool hasChimney(platform::Database& db, const core::DeclarationKey& declaration)
{
    return db.first(kChimney, core::keyParams(declaration)).has_value();
}

}  // namespace monitoring::question_store

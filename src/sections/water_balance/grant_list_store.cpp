/*
 * Reads a company's grant points for the list, deletes one of them and tells whether a declaration
 * has a chimney. The select list and the reading of each row both come from kGrantColumns, so they
 * cannot fall out of step. points() selects by company alone, while remove() and hasChimney() also
 * bind AINFRM from the declaration's key.
 */
#include "sections/water_balance/grant_list_store.h"

#include "core/grants_store.h"
#include "core/row_columns.h"
#include "core/tables/water_balance.h"

using namespace core::tables;

namespace water_balance::grant_list_store {

namespace {

using core::column;

// Must stay above kPontos, which calls list() on it while the constants are initialised in order.
const core::RowColumns<GrantRow> kGrantColumns{
    column(AGUAOUTRG::IOUTRG, &GrantRow::ioutrg),
    column(AGUAOUTRG::NLOCAL, &GrantRow::nlocal),
    column(AGUAOUTRG::NOUTRG, &GrantRow::noutrg),
    column(AGUAOUTRG::AOUTRGVALDD, &GrantRow::aoutrgvaldd),
    column(AGUAOUTRG::QVAZAO, &GrantRow::qvazao),
    column(AGUAOUTRG::QUTMN, &GrantRow::qutmn),
    column(AGUAOUTRG::QUTME, &GrantRow::qutme),
    column(AGUAOUTRG::QALTTD, &GrantRow::qalttd),
    column(AGUAOUTRG::QNIVELAGUADINMC, &GrantRow::qnivelaguadinmc),
    column(AGUAOUTRG::QNIVELAGUAESTTC, &GrantRow::qnivelaguaesttc),
    column(AGUAOUTRG::QPROFN, &GrantRow::qprofn),
};

// The kinds sort as text, so descending order gives SUP, then SUB, then EFL.
const QString kPontos = QStringLiteral(R"(
SELECT %1
  FROM AGUAOUTRG
 WHERE NMUNCP = ? AND NSEQNC = ? AND IOUTRG IN (?, ?, ?)
 ORDER BY IOUTRG DESC, NLOCAL)").arg(kGrantColumns.list());

const QString kExcluir = QStringLiteral(R"(
DELETE FROM AGUAOUTRG WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IOUTRG = ? AND NLOCAL = ?)");

const QString kChamine = QStringLiteral(R"(
SELECT NCHAMNIDENT FROM ARCHAMN WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? ORDER BY NCHAMNIDENT LIMIT 1)");

}  // namespace

QList<GrantRow> points(platform::Database& db, core::CompanyCode code)
{
    // Decided before the query, because the statement has three kind placeholders and each needs a
    // value.
    const bool withDischarges = core::grants_store::dischargesIntoWaterBody(db, code);
    // Without discharges the third kind repeats the first and adds nothing.
    const QVariantList params = core::keyParams(code) +
                                QVariantList{QStringLiteral("SUP"), QStringLiteral("SUB"),
                                             withDischarges ? QStringLiteral("EFL") : QStringLiteral("SUP")};
    QList<GrantRow> found;
    for (const platform::Row& r : db.query(kPontos, params))
        found << kGrantColumns.read(r);
    return found;
}

void remove(platform::Database& db, const core::DeclarationKey& declaration, const QString& ioutrg, qint32 nlocal)
{
    // The key names at most the wanted point; zero rows deleted means it is not there, which is
    // reported rather than ignored.
    if (db.execute(kExcluir, core::keyParams(declaration) + QVariantList{ioutrg, nlocal}) == 0)
        platform::noCurrentRecord();
}

bool hasChimney(platform::Database& db, const core::DeclarationKey& declaration)
{
    return !db.query(kChamine, core::keyParams(declaration)).isEmpty();
}

}  // namespace water_balance::grant_list_store

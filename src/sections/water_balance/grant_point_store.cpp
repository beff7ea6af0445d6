/*
 * Reads, counts, inserts and updates single grant points, each found by the declaration's key, the
 * kind and the point number. pointKey() builds those five parameters for every statement in the
 * same order as the SQL names them. Two column lists drive the rest: kPointColumns for reading,
 * which includes the number, and kWritten for saving, which leaves it out. Because the SQL text
 * and the bound values come from the same list, a column is added in one place.
 */
#include "sections/water_balance/grant_point_store.h"

#include "core/row_columns.h"
#include "core/tables/water_balance.h"

using namespace core::tables;

namespace water_balance::grant_point_store {

namespace {

using core::column;

// Must stay above kRead, which takes its select list from here during initialisation. byColumn()
// uses the same list, so the map has the columns that were read.
const core::RowColumns<Point> kPointColumns{
    column(AGUAOUTRG::NLOCAL, &Point::nlocal),
    column(AGUAOUTRG::NOUTRG, &Point::noutrg),
    column(AGUAOUTRG::AOUTRGVALDD, &Point::aoutrgvaldd),
    column(AGUAOUTRG::QVAZAO, &Point::qvazao),
    column(AGUAOUTRG::QUTMN, &Point::qutmn),
    column(AGUAOUTRG::QUTME, &Point::qutme),
    column(AGUAOUTRG::QALTTD, &Point::qalttd),
    column(AGUAOUTRG::QNIVELAGUADINMC, &Point::dinmc),
    column(AGUAOUTRG::QNIVELAGUAESTTC, &Point::esttc),
    column(AGUAOUTRG::QPROFN, &Point::profn),
};

// What both saves write; the number is the key's.
const core::RowColumns<grant_point_rules::Values> kWritten{
    column(AGUAOUTRG::NOUTRG, &grant_point_rules::Values::noutrg),
    column(AGUAOUTRG::AOUTRGVALDD, &grant_point_rules::Values::aoutrgvaldd),
    column(AGUAOUTRG::QVAZAO, &grant_point_rules::Values::qvazao),
    column(AGUAOUTRG::QUTMN, &grant_point_rules::Values::qutmn),
    column(AGUAOUTRG::QUTME, &grant_point_rules::Values::qutme),
    column(AGUAOUTRG::QALTTD, &grant_point_rules::Values::qalttd),
    column(AGUAOUTRG::QNIVELAGUADINMC, &grant_point_rules::Values::dinmc),
    column(AGUAOUTRG::QNIVELAGUAESTTC, &grant_point_rules::Values::esttc),
    column(AGUAOUTRG::QPROFN, &grant_point_rules::Values::profn),
};

const QString kRead = QStringLiteral(R"(
SELECT %1
  FROM AGUAOUTRG
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IOUTRG = ? AND NLOCAL = ?
)").arg(kPointColumns.list());

const QString kCount = QStringLiteral(R"(
SELECT count(*) FROM AGUAOUTRG
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IOUTRG = ? AND NLOCAL = ?
)");

// The five key placeholders come first, then those of kWritten; include() binds in that order.
const QString kInsert = QStringLiteral(R"(
INSERT INTO AGUAOUTRG (NMUNCP, NSEQNC, AINFRM, IOUTRG, NLOCAL, %1, ISITCA)
VALUES (?, ?, ?, ?, ?, %2, NULL)
)").arg(kWritten.list(), kWritten.placeholders());

// The SET values come before the key here, the reverse of kInsert, so alter() joins its parameters
// the other way round. Swapping them would bind key values to the grant's columns.
const QString kAlter = QStringLiteral(R"(
UPDATE AGUAOUTRG SET %1
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IOUTRG = ? AND NLOCAL = ?
)").arg(kWritten.assignments());

// The order follows the WHERE clauses: NMUNCP, NSEQNC, AINFRM, IOUTRG, NLOCAL.
QVariantList pointKey(const core::DeclarationKey& key, const QString& kind, qint32 nlocal)
{
    return core::keyParams(key) + QVariantList{kind, nlocal};
}

}  // namespace

std::optional<Point> read(platform::Database& db, const core::DeclarationKey& key, const QString& kind,
                          qint32 nlocal)
{
    const auto row = db.first(kRead, pointKey(key, kind, nlocal));
    if (!row)
        return std::nullopt;
    return kPointColumns.read(*row);
}

QVariantMap byColumn(const Point& point)
{
    return kPointColumns.byColumn(point);
}

bool exists(platform::Database& db, const core::DeclarationKey& key, const QString& kind, qint32 nlocal)
{
    // Counts under the full key, so the same number under another kind or in another declaration
    // does not count.
    return db.scalar(kCount, pointKey(key, kind, nlocal)).toInt() != 0;
}

void include(platform::Database& db, const core::DeclarationKey& key, const QString& kind,
             const grant_point_rules::Values& v)
{
    db.execute(kInsert, pointKey(key, kind, v.nlocal) + kWritten.values(v));
}

void alter(platform::Database& db, const core::DeclarationKey& key, const QString& kind,
           const grant_point_rules::Values& v)
{
    // v.nlocal is used only to find the row, so an update cannot renumber a point.
    if (db.execute(kAlter, kWritten.values(v) + pointKey(key, kind, v.nlocal)) == 0)
        platform::noCurrentRecord();
}

}  // namespace water_balance::grant_point_store

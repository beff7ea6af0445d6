#include "sections/water_balance/grant_point_store.h"

namespace water_balance::grant_point_store {

namespace {

constexpr const char* kRead = R"(
SELECT NLOCAL, NOUTRG, AOUTRGVALDD, QVAZAO, QUTMN, QUTME, QALTTD, QNIVELAGUADINMC, QNIVELAGUAESTTC, QPROFN
  FROM AGUAOUTRG
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IOUTRG = ? AND NLOCAL = ?
)";

constexpr const char* kCount = R"(
SELECT count(*) FROM AGUAOUTRG
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IOUTRG = ? AND NLOCAL = ?
)";

constexpr const char* kInsert = R"(
INSERT INTO AGUAOUTRG (NMUNCP, NSEQNC, AINFRM, IOUTRG, NLOCAL, NOUTRG, AOUTRGVALDD, QVAZAO, QUTMN, QUTME, QALTTD,
                       QNIVELAGUADINMC, QNIVELAGUAESTTC, QPROFN, ISITCA)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)
)";

constexpr const char* kAlter = R"(
UPDATE AGUAOUTRG SET NOUTRG = ?, AOUTRGVALDD = ?, QVAZAO = ?, QUTMN = ?, QUTME = ?, QALTTD = ?,
                     QNIVELAGUADINMC = ?, QNIVELAGUAESTTC = ?, QPROFN = ?
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IOUTRG = ? AND NLOCAL = ?
)";

QVariantList pointKey(const core::DeclarationKey& key, const QString& kind, qint32 nlocal)
{
    return core::keyParams(key) + QVariantList{kind, nlocal};
}

QVariantList columns(const grant_point_rules::Values& v)
{
    return {v.noutrg, v.aoutrgvaldd, v.qvazao, v.qutmn, v.qutme, v.qalttd, v.dinmc, v.esttc, v.profn};
}

}  // namespace

std::optional<Point> read(platform::Database& db, const core::DeclarationKey& key, const QString& kind,
                          qint32 nlocal)
{
    const auto row = db.first(kRead, pointKey(key, kind, nlocal));
    if (!row)
        return std::nullopt;
    Point p;
    p.nlocal = row->value(0).toInt();
    p.noutrg = row->value(1);
    p.aoutrgvaldd = row->value(2);
    p.qvazao = row->value(3);
    p.qutmn = row->value(4);
    p.qutme = row->value(5);
    p.qalttd = row->value(6);
    p.dinmc = row->value(7);
    p.esttc = row->value(8);
    p.profn = row->value(9);
    return p;
}

bool exists(platform::Database& db, const core::DeclarationKey& key, const QString& kind, qint32 nlocal)
{
    return db.scalar(kCount, pointKey(key, kind, nlocal)).toInt() != 0;
}

void include(platform::Database& db, const core::DeclarationKey& key, const QString& kind,
             const grant_point_rules::Values& v)
{
    db.execute(kInsert, pointKey(key, kind, v.nlocal) + columns(v));
}

void alter(platform::Database& db, const core::DeclarationKey& key, const QString& kind,
           const grant_point_rules::Values& v)
{
    if (db.execute(kAlter, columns(v) + pointKey(key, kind, v.nlocal)) == 0)
        platform::noCurrentRecord();
}

}  // namespace water_balance::grant_point_store

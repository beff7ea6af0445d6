#include "sections/materials/materials_store.h"

namespace materials::store {

namespace {

// Dictionary materials take their name from the dictionary, own ones from
// their row; both are listed together by name.
const QString kListed = QStringLiteral(R"(
SELECT M.CMATRIPRIMA, D.DMATRIPRIMA AS DESCRICAO, M.QMATRIPRIMA, U.CSIGLAUNIDDMEDDA
FROM MATRIPRIMAPRODT M
JOIN DICNRMATRIPRIMA D ON D.CMATRIPRIMA = M.CMATRIPRIMA
JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = M.CUNIDDMEDDA
WHERE M.NMUNCP = ? AND M.NSEQNC = ? AND M.AINFRM = ? AND M.NUNIDD = ? AND M.IMATRIPRIMAPRODT = ?
  AND M.CMATRIPRIMA < ?
UNION ALL
SELECT M.CMATRIPRIMA, M.DMATRIPRIMA, M.QMATRIPRIMA, U.CSIGLAUNIDDMEDDA
FROM MATRIPRIMAPRODT M
JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = M.CUNIDDMEDDA
WHERE M.NMUNCP = ? AND M.NSEQNC = ? AND M.AINFRM = ? AND M.NUNIDD = ? AND M.IMATRIPRIMAPRODT = ?
  AND M.CMATRIPRIMA > ?
ORDER BY 2)");

const QString kMaterial = QStringLiteral(R"(
SELECT M.CMATRIPRIMA, CASE WHEN M.CMATRIPRIMA > ? THEN M.DMATRIPRIMA ELSE D.DMATRIPRIMA END,
       M.QMATRIPRIMA, M.CUNIDDMEDDA, U.CSIGLAUNIDDMEDDA
FROM MATRIPRIMAPRODT M
LEFT JOIN DICNRMATRIPRIMA D ON D.CMATRIPRIMA = M.CMATRIPRIMA
LEFT JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = M.CUNIDDMEDDA
WHERE M.NMUNCP = ? AND M.NSEQNC = ? AND M.AINFRM = ? AND M.NUNIDD = ? AND M.IMATRIPRIMAPRODT = ?
  AND M.CMATRIPRIMA = ?)");

const QString kExists = QStringLiteral(R"(
SELECT CMATRIPRIMA FROM MATRIPRIMAPRODT
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND IMATRIPRIMAPRODT = ? AND CMATRIPRIMA = ?)");

const QString kDictionary = QStringLiteral(R"(
SELECT DMATRIPRIMA, CMATRIPRIMA FROM DICNRMATRIPRIMA)");

const QString kOwn = QStringLiteral(R"(
SELECT DISTINCT DMATRIPRIMA, CMATRIPRIMA FROM MATRIPRIMAPRODT WHERE CMATRIPRIMA > ?)");

// Products may also be counted in pieces and packages (34xx).
const QString kUnits = QStringLiteral(R"(
SELECT DUNIDDMEDDA, CUNIDDMEDDA FROM DICNRUNIDDMEDDA
WHERE (CUNIDDMEDDA IN (1001, 1101) OR CUNIDDMEDDA BETWEEN 1201 AND 1299
       OR CUNIDDMEDDA BETWEEN 2101 AND 2199 OR CUNIDDMEDDA BETWEEN 7450 AND 7455
       OR (? AND (CUNIDDMEDDA BETWEEN 3401 AND 3405 OR CUNIDDMEDDA = 3407)))
  AND CUNIDDMEDDA % 100 <> 0
ORDER BY DUNIDDMEDDA)");

const QString kUnitSymbol = QStringLiteral(R"(
SELECT CSIGLAUNIDDMEDDA FROM DICNRUNIDDMEDDA WHERE CUNIDDMEDDA = ?)");

const QString kInsert = QStringLiteral(R"(
INSERT INTO MATRIPRIMAPRODT (NMUNCP, NSEQNC, AINFRM, NUNIDD, CMATRIPRIMA, IMATRIPRIMAPRODT, DMATRIPRIMA,
                             QMATRIPRIMA, CUNIDDMEDDA)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?))");

const QString kUpdate = QStringLiteral(R"(
UPDATE MATRIPRIMAPRODT SET QMATRIPRIMA = ?, CUNIDDMEDDA = ?
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND IMATRIPRIMAPRODT = ? AND CMATRIPRIMA = ?)");

const QString kUpdateWithDescription = QStringLiteral(R"(
UPDATE MATRIPRIMAPRODT SET QMATRIPRIMA = ?, CUNIDDMEDDA = ?, DMATRIPRIMA = ?
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND IMATRIPRIMAPRODT = ? AND CMATRIPRIMA = ?)");

const QString kDelete = QStringLiteral(R"(
DELETE FROM MATRIPRIMAPRODT
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND IMATRIPRIMAPRODT = ? AND CMATRIPRIMA = ?)");

const QString kAirSource = QStringLiteral(R"(
SELECT 1 FROM ARFONTEMATRIPRIMA
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CMATRIPRIMA = ? LIMIT 1)");

QVariantList itemParams(const core::DeclarationKey& key, qint32 unit, const QString& kind, qint64 code)
{
    QVariantList p = core::keyParams(key);
    p << unit << kind << code;
    return p;
}

}  // namespace

QList<Listed> materials(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const QString& kind)
{
    QVariantList half = core::keyParams(key);
    half << unit << kind << kOwnCodes;
    QList<Listed> out;
    for (const platform::Row& r : db.query(kListed, half + half))
        out.append({r.value(0).toLongLong(), r.value(1).toString(), r.value(2), r.value(3).toString()});
    return out;
}

std::optional<Material> material(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                 const QString& kind, qint64 code)
{
    const std::optional<platform::Row> r =
        db.first(kMaterial, QVariantList{kOwnCodes} + itemParams(key, unit, kind, code));
    if (!r)
        return std::nullopt;
    return Material{r->value(0).toLongLong(), r->value(1).toString(), r->value(2), r->value(3),
                    r->value(4).toString()};
}

bool exists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const QString& kind, qint64 code)
{
    return db.first(kExists, itemParams(key, unit, kind, code)).has_value();
}

QList<Item> choices(platform::Database& db)
{
    QList<Item> out;
    for (const platform::Row& r : db.query(kDictionary))
        out.append({r.value(0).toString(), r.value(1).toLongLong()});
    for (const platform::Row& r : db.query(kOwn, {kOwnCodes}))
        out.append({r.value(0).toString(), r.value(1).toLongLong()});
    return out;
}

QList<Item> units(platform::Database& db, const QString& kind)
{
    QList<Item> out;
    for (const platform::Row& r : db.query(kUnits, {kind == QLatin1String("P")}))
        out.append({r.value(0).toString(), r.value(1).toLongLong()});
    return out;
}

std::optional<QString> unitSymbol(platform::Database& db, qint64 unitCode)
{
    const std::optional<platform::Row> r = db.first(kUnitSymbol, {unitCode});
    if (!r)
        return std::nullopt;
    return r->value(0).toString();
}

void insert(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const QString& kind,
            const Values& v)
{
    QVariantList p = core::keyParams(key);
    p << unit << v.code << kind << v.description << v.quantity << v.unit;
    db.execute(kInsert, p);
}

void update(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const QString& kind,
            qint64 code, double quantity, qint32 unitCode, const std::optional<QString>& description)
{
    QVariantList p{quantity, unitCode};
    if (description)
        p << *description;
    p += itemParams(key, unit, kind, code);
    if (db.execute(description ? kUpdateWithDescription : kUpdate, p) == 0)
        platform::noCurrentRecord();
}

void remove(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const QString& kind, qint64 code)
{
    if (db.execute(kDelete, itemParams(key, unit, kind, code)) == 0)
        platform::noCurrentRecord();
}

bool usedByAirSource(platform::Database& db, const core::DeclarationKey& key, qint32 unit, qint64 code)
{
    QVariantList p = core::keyParams(key);
    p << unit << code;
    return db.first(kAirSource, p).has_value();
}

}  // namespace materials::store

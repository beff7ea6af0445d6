#include "sections/materials/fuels_store.h"

#include "sections/materials/storage_store.h"

namespace materials::fuels {

namespace {

// The union's halves share their columns; the own fuels carry their name.
const QString kFuels = QStringLiteral(R"(
SELECT C.NCOMBS, C.NCOMBSIDENT, D.DCOMBS, C.PTEORENXFR, C.QCOMBS, U.CSIGLAUNIDDMEDDA, C.CUNIDDMEDDA
  FROM COMBS C, DICNRCOMBS D, DICNRUNIDDMEDDA U
 WHERE C.NMUNCP = ? AND C.NSEQNC = ? AND C.AINFRM = ? AND C.NUNIDD = ?
   AND C.NCOMBS < 900 AND D.NCOMBS = C.NCOMBS AND U.CUNIDDMEDDA = C.CUNIDDMEDDA
UNION ALL
SELECT C.NCOMBS, C.NCOMBSIDENT, C.DCOMBS, C.PTEORENXFR, C.QCOMBS, U.CSIGLAUNIDDMEDDA, C.CUNIDDMEDDA
  FROM COMBS C, DICNRUNIDDMEDDA U
 WHERE C.NMUNCP = ? AND C.NSEQNC = ? AND C.AINFRM = ? AND C.NUNIDD = ?
   AND C.NCOMBS > 900 AND U.CUNIDDMEDDA = C.CUNIDDMEDDA
ORDER BY 1, 2)");

const QString kOffered = QStringLiteral(R"(
SELECT DCOMBS, NCOMBS FROM DICNRCOMBS
UNION
SELECT DCOMBS, NCOMBS FROM COMBS WHERE NCOMBS > 900
ORDER BY 1 COLLATE NOCASE_PT, 2)");

const QString kUnits = QStringLiteral(R"(
SELECT DUNIDDMEDDA, CUNIDDMEDDA FROM DICNRUNIDDMEDDA
 WHERE CUNIDDMEDDA IN (1201, 1203, 2101, 2103)
 ORDER BY DUNIDDMEDDA COLLATE NOCASE_PT)");

const QString kUnitSymbol = QStringLiteral("SELECT CSIGLAUNIDDMEDDA FROM DICNRUNIDDMEDDA WHERE CUNIDDMEDDA = ?");

const QString kHighestIdent = QStringLiteral(R"(
SELECT MAX(NCOMBSIDENT) FROM COMBS WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCOMBS = ?)");

const QString kInDeclaration = QStringLiteral(R"(
SELECT 1 FROM COMBS WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCOMBS = ? LIMIT 1)");

const QString kSameSulphur = QStringLiteral(R"(
SELECT 1 FROM COMBS WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCOMBS = ? AND PTEORENXFR = ? LIMIT 1)");

const QString kExists = QStringLiteral(R"(
SELECT 1 FROM COMBS WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCOMBS = ? AND NCOMBSIDENT = ? LIMIT 1)");

const QString kInsert = QStringLiteral(R"(
INSERT INTO COMBS (NMUNCP, NSEQNC, AINFRM, NUNIDD, NCOMBS, NCOMBSIDENT, QCOMBS, CUNIDDMEDDA, PTEORENXFR, DCOMBS)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))");

const QString kUpdate = QStringLiteral(R"(
UPDATE COMBS SET QCOMBS = ?, PTEORENXFR = ?
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NCOMBS = ? AND NCOMBSIDENT = ?)");

const QString kUpdateNamed = QStringLiteral(R"(
UPDATE COMBS SET QCOMBS = ?, PTEORENXFR = ?, DCOMBS = ?
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NCOMBS = ? AND NCOMBSIDENT = ?)");

const QString kDelete = QStringLiteral(R"(
DELETE FROM COMBS WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NCOMBS = ? AND NCOMBSIDENT = ?)");

QList<Item> items(platform::Database& db, const QString& sql)
{
    QList<Item> out;
    for (const platform::Row& r : db.query(sql))
        out.append({r.value(0).toString(), r.value(1).toInt()});
    return out;
}

}  // namespace

QList<Fuel> fuels(platform::Database& db, const core::DeclarationKey& key, qint32 unit)
{
    const QVariantList half = core::keyParams(key) + QVariantList{unit};
    QList<Fuel> out;
    for (const platform::Row& r : db.query(kFuels, half + half))
        out.append({r.value(0).toInt(), r.value(1).toInt(), r.value(2).toString(), r.value(3), r.value(4),
                    r.value(5).toString(), r.value(6)});
    return out;
}

QList<Item> offered(platform::Database& db)
{
    return items(db, kOffered);
}

QList<Item> units(platform::Database& db)
{
    return items(db, kUnits);
}

std::optional<QString> unitSymbol(platform::Database& db, qint32 unit)
{
    const std::optional<platform::Row> r = db.first(kUnitSymbol, {unit});
    if (!r)
        return std::nullopt;
    return r->value(0).toString();
}

qint32 nextIdent(platform::Database& db, const core::DeclarationKey& key, qint32 code)
{
    const QVariant highest = db.scalar(kHighestIdent, core::keyParams(key) + QVariantList{code});
    return highest.isNull() ? 1 : highest.toInt() + 1;
}

bool inDeclaration(platform::Database& db, const core::DeclarationKey& key, qint32 code)
{
    return db.first(kInDeclaration, core::keyParams(key) + QVariantList{code}).has_value();
}

bool sameSulphur(platform::Database& db, const core::DeclarationKey& key, qint32 code, double sulphur)
{
    return db.first(kSameSulphur, core::keyParams(key) + QVariantList{code, sulphur}).has_value();
}

bool exists(platform::Database& db, const core::DeclarationKey& key, qint32 code, qint32 ident)
{
    return db.first(kExists, core::keyParams(key) + QVariantList{code, ident}).has_value();
}

void insert(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const Values& v)
{
    const QString name = v.code > kOwnCodes ? v.description : QStringLiteral("");
    db.execute(kInsert, core::keyParams(key) +
                            QVariantList{unit, v.code, v.ident, v.quantity, v.unit, v.sulphur, name});
}

void update(platform::Database& db, const core::DeclarationKey& key, qint32 unit, qint32 code, qint32 ident,
            double quantity, const QVariant& sulphur, const std::optional<QString>& description)
{
    QVariantList params{quantity, sulphur};
    if (description)
        params << *description;
    params += core::keyParams(key);
    params << unit << code << ident;
    if (db.execute(description ? kUpdateNamed : kUpdate, params) == 0)
        platform::noCurrentRecord();
}

void remove(platform::Database& db, const core::DeclarationKey& key, qint32 unit, qint32 code, qint32 ident)
{
    storage::removeAll(db, storage::Owner::fuel(key, unit, code, ident));
    if (db.execute(kDelete, core::keyParams(key) + QVariantList{unit, code, ident}) == 0)
        platform::noCurrentRecord();
}

}  // namespace materials::fuels

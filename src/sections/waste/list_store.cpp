#include "sections/waste/list_store.h"

#include "platform/number_text.h"

namespace waste::list_store {

namespace {

const QString kWastes = QStringLiteral(R"(
SELECT R.CRESDU, R.NRESDUIDENT, D.DRESDU, F.DESTDOFISCORESMD, R.ICLASSRESDU, R.QRESDU, U.CSIGLAUNIDDMEDDA
  FROM RESDU R, DICNRRESDU D, DICNRESTDOFISCO F, DICNRUNIDDMEDDA U
 WHERE D.CRESDU = R.CRESDU AND F.CESTDOFISCO = R.CESTDOFISCO AND U.CUNIDDMEDDA = R.CUNIDDMEDDA
   AND R.NMUNCP = ? AND R.NSEQNC = ? AND R.AINFRM = ? AND R.NUNIDD = ?
 ORDER BY D.DRESDURESMD, R.NRESDUIDENT)");

const QString kInside = QStringLiteral(R"(
SELECT R.CDESTNRESDU, D.DDESTNRESDU, R.QUTMN, R.QUTME, R.QRESDU, U.CSIGLAUNIDDMEDDA, R.CUNIDDMEDDA
  FROM RESDUDESTN R
  JOIN DICNRDESTNRESDU D ON D.CDESTNRESDU = R.CDESTNRESDU
  JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = R.CUNIDDMEDDA
 WHERE R.NMUNCP = ? AND R.NSEQNC = ? AND R.AINFRM = ? AND R.NUNIDD = ? AND R.CRESDU = ? AND R.NRESDUIDENT = ?
   AND substr(R.CDESTNRESDU, 1, 1) IN (?, ?, ?, ?)
 ORDER BY R.CDESTNRESDU)");

const QString kOutside = QStringLiteral(R"(
SELECT R.CDESTNRESDU, D.DDESTNRESDU, R.DRAZAOSOCIL, R.QUTMN, R.QUTME, R.QRESDU, R.CCNPJ, R.DLOGRD, R.NLOGRD,
       R.CCEP, R.NMUNCPRESDU, M.DMUNCP, R.DMUNCPRESDU, M.DRESMDMUNCP, R.NDOCMN
  FROM RESDUDESTNFORA R
  JOIN DICNRDESTNRESDU D ON D.CDESTNRESDU = R.CDESTNRESDU
  JOIN MUNCP M ON M.NMUNCP = R.NMUNCPRESDU
 WHERE R.NMUNCP = ? AND R.NSEQNC = ? AND R.AINFRM = ? AND R.NUNIDD = ? AND R.CRESDU = ? AND R.NRESDUIDENT = ?
   AND substr(R.CDESTNRESDU, 1, 1) IN (?, ?, ?, ?)
 ORDER BY R.CDESTNRESDU)");

const QString kRemoveWaste = QStringLiteral(R"(
DELETE FROM RESDU
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?)");
const QString kRemoveInsideAll = QStringLiteral(R"(
DELETE FROM RESDUDESTN
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?)");
const QString kRemoveOutsideAll = QStringLiteral(R"(
DELETE FROM RESDUDESTNFORA
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?)");
const QString kRemoveInside = QStringLiteral(R"(
DELETE FROM RESDUDESTN
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?
   AND CDESTNRESDU = ?)");
const QString kRemoveOutside = QStringLiteral(R"(
DELETE FROM RESDUDESTNFORA
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CRESDU = ? AND NRESDUIDENT = ?
   AND CDESTNRESDU = ?)");

// A cell as the grid shows it: numbers with the regional comma.
QString shown(const QVariant& v)
{
    return platform::regionalCell(v);
}

QStringList cellsOf(const platform::Row& r, int count)
{
    QStringList out;
    for (int c = 0; c < count; ++c)
        out << shown(r.value(c));
    return out;
}

QVariantList unitParams(const Unit& unit)
{
    return {unit.key.code.nmuncp, unit.key.code.nseqnc, unit.key.ainfrm, unit.nunidd};
}

QVariantList wasteParams(const Unit& unit, const WasteKey& waste)
{
    return unitParams(unit) + QVariantList{waste.cresdu, waste.nresduident};
}

}  // namespace

QList<WasteRow> wastes(platform::Database& db, const Unit& unit)
{
    QList<WasteRow> out;
    for (const platform::Row& r : db.query(kWastes, unitParams(unit)))
        out.append({WasteKey{r.value(0).toString(), r.value(1).toInt()}, cellsOf(r, 7)});
    return out;
}

QList<DestinationRow> destinations(platform::Database& db, const Unit& unit, const WasteKey& waste, Kind kind)
{
    const bool outside = kind == Kind::ArmznFora || kind == Kind::DispsFora;
    const bool storage = kind == Kind::Armzn || kind == Kind::ArmznFora;
    // Storage has three letters; the fourth repeats one so the query keeps its shape.
    const QVariantList letters = storage ? QVariantList{"S", "Z", "E", "E"} : QVariantList{"B", "M", "R", "T"};
    const int count = !outside ? 7 : storage ? 14 : 15;
    QList<DestinationRow> out;
    for (const platform::Row& r : db.query(outside ? kOutside : kInside, wasteParams(unit, waste) + letters))
        out.append({r.value(0).toString(), cellsOf(r, count)});
    return out;
}

void removeWaste(platform::Database& db, const Unit& unit, const WasteKey& waste)
{
    const QVariantList p = wasteParams(unit, waste);
    db.execute(kRemoveWaste, p);
    db.execute(kRemoveInsideAll, p);
    db.execute(kRemoveOutsideAll, p);
}

void removeDestination(platform::Database& db, const Unit& unit, const WasteKey& waste, bool outside,
                       const QString& cdestnresdu)
{
    db.execute(outside ? kRemoveOutside : kRemoveInside, wasteParams(unit, waste) + QVariantList{cdestnresdu});
}

}  // namespace waste::list_store

/*
 * Reads and deletes the wastes of one unit and the destination rows that hang on them. The column
 * lists of the destination grids serve twice, to build the SELECT and to pick the cells of each
 * row it returns, so both follow one order. The values travel as positional parameters: unitParams
 * gives the four of the unit, wasteParams adds the two of the waste, and a call may append letters
 * or a code, always in the order of the question marks. Nothing but these constant texts is kept
 * between calls.
 */
#include "sections/waste/list_store.h"

#include "core/joined_columns.h"
#include "core/row_values.h"
#include "core/tables/waste.h"
#include "platform/number_text.h"
#include "sections/waste/waste_cells.h"

using namespace core::tables;

namespace waste::list_store {

namespace {

// The waste grid's cells are the destination screens' waste boxes.
const QString& wastesStatement()
{
    // Built on the first call and then kept, so it does not depend on when objects of other files
    // are initialised at start-up.
    static const QString statement = QStringLiteral(R"(
SELECT %1
  FROM RESDU R, DICNRRESDU D, DICNRESTDOFISCO F, DICNRUNIDDMEDDA U
 WHERE D.CRESDU = R.CRESDU AND F.CESTDOFISCO = R.CESTDOFISCO AND U.CUNIDDMEDDA = R.CUNIDDMEDDA
   AND R.NMUNCP = ? AND R.NSEQNC = ? AND R.AINFRM = ? AND R.NUNIDD = ?
 ORDER BY D.DRESDURESMD, R.NRESDUIDENT)")
                                        .arg(wasteCellList());
    return statement;
}

// The cells of the destination grids, in their order, by the columns of the
// joins they show; outside storage shows all but the licence.
const QStringList kInsideCells{"R.CDESTNRESDU", "D.DDESTNRESDU", "R.QUTMN", "R.QUTME",
                               "R.QRESDU",      "U.CSIGLAUNIDDMEDDA", "R.CUNIDDMEDDA"};
// The licence, R.NDOCMN, has to stay last, because destinations() drops it for storage by taking
// the first 14 of the 15 columns.
const QStringList kOutsideCells{"R.CDESTNRESDU", "D.DDESTNRESDU", "R.DRAZAOSOCIL", "R.QUTMN",  "R.QUTME",
                                "R.QRESDU",      "R.CCNPJ",       "R.DLOGRD",      "R.NLOGRD", "R.CCEP",
                                "R.NMUNCPRESDU", "M.DMUNCP",      "R.DMUNCPRESDU", "M.DRESMDMUNCP", "R.NDOCMN"};

// The cell list must be defined above this text, as objects of one file are initialised in order.
// Both joins are inner: a row whose code or unit has no dictionary entry is not listed.
const QString kInside = QStringLiteral(R"(
SELECT %1
  FROM RESDUDESTN R
  JOIN DICNRDESTNRESDU D ON D.CDESTNRESDU = R.CDESTNRESDU
  JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = R.CUNIDDMEDDA
 WHERE R.NMUNCP = ? AND R.NSEQNC = ? AND R.AINFRM = ? AND R.NUNIDD = ? AND R.CRESDU = ? AND R.NRESDUIDENT = ?
   AND substr(R.CDESTNRESDU, 1, 1) IN (?, ?, ?, ?)
 ORDER BY R.CDESTNRESDU)").arg(kInsideCells.join(u", "));

// M is joined by NMUNCPRESDU, the receiver's municipality, and not by the NMUNCP of the key. A row
// whose receiver code is not in MUNCP is not listed.
const QString kOutside = QStringLiteral(R"(
SELECT %1
  FROM RESDUDESTNFORA R
  JOIN DICNRDESTNRESDU D ON D.CDESTNRESDU = R.CDESTNRESDU
  JOIN MUNCP M ON M.NMUNCP = R.NMUNCPRESDU
 WHERE R.NMUNCP = ? AND R.NSEQNC = ? AND R.AINFRM = ? AND R.NUNIDD = ? AND R.CRESDU = ? AND R.NRESDUIDENT = ?
   AND substr(R.CDESTNRESDU, 1, 1) IN (?, ?, ?, ?)
 ORDER BY R.CDESTNRESDU)").arg(kOutsideCells.join(u", "));

// This statement and the two after it take the same six values in the same order, so removeWaste
// can pass one list to all three.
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

// A row's cells by their columns, as the grid shows them: numbers with the
// regional comma.
QStringList cellsOf(const platform::Row& r, const QStringList& columns)
{
    // Each cell is asked for by the same text that stands in the SELECT, table alias included.
    const core::JoinedRow shown(r, platform::regionalCell);
    QStringList out;
    for (const QString& column : columns)
        out << shown[column].toString();
    return out;
}

// The order is that of the first four question marks in the statements here; a change on one side
// needs the same change on the other.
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
    for (const platform::Row& r : db.query(wastesStatement(), unitParams(unit)))
        out.append({WasteKey{at(r, RESDU::CRESDU).toString(), at(r, RESDU::NRESDUIDENT).toInt()}, wasteCellsOf(r)});
    return out;
}

// The kind is split into two answers, which table to read and which letters to accept. ArmznFora,
// for example, reads RESDUDESTNFORA with S, Z, E, E and returns 14 cells a row.
QList<DestinationRow> destinations(platform::Database& db, const Unit& unit, const WasteKey& waste, Kind kind)
{
    const bool outside = kind == Kind::ArmznFora || kind == Kind::DispsFora;
    const bool storage = kind == Kind::Armzn || kind == Kind::ArmznFora;
    // Storage has three letters; the fourth repeats one so the query keeps its shape.
    const QVariantList letters = storage ? QVariantList{"S", "Z", "E", "E"} : QVariantList{"B", "M", "R", "T"};
    const QStringList columns = !outside ? kInsideCells : storage ? kOutsideCells.mid(0, 14) : kOutsideCells;
    QList<DestinationRow> out;
    // Six values of the waste and four letters fill the ten question marks of either statement.
    for (const platform::Row& r : db.query(outside ? kOutside : kInside, wasteParams(unit, waste) + letters))
        out.append({at(r, RESDUDESTN::CDESTNRESDU).toString(), cellsOf(r, columns),
                    outside ? platform::regionalCell(at(r, RESDUDESTNFORA::NMUNCPRESDU)) : QString()});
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
    // The flag alone chooses the table, and the code follows the waste's six values as the seventh
    // parameter.
    db.execute(outside ? kRemoveOutside : kRemoveInside, wasteParams(unit, waste) + QVariantList{cdestnresdu});
}

}  // namespace waste::list_store

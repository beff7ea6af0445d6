/*
 * Reads a waste with its dictionary names and turns it into the texts that the list and the
 * destination screens show. One column table supplies both the select list and the reading of a
 * row, so the two cannot drift apart.
 */
#include "sections/waste/waste_cells.h"

#include "core/joined_columns.h"
#include "core/row_columns.h"
#include "platform/number_text.h"

namespace waste {

namespace {

// The cells in the list's order, by the columns of the join they show.
const core::RowColumns<WasteCells>& cells()
{
    // A local static is built on first use, so kCells below, or an initialiser in another file
    // that calls wasteCellList(), can rely on it. The prefixes must match the aliases of the
    // query, and they are needed because joined tables share columns such as CRESDU. The order
    // here is the order wasteCellsOf() returns.
    static const core::RowColumns<WasteCells> columns{
        core::column(core::named("R.CRESDU"), &WasteCells::cresdu),
        core::column(core::named("R.NRESDUIDENT"), &WasteCells::nresduident),
        core::column(core::named("D.DRESDU"), &WasteCells::dresdu),
        core::column(core::named("F.DESTDOFISCORESMD"), &WasteCells::cestdofisco),
        core::column(core::named("R.ICLASSRESDU"), &WasteCells::iclassresdu),
        core::column(core::named("R.QRESDU"), &WasteCells::qresdu),
        core::column(core::named("U.CSIGLAUNIDDMEDDA"), &WasteCells::siglaUnidd),
    };
    return columns;
}

const QString kCells = QStringLiteral(R"(
SELECT %1
  FROM RESDU R
  JOIN DICNRRESDU D ON D.CRESDU = R.CRESDU
  JOIN DICNRESTDOFISCO F ON F.CESTDOFISCO = R.CESTDOFISCO
  JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = R.CUNIDDMEDDA
 WHERE R.NMUNCP = ? AND R.NSEQNC = ? AND R.AINFRM = ? AND R.NUNIDD = ? AND R.CRESDU = ? AND R.NRESDUIDENT = ?
)").arg(wasteCellList());

// Numbers with the regional comma.
WasteCells shownCells(const platform::Row& row)
{
    return cells().read(core::JoinedRow(row, platform::regionalCell));
}

}  // namespace

QString wasteCellList()
{
    return cells().list();
}

QStringList wasteCellsOf(const platform::Row& row)
{
    QStringList out;
    // Goes through the struct and back so that the list gets the same formatted texts as the
    // destination screens.
    for (const QVariant& cell : cells().values(shownCells(row)))
        out << cell.toString();
    return out;
}

std::optional<WasteCells> readWasteCells(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                         const WasteKey& waste)
{
    const platform::Rows rows = db.query(kCells, core::keyParams(key) + QVariantList{unit, waste.cresdu,
                                                                                      waste.nresduident});
    // first() must not be called on an empty result.
    if (rows.isEmpty())
        return std::nullopt;
    return shownCells(rows.first());
}

}  // namespace waste

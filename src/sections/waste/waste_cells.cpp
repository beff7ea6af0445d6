#include "sections/waste/waste_cells.h"

#include "platform/number_text.h"

namespace waste {

namespace {

constexpr const char* kCells = R"(
SELECT R.CRESDU, R.NRESDUIDENT, D.DRESDU, F.DESTDOFISCORESMD, R.ICLASSRESDU, R.QRESDU, U.CSIGLAUNIDDMEDDA
  FROM RESDU R
  JOIN DICNRRESDU D ON D.CRESDU = R.CRESDU
  JOIN DICNRESTDOFISCO F ON F.CESTDOFISCO = R.CESTDOFISCO
  JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = R.CUNIDDMEDDA
 WHERE R.NMUNCP = ? AND R.NSEQNC = ? AND R.AINFRM = ? AND R.NUNIDD = ? AND R.CRESDU = ? AND R.NRESDUIDENT = ?
)";

QString shown(const QVariant& v)
{
    return platform::regionalCell(v);
}

}  // namespace

std::optional<WasteCells> readWasteCells(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                         const WasteKey& waste)
{
    const platform::Rows rows = db.query(kCells, {key.code.nmuncp, key.code.nseqnc, key.ainfrm, unit, waste.cresdu,
                                                  waste.nresduident});
    if (rows.isEmpty())
        return std::nullopt;
    const platform::Row& r = rows.first();
    return WasteCells{shown(r.value(0)), shown(r.value(1)), shown(r.value(2)), shown(r.value(3)),
                      shown(r.value(4)), shown(r.value(5)), shown(r.value(6))};
}

}  // namespace waste

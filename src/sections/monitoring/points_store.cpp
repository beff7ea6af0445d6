/*
 * Reads and deletes a declaration's points and their parameters with SQL whose marks are filled by
 * position. Most statements take the declaration's three key values followed by the point's four,
 * the list pointParams builds, so a change in the order of either breaks the matching WHERE
 * clauses. The deletions run more than one statement and open no transaction themselves; the list
 * screen runs them through core::Salvar.
 */
#include "sections/monitoring/points_store.h"

#include "core/row_columns.h"
#include "core/row_values.h"
#include "core/tables/monitoring.h"
#include "sections/monitoring/point_columns.h"
#include "core/tables/dictionaries.h"
#include "core/tables/units.h"

using namespace core::tables;

namespace monitoring::points_store {

namespace {

// The texts a point's row shows beside its key.
const core::RowColumns<PointRow> kPointTexts{
    core::column(EMPRSUNIDD::DUNIDD, &PointRow::dunidd),
    core::column(DICNRDESPJ::DDESPJ, &PointRow::ddespj),
};

const core::RowColumns<ParameterRow> kParameterColumns{
    core::column(DICNRPOLNT::DPOLNT, &ParameterRow::dpolnt),
    core::column(DICNRPERDC::DPERDC, &ParameterRow::dperdc),
    core::column(DICNRPOLNT::NPOLNT, &ParameterRow::npolnt),
};

// rowid keeps the order the points were stored in.
const QString kPontos = QStringLiteral(R"(
SELECT %1, %2
  FROM EMPRSMONTR e
  LEFT JOIN EMPRSUNIDD eu
    ON e.NUNIDD = eu.NUNIDD AND eu.NMUNCP = e.NMUNCP AND eu.NSEQNC = e.NSEQNC AND eu.AINFRM = e.AINFRM
  LEFT JOIN DICNRDESPJ d ON e.NMONTR = d.NDESPJ
 WHERE e.NMUNCP = ? AND e.NSEQNC = ? AND e.AINFRM = ?
 ORDER BY e.rowid)")
                            .arg(kPointColumns.listFrom(QStringLiteral("e")),
                                 kPointTexts.listFrom({}, {{QStringLiteral("DUNIDD"), QStringLiteral("eu.DUNIDD")},
                                                           {QStringLiteral("DDESPJ"), QStringLiteral("d.DDESPJ")}}));

// A pollutant of the company's own is read from the effluent the point is.
const QString kParametros = QStringLiteral(R"(
SELECT dp.DPOLNT AS DPOLNT, pe.DPERDC AS DPERDC, p.NPOLNT AS NPOLNT, p.rowid AS ORDEM
  FROM EMPRSMONTRPOLNT p
  JOIN DICNRPERDC pe ON p.NPERDC = pe.NPERDC
  JOIN DICNRPOLNT dp ON p.NPOLNT = dp.NPOLNT
 WHERE p.NMUNCP = ? AND p.NSEQNC = ? AND p.AINFRM = ? AND p.NUNIDD = ? AND p.IMONTR = ? AND p.NMONTR = ?
   AND p.NMONTRIDENT = ?
UNION
SELECT a.DPOLNT, pe.DPERDC, p.NPOLNT, p.rowid
  FROM EMPRSMONTRPOLNT p
  JOIN DICNRPERDC pe ON p.NPERDC = pe.NPERDC
  JOIN AGUAPOLNT a
    ON a.NMUNCP = p.NMUNCP AND a.NSEQNC = p.NSEQNC AND a.AINFRM = p.AINFRM AND a.NUNIDD = p.NUNIDD
   AND a.NPROCS = p.NMONTR AND a.NPROCSIDENT = p.NMONTRIDENT AND a.NPOLNT = p.NPOLNT
 WHERE a.NPOLNT > 900
   AND p.NMUNCP = ? AND p.NSEQNC = ? AND p.AINFRM = ? AND p.NUNIDD = ? AND p.IMONTR = ? AND p.NMONTR = ?
   AND p.NMONTRIDENT = ?
 ORDER BY 4)");

// The effluent row the point is: its unit, code and step.
const QString kTextoEfluente = QStringLiteral(R"(
SELECT DDESPJ FROM AGUA
 WHERE AINFRM = ? AND NMUNCP = ? AND NSEQNC = ? AND NUNIDD = ? AND NPROCS = ? AND NPROCSIDENT = ?
 ORDER BY rowid LIMIT 1)");

// Its seven marks follow pointParams: NMUNCP, NSEQNC and AINFRM from the declaration, then the
// four columns in the order of kPointColumns.
const QString kPonto = QStringLiteral(
    " WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND IMONTR = ? AND NMONTR = ? "
    "AND NMONTRIDENT = ?");

// These three are built from kPonto and from one another when the program starts, in the order
// they are written here, so kPonto has to stay above them.
const QString kExcluirParametros = QStringLiteral("DELETE FROM EMPRSMONTRPOLNT") + kPonto;
const QString kExcluirPonto = QStringLiteral("DELETE FROM EMPRSMONTR") + kPonto;
// Adds an eighth mark, so the pollutant's code goes after the seven values of the point.
const QString kExcluirParametro = kExcluirParametros + QStringLiteral(" AND NPOLNT = ?");

// The point left-joined with its parameters: a null pollutant means none is left.
const QString kRestantes = QStringLiteral(R"(
SELECT e.NMONTR, p.NPOLNT
  FROM EMPRSMONTR e
  LEFT JOIN EMPRSMONTRPOLNT p
    ON p.NMUNCP = e.NMUNCP AND p.NSEQNC = e.NSEQNC AND p.AINFRM = e.AINFRM AND p.NUNIDD = e.NUNIDD
   AND p.IMONTR = e.IMONTR AND p.NMONTR = e.NMONTR AND p.NMONTRIDENT = e.NMONTRIDENT
 WHERE e.NMUNCP = ? AND e.NSEQNC = ? AND e.AINFRM = ? AND e.NUNIDD = ? AND e.IMONTR = ? AND e.NMONTR = ?
   AND e.NMONTRIDENT = ?)");

QVariantList pointParams(const core::DeclarationKey& declaration, const PointKey& point)
{
    return core::keyParams(declaration) + kPointColumns.values(point);
}

}  // namespace

QList<PointRow> points(platform::Database& db, const core::DeclarationKey& declaration)
{
    QList<PointRow> found;
    // The unit and the dictionary are left-joined, so a point without either is still listed, with
    // null texts.
    for (const platform::Row& r : db.query(kPontos, core::keyParams(declaration))) {
        // The texts come first because read returns a whole new PointRow; the key is then set in
        // it.
        PointRow row = kPointTexts.read(r);
        row.key = kPointColumns.read(r);
        found << row;
    }
    return found;
}

QList<ParameterRow> parameters(platform::Database& db, const core::DeclarationKey& declaration,
                               const PointKey& point)
{
    // Each half of the UNION has its own seven marks, so the list is passed twice, fourteen values
    // in all. A parameter that both halves return with the same texts comes out once, since UNION
    // drops equal rows.
    const QVariantList one = pointParams(declaration, point);
    QList<ParameterRow> found;
    for (const platform::Row& r : db.query(kParametros, one + one))
        found << kParameterColumns.read(r);
    return found;
}

QString effluentText(platform::Database& db, const core::DeclarationKey& declaration, const PointKey& point)
{
    // The values are listed by hand because this query asks for AINFRM first and has no mark for
    // IMONTR, so pointParams would not fit. A null description becomes an empty text.
    return db
        .scalar(kTextoEfluente, {declaration.ainfrm, declaration.code.nmuncp, declaration.code.nseqnc, point.nunidd,
                                 point.nmontr, point.nmontrident})
        .toString();
}

void removePoint(platform::Database& db, const core::DeclarationKey& declaration, const PointKey& point)
{
    const QVariantList params = pointParams(declaration, point);
    // The parameters go first, so none outlives its point. Their count is not checked because a
    // point may have none; only a missing point is reported.
    db.execute(kExcluirParametros, params);
    if (db.execute(kExcluirPonto, params) == 0)
        platform::noCurrentRecord();
}

void removeParameter(platform::Database& db, const core::DeclarationKey& declaration, const PointKey& point,
                     qint32 npolnt)
{
    const QVariantList params = pointParams(declaration, point);
    if (db.execute(kExcluirParametro, params + QVariantList{npolnt}) == 0)
        platform::noCurrentRecord();
    // Run after the deletion, so it sees what remains. With one of two parameters gone, the row
    // left has a pollutant and the point stays; with the last one gone, the point comes back once
    // with a null NPOLNT and is deleted too.
    const platform::Rows left = db.query(kRestantes, params);
    if (!left.isEmpty() && at(left.first(), EMPRSMONTRPOLNT::NPOLNT).isNull())
        db.execute(kExcluirPonto, params);
}

}  // namespace monitoring::points_store

/*
 * Runs the queries that fill the point editor's choosers and reads, adds and alters the monitoring
 * parameters of a point. The chooser queries rename their code and text columns to one common
 * pair, so a single reader serves them all. Each function binds the declaration key first, then
 * the narrower keys in the order of the placeholders; the updates put the new periodicity ahead of
 * both. Reads of a single row return nothing when it is absent, and updates raise "no current
 * record".
 */
#include "sections/monitoring/editor_store.h"

#include "core/row_columns.h"
#include "core/row_values.h"
#include "core/tables/effluents.h"
#include "sections/monitoring/point_columns.h"
#include "core/tables/chimneys.h"
#include "core/tables/dictionaries.h"
#include "core/tables/monitoring.h"

using namespace core::tables;

namespace monitoring::editor_store {

namespace {

// A chooser's entry, read from whichever columns each read takes it.
const core::RowColumns<Choice> kChoice{
    core::column(core::named("CODIGO"), &Choice::code),
    core::column(core::named("TEXTO"), &Choice::text),
};

// Gives any code and text expressions the names CODIGO and TEXTO that kChoice reads. The queries
// that sort by TEXTO depend on that name too.
QString choiceList(const QString& code, const QString& text)
{
    return kChoice.listFrom({}, {{QStringLiteral("CODIGO"), code}, {QStringLiteral("TEXTO"), text}});
}

// These columns are read into variants, so a measure that was not given stays null and is not
// mistaken for 0.
const core::RowColumns<Chimney> kChimneyColumns{
    core::column(ARCHAMN::QALTRA, &Chimney::qaltra),
    core::column(ARCHAMN::QDIAMT, &Chimney::qdiamt),
    core::column(ARCHAMN::QUTMN, &Chimney::qutmn),
    core::column(ARCHAMN::QUTME, &Chimney::qutme),
};

// The pollutant's code and name are declared from the dictionary, but kParameter takes the code
// from the parameter row itself and the name from whichever join supplies it.
const core::RowColumns<Parameter> kParameterColumns{
    core::column(DICNRPOLNT::NPOLNT, &Parameter::npolnt),
    core::column(DICNRPOLNT::DPOLNT, &Parameter::dpolnt),
    core::column(EMPRSMONTRPOLNT::NPERDC, &Parameter::nperdc),
};

// Ordering by rowid keeps the stored order, which neither the code nor the description would give.
const QString kUnits = QStringLiteral(R"(
SELECT %1 FROM EMPRSUNIDD WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? ORDER BY rowid)")
                           .arg(choiceList(QStringLiteral("NUNIDD"), QStringLiteral("DUNIDD")));

// Dictionary effluents (and the two sanitary codes) take the dictionary's
// text; user effluents (above 999000) the text of their own effluent row of
// the same declaration, unit and step. 999000 itself is neither.
const QString kEffluents = QStringLiteral(R"(
SELECT %1
  FROM AGUAPOLNT AP INNER JOIN DICNRDESPJ D ON D.NDESPJ = AP.NPROCS
 WHERE AP.NMUNCP = ? AND AP.NSEQNC = ? AND AP.AINFRM = ? AND AP.NUNIDD = ?
   AND (AP.NPROCS < 999000 OR AP.NPROCS IN (999900, 999901))
UNION
SELECT %2
  FROM AGUAPOLNT AP INNER JOIN AGUA A
    ON A.NMUNCP = AP.NMUNCP AND A.NSEQNC = AP.NSEQNC AND A.AINFRM = AP.AINFRM AND A.NUNIDD = AP.NUNIDD
   AND A.NPROCSIDENT = AP.NPROCSIDENT AND A.NPROCS = AP.NPROCS
 WHERE AP.NMUNCP = ? AND AP.NSEQNC = ? AND AP.AINFRM = ? AND AP.NUNIDD = ?
   AND AP.NPROCS > 999000 AND AP.NPROCS NOT IN (999900, 999901)
 ORDER BY TEXTO COLLATE NOCASE_PT)")
                               .arg(choiceList(QStringLiteral("AP.NPROCS"), QStringLiteral("D.DDESPJ")),
                                    choiceList(QStringLiteral("AP.NPROCS"), QStringLiteral("A.DDESPJ")));

// AGUAPOLNT holds a row for each pollutant, so without DISTINCT a step with three pollutants would
// be listed three times.
const QString kIdentifiers = QStringLiteral(R"(
SELECT DISTINCT NPROCSIDENT FROM AGUAPOLNT
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCS = ?
 ORDER BY NPROCSIDENT)");

const QString kFlow = QStringLiteral(R"(
SELECT QVAZAO FROM AGUA
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCS = ? AND NPROCSIDENT = ?)");

const QString kChimneys = QStringLiteral(R"(
SELECT NCHAMNIDENT FROM ARCHAMN WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? ORDER BY NCHAMNIDENT)");

const QString kChimney = QStringLiteral(R"(
SELECT %1 FROM ARCHAMN
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCHAMNIDENT = ?)")
                             .arg(kChimneyColumns.list());

// The inner join drops a pollutant the dictionary does not know. The three placeholders after the
// declaration key are the unit, the effluent code and the step, in that order. The connection must
// know the NOCASE_PT collation for the query to run.
const QString kEffluentPollutants = QStringLiteral(R"(
SELECT %1 FROM AGUAPOLNT A INNER JOIN DICNRPOLNT D ON D.NPOLNT = A.NPOLNT
 WHERE A.NMUNCP = ? AND A.NSEQNC = ? AND A.AINFRM = ? AND A.NPOLNT < 900
   AND A.NUNIDD = ? AND A.NPROCS = ? AND A.NPROCSIDENT = ?
 ORDER BY TEXTO COLLATE NOCASE_PT)")
                                        .arg(choiceList(QStringLiteral("A.NPOLNT"), QStringLiteral("D.DPOLNT")));

// The chimney number alone follows the declaration key here; a chimney's pollutants are not tied
// to a unit.
const QString kChimneyPollutants = QStringLiteral(R"(
SELECT %1 FROM ARCHAMNPOLNT A INNER JOIN DICNRPOLNT D ON D.NPOLNT = A.NPOLNT
 WHERE A.NMUNCP = ? AND A.NSEQNC = ? AND A.AINFRM = ? AND A.NPOLNT < 900 AND A.NCHAMNIDENT = ?
 ORDER BY TEXTO COLLATE NOCASE_PT)")
                                       .arg(choiceList(QStringLiteral("A.NPOLNT"), QStringLiteral("D.DPOLNT")));

const QString kPeriodicities = QStringLiteral(R"(
SELECT %1 FROM DICNRPERDC ORDER BY rowid)")
                                   .arg(choiceList(QStringLiteral("NPERDC"), QStringLiteral("DPERDC")));

// A user pollutant (above 900) is named by the effluent's own row of it.
const QString kParameter = QStringLiteral(R"(
SELECT %1
  FROM EMPRSMONTRPOLNT P
  LEFT JOIN DICNRPOLNT D ON D.NPOLNT = P.NPOLNT AND P.NPOLNT < 900
  LEFT JOIN AGUAPOLNT A
    ON P.NPOLNT > 900 AND P.IMONTR = 'AG' AND A.NMUNCP = P.NMUNCP AND A.NSEQNC = P.NSEQNC
   AND A.AINFRM = P.AINFRM AND A.NUNIDD = P.NUNIDD AND A.NPROCS = P.NMONTR AND A.NPROCSIDENT = P.NMONTRIDENT
   AND A.NPOLNT = P.NPOLNT
 WHERE P.NMUNCP = ? AND P.NSEQNC = ? AND P.AINFRM = ? AND P.NUNIDD = ? AND P.IMONTR = ? AND P.NMONTR = ?
   AND P.NMONTRIDENT = ? AND P.NPOLNT = ?)")
                               .arg(kParameterColumns.listFrom(
                                   QStringLiteral("P"), {{QStringLiteral("DPOLNT"), QStringLiteral("COALESCE(D.DPOLNT, A.DPOLNT)")}}));

// The point's columns and their placeholders come from the same set that pointParams takes its
// values from, so they fit whatever its order. The pollutant and the periodicity close the list.
const QString kInclude = QStringLiteral(R"(
INSERT INTO EMPRSMONTRPOLNT (NMUNCP, NSEQNC, AINFRM, %1, NPOLNT, NPERDC)
VALUES (?, ?, ?, %2, ?, ?))")
                             .arg(kPointColumns.list(), kPointColumns.placeholders());

// The kind of point is fixed as 'AG' in the text, so it has no placeholder. The effluent code
// stands before the unit, unlike in kParameter.
const QString kAlterEffluent = QStringLiteral(R"(
UPDATE EMPRSMONTRPOLNT SET NPERDC = ?
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IMONTR = 'AG' AND NMONTR = ? AND NUNIDD = ?
   AND NMONTRIDENT = ? AND NPOLNT = ?)");

// Chimney rows hold unit 0 and step 0; the chimney and pollutant find the row.
const QString kAlterChimney = QStringLiteral(R"(
UPDATE EMPRSMONTRPOLNT SET NPERDC = ?
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND IMONTR = 'AR' AND NMONTR = ? AND NPOLNT = ?)");

// Keeps the order of the rows, so the sorting of each chooser is settled by its query alone.
QList<Choice> choices(const platform::Rows& rows)
{
    QList<Choice> out;
    for (const platform::Row& row : rows)
        out.append(kChoice.read(row));
    return out;
}

// The column must carry the name it has in the query's SELECT. A null would become 0.
QList<qint32> numbers(const platform::Rows& rows, const QString& column)
{
    QList<qint32> out;
    for (const platform::Row& row : rows)
        out.append(row[column].toInt());
    return out;
}

// The order of kPointColumns matters for kParameter, which writes its conditions by hand: unit,
// kind of point, its code, then its step. Reordering that set without changing the query would
// compare values with the wrong columns.
QVariantList pointParams(const core::DeclarationKey& key, const PointKey& p)
{
    return core::keyParams(key) + kPointColumns.values(p);
}

}  // namespace

QList<Choice> units(platform::Database& db, const core::DeclarationKey& key)
{
    return choices(db.query(kUnits, core::keyParams(key)));
}

QList<Choice> effluents(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd)
{
    const QVariantList one = core::keyParams(key) + QVariantList{nunidd};
    // The query is a union of two halves with the same four conditions, so the values are bound
    // twice, eight in all. UNION also removes repeated pairs of code and text, so an effluent with
    // many pollutant rows appears once. Code 999900 comes from the first half and 999500 from the
    // second, where steps with different texts give separate entries.
    return choices(db.query(kEffluents, one + one));
}

QList<qint32> identifiers(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd, qint32 nprocs)
{
    return numbers(db.query(kIdentifiers, core::keyParams(key) + QVariantList{nunidd, nprocs}),
                   QStringLiteral("NPROCSIDENT"));
}

// Two kinds of nothing are kept apart: an empty optional means that the effluent row does not
// exist, a null variant inside it that the row has no flow.
std::optional<QVariant> flow(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd, qint32 nprocs,
                             qint32 nprocsident)
{
    const auto row = db.first(kFlow, core::keyParams(key) + QVariantList{nunidd, nprocs, nprocsident});
    if (!row)
        return std::nullopt;
    return at(row, AGUA::QVAZAO);
}

QList<qint32> chimneys(platform::Database& db, const core::DeclarationKey& key)
{
    return numbers(db.query(kChimneys, core::keyParams(key)), QStringLiteral("NCHAMNIDENT"));
}

// An empty optional means there is no such chimney; a chimney found without measures comes back
// with null fields.
std::optional<Chimney> chimney(platform::Database& db, const core::DeclarationKey& key, qint32 nchamnident)
{
    const auto row = db.first(kChimney, core::keyParams(key) + QVariantList{nchamnident});
    if (!row)
        return std::nullopt;
    return kChimneyColumns.read(*row);
}

QList<Choice> effluentPollutants(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd,
                                 qint32 nprocs, qint32 nprocsident)
{
    return choices(db.query(kEffluentPollutants, core::keyParams(key) + QVariantList{nunidd, nprocs, nprocsident}));
}

QList<Choice> chimneyPollutants(platform::Database& db, const core::DeclarationKey& key, qint32 nchamnident)
{
    return choices(db.query(kChimneyPollutants, core::keyParams(key) + QVariantList{nchamnident}));
}

QList<Choice> periodicities(platform::Database& db)
{
    return choices(db.query(kPeriodicities));
}

// Reads the parameter with its pollutant's name. A code of 50 can match only the dictionary join,
// and 950 on an effluent only the join to its own pollutant row, so COALESCE has at most one name
// to take. Both are left joins, so the parameter is still returned when no name is found.
std::optional<Parameter> parameter(platform::Database& db, const core::DeclarationKey& key, const PointKey& point,
                                   qint32 npolnt)
{
    const auto row = db.first(kParameter, pointParams(key, point) + QVariantList{npolnt});
    if (!row)
        return std::nullopt;
    return kParameterColumns.read(*row);
}

void includeParameter(platform::Database& db, const core::DeclarationKey& key, const PointKey& point, qint32 npolnt,
                      qint32 nperdc)
{
    // The pollutant must come before the periodicity, as both are plain numbers and a swap would
    // be stored without complaint.
    db.execute(kInclude, pointParams(key, point) + QVariantList{npolnt, nperdc});
}

// Only the periodicity changes. The declaration, the point and the pollutant find the row, so
// another pollutant cannot be set through here.
void alterEffluentParameter(platform::Database& db, const core::DeclarationKey& key, const PointKey& point,
                            qint32 npolnt, qint32 nperdc)
{
    // The point's values are written out one by one because pointParams would add the kind, which
    // has no placeholder here, and would put the unit before the code.
    const QVariantList params = QVariantList{nperdc} + core::keyParams(key) +
                                QVariantList{point.nmontr, point.nunidd, point.nmontrident, npolnt};
    // No changed row means that the parameter is not there, which is reported and not passed over.
    if (db.execute(kAlterEffluent, params) == 0)
        platform::noCurrentRecord();
}

// Takes the chimney number instead of a whole point, since the statement looks at neither the unit
// nor the step.
void alterChimneyParameter(platform::Database& db, const core::DeclarationKey& key, qint32 nchamnident,
                           qint32 npolnt, qint32 nperdc)
{
    // The order follows kAlterChimney: new periodicity, declaration key, chimney, pollutant.
    const QVariantList params = QVariantList{nperdc} + core::keyParams(key) + QVariantList{nchamnident, npolnt};
    if (db.execute(kAlterChimney, params) == 0)
        platform::noCurrentRecord();
}

}  // namespace monitoring::editor_store

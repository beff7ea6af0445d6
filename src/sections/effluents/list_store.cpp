/*
 * Reads the effluent list from the database and deletes from it. Each reader binds the unit's key,
 * then the step or effluent, runs one statement and maps its rows to structs by column alias. The
 * counts look at the bare tables, while the lists join dictionaries and can leave rows out, so the
 * two may differ. Deletions clear the effluent tables first, then the monitored parameters, and
 * last the monitoring points that have become empty. Parameters are bound by position, so the
 * helpers that build the lists and the placeholders in the statements must keep the same order.
 */
#include "sections/effluents/list_store.h"

#include "core/row_columns.h"
#include "core/tables/dictionaries.h"
#include "core/tables/effluents.h"
#include "core/tables/units.h"

using namespace core::tables;

namespace effluents::list_store {

namespace {

// The rows as the statements below name their columns.
const core::RowColumns<Step> kStepColumns{
    core::column(AGUAPOLNT::NPROCSIDENT, &Step::nprocsident),
    core::column(EMPRSPROCS::DPROCS, &Step::name),
    core::column(AGUAPOLNT::NPROCS, &Step::nprocs),
};

// The description is read under the alias DDESPJ, which the statement fills either from the
// effluent's own row or from the dictionary, so one column entry serves both cases.
const core::RowColumns<Effluent> kEffluentColumns{
    core::column(AGUAPOLNT::NPROCS, &Effluent::nprocs),
    core::column(AGUAPOLNT::NPROCSIDENT, &Effluent::nprocsident),
    core::column(AGUA::DDESPJ, &Effluent::description),
    core::column(AGUA::QVAZAO, &Effluent::flow),
    core::column(AGUA::QVAZAOLANCM, &Effluent::released),
    core::column(AGUA::QVAZAORECRC, &Effluent::recirculated),
    core::column(AGUA::NDISPSFINAL, &Effluent::ndispsfinal),
    core::column(DICNRDISPSFINAL::DDISPSFINAL, &Effluent::disposal),
};

// NAME, UNIT1, UNIT2 and MONITORED are computed in the statement and belong to no table column, so
// they are bound by their alias; renaming one means changing both places. UNIT1 goes with the raw
// concentration and UNIT2 with the final one.
const core::RowColumns<Pollutant> kPollutantColumns{
    core::column(AGUAPOLNT::NPOLNT, &Pollutant::npolnt),
    core::column(core::named("NAME"), &Pollutant::name),
    core::column(AGUAPOLNT::IFORMAOBTNC, &Pollutant::method),
    core::column(AGUAPOLNT::QCONCNBRUTA, &Pollutant::rawConcentration),
    core::column(AGUAPOLNT::ISINALCONCNBRUTA, &Pollutant::rawConcentrationSign),
    core::column(AGUAPOLNT::QEXPNTCONCNBRUTA, &Pollutant::rawConcentrationExponent),
    core::column(core::named("UNIT1"), &Pollutant::rawUnit),
    core::column(AGUAPOLNT::QCARGABRUTA, &Pollutant::rawLoad),
    core::column(AGUAPOLNT::ISINALCARGABRUTA, &Pollutant::rawLoadSign),
    core::column(AGUAPOLNT::QEXPNTCARGABRUTA, &Pollutant::rawLoadExponent),
    core::column(AGUAPOLNT::QCONCNFINAL, &Pollutant::finalConcentration),
    core::column(core::named("UNIT2"), &Pollutant::finalUnit),
    core::column(AGUAPOLNT::ISINALCONCNFINAL, &Pollutant::finalConcentrationSign),
    core::column(AGUAPOLNT::QEXPNTCONCNFINAL, &Pollutant::finalConcentrationExponent),
    core::column(AGUAPOLNT::QCARGAFINAL, &Pollutant::finalLoad),
    core::column(AGUAPOLNT::ISINALCARGAFINAL, &Pollutant::finalLoadSign),
    core::column(AGUAPOLNT::QEXPNTCARGAFINAL, &Pollutant::finalLoadExponent),
    core::column(AGUAPOLNT::PEFICNTRATM, &Pollutant::efficiency),
    core::column(core::named("MONITORED"), &Pollutant::monitored),
    core::column(DICNRPERDC::DPERDC, &Pollutant::periodicity),
};

const core::RowColumns<Treatment> kTreatmentColumns{
    core::column(AGUATRATM::NTRATM, &Treatment::ntratm),
    core::column(AGUATRATM::NSEQNCTRATM, &Treatment::sequence),
    core::column(AGUATRATM::SREPTCTRATM, &Treatment::repetition),
    core::column(AGUATRATM::DTRATM, &Treatment::description),
};

// Keeps the order of the rows, so the ORDER BY of a statement is the order of the list; no rows
// give an empty list.
template <class R>
QList<R> readAll(const core::RowColumns<R>& columns, const platform::Rows& rows)
{
    QList<R> out;
    for (const platform::Row& r : rows)
        out.append(columns.read(r));
    return out;
}

// A step enters the list with its first effluent; a step the unit's
// register lacks is left out.
const QString kSteps = QStringLiteral(R"(
SELECT DISTINCT A.NPROCSIDENT AS NPROCSIDENT, E.DPROCS AS DPROCS, E.NPROCS AS NPROCS
  FROM AGUA A
  JOIN EMPRSPROCS E ON E.NMUNCP = A.NMUNCP AND E.NSEQNC = A.NSEQNC AND E.AINFRM = A.AINFRM
                   AND E.NUNIDD = A.NUNIDD AND E.NPROCSIDENT = A.NPROCSIDENT
 WHERE A.NMUNCP = ? AND A.NSEQNC = ? AND A.AINFRM = ? AND A.NUNIDD = ?
 ORDER BY A.NPROCSIDENT)");

// Counts without the joins of kEffluents: an effluent whose code or final disposal the
// dictionaries lack is counted here though the list does not show it.
const QString kEffluentCount = QStringLiteral(R"(
SELECT count(*) FROM AGUA
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?)");

// A user code (999000 to 999900) is named by its own row, any other code by
// the dictionary; without a known final disposal the effluent is not listed.
const QString kEffluents = QStringLiteral(R"(
SELECT A.NPROCS AS NPROCS, A.NPROCSIDENT AS NPROCSIDENT,
       CASE WHEN A.NPROCS >= 999000 AND A.NPROCS <= 999900 THEN A.DDESPJ ELSE D.DDESPJ END AS DDESPJ,
       A.QVAZAO AS QVAZAO, A.QVAZAOLANCM AS QVAZAOLANCM, A.QVAZAORECRC AS QVAZAORECRC,
       A.NDISPSFINAL AS NDISPSFINAL, F.DDISPSFINAL AS DDISPSFINAL
  FROM AGUA A
  JOIN DICNRDISPSFINAL F ON F.NDISPSFINAL = A.NDISPSFINAL
  LEFT JOIN DICNRDESPJ D ON D.NDESPJ = A.NPROCS
 WHERE A.NMUNCP = ? AND A.NSEQNC = ? AND A.AINFRM = ? AND A.NUNIDD = ? AND A.NPROCSIDENT = ?
   AND ((A.NPROCS >= 999000 AND A.NPROCS <= 999900) OR D.NDESPJ IS NOT NULL)
 ORDER BY A.NPROCS)");

// The pollutant list uses left joins only, so a row counted here is not dropped there for want of
// a dictionary entry.
const QString kPollutantCount = QStringLiteral(R"(
SELECT count(*) FROM AGUAPOLNT
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCS = ? AND NPROCSIDENT = ?)");

// A pollutant the dictionary lacks is named by the description stored with
// its code anywhere (an own code names one pollutant in the whole store),
// else by the code; a unit the dictionary lacks shows its code.
const QString kPollutants = QStringLiteral(R"(
SELECT P.NPOLNT AS NPOLNT,
       CASE WHEN D.NPOLNT IS NOT NULL THEN D.DPOLNTRESMD
            ELSE COALESCE((SELECT X.DPOLNT FROM AGUAPOLNT X WHERE X.NPOLNT = P.NPOLNT AND X.DPOLNT IS NOT NULL
                            LIMIT 1), CAST(P.NPOLNT AS TEXT)) END AS NAME,
       P.IFORMAOBTNC AS IFORMAOBTNC, P.QCONCNBRUTA AS QCONCNBRUTA, P.ISINALCONCNBRUTA AS ISINALCONCNBRUTA,
       P.QEXPNTCONCNBRUTA AS QEXPNTCONCNBRUTA,
       CASE WHEN U1.CUNIDDMEDDA IS NOT NULL THEN U1.CSIGLAUNIDDMEDDA ELSE CAST(P.CUNIDDMEDDA AS TEXT) END AS UNIT1,
       P.QCARGABRUTA AS QCARGABRUTA, P.ISINALCARGABRUTA AS ISINALCARGABRUTA, P.QEXPNTCARGABRUTA AS QEXPNTCARGABRUTA,
       P.QCONCNFINAL AS QCONCNFINAL,
       CASE WHEN U2.CUNIDDMEDDA IS NOT NULL THEN U2.CSIGLAUNIDDMEDDA ELSE CAST(P.CUNIDDMEDDA1 AS TEXT) END AS UNIT2,
       P.ISINALCONCNFINAL AS ISINALCONCNFINAL, P.QEXPNTCONCNFINAL AS QEXPNTCONCNFINAL,
       P.QCARGAFINAL AS QCARGAFINAL, P.ISINALCARGAFINAL AS ISINALCARGAFINAL, P.QEXPNTCARGAFINAL AS QEXPNTCARGAFINAL,
       P.PEFICNTRATM AS PEFICNTRATM,
       CASE WHEN M.NPOLNT IS NOT NULL THEN 1 ELSE 0 END AS MONITORED, R.DPERDC AS DPERDC
  FROM AGUAPOLNT P
  LEFT JOIN DICNRPOLNT D ON D.NPOLNT = P.NPOLNT
  LEFT JOIN DICNRUNIDDMEDDA U1 ON U1.CUNIDDMEDDA = P.CUNIDDMEDDA
  LEFT JOIN DICNRUNIDDMEDDA U2 ON U2.CUNIDDMEDDA = P.CUNIDDMEDDA1
  LEFT JOIN EMPRSMONTRPOLNT M ON M.NMUNCP = P.NMUNCP AND M.NSEQNC = P.NSEQNC AND M.AINFRM = P.AINFRM
                             AND M.NUNIDD = P.NUNIDD AND M.IMONTR = 'AG' AND M.NMONTR = P.NPROCS
                             AND M.NMONTRIDENT = P.NPROCSIDENT AND M.NPOLNT = P.NPOLNT
  LEFT JOIN DICNRPERDC R ON R.NPERDC = M.NPERDC
 WHERE P.NMUNCP = ? AND P.NSEQNC = ? AND P.AINFRM = ? AND P.NUNIDD = ? AND P.NPROCS = ? AND P.NPROCSIDENT = ?
 ORDER BY P.NPOLNT)");

// Includes treatments that the list leaves out because their dictionary code is unknown, so the
// count can be higher than the number of rows shown.
const QString kTreatmentCount = QStringLiteral(R"(
SELECT count(*) FROM AGUATRATM
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCS = ? AND NPROCSIDENT = ?)");

// An own treatment (above 900) is named by its row; a dictionary code the
// dictionary lacks is not listed.
const QString kTreatments = QStringLiteral(R"(
SELECT DISTINCT T.NTRATM AS NTRATM, T.NSEQNCTRATM AS NSEQNCTRATM, T.SREPTCTRATM AS SREPTCTRATM,
       CASE WHEN T.NTRATM > 900 THEN T.DTRATM ELSE D.DTRATM END AS DTRATM
  FROM AGUATRATM T
  LEFT JOIN DICNRTRATM D ON D.NTRATM = T.NTRATM
 WHERE T.NMUNCP = ? AND T.NSEQNC = ? AND T.AINFRM = ? AND T.NUNIDD = ? AND T.NPROCS = ? AND T.NPROCSIDENT = ?
   AND (T.NTRATM > 900 OR D.NTRATM IS NOT NULL)
 ORDER BY T.NSEQNCTRATM, T.NTRATM)");

// The rows of a step but the sanitary effluent's, which stays with the step.
const QString kStepWhere = QStringLiteral(
    " WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ? AND NPROCS <> ?");
// NMONTR holds the effluent code and NMONTRIDENT the step number. The placeholders follow the
// order of kStepWhere, so one parameter list serves both.
const QString kStepParameters = QStringLiteral(R"(
DELETE FROM EMPRSMONTRPOLNT
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND IMONTR = 'AG' AND NMONTRIDENT = ?
   AND NMONTR <> ?)");
// The "AG" points of the step, the sanitary effluent's apart, that no
// parameter is left on.
const QString kStepEmptyPoints = QStringLiteral(R"(
DELETE FROM EMPRSMONTR
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND IMONTR = 'AG' AND NMONTRIDENT = ?
   AND NMONTR <> ?
   AND NOT EXISTS (SELECT 1 FROM EMPRSMONTRPOLNT Q
                    WHERE Q.NMUNCP = EMPRSMONTR.NMUNCP AND Q.NSEQNC = EMPRSMONTR.NSEQNC
                      AND Q.AINFRM = EMPRSMONTR.AINFRM AND Q.NUNIDD = EMPRSMONTR.NUNIDD
                      AND Q.IMONTR = EMPRSMONTR.IMONTR AND Q.NMONTR = EMPRSMONTR.NMONTR
                      AND Q.NMONTRIDENT = EMPRSMONTR.NMONTRIDENT))");

// Starts with a space because it is appended straight to a table name. The effluent code comes
// before the step number here, the order effluentParams gives.
const QString kEffluentWhere =
    QStringLiteral(" WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCS = ? AND NPROCSIDENT = ?");
const QString kPointParameters = QStringLiteral(R"(
DELETE FROM EMPRSMONTRPOLNT
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND IMONTR = 'AG' AND NMONTR = ? AND NMONTRIDENT = ?)");
// Built from the constant above, which must stay defined first: constants of one source file that
// need run-time initialization are set up from top to bottom.
const QString kPointParameter = kPointParameters + QStringLiteral(" AND NPOLNT = ?");
// The effluent's point, when no parameter is left on it.
const QString kEmptyPoint = QStringLiteral(R"(
DELETE FROM EMPRSMONTR
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND IMONTR = 'AG' AND NMONTR = ? AND NMONTRIDENT = ?
   AND NOT EXISTS (SELECT 1 FROM EMPRSMONTRPOLNT Q
                    WHERE Q.NMUNCP = EMPRSMONTR.NMUNCP AND Q.NSEQNC = EMPRSMONTR.NSEQNC
                      AND Q.AINFRM = EMPRSMONTR.AINFRM AND Q.NUNIDD = EMPRSMONTR.NUNIDD
                      AND Q.IMONTR = EMPRSMONTR.IMONTR AND Q.NMONTR = EMPRSMONTR.NMONTR
                      AND Q.NMONTRIDENT = EMPRSMONTR.NMONTRIDENT))");

// The pollutant and treatment rows go before the AGUA row whose key they carry. The same WHERE
// text is applied to each table, so a table added here needs all the key columns it names.
const QString kEffluentTables[] = {QStringLiteral("AGUAPOLNT"), QStringLiteral("AGUATRATM"), QStringLiteral("AGUA")};

// Fills the first four placeholders of the statements: the declaration key for NMUNCP, NSEQNC and
// AINFRM, then the unit number for NUNIDD.
QVariantList unitParams(const Unit& unit)
{
    return core::keyParams(unit.key) + QVariantList{unit.number};
}

// Both values added here are integers, so swapping them would raise no error but would match the
// wrong rows.
QVariantList effluentParams(const Unit& unit, const EffluentKey& effluent)
{
    return unitParams(unit) + QVariantList{effluent.nprocs, effluent.nprocsident};
}

}  // namespace

// A step with three effluents matches three AGUA rows; DISTINCT folds them into one entry.
QList<Step> steps(platform::Database& db, const Unit& unit)
{
    return readAll(kStepColumns, db.query(kSteps, unitParams(unit)));
}

// The count query gives one row even when nothing matches, so a step without effluents yields 0.
int effluentCount(platform::Database& db, const Unit& unit, qint32 step)
{
    return db.scalar(kEffluentCount, unitParams(unit) + QVariantList{step}).toInt();
}

// The user range includes both ends: code 999500 is listed under its own description without a
// dictionary entry, while 999950 lies outside it and needs one. The final disposal must be known
// in either case.
QList<Effluent> effluents(platform::Database& db, const Unit& unit, qint32 step)
{
    return readAll(kEffluentColumns, db.query(kEffluents, unitParams(unit) + QVariantList{step}));
}

int pollutantCount(platform::Database& db, const Unit& unit, const EffluentKey& effluent)
{
    return db.scalar(kPollutantCount, effluentParams(unit, effluent)).toInt();
}

// Monitoring is found by a left join on the unit, effluent and pollutant, so a pollutant without a
// parameter still appears, with monitored false. Its periodicity is looked up through that
// parameter and is therefore missing too.
QList<Pollutant> pollutants(platform::Database& db, const Unit& unit, const EffluentKey& effluent)
{
    return readAll(kPollutantColumns, db.query(kPollutants, effluentParams(unit, effluent)));
}

int treatmentCount(platform::Database& db, const Unit& unit, const EffluentKey& effluent)
{
    return db.scalar(kTreatmentCount, effluentParams(unit, effluent)).toInt();
}

// Code 901 is listed with the text of its own row, while code 900 needs a dictionary entry. Units
// with the same sequence number are ordered by code.
QList<Treatment> treatments(platform::Database& db, const Unit& unit, const EffluentKey& effluent)
{
    return readAll(kTreatmentColumns, db.query(kTreatments, effluentParams(unit, effluent)));
}

// One parameter list serves all the statements, as each ends with the step and then the code to
// spare. The sanitary code fills the last placeholder, the "<> ?" test, so its rows are not
// matched in any table.
void removeStep(platform::Database& db, const Unit& unit, qint32 step)
{
    const QVariantList params = unitParams(unit) + QVariantList{step, kSanitary};
    for (const QString& table : kEffluentTables)
        db.execute(QStringLiteral("DELETE FROM ") + table + kStepWhere, params);
    // Parameters must go before points: the next statement deletes only points with no parameter
    // left, and run first it would keep those whose parameters are about to go.
    db.execute(kStepParameters, params);
    db.execute(kStepEmptyPoints, params);
}

// Makes no exception for the sanitary effluent, unlike removeStep; the caller decides whether it
// may be deleted.
void removeEffluent(platform::Database& db, const Unit& unit, const EffluentKey& effluent)
{
    const QVariantList params = effluentParams(unit, effluent);
    for (const QString& table : kEffluentTables)
        db.execute(QStringLiteral("DELETE FROM ") + table + kEffluentWhere, params);
    // Clears the effluent's monitored parameters, so that the point itself passes the NOT EXISTS
    // test of the next statement.
    db.execute(kPointParameters, params);
    db.execute(kEmptyPoint, params);
}

// Leaves the AGUA row and the other pollutants in place. With 106 and 107 both monitored, removing
// 106 keeps the point for 107; removing 107 afterwards takes the point as well.
void removePollutant(platform::Database& db, const Unit& unit, const EffluentKey& effluent, qint32 npolnt)
{
    const QVariantList params = effluentParams(unit, effluent);
    db.execute(QStringLiteral("DELETE FROM AGUAPOLNT") + kEffluentWhere + QStringLiteral(" AND NPOLNT = ?"),
               params + QVariantList{npolnt});
    // The pollutant code is added to a copy for this call, because the statement after it takes
    // only the effluent's six values.
    db.execute(kPointParameter, params + QVariantList{npolnt});
    db.execute(kEmptyPoint, params);
}

// The sequence number is part of the key, so when one code stands at sequences 1 and 3, only the
// unit named goes. The others keep their numbers: removing 2 from 1, 2, 3 leaves 1 and 3.
// Monitoring is recorded by pollutant, not by treatment, so it is not touched.
void removeTreatment(platform::Database& db, const Unit& unit, const EffluentKey& effluent,
                     const TreatmentKey& treatment)
{
    db.execute(QStringLiteral("DELETE FROM AGUATRATM") + kEffluentWhere +
                   QStringLiteral(" AND NTRATM = ? AND NSEQNCTRATM = ?"),
               effluentParams(unit, effluent) + QVariantList{treatment.ntratm, treatment.nseqnctratm});
}

}  // namespace effluents::list_store

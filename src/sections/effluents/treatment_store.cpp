/*
 * Reads and writes the AGUATRATM chains with parameterised SQL. Codes up to 900 take their names
 * from the DICNRTRATM dictionary, higher ones from the chain rows themselves. The column lists
 * pair struct fields with columns, for reading rows and for building the insert. Statements about
 * one effluent bind its six key values in the order chainKey gives them, so that order and the SQL
 * must change together.
 */
#include "sections/effluents/treatment_store.h"

#include "core/row_columns.h"
#include "core/row_values.h"
#include "core/tables/effluents.h"

#include <QSet>

using namespace core::tables;

namespace effluents::treatment_store {

namespace {

const core::RowColumns<Entry> kEntry{
    core::column(AGUATRATM::NTRATM, &Entry::code),
    core::column(AGUATRATM::DTRATM, &Entry::name),
};

const core::RowColumns<Treatment> kTreatment{
    core::column(AGUATRATM::NTRATM, &Treatment::ntratm),
    core::column(AGUATRATM::NSEQNCTRATM, &Treatment::nseqnctratm),
    core::column(AGUATRATM::SREPTCTRATM, &Treatment::sreptctratm),
    core::column(AGUATRATM::DTRATM, &Treatment::dtratm),
};

// A unit of a chain as the include writes it, after the effluent's key.
const core::RowColumns<NewTreatment> kNew{
    core::column(AGUATRATM::NTRATM, &NewTreatment::ntratm),
    core::column(AGUATRATM::DTRATM, &NewTreatment::dtratm),
    core::column(AGUATRATM::NSEQNCTRATM, &NewTreatment::nseqnctratm),
    core::column(AGUATRATM::SREPTCTRATM, &NewTreatment::sreptctratm),
};

// User treatments exist only as the names their chains carry, in any
// declaration of any company.
constexpr const char* kTreatments = R"(
SELECT NTRATM, DTRATM FROM DICNRTRATM
UNION
SELECT NTRATM, DTRATM FROM AGUATRATM WHERE NTRATM > 900
ORDER BY DTRATM
)";

// The left join keeps a row whose code the dictionary lacks. Code 905 shows the name on its own
// row; code 12 shows the dictionary's, or null when there is none.
constexpr const char* kRead = R"(
SELECT T.NTRATM AS NTRATM, T.NSEQNCTRATM AS NSEQNCTRATM, T.SREPTCTRATM AS SREPTCTRATM,
       CASE WHEN T.NTRATM > 900 THEN T.DTRATM ELSE D.DTRATM END AS DTRATM
  FROM AGUATRATM T
  LEFT JOIN DICNRTRATM D ON D.NTRATM = T.NTRATM
 WHERE T.NMUNCP = ? AND T.NSEQNC = ? AND T.AINFRM = ? AND T.NUNIDD = ? AND T.NPROCS = ? AND T.NPROCSIDENT = ?
   AND T.NTRATM = ? AND T.NSEQNCTRATM = ?
)";

constexpr const char* kCountTreatment = R"(
SELECT count(*) FROM AGUATRATM
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCS = ? AND NPROCSIDENT = ? AND NTRATM = ?
)";

constexpr const char* kCountPosition = R"(
SELECT count(*) FROM AGUATRATM
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCS = ? AND NPROCSIDENT = ?
   AND NSEQNCTRATM = ?
)";

// The bounds match the range freeUserCode searches; widen one and the other must follow, or a used
// code could look free.
constexpr const char* kUsedUserCodes = R"(
SELECT DISTINCT NTRATM FROM AGUATRATM WHERE NTRATM BETWEEN 901 AND 999
)";

// List and placeholders both come from kNew, so they stay in step. It is built at start-up, so
// kNew has to stay defined above it in this file.
const QString kInsert =
    QStringLiteral("INSERT INTO AGUATRATM (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCS, NPROCSIDENT, %1)"
                   " VALUES (?, ?, ?, ?, ?, ?, %2)")
        .arg(kNew.list(), kNew.placeholders());

constexpr const char* kAlterMark = R"(
UPDATE AGUATRATM SET SREPTCTRATM = ?
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCS = ? AND NPROCSIDENT = ?
   AND NTRATM = ? AND NSEQNCTRATM = ?
)";

// A statement apart from kAlterMark, so that a change of the mark alone leaves the stored name
// untouched.
constexpr const char* kAlterMarkAndName = R"(
UPDATE AGUATRATM SET SREPTCTRATM = ?, DTRATM = ?
 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCS = ? AND NPROCSIDENT = ?
   AND NTRATM = ? AND NSEQNCTRATM = ?
)";

// Gives the values for NMUNCP, NSEQNC and AINFRM from the declaration key, then unit, nprocs and
// nprocsident, as the WHERE clauses list them.
QVariantList chainKey(const core::DeclarationKey& key, qint32 unit, const EffluentKey& effluent)
{
    return core::keyParams(key) + QVariantList{unit, effluent.nprocs, effluent.nprocsident};
}

}  // namespace

QList<Entry> treatments(platform::Database& db)
{
    QList<Entry> entries;
    for (const platform::Row& r : db.query(kTreatments))
        entries.append(kEntry.read(r));
    return entries;
}

std::optional<Treatment> read(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                              const EffluentKey& effluent, const TreatmentKey& treatment)
{
    const auto row =
        db.first(kRead, chainKey(key, unit, effluent) + QVariantList{treatment.ntratm, treatment.nseqnctratm});
    if (!row)
        return std::nullopt;
    Treatment t = kTreatment.read(*row);
    t.sreptctratm = t.sreptctratm.trimmed();
    return t;
}

QVariantMap byColumn(const Treatment& treatment)
{
    return kTreatment.byColumn(treatment);
}

bool hasTreatment(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const EffluentKey& effluent,
                  qint32 ntratm)
{
    return db.scalar(kCountTreatment, chainKey(key, unit, effluent) + QVariantList{ntratm}).toInt() != 0;
}

bool hasPosition(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const EffluentKey& effluent,
                 qint32 nseqnctratm)
{
    return db.scalar(kCountPosition, chainKey(key, unit, effluent) + QVariantList{nseqnctratm}).toInt() != 0;
}

// Takes the lowest gap: with 901, 902 and 904 in use it returns 903. Nothing is reserved; the code
// counts as used once a chain row holds it.
std::optional<qint32> freeUserCode(platform::Database& db)
{
    QSet<qint32> used;
    for (const platform::Row& r : db.query(kUsedUserCodes))
        used.insert(at(r, AGUATRATM::NTRATM).toInt());
    for (qint32 code = 901; code <= 999; ++code) {
        if (!used.contains(code))
            return code;
    }
    return std::nullopt;
}

// Makes no duplicate check of its own; the tests for a taken treatment or position are in
// treatment_rules::include.
void include(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const EffluentKey& effluent,
             const NewTreatment& row)
{
    db.execute(kInsert, chainKey(key, unit, effluent) + kNew.values(row));
}

void alter(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const EffluentKey& effluent,
           const TreatmentKey& treatment, const QVariant& sreptctratm, const std::optional<QString>& dtratm)
{
    const QVariantList where =
        chainKey(key, unit, effluent) + QVariantList{treatment.ntratm, treatment.nseqnctratm};
    // The SET values go first because their placeholders do: one or two of them, then the eight
    // that find the row.
    const int changed = dtratm ? db.execute(kAlterMarkAndName, QVariantList{sreptctratm, *dtratm} + where)
                               : db.execute(kAlterMark, QVariantList{sreptctratm} + where);
    if (changed == 0)
        platform::noCurrentRecord();
}

}  // namespace effluents::treatment_store

/*
 * Reads and writes the AGUA rows that hold a unit's effluents, and reads the lists their editor
 * offers, with SQL run through platform::Database. The flow columns are described once, in kFlows,
 * and the select, insert and update texts take their column lists from it, so the values passed
 * must keep its order. flowsStored turns the editor's fields into that value list, which travels
 * in Values::flows to insert or update; storedFlows goes the other way. In the step and group
 * queries a code above 999000 marks an entry of the user's own.
 */
#include "sections/effluents/effluent_store.h"

#include "core/field_columns.h"
#include "core/row_values.h"
#include "core/tables/dictionaries.h"
#include "core/tables/units.h"
#include "sections/effluents/effluent_rules.h"
#include "core/tables/effluents.h"

using namespace core::tables;

namespace effluents::effluent_store {

namespace {

namespace rules = effluent_rules;

// The effluent's quantities, disposal and Q7,10, which the include writes
// after its keys and name and the alteration rewrites, each stored from
// the field bound to it.
const core::RowColumns<core::FieldValues> kFlows =
    core::fieldColumnsAfter(AGUA::table, AGUA::DDESPJ,
                            {.text = rules::textOrNull,
                             .number = rules::decimalOrZero,
                             .own = {{AGUA::NPERDCLANCMDIA, rules::periodicityStored},
                                     {AGUA::NDISPSFINAL, rules::disposalStored}}});

// A group, an item or a final disposal, by the names its statement gives.
const core::RowColumns<Item> kItem{
    core::column(core::named("CODE"), &Item::code),
    core::column(core::named("NAME"), &Item::text),
};

// The first branch finds the steps whose process is in DICNRPROCS, with the effluent it suggests;
// the second adds those with a process code above 999000 and gives them -1. UNION drops repeated
// rows, and ORDER BY 1 sorts the joined result by NPROCSIDENT.
constexpr const char* kSteps = R"(
SELECT P.NPROCSIDENT AS NPROCSIDENT, P.DPROCS AS DPROCS, D.NDESPJ AS NDESPJ
  FROM EMPRSPROCS P
  JOIN DICNRPROCS D ON D.NPROCS = P.NPROCS
 WHERE P.NMUNCP = ? AND P.NSEQNC = ? AND P.AINFRM = ? AND P.NUNIDD = ?
UNION
SELECT P.NPROCSIDENT, P.DPROCS, -1
  FROM EMPRSPROCS P
 WHERE P.NMUNCP = ? AND P.NSEQNC = ? AND P.AINFRM = ? AND P.NUNIDD = ? AND P.NPROCS > 999000
 ORDER BY 1
)";

constexpr const char* kGroups = R"(
SELECT NDESPJ AS CODE, DDESPJ AS NAME FROM DICNRDESPJ WHERE substr(CAST(NDESPJ AS TEXT), -2) = '00'
UNION
SELECT NPROCS, DDESPJ FROM AGUA WHERE NPROCS > 999000 AND NPROCS < 999900
 ORDER BY 2
)";

// Adding 1000000 gives a code below a million a fixed seven digits, so characters 2 to 5 are its
// group with leading zeros: 12301 becomes 1012301 and belongs to 0123. Codes ending in 00 are the
// headings that kGroups lists, so they are left out here.
constexpr const char* kGroupItems = R"(
SELECT NDESPJ AS CODE, DDESPJ AS NAME FROM DICNRDESPJ
 WHERE substr(CAST(NDESPJ + 1000000 AS TEXT), 2, 4) = ? AND substr(CAST(NDESPJ AS TEXT), -2) <> '00'
 ORDER BY DDESPJ
)";

constexpr const char* kOwnItems = R"(
SELECT NPROCS AS CODE, DDESPJ AS NAME FROM AGUA WHERE DDESPJ = ? AND NPROCS = ?
)";

constexpr const char* kDisposals = R"(
SELECT NDISPSFINAL AS CODE, DDISPSFINAL AS NAME FROM DICNRDISPSFINAL ORDER BY DDISPSFINALRESMD
)";

constexpr const char* kStepHasEffluent = R"(
SELECT count(*) FROM AGUA WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCSIDENT = ?
)";

constexpr const char* kExists = R"(
SELECT count(*) FROM AGUA
 WHERE NMUNCP = ? AND NSEQNC = ? AND NUNIDD = ? AND NPROCSIDENT = ? AND NPROCS = ?
)";

constexpr const char* kHighestStep = R"(
SELECT max(NPROCSIDENT) FROM AGUA WHERE NMUNCP = ? AND NSEQNC = ? AND NUNIDD = ? AND NPROCS = ?
)";

constexpr const char* kHighestOwn = R"(
SELECT max(NPROCS) FROM AGUA WHERE NPROCS < 999900
)";

const QString kStoredFlows =
    QStringLiteral("SELECT %1 FROM AGUA WHERE NMUNCP = ? AND NSEQNC = ? AND NUNIDD = ? AND NPROCS = ?"
                   " AND NPROCSIDENT = ?")
        .arg(kFlows.list());

const QString kInsert =
    QStringLiteral("INSERT INTO AGUA (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCS, NPROCSIDENT, DDESPJ, %1)"
                   " VALUES (?, ?, ?, ?, ?, ?, ?, %2)")
        .arg(kFlows.list(), kFlows.placeholders());

constexpr const char* kMarkInventory = R"(
UPDATE EMPRSINVNT SET SINVNTAGUA = -1 WHERE NMUNCP = ? AND NSEQNC = ?
)";

// The CASE takes a flag and then the name; with the flag at 0 the stored DDESPJ stays. The values
// are bound in the order flows, flag, name, keys.
const QString kUpdate =
    QStringLiteral("UPDATE AGUA SET %1, DDESPJ = CASE WHEN ? THEN ? ELSE DDESPJ END"
                   " WHERE NMUNCP = ? AND NSEQNC = ? AND NUNIDD = ? AND NPROCS = ? AND NPROCSIDENT = ?")
        .arg(kFlows.assignments());

QList<Item> itemsOf(const platform::Rows& rows)
{
    QList<Item> out;
    for (const platform::Row& r : rows)
        out.append(kItem.read(r));
    return out;
}

}  // namespace

QList<Step> steps(platform::Database& db, const core::DeclarationKey& key, qint32 unit)
{
    QVariantList params = core::keyParams(key);
    params << unit;
    // kSteps repeats the same conditions in both of its branches, so their values are given twice.
    params += params;
    QList<Step> out;
    for (const platform::Row& r : db.query(kSteps, params)) {
        Step s;
        s.nprocsident = at(r, EMPRSPROCS::NPROCSIDENT).toInt();
        s.text = QString::number(s.nprocsident) + QStringLiteral(" - ") + at(r, EMPRSPROCS::DPROCS).toString();
        const QVariant suggested = at(r, DICNRDESPJ::NDESPJ);
        s.suggested = suggested.isNull() ? -1 : suggested.toLongLong();
        out.append(s);
    }
    return out;
}

QList<Item> groups(platform::Database& db)
{
    return itemsOf(db.query(kGroups));
}

QList<Item> items(platform::Database& db, qint64 groupCode, const QString& groupText)
{
    // Must cut the same four digits as kGroupItems. Heading 12300 gives 1012300, then 0123, and is
    // looked up in the dictionary; a user's 999001 gives 1999001, then 9990, and is looked up in
    // AGUA by its name and code.
    const QString digits = QString::number(groupCode + 1000000).mid(1, 4);
    if (digits.toInt() < 9990)
        return itemsOf(db.query(kGroupItems, {digits}));
    return itemsOf(db.query(kOwnItems, {groupText, groupCode}));
}

QList<Item> disposals(platform::Database& db)
{
    return itemsOf(db.query(kDisposals));
}

bool stepHasEffluent(platform::Database& db, const core::DeclarationKey& key, qint32 unit, qint32 step)
{
    QVariantList params = core::keyParams(key);
    params << unit << step;
    return db.scalar(kStepHasEffluent, params).toInt() > 0;
}

bool exists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, qint32 step, qint64 nprocs)
{
    return db.scalar(kExists, {key.code.nmuncp, key.code.nseqnc, unit, step, nprocs}).toInt() > 0;
}

qint32 nextStepIdent(platform::Database& db, core::CompanyCode code, qint32 unit, qint64 nprocs)
{
    const QVariant highest = db.scalar(kHighestStep, {code.nmuncp, code.nseqnc, unit, nprocs});
    // max over no rows is Null, so a first occurrence gets 1; with 3 as the highest the answer is
    // 4.
    return highest.isNull() ? 1 : highest.toInt() + 1;
}

std::optional<qint64> highestOwnCode(platform::Database& db)
{
    // With 999012 as the highest code, that is returned; with 5100, the store holds no user code
    // below the query's limit and the answer is none.
    const QVariant highest = db.scalar(kHighestOwn);
    // Only a code written 999... is a user code.
    if (highest.isNull() || !highest.toString().trimmed().startsWith(QLatin1String("999")))
        return std::nullopt;
    return highest.toLongLong();
}

QVariantList flowsStored(const core::FieldValues& fields)
{
    return kFlows.values(fields);
}

core::FieldValues storedFlows(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                              const EffluentKey& effluent)
{
    const std::optional<platform::Row> row =
        db.first(kStoredFlows, {key.code.nmuncp, key.code.nseqnc, unit, effluent.nprocs, effluent.nprocsident});
    return row ? kFlows.read(*row) : core::FieldValues();
}

void insert(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const Values& v)
{
    // The values follow kInsert's columns: the declaration's key, the unit, the code, the step,
    // the name, then the flows. No transaction is opened here, so the insert and the mark stand or
    // fall together only when the caller runs them in one.
    db.execute(kInsert, core::keyParams(key) + QVariantList{unit, v.nprocs, v.nprocsident, v.ddespj} + v.flows);
    db.execute(kMarkInventory, core::keyParams(key.code));
}

void update(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const Values& v, bool writeName)
{
    const int changed = db.execute(kUpdate, v.flows + QVariantList{writeName ? 1 : 0, v.ddespj, key.code.nmuncp,
                                                                   key.code.nseqnc, unit, v.nprocs, v.nprocsident});
    // No row had these keys, so nothing was altered; the error keeps the save from passing as
    // done.
    if (changed == 0)
        platform::noCurrentRecord();
}

}  // namespace effluents::effluent_store

/*
 * Reads and writes the units of a declaration in EMPRSUNIDD, each row keyed by the declaration and
 * the unit number. The statements are built once from the column lists, and keyOf supplies the key
 * values in the order of their placeholders. update and remove throw when the unit's row is gone.
 * remove first empties the tables in kDeletions, sparing rows of the sanitary effluent;
 * hasDependents lets a caller ask beforehand about three of those tables.
 */
#include "sections/units/units_store.h"

#include "core/errors.h"
#include "core/row_columns.h"
#include "loads/load_rules.h"
#include "core/tables/units.h"

using namespace core::tables;

namespace units::store {

namespace {

// A unit as read, and the columns written after its number.
const core::RowColumns<Unit> kColumns{
    core::column(EMPRSUNIDD::NUNIDD, &Unit::nunidd),
    core::column(EMPRSUNIDD::DUNIDD, &Unit::dunidd),
    core::column(EMPRSUNIDD::IUNIDD, &Unit::iunidd),
};
// The number is left out because it is part of the key: an insert binds it there, and an update
// never changes it.
const core::RowColumns<Unit> kWritten{
    core::column(EMPRSUNIDD::DUNIDD, &Unit::dunidd),
    core::column(EMPRSUNIDD::IUNIDD, &Unit::iunidd),
};

// kColumns has to stay defined above this: constants of one file are initialised in order, and
// list() is called here.
const QString kUnidades = QStringLiteral(R"(
SELECT %1 FROM EMPRSUNIDD
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?
ORDER BY NUNIDD)").arg(kColumns.list());

const QString kExiste = QStringLiteral(R"(
SELECT 1 FROM EMPRSUNIDD WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? LIMIT 1)");

const QString kIncluir = QStringLiteral(R"(
INSERT INTO EMPRSUNIDD (NMUNCP, NSEQNC, AINFRM, NUNIDD, %1) VALUES (?, ?, ?, ?, %2))")
                               .arg(kWritten.list(), kWritten.placeholders());

const QString kAlterar = QStringLiteral(R"(
UPDATE EMPRSUNIDD SET %1
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ?)").arg(kWritten.assignments());

// The numbered placeholders let the four key values, bound once, serve all three subqueries.
const QString kDependentes = QStringLiteral(R"(
SELECT 1 WHERE
   EXISTS (SELECT 1 FROM MATRIPRIMAPRODT WHERE NMUNCP = ?1 AND NSEQNC = ?2 AND AINFRM = ?3 AND NUNIDD = ?4)
OR EXISTS (SELECT 1 FROM MAQNAEQUPM WHERE NMUNCP = ?1 AND NSEQNC = ?2 AND AINFRM = ?3 AND NUNIDD = ?4)
OR EXISTS (SELECT 1 FROM EMPRSPROCS WHERE NMUNCP = ?1 AND NSEQNC = ?2 AND AINFRM = ?3 AND NUNIDD = ?4))");

// What else, beyond the declaration and the unit, a deletion looks at.
enum class Spares { Nothing, SanitaryEffluent, SanitaryPoint };

// One table to empty for a unit, and which of its rows stay behind.
struct Deletion {
    const char* table;
    Spares spares;
};

// Storage before its item, parameters before their point, and the unit last.
const Deletion kDeletions[] = {
    {"MATRIPRIMAPRODTESTCG", Spares::Nothing},
    {"MATRIPRIMAPRODT", Spares::Nothing},
    {"MAQNAEQUPM", Spares::Nothing},
    {"COMBSESTCG", Spares::Nothing},
    {"COMBS", Spares::Nothing},
    {"EMPRSMONTRPOLNT", Spares::SanitaryPoint},
    {"EMPRSMONTR", Spares::SanitaryPoint},
    {"AGUATRATM", Spares::SanitaryEffluent},
    {"AGUAPOLNT", Spares::SanitaryEffluent},
    {"AGUA", Spares::SanitaryEffluent},
    {"ARECP", Spares::Nothing},
    {"ARPOLNT", Spares::Nothing},
    {"ARFONTEMATRIPRIMA", Spares::Nothing},
    {"ARFONTE", Spares::Nothing},
    {"AR", Spares::Nothing},
    {"RESDUDESTNFORA", Spares::Nothing},
    {"RESDUDESTN", Spares::Nothing},
    {"RESDU", Spares::Nothing},
    {"EMPRSPROCS", Spares::Nothing},
};

const QString kExcluirDaUnidade =
    QStringLiteral("DELETE FROM %1 WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ?");
// Added to the end of the delete, so its value is bound after the four of the key.
const QString kExcetoDespejo = QStringLiteral(" AND NPROCS <> ?");
// Spares only the point where both values match; a point of the same number under another IMONTR
// is still deleted.
const QString kExcetoPonto = QStringLiteral(" AND NOT (IMONTR = ? AND NMONTR = ?)");
const QString kExcluirUnidade =
    QStringLiteral("DELETE FROM EMPRSUNIDD WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ?");

const QString kPontoDespejo = QStringLiteral("AG");

// DAO's "no current record": the row to change is gone.
[[noreturn]] void rowGone()
{
    throw core::ProgramError(3021, QStringLiteral("Nenhum registro atual."));
}

QVariantList keyOf(const core::DeclarationKey& d, qint32 nunidd)
{
    return core::keyParams(d) + QVariantList{nunidd};
}

}  // namespace

QList<Unit> units(platform::Database& db, const core::DeclarationKey& declaration)
{
    QList<Unit> found;
    for (const platform::Row& row : db.query(kUnidades, core::keyParams(declaration)))
        found << kColumns.read(row);
    return found;
}

bool exists(platform::Database& db, const core::DeclarationKey& declaration, qint32 nunidd)
{
    return db.first(kExiste, keyOf(declaration, nunidd)).has_value();
}

void insert(platform::Database& db, const core::DeclarationKey& declaration, const Unit& unit)
{
    // Key values first, then the written columns, as in the VALUES list. The update binds them the
    // other way round, since SET precedes WHERE.
    db.execute(kIncluir, keyOf(declaration, unit.nunidd) + kWritten.values(unit));
}

void update(platform::Database& db, const core::DeclarationKey& declaration, const Unit& unit)
{
    if (db.execute(kAlterar, kWritten.values(unit) + keyOf(declaration, unit.nunidd)) == 0)
        rowGone();
}

bool hasDependents(platform::Database& db, const core::DeclarationKey& declaration, qint32 nunidd)
{
    return db.first(kDependentes, keyOf(declaration, nunidd)).has_value();
}

// Deletes table by table, then the unit itself. No transaction is opened here, and a missing unit
// is noticed only after the other deletes have run, so undoing them rests with the caller's
// transaction.
void remove(platform::Database& db, const core::DeclarationKey& declaration, qint32 nunidd)
{
    const QVariantList key = keyOf(declaration, nunidd);
    for (const Deletion& d : kDeletions) {
        // Table names come from the list above, never from a value.
        QString sql = kExcluirDaUnidade.arg(QLatin1String(d.table));
        // A fresh copy for each table, so that values added for one exception don't reach the next
        // statement.
        QVariantList params = key;
        switch (d.spares) {
        case Spares::Nothing: break;
        case Spares::SanitaryEffluent:
            sql += kExcetoDespejo;
            params << loads::kProcessoSanitario;
            break;
        case Spares::SanitaryPoint:
            sql += kExcetoPonto;
            params << kPontoDespejo << loads::kProcessoSanitario;
            break;
        }
        db.execute(sql, params);
    }
    // Only this count matters: a unit with no rows in the other tables is normal.
    if (db.execute(kExcluirUnidade, key) == 0)
        rowGone();
}

// Built from the list remove walks, so a table added there appears here too.
QStringList removedTables()
{
    QStringList tables;
    for (const Deletion& d : kDeletions)
        tables << QLatin1String(d.table);
    tables << QStringLiteral("EMPRSUNIDD");
    return tables;
}

}  // namespace units::store

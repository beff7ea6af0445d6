/*
 * Reads and writes the COMBS rows of a declaration through SQL assembled once, at start-up, from
 * column mappings. One mapping supplies a statement's column list, its placeholders and the order
 * of the values bound, so these cannot drift apart; the parameters of the key and the WHERE clause
 * are lined up by hand in each function. Lookups within a declaration bind its three key fields,
 * then the unit, fuel code or identifier as far as the question needs. Updating or deleting a row
 * that is not there ends in platform::noCurrentRecord.
 */
#include "sections/materials/fuels_store.h"

#include "sections/materials/storage_store.h"

#include "core/read_rows.h"
#include "core/tables/dictionaries.h"
#include "core/tables/materials.h"

using namespace core::tables;

namespace materials::fuels {

namespace {

// Code and identifier must stay first, since the list query sorts by position with ORDER BY 1, 2.
// The mapping also has to stay above kFuels, because objects at namespace scope in one file are
// initialised in the order they are written.
const core::RowColumns<Fuel> kListed{
    core::column(COMBS::NCOMBS, &Fuel::code),
    core::column(COMBS::NCOMBSIDENT, &Fuel::ident),
    core::column(COMBS::DCOMBS, &Fuel::description),
    core::column(COMBS::PTEORENXFR, &Fuel::sulphur),
    core::column(COMBS::QCOMBS, &Fuel::quantity),
    core::column(DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA, &Fuel::unitSymbol),
    core::column(COMBS::CUNIDDMEDDA, &Fuel::unit),
};
const QString kSymbolColumn = QStringLiteral("CSIGLAUNIDDMEDDA");
const QString kSymbolSource = QStringLiteral("U.CSIGLAUNIDDMEDDA");

// The union's halves share their columns; the own fuels carry their name.
const QString kFuels =
    QStringLiteral(R"(
SELECT %1
  FROM COMBS C, DICNRCOMBS D, DICNRUNIDDMEDDA U
 WHERE C.NMUNCP = ? AND C.NSEQNC = ? AND C.AINFRM = ? AND C.NUNIDD = ?
   AND C.NCOMBS < 900 AND D.NCOMBS = C.NCOMBS AND U.CUNIDDMEDDA = C.CUNIDDMEDDA
UNION ALL
SELECT %2
  FROM COMBS C, DICNRUNIDDMEDDA U
 WHERE C.NMUNCP = ? AND C.NSEQNC = ? AND C.AINFRM = ? AND C.NUNIDD = ?
   AND C.NCOMBS > 900 AND U.CUNIDDMEDDA = C.CUNIDDMEDDA
ORDER BY 1, 2)")
        .arg(kListed.listFrom(QStringLiteral("C"),
                              {{QStringLiteral("DCOMBS"), QStringLiteral("D.DCOMBS")}, {kSymbolColumn, kSymbolSource}}),
             kListed.listFrom(QStringLiteral("C"), {{kSymbolColumn, kSymbolSource}}));

// Text comes before code because kOffered sorts by name as column 1 and settles equal names by
// code as column 2.
const core::RowColumns<Item> kFuelItems{
    core::column(COMBS::DCOMBS, &Item::text),
    core::column(COMBS::NCOMBS, &Item::code),
};
const core::RowColumns<Item> kUnitItems{
    core::column(DICNRUNIDDMEDDA::DUNIDDMEDDA, &Item::text),
    core::column(COMBS::CUNIDDMEDDA, &Item::code),
};

// UNION, unlike the UNION ALL above, drops repeated rows: an own fuel saved in several
// declarations under one name appears once, but under two names it appears twice.
const QString kOffered = QStringLiteral(R"(
SELECT %1 FROM DICNRCOMBS
UNION
SELECT %1 FROM COMBS WHERE NCOMBS > 900
ORDER BY 1 COLLATE NOCASE_PT, 2)")
                             .arg(kFuelItems.list());

const QString kUnits = QStringLiteral(R"(
SELECT %1 FROM DICNRUNIDDMEDDA
 WHERE CUNIDDMEDDA IN (1201, 1203, 2101, 2103)
 ORDER BY DUNIDDMEDDA COLLATE NOCASE_PT)")
                           .arg(kUnitItems.list());

const QString kUnitSymbol = QStringLiteral("SELECT %1 FROM DICNRUNIDDMEDDA WHERE CUNIDDMEDDA = ?").arg(kSymbolColumn);

// MAX over no matching rows still yields one row, holding null, which nextIdent turns into 1.
const QString kHighestIdent = QStringLiteral(R"(
SELECT MAX(NCOMBSIDENT) FROM COMBS WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCOMBS = ?)");

const QString kInDeclaration = QStringLiteral(R"(
SELECT 1 FROM COMBS WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCOMBS = ? LIMIT 1)");

const QString kSameSulphur = QStringLiteral(R"(
SELECT 1 FROM COMBS WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCOMBS = ? AND PTEORENXFR = ? LIMIT 1)");

const QString kExists = QStringLiteral(R"(
SELECT 1 FROM COMBS WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NCOMBS = ? AND NCOMBSIDENT = ? LIMIT 1)");

// What a save writes after the fuel's unit; an alteration keeps the code,
// the identifier and the unit, and the name unless one is given.
const auto kCodeColumn = core::column(COMBS::NCOMBS, &Values::code);
const auto kIdentColumn = core::column(COMBS::NCOMBSIDENT, &Values::ident);
const auto kQuantityColumn = core::column(COMBS::QCOMBS, &Values::quantity);
const auto kUnitColumn = core::column(COMBS::CUNIDDMEDDA, &Values::unit);
const auto kSulphurColumn = core::column(COMBS::PTEORENXFR, &Values::sulphur);
const auto kNameColumn = core::column(COMBS::DCOMBS, &Values::description);
const core::RowColumns<Values> kInserted{kCodeColumn,  kIdentColumn,   kQuantityColumn,
                                         kUnitColumn, kSulphurColumn, kNameColumn};
const core::RowColumns<Values> kAltered{kQuantityColumn, kSulphurColumn};
const core::RowColumns<Values> kRenamed{kQuantityColumn, kSulphurColumn, kNameColumn};

const QString kInsert = QStringLiteral("INSERT INTO COMBS (NMUNCP, NSEQNC, AINFRM, NUNIDD, %1) VALUES (?, ?, ?, ?, %2)")
                            .arg(kInserted.list(), kInserted.placeholders());

// Shared by both updates and the delete, whose parameters must end with key, unit, code and
// identifier in this order.
const QString kFuelWhere =
    QStringLiteral("NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NCOMBS = ? AND NCOMBSIDENT = ?");

const QString kUpdate = QStringLiteral("UPDATE COMBS SET %1 WHERE %2").arg(kAltered.assignments(), kFuelWhere);

const QString kUpdateNamed = QStringLiteral("UPDATE COMBS SET %1 WHERE %2").arg(kRenamed.assignments(), kFuelWhere);

const QString kDelete = QStringLiteral("DELETE FROM COMBS WHERE %1").arg(kFuelWhere);

}  // namespace

QList<Fuel> fuels(platform::Database& db, const core::DeclarationKey& key, qint32 unit)
{
    // Each half of the union has four placeholders of its own, three for the key and one for the
    // unit, so the same four values are bound twice, eight in all.
    const QVariantList half = core::keyParams(key) + QVariantList{unit};
    return core::readRows(kListed, db.query(kFuels, half + half));
}

QVariantMap byColumn(const Fuel& f)
{
    return kListed.byColumn(f);
}

QList<Item> offered(platform::Database& db)
{
    return core::readRows(kFuelItems, db.query(kOffered));
}

QList<Item> units(platform::Database& db)
{
    return core::readRows(kUnitItems, db.query(kUnits));
}

std::optional<QString> unitSymbol(platform::Database& db, qint32 unit)
{
    const std::optional<platform::Row> r = db.first(kUnitSymbol, {unit});
    if (!r)
        return std::nullopt;
    return (*r)[kSymbolColumn].toString();
}

qint32 nextIdent(platform::Database& db, const core::DeclarationKey& key, qint32 code)
{
    const QVariant highest = db.scalar(kHighestIdent, core::keyParams(key) + QVariantList{code});
    // Gaps are not filled: with identifiers 1 and 3 stored, the next is 4.
    return highest.isNull() ? 1 : highest.toInt() + 1;
}

bool inDeclaration(platform::Database& db, const core::DeclarationKey& key, qint32 code)
{
    return db.first(kInDeclaration, core::keyParams(key) + QVariantList{code}).has_value();
}

bool sameSulphur(platform::Database& db, const core::DeclarationKey& key, qint32 code, double sulphur)
{
    return db.first(kSameSulphur, core::keyParams(key) + QVariantList{code, sulphur}).has_value();
}

bool exists(platform::Database& db, const core::DeclarationKey& key, qint32 code, qint32 ident)
{
    return db.first(kExists, core::keyParams(key) + QVariantList{code, ident}).has_value();
}

void insert(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const Values& v)
{
    Values written = v;
    // The list reads the names of dictionary fuels from the dictionary, so for codes up to 900 the
    // description the caller passed is not stored.
    if (v.code <= kOwnCodes)
        written.description = QStringLiteral("");
    db.execute(kInsert, core::keyParams(key) + QVariantList{unit} + kInserted.values(written));
}

void update(platform::Database& db, const core::DeclarationKey& key, qint32 unit, qint32 code, qint32 ident,
            double quantity, const QVariant& sulphur, const std::optional<QString>& description)
{
    // Code, identifier and unit of measure keep their defaults here, which does no harm because
    // neither kAltered nor kRenamed writes them.
    Values v;
    v.quantity = quantity;
    v.sulphur = sulphur;
    v.description = description.value_or(QString());
    // The SET values come first because their placeholders precede those of WHERE. The mapping
    // chosen here and the statement chosen below must follow the same test: kRenamed binds three
    // values and kAltered two, so a mismatch would shift the key parameters.
    QVariantList params = (description ? kRenamed : kAltered).values(v) + core::keyParams(key);
    params << unit << code << ident;
    if (db.execute(description ? kUpdateNamed : kUpdate, params) == 0)
        platform::noCurrentRecord();
}

void remove(platform::Database& db, const core::DeclarationKey& key, qint32 unit, qint32 code, qint32 ident)
{
    // This runs before the fuel is known to exist; a missing fuel shows only in the row count of
    // the delete that follows.
    storage::removeAll(db, storage::Owner::fuel(key, unit, code, ident));
    if (db.execute(kDelete, core::keyParams(key) + QVariantList{unit, code, ident}) == 0)
        platform::noCurrentRecord();
}

}  // namespace materials::fuels

/*
 * Reads and writes the rows of MATRIPRIMAPRODT and looks up the dictionaries beside them. The
 * statements are put together once, at start-up, and the functions bind values by position, so a
 * parameter list must follow the question marks of its statement. A row is addressed by the
 * declaration key, the unit, the kind and the code, which itemParams lays out in that order. Codes
 * above kOwnCodes take their name from the row, dictionary codes from the dictionary. update and
 * remove report a row that is not there through platform::noCurrentRecord.
 */
#include "sections/materials/materials_store.h"

#include "core/read_rows.h"
#include "core/tables/air_sources.h"
#include "core/tables/dictionaries.h"

using namespace core::tables;

namespace materials::store {

namespace {

// Constants of one file are initialised in the order they are written, so this must stay above the
// statements built from it. unitSymbol also reads its result under this name.
const QString kSymbolColumn = QStringLiteral("CSIGLAUNIDDMEDDA");
const QString kSymbolSource = QStringLiteral("U.CSIGLAUNIDDMEDDA");

// A material with its name and its unit's symbol, for the list and the edit screen.
const core::RowColumns<Material> kMaterialColumns{
    core::column(ARFONTEMATRIPRIMA::CMATRIPRIMA, &Material::code),
    core::column(ARFONTEMATRIPRIMA::DMATRIPRIMA, &Material::description),
    core::column(ARFONTEMATRIPRIMA::QMATRIPRIMA, &Material::quantity),
    core::column(ARFONTEMATRIPRIMA::CUNIDDMEDDA, &Material::unit),
    core::column(DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA, &Material::unitSymbol),
};

// Dictionary materials take their name from the dictionary, own ones from
// their row; both are listed together by name.
const QString kListed =
    QStringLiteral(R"(
SELECT %1
FROM MATRIPRIMAPRODT M
JOIN DICNRMATRIPRIMA D ON D.CMATRIPRIMA = M.CMATRIPRIMA
JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = M.CUNIDDMEDDA
WHERE M.NMUNCP = ? AND M.NSEQNC = ? AND M.AINFRM = ? AND M.NUNIDD = ? AND M.IMATRIPRIMAPRODT = ?
  AND M.CMATRIPRIMA < ?
UNION ALL
SELECT %2
FROM MATRIPRIMAPRODT M
JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = M.CUNIDDMEDDA
WHERE M.NMUNCP = ? AND M.NSEQNC = ? AND M.AINFRM = ? AND M.NUNIDD = ? AND M.IMATRIPRIMAPRODT = ?
  AND M.CMATRIPRIMA > ?
ORDER BY 2)")
        .arg(kMaterialColumns.listFrom(QStringLiteral("M"),
                                       {{QStringLiteral("DMATRIPRIMA"), QStringLiteral("D.DMATRIPRIMA")},
                                        {kSymbolColumn, kSymbolSource}}),
             kMaterialColumns.listFrom(QStringLiteral("M"), {{kSymbolColumn, kSymbolSource}}));

// An own material's name is its row's, a dictionary one's the dictionary's.
const QString kMaterial =
    QStringLiteral(R"(
SELECT %1
FROM MATRIPRIMAPRODT M
LEFT JOIN DICNRMATRIPRIMA D ON D.CMATRIPRIMA = M.CMATRIPRIMA
LEFT JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = M.CUNIDDMEDDA
WHERE M.NMUNCP = ? AND M.NSEQNC = ? AND M.AINFRM = ? AND M.NUNIDD = ? AND M.IMATRIPRIMAPRODT = ?
  AND M.CMATRIPRIMA = ?)")
        .arg(kMaterialColumns.listFrom(
            QStringLiteral("M"),
            {{QStringLiteral("DMATRIPRIMA"),
              QStringLiteral("CASE WHEN M.CMATRIPRIMA > ? THEN M.DMATRIPRIMA ELSE D.DMATRIPRIMA END")},
             {kSymbolColumn, kSymbolSource}}));

const QString kExists = QStringLiteral(R"(
SELECT CMATRIPRIMA FROM MATRIPRIMAPRODT
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND IMATRIPRIMAPRODT = ? AND CMATRIPRIMA = ?)");

const core::RowColumns<Item> kMaterialItems{
    core::column(ARFONTEMATRIPRIMA::DMATRIPRIMA, &Item::text),
    core::column(ARFONTEMATRIPRIMA::CMATRIPRIMA, &Item::code),
};
const core::RowColumns<Item> kUnitItems{
    core::column(DICNRUNIDDMEDDA::DUNIDDMEDDA, &Item::text),
    core::column(ARFONTEMATRIPRIMA::CUNIDDMEDDA, &Item::code),
};

const QString kDictionary = QStringLiteral("SELECT %1 FROM DICNRMATRIPRIMA").arg(kMaterialItems.list());

// DISTINCT works on description and code together: the same pair in two declarations is offered
// once, one code under two descriptions twice.
const QString kOwn =
    QStringLiteral("SELECT DISTINCT %1 FROM MATRIPRIMAPRODT WHERE CMATRIPRIMA > ?").arg(kMaterialItems.list());

// Products may also be counted in pieces and packages (34xx).
const QString kUnits = QStringLiteral(R"(
SELECT %1 FROM DICNRUNIDDMEDDA
WHERE (CUNIDDMEDDA IN (1001, 1101) OR CUNIDDMEDDA BETWEEN 1201 AND 1299
       OR CUNIDDMEDDA BETWEEN 2101 AND 2199 OR CUNIDDMEDDA BETWEEN 7450 AND 7455
       OR (? AND (CUNIDDMEDDA BETWEEN 3401 AND 3405 OR CUNIDDMEDDA = 3407)))
  AND CUNIDDMEDDA % 100 <> 0
ORDER BY DUNIDDMEDDA)")
                           .arg(kUnitItems.list());

const QString kUnitSymbol = QStringLiteral("SELECT %1 FROM DICNRUNIDDMEDDA WHERE CUNIDDMEDDA = ?").arg(kSymbolColumn);

// What a save writes after the item's key; an alteration keeps the code,
// and the description unless one is given.
const auto kCodeColumn = core::column(ARFONTEMATRIPRIMA::CMATRIPRIMA, &Values::code);
const auto kDescriptionColumn = core::column(ARFONTEMATRIPRIMA::DMATRIPRIMA, &Values::description);
const auto kQuantityColumn = core::column(ARFONTEMATRIPRIMA::QMATRIPRIMA, &Values::quantity);
const auto kUnitColumn = core::column(ARFONTEMATRIPRIMA::CUNIDDMEDDA, &Values::unit);
// The INSERT's columns, its placeholders and its values all come from this list, so adding a
// column here keeps them in step.
const core::RowColumns<Values> kInserted{kCodeColumn, kDescriptionColumn, kQuantityColumn, kUnitColumn};
// Leaves the description out, so an update without one cannot blank the stored text.
const core::RowColumns<Values> kAltered{kQuantityColumn, kUnitColumn};
const core::RowColumns<Values> kRenamed{kQuantityColumn, kUnitColumn, kDescriptionColumn};

const QString kInsert =
    QStringLiteral("INSERT INTO MATRIPRIMAPRODT (NMUNCP, NSEQNC, AINFRM, NUNIDD, IMATRIPRIMAPRODT, %1) "
                   "VALUES (?, ?, ?, ?, ?, %2)")
        .arg(kInserted.list(), kInserted.placeholders());

// Six values, in the order itemParams gives them. In the updates they come after the SET values,
// as the question marks do.
const QString kItemWhere = QStringLiteral(
    "NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND IMATRIPRIMAPRODT = ? AND CMATRIPRIMA = ?");

const QString kUpdate =
    QStringLiteral("UPDATE MATRIPRIMAPRODT SET %1 WHERE %2").arg(kAltered.assignments(), kItemWhere);

const QString kUpdateWithDescription =
    QStringLiteral("UPDATE MATRIPRIMAPRODT SET %1 WHERE %2").arg(kRenamed.assignments(), kItemWhere);

const QString kDelete = QStringLiteral("DELETE FROM MATRIPRIMAPRODT WHERE %1").arg(kItemWhere);

const QString kAirSource = QStringLiteral(R"(
SELECT 1 FROM ARFONTEMATRIPRIMA
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CMATRIPRIMA = ? LIMIT 1)");

// Gives the six values of an item's condition: the key's for NMUNCP, NSEQNC and AINFRM, then unit,
// kind and code. Another order would break kMaterial, kExists, kUpdate, kUpdateWithDescription and
// kDelete, which bind by position.
QVariantList itemParams(const core::DeclarationKey& key, qint32 unit, const QString& kind, qint64 code)
{
    QVariantList p = core::keyParams(key);
    p << unit << kind << code;
    return p;
}

}  // namespace

// The statement has two halves of six question marks each, one for codes below kOwnCodes and one
// for codes above, so the same values are bound twice. ORDER BY 2 sorts by the second selected
// column, so the description must stay second in kMaterialColumns.
QList<Material> materials(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const QString& kind)
{
    QVariantList half = core::keyParams(key);
    half << unit << kind << kOwnCodes;
    return core::readRows(kMaterialColumns, db.query(kListed, half + half));
}

// Unlike the list, this also finds a row whose code or unit the dictionaries lack, since its joins
// are LEFT JOINs; the columns of the missing side are then null.
std::optional<Material> material(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                 const QString& kind, qint64 code)
{
    // The first question mark stands in the CASE of the select list, ahead of the WHERE, so
    // kOwnCodes goes before the six item values.
    const std::optional<platform::Row> r =
        db.first(kMaterial, QVariantList{kOwnCodes} + itemParams(key, unit, kind, code));
    if (!r)
        return std::nullopt;
    return kMaterialColumns.read(*r);
}

QVariantMap byColumn(const Material& m)
{
    return kMaterialColumns.byColumn(m);
}

bool exists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const QString& kind, qint64 code)
{
    return db.first(kExists, itemParams(key, unit, kind, code)).has_value();
}

// Neither query sorts, so within each part the order is whatever the database gives.
QList<Item> choices(platform::Database& db)
{
    // The dictionary's first, then the own ones.
    return core::readRows(kMaterialItems, db.query(kDictionary)) +
           core::readRows(kMaterialItems, db.query(kOwn, {kOwnCodes}));
}

QList<Item> units(platform::Database& db, const QString& kind)
{
    // The bound true or false switches the 34xx part of the condition: unit 3401 can be offered
    // for "P" but not for "M".
    return core::readRows(kUnitItems, db.query(kUnits, {kind == QLatin1String("P")}));
}

std::optional<QString> unitSymbol(platform::Database& db, qint64 unitCode)
{
    const std::optional<platform::Row> r = db.first(kUnitSymbol, {unitCode});
    if (!r)
        return std::nullopt;
    return (*r)[kSymbolColumn].toString();
}

void insert(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const QString& kind,
            const Values& v)
{
    QVariantList p = core::keyParams(key);
    p << unit << kind;
    db.execute(kInsert, p + kInserted.values(v));
}

void update(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const QString& kind,
            qint64 code, double quantity, qint32 unitCode, const std::optional<QString>& description)
{
    Values v;
    v.quantity = quantity;
    v.unit = unitCode;
    // The empty text used when none is given does not reach the row, because kAltered does not
    // bind the description.
    v.description = description.value_or(QString());
    // The column list here and the statement below must be chosen by the same test: two SET values
    // and six for the condition, or three and six. A description that is given but empty takes the
    // longer form and is written.
    const QVariantList p = (description ? kRenamed : kAltered).values(v) + itemParams(key, unit, kind, code);
    if (db.execute(description ? kUpdateWithDescription : kUpdate, p) == 0)
        platform::noCurrentRecord();
}

void remove(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const QString& kind, qint64 code)
{
    if (db.execute(kDelete, itemParams(key, unit, kind, code)) == 0)
        platform::noCurrentRecord();
}

bool usedByAirSource(platform::Database& db, const core::DeclarationKey& key, qint32 unit, qint64 code)
{
    QVariantList p = core::keyParams(key);
    p << unit << code;
    return db.first(kAirSource, p).has_value();
}

}  // namespace materials::store

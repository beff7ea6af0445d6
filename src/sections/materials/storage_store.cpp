/*
 * Reads and writes the storages of one owner, in either of two tables of the same shape. The owner
 * picks a set of statements built once per table, and its six key values are bound in the order in
 * which the statements name the columns. The column sets declared near the top give both the SQL
 * lists and the bound values, so the two stay in step. Changes to a single storage raise "no
 * current record" when no row matched, while the calls that act on all of an owner's storages
 * accept that there are none.
 */
#include "sections/materials/storage_store.h"

#include "core/read_rows.h"
#include "core/tables/dictionaries.h"
#include "core/tables/materials.h"

using namespace core::tables;

namespace materials::storage {

namespace {

using Table = Owner::Table;

// The table of the owner's storages and the two columns that, after the
// declaration and the unit, name its item. Fixed names, never input.
struct Columns {
    // These point at string literals, which live as long as the program, so a Columns can be
    // copied and returned freely.
    const char* table;
    const char* code;
    const char* second;
};

// The order of the three names matters, as they fill the struct by position: table, code column,
// then the last key column.
Columns columnsOf(Table t)
{
    if (t == Table::Fuel)
        return {"COMBSESTCG", "NCOMBS", "NCOMBSIDENT"};
    return {"MATRIPRIMAPRODTESTCG", "CMATRIPRIMA", "IMATRIPRIMAPRODT"};
}

// "T.NMUNCP = ? AND ... AND T.<second> = ?" for the owner's six columns.
QString ownerWhere(Table t, const char* alias = "")
{
    const Columns c = columnsOf(t);
    const QString a = QString::fromLatin1(alias);
    // The alias brings its own dot: "S." gives "S.NMUNCP = ?", which the joined reads need because
    // the dictionaries share column names with the storages.
    return QStringLiteral("%1NMUNCP = ? AND %1NSEQNC = ? AND %1AINFRM = ? AND %1NUNIDD = ? AND %1%2 = ? AND %1%3 = ?")
        .arg(a, QString::fromLatin1(c.code), QString::fromLatin1(c.second));
}

// The values for the six placeholders of ownerWhere, also used for the first six columns of the
// insert. The order is declaration key, unit, code, then the identifier for a fuel or the kind for
// a material. Changing it here means changing both SQL texts.
QVariantList ownerParams(const Owner& o)
{
    QVariantList p = core::keyParams(o.key);
    p << o.unit << o.code;
    if (o.table == Table::Fuel)
        p << o.ident;
    else
        p << o.kind;
    return p;
}

// A storage with its form's name and its unit's symbol, from the joined dictionaries.
const core::RowColumns<Stored> kStored{
    core::column(DICNRESTCG::CESTCG, &Stored::form),
    core::column(MATRIPRIMAPRODTESTCG::CESTCGIDENT, &Stored::ident),
    core::column(DICNRESTCG::DESTCG, &Stored::formName),
    core::column(MATRIPRIMAPRODTESTCG::IPOSCAESTCG, &Stored::position),
    core::column(MATRIPRIMAPRODTESTCG::QCAPCDNOMNL, &Stored::capacity),
    core::column(MATRIPRIMAPRODTESTCG::CUNIDDMEDDA, &Stored::unit),
    core::column(DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA, &Stored::unitSymbol),
};
// Two columns are taken from the joined dictionaries, F for the form's name and U for the unit's
// symbol; the others come from the storage row S. The form code therefore survives in a left join
// even when the dictionary has no such form.
const QString kStoredList = kStored.listFrom(
    QStringLiteral("S"), {{QStringLiteral("DESTCG"), QStringLiteral("F.DESTCG")},
                          {QStringLiteral("CSIGLAUNIDDMEDDA"), QStringLiteral("U.CSIGLAUNIDDMEDDA")}});

// What a save writes; an alteration keeps the form and the identifier, and
// the position unless one was chosen.
const auto kFormColumn = core::column(DICNRESTCG::CESTCG, &Values::form);
const auto kIdentColumn = core::column(MATRIPRIMAPRODTESTCG::CESTCGIDENT, &Values::ident);
const auto kCapacityColumn = core::column(MATRIPRIMAPRODTESTCG::QCAPCDNOMNL, &Values::capacity);
const auto kUnitColumn = core::column(MATRIPRIMAPRODTESTCG::CUNIDDMEDDA, &Values::unit);
const auto kPositionColumn = core::column(MATRIPRIMAPRODTESTCG::IPOSCAESTCG, &Values::position);
// The insert takes its column names, its placeholders and its values from this one set, so a
// column added here reaches all three.
const core::RowColumns<Values> kInserted{kFormColumn, kIdentColumn, kCapacityColumn, kUnitColumn, kPositionColumn};
const core::RowColumns<Values> kAltered{kCapacityColumn, kUnitColumn};
// Kept apart from kAltered so that an alteration without a chosen position leaves the stored
// letter untouched instead of overwriting it.
const core::RowColumns<Values> kRepositioned{kCapacityColumn, kUnitColumn, kPositionColumn};

// A dictionary form as stored: a null kind is no tank.
struct FormRow {
    // The kind is optional so that a null in the dictionary stays distinct from a number until
    // form() turns both null and any kind other than 1 into "no tank".
    qint32 code = 0;
    QString name;
    std::optional<qint32> kind;
    Form form() const { return {code, name, kind && *kind == 1}; }
};
const core::RowColumns<FormRow> kForms{
    core::column(DICNRESTCG::CESTCG, &FormRow::code),
    core::column(DICNRESTCG::DESTCG, &FormRow::name),
    core::column(DICNRESTCG::NESTCGTIPO, &FormRow::kind),
};
const QString kAllForms = QStringLiteral("SELECT %1 FROM DICNRESTCG ORDER BY DESTCG").arg(kForms.list());
const QString kOneForm = QStringLiteral("SELECT %1 FROM DICNRESTCG WHERE CESTCG = ?").arg(kForms.list());

// Each table's statements, made once from its names: "%T" is the table,
// "%W" the owner's six columns, "%J" how a storage's dictionaries are joined.
struct Statements {
    QString storages, storage, hasForm, positionUsed, highestIdent, withUnit;
    QString insert, alter, reposition, remove, removeAll, setUnit;
};

// Fills the templates in two passes. QString::arg replaces the numbered marks and leaves "%T",
// "%W" and "%J" alone, since no digit follows their percent sign; the replace calls then put in
// the joins, the owner's condition and the table name.
Statements statementsFor(Table t)
{
    const Columns c = columnsOf(t);
    const QString table = QString::fromLatin1(c.table);
    // The text is taken by value, so replace works on a copy and the shared templates stay whole.
    const auto made = [&](QString sql) {
        return sql.replace(QLatin1String("%W"), ownerWhere(t)).replace(QLatin1String("%T"), table);
    };
    // The owner's condition goes in already prefixed with "S.", because the plain one of "%W"
    // would be ambiguous next to the joined tables. The text ends in its WHERE clause, so a caller
    // can append either more conditions or an ORDER BY.
    const QString stored = QStringLiteral(
                               "SELECT %1 FROM %T S %J DICNRESTCG F ON F.CESTCG = S.CESTCG "
                               "%J DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = S.CUNIDDMEDDA WHERE %2")
                               .arg(kStoredList, ownerWhere(t, "S."));
    const auto joined = [&](const char* join) {
        return QString(stored).replace(QLatin1String("%J"), QLatin1String(join));
    };
    Statements st;
    // The list leaves out a storage whose form or unit the dictionaries lack.
    st.storages = made(joined("JOIN") + QStringLiteral(" ORDER BY F.DESTCG"));
    // The left joins still find a storage whose form or unit the dictionaries lack; its name or
    // symbol is then null.
    st.storage = made(joined("LEFT JOIN") + QStringLiteral(" AND S.CESTCG = ? AND S.CESTCGIDENT = ?"));
    st.hasForm = made(QStringLiteral("SELECT 1 FROM %T WHERE %W AND CESTCG = ? LIMIT 1"));
    st.positionUsed = made(QStringLiteral("SELECT 1 FROM %T WHERE %W AND CESTCG = ? AND IPOSCAESTCG = ? LIMIT 1"));
    st.highestIdent = made(QStringLiteral("SELECT MAX(CESTCGIDENT) FROM %T WHERE %W AND CESTCG = ?"));
    st.withUnit = made(QStringLiteral("SELECT 1 FROM %T WHERE %W AND CUNIDDMEDDA = ? LIMIT 1"));
    // Six placeholders are written out for ownerParams, and "%4" adds those of kInserted after
    // them.
    st.insert = made(QStringLiteral("INSERT INTO %T (NMUNCP, NSEQNC, AINFRM, NUNIDD, %1, %2, %3) "
                                    "VALUES (?, ?, ?, ?, ?, ?, %4)")
                         .arg(QString::fromLatin1(c.code), QString::fromLatin1(c.second), kInserted.list(),
                              kInserted.placeholders()));
    // The SET marks stand before the WHERE marks, so the new values must be bound ahead of the
    // owner and the storage's key.
    const QString update = QStringLiteral("UPDATE %T SET %1 WHERE %W AND CESTCG = ? AND CESTCGIDENT = ?");
    st.alter = made(update.arg(kAltered.assignments()));
    st.reposition = made(update.arg(kRepositioned.assignments()));
    st.remove = made(QStringLiteral("DELETE FROM %T WHERE %W AND CESTCG = ? AND CESTCGIDENT = ?"));
    st.removeAll = made(QStringLiteral("DELETE FROM %T WHERE %W"));
    st.setUnit = made(QStringLiteral("UPDATE %T SET CUNIDDMEDDA = ? WHERE %W"));
    return st;
}

// Both sets are built on the first call, whichever table it asks for, and are then shared.
// Building them inside the function puts it off until a call is made, as they read the column sets
// and lists defined above.
const Statements& statements(const Owner& o)
{
    static const Statements material = statementsFor(Table::Material);
    static const Statements fuel = statementsFor(Table::Fuel);
    return o.table == Table::Fuel ? fuel : material;
}

}  // namespace

// The identifier stays 0 and is never bound for a material, because ownerParams takes the kind
// instead.
Owner Owner::material(const core::DeclarationKey& key, qint32 unit, qint64 code, const QString& kind)
{
    Owner o;
    o.table = Table::Material;
    o.key = key;
    o.unit = unit;
    o.code = code;
    o.kind = kind;
    return o;
}

// The kind stays empty here; the identifier closes the key of a fuel.
Owner Owner::fuel(const core::DeclarationKey& key, qint32 unit, qint64 code, qint32 ident)
{
    Owner o;
    o.table = Table::Fuel;
    o.key = key;
    o.unit = unit;
    o.code = code;
    o.ident = ident;
    return o;
}

QVariantMap byColumn(const Stored& s)
{
    return kStored.byColumn(s);
}

QList<Form> forms(platform::Database& db)
{
    QList<Form> out;
    for (const platform::Row& r : db.query(kAllForms))
        out.append(kForms.read(r).form());
    return out;
}

std::optional<Form> form(platform::Database& db, qint32 code)
{
    const std::optional<platform::Row> r = db.first(kOneForm, {code});
    if (!r)
        return std::nullopt;
    return kForms.read(*r).form();
}

QList<Stored> storages(platform::Database& db, const Owner& owner)
{
    return core::readRows(kStored, db.query(statements(owner).storages, ownerParams(owner)));
}

std::optional<Stored> storage(platform::Database& db, const Owner& owner, qint32 form, qint32 ident)
{
    const std::optional<platform::Row> r =
        db.first(statements(owner).storage, ownerParams(owner) + QVariantList{form, ident});
    if (!r)
        return std::nullopt;
    return kStored.read(*r);
}

bool hasForm(platform::Database& db, const Owner& owner, qint32 form)
{
    return db.first(statements(owner).hasForm, ownerParams(owner) + QVariantList{form}).has_value();
}

bool positionUsed(platform::Database& db, const Owner& owner, qint32 form, const QString& letter)
{
    return db.first(statements(owner).positionUsed, ownerParams(owner) + QVariantList{form, letter}).has_value();
}

// Identifiers count separately for each form. Gaps are not refilled: with 1 and 3 stored, the next
// is 4. Nothing is reserved, so two calls with no insert between them give the same number.
qint32 nextIdent(platform::Database& db, const Owner& owner, qint32 form)
{
    const QVariant highest = db.scalar(statements(owner).highestIdent, ownerParams(owner) + QVariantList{form});
    // MAX over no rows still returns one row, holding null, which is how the first tank of a form
    // is recognised.
    return highest.isNull() ? 1 : highest.toInt() + 1;
}

bool anyWithUnit(platform::Database& db, const Owner& owner, const QVariant& unit)
{
    return db.first(statements(owner).withUnit, ownerParams(owner) + QVariantList{unit}).has_value();
}

// The result is an index into the given list, not an owner. It goes through storages(), so an
// owner whose rows all lack a dictionary form or unit counts as having none. An empty list of
// owners gives no index.
std::optional<int> firstWithout(platform::Database& db, const QList<Owner>& owners)
{
    for (int i = 0; i < owners.size(); ++i)
        if (storages(db, owners[i]).isEmpty())
            return i;
    return std::nullopt;
}

void insert(platform::Database& db, const Owner& owner, const Values& v)
{
    db.execute(statements(owner).insert, ownerParams(owner) + kInserted.values(v));
}

// An absent position and an empty one differ: the first keeps the stored letter, the second writes
// an empty one.
void update(platform::Database& db, const Owner& owner, qint32 form, qint32 ident, double capacity,
            const QVariant& unit, const std::optional<QString>& position)
{
    // The form and identifier of v stay 0 on purpose of the column sets, as neither set used here
    // writes them; the real ones go into the WHERE part.
    Values v;
    v.capacity = capacity;
    v.unit = unit;
    v.position = position.value_or(QString());
    const Statements& st = statements(owner);
    // The column set chosen here and the statement chosen below must follow the same test, or the
    // number of values would not match the placeholders.
    const QVariantList params =
        (position ? kRepositioned : kAltered).values(v) + ownerParams(owner) + QVariantList{form, ident};
    if (db.execute(position ? st.reposition : st.alter, params) == 0)
        platform::noCurrentRecord();
}

void remove(platform::Database& db, const Owner& owner, qint32 form, qint32 ident)
{
    if (db.execute(statements(owner).remove, ownerParams(owner) + QVariantList{form, ident}) == 0)
        platform::noCurrentRecord();
}

// The number of deleted rows is not looked at, so an owner without storages is no error.
void removeAll(platform::Database& db, const Owner& owner)
{
    db.execute(statements(owner).removeAll, ownerParams(owner));
}

void setUnit(platform::Database& db, const Owner& owner, const QVariant& unit)
{
    // The unit comes first because its SET mark precedes the owner's condition.
    db.execute(statements(owner).setUnit, QVariantList{unit} + ownerParams(owner));
}

}  // namespace materials::storage

/*
 * Reads the declaration list and single facts about one company, and deletes a company's
 * declaration. The list is read row by row in one pass over EMPRS, while the other reads go by the
 * company code, NMUNCP and NSEQNC. They differ on a missing row: requestSituation reports it as a
 * result, while declarationActivity and microEpp go through db.current, which raises an error.
 * Nothing here opens a transaction, so grouping the writes is up to the caller.
 */
#include "declaration/declaration_store.h"

#include "core/row_columns.h"
#include "core/row_values.h"
#include "core/tables/declaration.h"
#include "core/tables/reference.h"

#include <iterator>

using namespace core::tables;

namespace declaration::store {

namespace {

// The list's columns, read in place by their place in this one list.
enum ListColumn { kNmuncp, kNseqnc, kName, kDate, kStatus };
// Must stay in the order of ListColumn: the enum values are the positions at which declarations()
// reads each row, so swapping two names here alone would mix up the fields.
const char* const kListColumns[] = {"NMUNCP", "NSEQNC", "DRAZAOSOCIL", "ACADST", "CSITCA"};
const QString kDeclarations =
    QStringLiteral("SELECT %1 FROM EMPRS")
        .arg(QStringList(std::begin(kListColumns), std::end(kListColumns)).join(QLatin1String(", ")));
const QString kRequestSituation =
    QStringLiteral("SELECT NSITCA FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kActivityKey = QStringLiteral("SELECT CIBGE FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?");
const core::RowColumns<Activity> kActivityColumns{
    core::column(CNAE::DCNAE, &Activity::dcnae),
    core::column(CNAE::W, &Activity::w),
};
const QString kActivity = QStringLiteral("SELECT %1 FROM CNAE WHERE NNIVEL = 4 AND CCNAE = ? AND NSEQNC = ?")
                              .arg(kActivityColumns.list());
const QString kMicroEpp = QStringLiteral("SELECT SMICROEPP FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?");

}  // namespace

// Built on the first call and kept for the life of the program, so the reference stays good.
// deleteDeclaration filters each table by NMUNCP and NSEQNC, so a table added here needs both
// columns.
const QStringList& declarationTables()
{
    // Details first, the company header and the request last.
    static const QStringList tables = {
        "MAQNAEQUPM", "MATRIPRIMAPRODTESTCG", "RESDU", "RESDUDESTN", "RESDUDESTNFORA", "AGUAOUTRG", "AGUA",
        "AGUABALNCCOMPM", "AGUABALNCHIDRC", "AGUAPOLNT", "AGUATRATM", "ARCHAMN", "ARCHAMNPOLNT",
        "ARFONTEMATRIPRIMA", "ARFONTE", "AR", "ARECP", "ARPOLNT", "COMBS", "COMBSESTCG", "EMPRSMONTRPOLNT",
        "EMPRSMONTR", "MATRIPRIMAPRODT", "EMPRSPROCS", "EMPRSUNIDD", "ENTRG", "SUGESTOES", "EMPRSINVNT", "EMPRS",
        "EMPRSQUEST"};
    return tables;
}

QList<Declaration> declarations(platform::Database& db)
{
    // Read in place, integers and texts as the engine holds them: the list
    // reads every declaration each time it is shown.
    using Type = platform::StepRow::Type;
    QList<Declaration> result;
    db.forEachRow(kDeclarations, {}, [&](const platform::StepRow& r) {
        // A column not stored as an integer is converted through its general value instead of
        // being read in place.
        const auto number = [&](ListColumn c) {
            return r.type(c) == Type::Integer ? int(r.integer(c)) : r.value(c).toInt();
        };
        const auto text = [&](ListColumn c) {
            return r.type(c) == Type::Text ? QString::fromUtf8(r.utf8(c)) : r.value(c).toString();
        };
        // Keeps the status as stored, null included. An integer becomes a qlonglong, the type that
        // rules::statusWord can switch on without making a text of it.
        const auto value = [&](ListColumn c) {
            const Type type = r.type(c);
            return type == Type::Integer ? QVariant(qlonglong(r.integer(c)))
                   : type == Type::Null  ? QVariant()
                                         : r.value(c);
        };
        result.append({{number(kNmuncp), number(kNseqnc)}, text(kName), r.date(kDate), value(kStatus)});
    });
    return result;
}

// Two kinds of nothing: no value at all means there is no request row, while a null inside the
// result means the row exists with an empty NSITCA.
std::optional<QVariant> requestSituation(platform::Database& db, CompanyCode code)
{
    const platform::Rows rows = db.query(kRequestSituation, core::keyParams(code));
    if (rows.isEmpty())
        return std::nullopt;
    return at(rows.first(), EMPRSQUEST::NSITCA);
}

Activity declarationActivity(platform::Database& db, CompanyCode code)
{
    // For example, 1234567008 splits into code 1234567 and sequence 8. Ten digits can exceed 32
    // bits, hence the 64-bit read.
    const qlonglong cibge = at(db.current(kActivityKey, core::keyParams(code)), EMPRS::CIBGE).toLongLong();
    // The key is the seven-digit activity code followed by the three-digit sequence.
    return kActivityColumns.read(db.current(kActivity, {cibge / 1000, cibge % 1000}));
}

QVariant microEpp(platform::Database& db, CompanyCode code)
{
    return at(db.current(kMicroEpp, core::keyParams(code)), EMPRSQUEST::SMICROEPP);
}

// The table name is put into the text because SQL parameters can stand for values only; the names
// come from the fixed list above. If one delete fails, the earlier ones are undone only by a
// transaction of the caller.
void deleteDeclaration(platform::Database& db, CompanyCode code)
{
    // Every row of the company, whatever its date: a company holds one declaration.
    for (const QString& table : declarationTables())
        db.execute(QStringLiteral("DELETE FROM %1 WHERE NMUNCP = ? AND NSEQNC = ?").arg(table), core::keyParams(code));
}

}  // namespace declaration::store

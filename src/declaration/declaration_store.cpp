#include "declaration/declaration_store.h"

namespace declaration::store {

namespace {

const QString kDeclarations = QStringLiteral("SELECT NMUNCP, NSEQNC, DRAZAOSOCIL, ACADST, CSITCA FROM EMPRS");
const QString kRequestSituation =
    QStringLiteral("SELECT NSITCA FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kActivityKey = QStringLiteral("SELECT CIBGE FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kActivity =
    QStringLiteral("SELECT SPREVICONCM, DCNAE, W FROM CNAE WHERE NNIVEL = 4 AND CCNAE = ? AND NSEQNC = ?");
const QString kMicroEpp = QStringLiteral("SELECT SMICROEPP FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?");

}  // namespace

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
        const auto number = [&](int i) { return r.type(i) == Type::Integer ? int(r.integer(i)) : r.value(i).toInt(); };
        const QString name = r.type(2) == Type::Text ? QString::fromUtf8(r.utf8(2)) : r.value(2).toString();
        const Type status = r.type(4);
        result.append({{number(0), number(1)},
                       name,
                       r.date(3),
                       status == Type::Integer ? QVariant(qlonglong(r.integer(4)))
                       : status == Type::Null  ? QVariant()
                                               : r.value(4)});
    });
    return result;
}

std::optional<QVariant> requestSituation(platform::Database& db, CompanyCode code)
{
    const platform::Rows rows = db.query(kRequestSituation, core::keyParams(code));
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first()["NSITCA"];
}

Activity declarationActivity(platform::Database& db, CompanyCode code)
{
    const qlonglong cibge = db.current(kActivityKey, core::keyParams(code))["CIBGE"].toLongLong();
    // The key is the seven-digit activity code followed by the three-digit sequence.
    const platform::Row activity = db.current(kActivity, {cibge / 1000, cibge % 1000});
    return {activity["DCNAE"].toString(), activity["W"]};
}

QVariant microEpp(platform::Database& db, CompanyCode code)
{
    return db.current(kMicroEpp, core::keyParams(code))["SMICROEPP"];
}

void deleteDeclaration(platform::Database& db, CompanyCode code)
{
    // Every row of the company, whatever its date: a company holds one declaration.
    for (const QString& table : declarationTables())
        db.execute(QStringLiteral("DELETE FROM %1 WHERE NMUNCP = ? AND NSEQNC = ?").arg(table), core::keyParams(code));
}

}  // namespace declaration::store

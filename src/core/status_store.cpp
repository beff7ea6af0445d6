/*
 * Answers from the database the questions that decide whether a declaration is complete, and
 * writes the resulting status. Each query function runs a fixed SQL text for the declaration named
 * by code.nmuncp and code.nseqnc, with its values bound in the order of the placeholders. Nothing
 * but the SQL texts is kept between calls, so an answer reflects the rows at that moment. Engine
 * errors are not caught here and reach the caller.
 */
#include "core/row_values.h"
#include "core/status_store.h"
#include "core/tables/declaration.h"
#include "core/tables/effluents.h"

using namespace core::tables;

namespace core::status_store {

namespace {

// The texts are function-local statics, so the returned reference outlives the call. Raw materials
// and products share one text, told apart by a third placeholder that hasRows fills.
const QString& statementOf(Section section)
{
    static const QString units = QStringLiteral("SELECT 1 FROM EMPRSUNIDD WHERE NMUNCP = ? AND NSEQNC = ? LIMIT 1");
    static const QString materials =
        QStringLiteral("SELECT 1 FROM MATRIPRIMAPRODT WHERE NMUNCP = ? AND NSEQNC = ? AND IMATRIPRIMAPRODT = ? LIMIT 1");
    static const QString steps = QStringLiteral("SELECT 1 FROM EMPRSPROCS WHERE NMUNCP = ? AND NSEQNC = ? LIMIT 1");
    static const QString machines = QStringLiteral("SELECT 1 FROM MAQNAEQUPM WHERE NMUNCP = ? AND NSEQNC = ? LIMIT 1");
    static const QString waste = QStringLiteral("SELECT 1 FROM RESDU WHERE NMUNCP = ? AND NSEQNC = ? LIMIT 1");
    static const QString fuels = QStringLiteral("SELECT 1 FROM COMBS WHERE NMUNCP = ? AND NSEQNC = ? LIMIT 1");
    static const QString air = QStringLiteral("SELECT 1 FROM AR WHERE NMUNCP = ? AND NSEQNC = ? LIMIT 1");
    static const QString balance =
        QStringLiteral("SELECT 1 FROM AGUABALNCHIDRC WHERE NMUNCP = ? AND NSEQNC = ? LIMIT 1");
    static const QString effluents = QStringLiteral("SELECT 1 FROM AGUA WHERE NMUNCP = ? AND NSEQNC = ? LIMIT 1");
    static const QString delivery = QStringLiteral("SELECT 1 FROM ENTRG WHERE NMUNCP = ? AND NSEQNC = ? LIMIT 1");
    switch (section) {
    case Section::Units: return units;
    case Section::RawMaterials:
    case Section::Products: return materials;
    case Section::Steps: return steps;
    case Section::Machines: return machines;
    case Section::Waste: return waste;
    case Section::Fuels: return fuels;
    case Section::AirSources: return air;
    case Section::WaterBalance: return balance;
    case Section::Effluents: return effluents;
    // Delivery breaks out to the final return, so a value outside the enum gets a statement too.
    case Section::Delivery: break;
    }
    return delivery;
}

// "+NPROCS" keeps the planner off the NPROCS index: every declaration has a
// sanitary effluent, so that index would scan them all for each lookup.
const QString kSemComplemento = QStringLiteral(
    "SELECT 1 FROM AGUA WHERE NMUNCP = ? AND NSEQNC = ? AND +NPROCS = ? AND NDISPSFINAL = ? "
    "AND DDISPSFINALCOMPM IS NULL LIMIT 1");
// SQLite sorts nulls first: among sanitary rows with units null, 1 and 2, the null one is taken.
const QString kUnidadeDoEsgoto = QStringLiteral(
    "SELECT NUNIDD FROM AGUA WHERE NMUNCP = ? AND NSEQNC = ? AND +NPROCS = ? ORDER BY NUNIDD, NPROCSIDENT LIMIT 1");
const QString kMenorEtapa = QStringLiteral(
    "SELECT MIN(NPROCSIDENT) AS PID FROM EMPRSPROCS WHERE NMUNCP = ? AND NSEQNC = ? AND NUNIDD = ?");
const QString kSga = QStringLiteral("SELECT ISGA FROM EMPRSINVNT WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kCabecalho = QStringLiteral("SELECT CSITCA, ACADST FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kGravarSituacao = QStringLiteral("UPDATE EMPRS SET CSITCA = ? WHERE NMUNCP = ? AND NSEQNC = ?");


}  // namespace

bool hasRows(platform::Database& db, CompanyCode code, Section section)
{
    // The values must match the placeholders in number: two for most sections, three for the two
    // that read MATRIPRIMAPRODT.
    QVariantList params{code.nmuncp, code.nseqnc};
    if (section == Section::RawMaterials)
        params << QStringLiteral("M");
    else if (section == Section::Products)
        params << QStringLiteral("P");
    return !db.query(statementOf(section), params).isEmpty();
}

bool sanitaryLacksComplement(platform::Database& db, CompanyCode code)
{
    // A row with a null NDISPSFINAL does not count, as null never equals 831. Only a null
    // complement is missing; an empty text passes as filled.
    return !db.query(kSemComplemento, {code.nmuncp, code.nseqnc, kProcessoSanitario, 831}).isEmpty();
}

std::optional<QVariant> sanitaryUnit(platform::Database& db, CompanyCode code)
{
    const platform::Rows rows = db.query(kUnidadeDoEsgoto, {code.nmuncp, code.nseqnc, kProcessoSanitario});
    // No row gives nullopt, while a row without a unit gives an optional holding a null value, so
    // callers must test both levels.
    if (rows.isEmpty())
        return std::nullopt;
    return at(rows.first(), AGUA::NUNIDD);
}

QVariant lowestStep(platform::Database& db, CompanyCode code, const QVariant& unit)
{
    // MIN over no rows still yields one row, holding null. A null unit ends the same way, since
    // NUNIDD = NULL matches nothing.
    return db.scalar(kMenorEtapa, {code.nmuncp, code.nseqnc, unit});
}

QVariant managementSystem(platform::Database& db, CompanyCode code)
{
    const platform::Rows rows = db.query(kSga, {code.nmuncp, code.nseqnc});
    // The empty case has to end here, because first() needs a non-empty list.
    if (rows.isEmpty())
        platform::noCurrentRecord();
    return at(rows.first(), EMPRSINVNT::ISGA);
}

Header header(platform::Database& db, CompanyCode code)
{
    const platform::Rows rows = db.query(kCabecalho, {code.nmuncp, code.nseqnc});
    if (rows.isEmpty())
        platform::noCurrentRecord();
    // A null ACADST becomes an invalid QDate; CSITCA stays a QVariant, which keeps null distinct
    // from 0.
    return {at(rows.first(), EMPRS::CSITCA), at(rows.first(), EMPRS::ACADST).toDate()};
}

void writeStatus(platform::Database& db, CompanyCode code, int csitca)
{
    // Begins no transaction, so the caller can group it with other writes. The status is bound
    // first because SET precedes WHERE.
    db.execute(kGravarSituacao, {csitca, code.nmuncp, code.nseqnc});
}

}  // namespace core::status_store

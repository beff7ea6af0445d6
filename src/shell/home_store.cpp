/*
 * Runs the home screen's SQL: the company name, the declaration's situation, one suggestion per
 * company and the agency offices. The statements are constants whose values are bound through
 * placeholders, and the company key is NMUNCP then NSEQNC. Nothing is cached, so each call reads
 * the connection it is given. Inserting a suggestion and describing its row must agree on the
 * columns, because the suggestions panel works out the room for the text from that row.
 */
#include "core/row_values.h"
#include "core/tables/declaration.h"
#include "core/tables/shell.h"
#include "shell/home_store.h"

using namespace core::tables;

namespace shell::home_store {

namespace {

const QString kCompanyName = QStringLiteral("SELECT DRAZAOSOCIL FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?");
// Rows with situation 0 are filtered out here, so an empty result and a 0 mean the same to the
// caller.
const QString kSimplified = QStringLiteral(
    "SELECT NSITCA FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ? AND NSITCA <> 0");
const QString kSuggestion = QStringLiteral("SELECT SUGESTAO FROM SUGESTOES WHERE NMUNCP = ? AND NSEQNC = ?");
// COD is written as 0; suggestionRow gives the same value for a row not yet stored, so change both
// together.
const QString kInsertSuggestion = QStringLiteral(
    "INSERT INTO SUGESTOES (NMUNCP, NSEQNC, DRAZAOSOCIL, SUGESTAO, COD) VALUES (?, ?, ?, ?, 0)");
const QString kUpdateSuggestion = QStringLiteral(
    "UPDATE SUGESTOES SET SUGESTAO = ? WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kSuggestionRow = QStringLiteral("SELECT * FROM SUGESTOES WHERE NMUNCP = ? AND NSEQNC = ?");
const QString kDeleteSuggestion = QStringLiteral("DELETE FROM SUGESTOES WHERE NMUNCP = ? AND NSEQNC = ?");
// Keep this condition equal to the one in kRegional: the offices panel sizes its grid from this
// count and fills it from that list.
const QString kCountRegional = QStringLiteral(
    "SELECT count(*) AS numregio FROM REGNL WHERE NREGNL > 1 AND NREGNL < 100 AND ISITCA IS NULL");
// The offices panel reads these columns by the names in kOfficeColumns, so a name changed here
// must change there and in kRegional.
const QString kHeadOffice = QStringLiteral(
    "SELECT DRESMDREGNL, DLOGRD, NLOGRD, DBAIRR, CCEP, NDDD, NTELFN, NDDDFAX, NFAX, DEMAIL "
    "FROM REGNL WHERE NREGNL = 1");
const QString kRegional = QStringLiteral(
    "SELECT DRESMDREGNL, DLOGRD, NLOGRD, DBAIRR, CCEP, NDDD, NTELFN, NDDDFAX, NFAX, DEMAIL "
    "FROM REGNL WHERE NREGNL > 1 AND NREGNL < 100 AND ISITCA IS NULL ORDER BY DRESMDREGNL");



}  // namespace

QVariant companyName(platform::Database& db, CompanyCode code)
{
    // Reads through current, as headOffice does, so a company without a row raises the "no current
    // record" error.
    const platform::Row row = db.current(kCompanyName, core::keyParams(code));
    return at(row, EMPRS::DRAZAOSOCIL);
}

qint64 simplifiedSituation(platform::Database& db, CompanyCode code)
{
    const platform::Rows rows = db.query(kSimplified, core::keyParams(code));
    return rows.isEmpty() ? 0 : at(rows.first(), EMPRSQUEST::NSITCA).toLongLong();
}

std::optional<QString> suggestion(platform::Database& db, CompanyCode code)
{
    const platform::Rows rows = db.query(kSuggestion, core::keyParams(code));
    // No row gives nullopt, while a row with a null or empty text gives an empty string: callers
    // use the difference to choose between insert and update.
    if (rows.isEmpty())
        return std::nullopt;
    return at(rows.first(), SUGESTOES::SUGESTAO).toString();
}

void insertSuggestion(platform::Database& db, CompanyCode code, const QString& text)
{
    // Read before the insert, so a missing company stops the save with nothing written.
    const QVariant name = companyName(db, code);
    db.execute(kInsertSuggestion, {code.nmuncp, code.nseqnc, name, text});
}

void updateSuggestion(platform::Database& db, CompanyCode code, const QString& text)
{
    // The text comes first here because SET stands before WHERE in the statement.
    db.execute(kUpdateSuggestion, {text, code.nmuncp, code.nseqnc});
}

void deleteSuggestion(platform::Database& db, CompanyCode code)
{
    db.execute(kDeleteSuggestion, core::keyParams(code));
}

QVariantMap suggestionRow(platform::Database& db, CompanyCode code)
{
    const platform::Rows rows = db.query(kSuggestionRow, core::keyParams(code));
    QVariantMap row;
    if (rows.isEmpty()) {
        // Uses query instead of companyName, so a missing company leaves a null name in the map
        // and raises no error.
        const platform::Rows company = db.query(kCompanyName, core::keyParams(code));
        row = {{SUGESTOES::NMUNCP.name(), code.nmuncp},
               {SUGESTOES::NSEQNC.name(), code.nseqnc},
               {SUGESTOES::DRAZAOSOCIL.name(),
                company.isEmpty() ? QVariant() : at(company.first(), EMPRS::DRAZAOSOCIL)},
               {SUGESTOES::COD.name(), 0}};
    } else {
        const platform::Row& r = rows.first();
        // The stored row is copied by column name, so a column added to the table is carried
        // along.
        for (int i = 0; i < r.size(); ++i)
            row.insert(r.names().at(i), r.value(i));
    }
    // Matters for a stored row; the row built above never had this column.
    row.remove(QStringLiteral("SUGESTAO"));
    return row;
}

int countRegionalOffices(platform::Database& db)
{
    return db.scalar(kCountRegional).toInt();
}

platform::Row headOffice(platform::Database& db)
{
    const platform::Row row = db.current(kHeadOffice);
    return row;
}

platform::Rows regionalOffices(platform::Database& db)
{
    return db.query(kRegional);
}

}  // namespace shell::home_store

/*
 * Reduces the kinds found in a declaration's parameter rows to one summary and writes it to the
 * declaration's own row. The kinds are folded in one at a time, starting from kSemMonitoramento.
 * Storing recomputes the summary from the database first, so callers pass only the key.
 */
#include "core/monitoring_summary.h"
#include "core/row_values.h"
#include "core/tables/monitoring.h"

using namespace core::tables;

namespace core {

namespace {

const QString kTipos = QStringLiteral(R"(
SELECT DISTINCT IMONTR FROM EMPRSMONTRPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?)");

const QString kGravar = QStringLiteral(R"(
UPDATE EMPRSINVNT SET IMONTR = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?)");

const QString kEfluente = QStringLiteral("AG");
const QString kChamine = QStringLiteral("AR");
const QString kAmbos = QStringLiteral("RG");

}  // namespace

QString foldMonitoringKind(const QString& summary, const QString& kind)
{
    const QString k = kind.trimmed().toUpper();
    const bool efluente = k == kEfluente || k == QStringLiteral("DESPEJO");
    const bool chamine = k == kChamine || k == QStringLiteral("CHAMINÉ");
    if (efluente) {
        if (summary == kSemMonitoramento) return kEfluente;
        if (summary == kChamine) return kAmbos;
    } else if (chamine) {
        if (summary == kSemMonitoramento) return kChamine;
        if (summary == kEfluente) return kAmbos;
    }
    // Reached by a repeated kind, an unknown one, or a summary already at "RG", which no kind
    // changes: AG, AR, AG gives "AG", "RG", "RG".
    return summary;
}

QString monitoringSummary(platform::Database& db, const DeclarationKey& declaration)
{
    QString summary = kSemMonitoramento;
    for (const platform::Row& row : db.query(kTipos, keyParams(declaration)))
        summary = foldMonitoringKind(summary, at(row, EMPRSMONTRPOLNT::IMONTR).toString());
    return summary;
}

QString storeMonitoringSummary(platform::Database& db, const DeclarationKey& declaration)
{
    const QString summary = monitoringSummary(db, declaration);
    // The summary fills the SET's placeholder and so comes before the key values, which must
    // follow the order of the WHERE.
    db.execute(kGravar, QVariantList{summary} + keyParams(declaration));
    return summary;
}

}  // namespace core

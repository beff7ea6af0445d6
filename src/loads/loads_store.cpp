/*
 * Reads and updates the pollutant rows of AGUAPOLNT and looks units up in their dictionary. The
 * statements come in two families: an ordinary effluent is keyed by its unit, while the sanitary
 * one is keyed by AINFRM and the fixed process kProcessoSanitario. A column name cannot be a bound
 * parameter, so each result column has its own statement and LoadColumn picks one. No transaction
 * is opened and no failure is caught here; both are left to the callers.
 */
#include "loads/loads_store.h"

#include "loads/load_rules.h"

namespace loads::loads_store {

namespace {

const QString kUnidade = QStringLiteral("SELECT * FROM DICNRUNIDDMEDDA WHERE CUNIDDMEDDA = ?");

// The new value is the first placeholder and the key follows. Binding goes by position, so a
// change of order here must be repeated in updateEffluentPollutant.
const QString kEfluenteCargaBruta = QStringLiteral(
    "UPDATE AGUAPOLNT SET QCARGABRUTA = ? WHERE NMUNCP = ? AND NSEQNC = ? AND NUNIDD = ? AND NPROCS = ? "
    "AND NPROCSIDENT = ? AND NPOLNT = ?");
const QString kEfluenteCargaFinal = QStringLiteral(
    "UPDATE AGUAPOLNT SET QCARGAFINAL = ? WHERE NMUNCP = ? AND NSEQNC = ? AND NUNIDD = ? AND NPROCS = ? "
    "AND NPROCSIDENT = ? AND NPOLNT = ?");
const QString kEfluenteEficiencia = QStringLiteral(
    "UPDATE AGUAPOLNT SET PEFICNTRATM = ? WHERE NMUNCP = ? AND NSEQNC = ? AND NUNIDD = ? AND NPROCS = ? "
    "AND NPROCSIDENT = ? AND NPOLNT = ?");

// NUNIDD is not part of this key, so the update still finds the row after the effluent has changed
// units.
const QString kSanitarioCargaBruta = QStringLiteral(
    "UPDATE AGUAPOLNT SET QCARGABRUTA = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NPROCS = ? "
    "AND NPROCSIDENT = ? AND NPOLNT = ?");
const QString kSanitarioCargaFinal = QStringLiteral(
    "UPDATE AGUAPOLNT SET QCARGAFINAL = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NPROCS = ? "
    "AND NPROCSIDENT = ? AND NPOLNT = ?");
const QString kSanitarioEficiencia = QStringLiteral(
    "UPDATE AGUAPOLNT SET PEFICNTRATM = ? WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NPROCS = ? "
    "AND NPROCSIDENT = ? AND NPOLNT = ?");

const QString kPoluentesDoEfluente = QStringLiteral(
    "SELECT * FROM AGUAPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND NUNIDD = ? AND NPROCS = ? AND NPROCSIDENT = ? "
    "ORDER BY NPOLNT");
const QString kPoluentesSanitarios = QStringLiteral(
    "SELECT * FROM AGUAPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NPROCS = ? ORDER BY NUNIDD, "
    "NPROCSIDENT, NPOLNT");
// The unit is the last placeholder here, after the process, unlike in the ordinary effluent's
// query.
const QString kPoluentesSanitariosNaUnidade = QStringLiteral(
    "SELECT * FROM AGUAPOLNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NPROCS = ? AND NUNIDD = ? "
    "ORDER BY NPROCSIDENT, NPOLNT");

}  // namespace

std::optional<platform::Row> unitOfMeasure(platform::Database& db, const QVariant& code)
{
    const platform::Rows rows = db.query(kUnidade, {code});
    if (rows.isEmpty())
        return std::nullopt;
    // Just the first row is used, which relies on a code naming a single unit.
    return rows.first();
}

void updateEffluentPollutant(platform::Database& db, const EffluentPollutant& key, LoadColumn column, double value)
{
    // Whatever is neither load falls through to the efficiency statement, so a new LoadColumn
    // value needs its own branch here and in updateSanitaryPollutant.
    const QString& sql = column == LoadColumn::RawLoad     ? kEfluenteCargaBruta
                         : column == LoadColumn::FinalLoad ? kEfluenteCargaFinal
                                                           : kEfluenteEficiencia;
    db.execute(sql, {value, key.code.nmuncp, key.code.nseqnc, key.nunidd, key.nprocs, key.nprocsident, key.npolnt});
}

void updateSanitaryPollutant(platform::Database& db, const core::DeclarationKey& declaration, qint64 nprocsident,
                             qint64 npolnt, LoadColumn column, double value)
{
    const QString& sql = column == LoadColumn::RawLoad     ? kSanitarioCargaBruta
                         : column == LoadColumn::FinalLoad ? kSanitarioCargaFinal
                                                           : kSanitarioEficiencia;
    // The process is always the sanitary one, so the caller supplies just the step and the
    // pollutant.
    db.execute(sql, {value, declaration.code.nmuncp, declaration.code.nseqnc, declaration.ainfrm, kProcessoSanitario,
                     nprocsident, npolnt});
}

platform::Rows effluentPollutants(platform::Database& db, core::CompanyCode code, const QVariant& nunidd,
                                  qint64 nprocs, qint64 nprocsident)
{
    return db.query(kPoluentesDoEfluente, {code.nmuncp, code.nseqnc, nunidd, nprocs, nprocsident});
}

// The rows can span units and steps; each carries its own NPROCSIDENT, which
// recalcularPoluenteSanitario uses as the key of its updates.
platform::Rows sanitaryPollutants(platform::Database& db, const core::DeclarationKey& declaration)
{
    return db.query(kPoluentesSanitarios,
                    {declaration.code.nmuncp, declaration.code.nseqnc, declaration.ainfrm, kProcessoSanitario});
}

// Serves the parking of the effluent, where just the rows now on the parking unit are to be
// recomputed.
platform::Rows sanitaryPollutantsOn(platform::Database& db, const core::DeclarationKey& declaration, qint32 nunidd)
{
    return db.query(kPoluentesSanitariosNaUnidade, {declaration.code.nmuncp, declaration.code.nseqnc,
                                                    declaration.ainfrm, kProcessoSanitario, nunidd});
}

}  // namespace loads::loads_store

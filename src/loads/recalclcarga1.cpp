/*
 * Recomputes the loads of saved pollutant rows and writes them back. Concentrations come from the
 * AGUAPOLNT row, flows from the editor's boxes or from one given figure, and calcularCargas sends
 * each result straight to an update. Both the ordinary and the sanitary calculation exist in two
 * forms: one under core::handled, where a failure ends at its row, and one that throws to the
 * caller. The handled forms open no transaction here, so updates made before a failure are not
 * undone by this code.
 */
#include "loads/recalclcarga1.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/row_values.h"
#include "core/tables/effluents.h"
#include "core/text_cleanup.h"
#include "loads/load_calculation.h"
#include "loads/load_rules.h"
#include "platform/number_text.h"

using namespace core::tables;

namespace loads {

namespace {

using loads_store::LoadColumn;

// The values fill Concentracao by position. All four are QVariants, so a swapped pair would still
// compile.
Concentracao brutaDe(const platform::Row& row)
{
    return {at(row, AGUAPOLNT::QCONCNBRUTA), at(row, AGUAPOLNT::ISINALCONCNBRUTA),
            at(row, AGUAPOLNT::QEXPNTCONCNBRUTA), at(row, AGUAPOLNT::CUNIDDMEDDA)};
}

Concentracao finalDe(const platform::Row& row)
{
    return {at(row, AGUAPOLNT::QCONCNFINAL), at(row, AGUAPOLNT::ISINALCONCNFINAL),
            at(row, AGUAPOLNT::QEXPNTCONCNFINAL), at(row, AGUAPOLNT::CUNIDDMEDDA1)};
}

// A code typed in a box, as a whole number.
qint64 codeOf(const QString& text)
{
    QString t = text;
    // The cast cuts a fraction off towards zero: 12.7 becomes 12.
    return qint64(core::Limpar_Numero(t));
}

// The discharged flow the editor guarantees to hold a number.
double numberOf(const QString& text)
{
    // A text that cannot be parsed is an error here, not a flow of 0.
    const std::optional<double> number = platform::parseRegional(text);
    if (!number)
        core::typeMismatch();
    return *number;
}

// Both kinds of update share this: values pass through sqlDouble or sqlSingle before they are
// bound, so an infinite load throws before its update runs. The lambdas hold their own copy of
// update, but that may refer to the caller's locals, so the result must not outlive the call it
// was built for.
DestinoCarga storedIn(const std::function<void(LoadColumn, double)>& update)
{
    return {[=](double v) { update(LoadColumn::RawLoad, sqlDouble(v)); },
            [=](double v) { update(LoadColumn::FinalLoad, sqlDouble(v)); },
            [=](float v) { update(LoadColumn::Efficiency, sqlSingle(v)); }};
}

// A unit code left blank is no unit, whether null or an empty text.
QVariant unitOf(const QVariant& code)
{
    // The type is tested first, so a numeric code passes through unchanged.
    return code.typeId() == QMetaType::QString && code.toString().trimmed().isEmpty() ? QVariant() : code;
}

void recalculateEffluentPollutant(platform::Database& db, const core::DeclarationKey& declaracao,
                                  const QVariant& nunidd, const platform::Row& poluente, const CaixasEfluente& caixas)
{
    // Process and step come from the boxes; the row supplies just the pollutant. The boxes must
    // therefore name the effluent the row was read from.
    const loads_store::EffluentPollutant key{declaracao.code,
                                             nunidd,
                                             codeOf(caixas.txtnprocs),
                                             codeOf(caixas.txtnProcsIdent),
                                             at(poluente, AGUAPOLNT::NPOLNT).toLongLong()};
    // semUnidadeFinalEncerra stays false, so a null final unit is an error for an ordinary
    // effluent.
    DadosCarga dados{key.npolnt, brutaDe(poluente), finalDe(poluente),
                     [&] { return rawFlowOf(caixas.txtqVazao, caixas.txtqdesct, caixas.txtnperdclancmdia); },
                     [&] { return numberOf(caixas.txtqvazaolancm); }};
    // The returned FimCarga is dropped: a missing unit or incoherent units end the row without a
    // message, and results already stored remain.
    calcularCargas(db, dados, storedIn([&](LoadColumn column, double value) {
                       loads_store::updateEffluentPollutant(db, key, column, value);
                   }));
}

}  // namespace

void recalcularPoluenteSanitario(platform::Database& db, const core::DeclarationKey& declaracao,
                                 const platform::Row& poluente, double vazao)
{
    const qint64 npolnt = at(poluente, AGUAPOLNT::NPOLNT).toLongLong();
    // The step is taken from the row, since the sanitary effluent may sit on any step.
    const qint64 step = at(poluente, AGUAPOLNT::NPROCSIDENT).toLongLong();
    Concentracao bruta = brutaDe(poluente);
    Concentracao final = finalDe(poluente);
    // Blank texts become null before the arithmetic, which has its own rule for a null unit;
    // otherwise they would be searched for as codes.
    bruta.unidade = unitOf(bruta.unidade);
    final.unidade = unitOf(final.unidade);
    // The one flow serves before and after treatment, so only the concentrations make the two
    // loads differ. The last argument lets a null final unit end quietly.
    DadosCarga dados{npolnt, bruta, final, [=] { return vazao; }, [=] { return vazao; }, true};
    calcularCargas(db, dados, storedIn([&](LoadColumn column, double value) {
                       loads_store::updateSanitaryPollutant(db, declaracao, step, npolnt, column, value);
                   }));
}

void recalclcarga1(core::Context& ctx, const core::DeclarationKey& declaracao, const QVariant& nunidd,
                   const platform::Row& poluente, const CaixasEfluente& caixas)
{
    core::handled(ctx, [&] { recalculateEffluentPollutant(ctx.db(), declaracao, nunidd, poluente, caixas); });
}

void recalclcarga1(core::Context& ctx, const core::DeclarationKey& declaracao, const platform::Row& poluente,
                   double vazao)
{
    core::handled(ctx, [&] { recalcularPoluenteSanitario(ctx.db(), declaracao, poluente, vazao); });
}

void recalcularPoluentesDoEfluente(core::Context& ctx, const core::DeclarationKey& declaracao,
                                   const QVariant& nunidd, const CaixasEfluente& caixas)
{
    platform::Rows rows;
    // The box codes are read inside the handler too, so anything thrown there is reported like a
    // failing query.
    const bool read = core::handled(ctx, [&] {
        rows = loads_store::effluentPollutants(ctx.db(), declaracao.code, nunidd, codeOf(caixas.txtnprocs),
                                               codeOf(caixas.txtnProcsIdent));
    });
    if (!read)
        return;
    // Each row gets its own handler, so one failing pollutant does not stop the rest.
    for (const platform::Row& row : rows)
        recalclcarga1(ctx, declaracao, nunidd, row, caixas);
}

void recalcularPoluentesDoEfluenteSemTratamento(platform::Database& db, const core::DeclarationKey& declaracao,
                                                const QVariant& nunidd, const CaixasEfluente& caixas)
{
    const platform::Rows rows = loads_store::effluentPollutants(db, declaracao.code, nunidd, codeOf(caixas.txtnprocs),
                                                                codeOf(caixas.txtnProcsIdent));
    // The first failure leaves the loop and the remaining rows are not reached; the caller's
    // rollback has to undo the rows already written.
    for (const platform::Row& row : rows)
        recalculateEffluentPollutant(db, declaracao, nunidd, row, caixas);
}

}  // namespace loads

/*
 * Creates the declaration's sanitary effluent from the staff counts and keeps it attached to a
 * unit and step as those change. The handled moves share one order: check where the effluent is,
 * move it and its monitoring point in one transaction, then recompute the loads from rows read
 * again under their new keys. With no unit to hold it, the effluent is parked on
 * kUnidadeEstacionamento. The registration routines and the variant without a handler let failures
 * reach the caller, who has to supply the transaction.
 */
#include "loads/sanitary.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/transaction.h"
#include "loads/load_rules.h"
#include "loads/recalclcarga1.h"
#include "loads/sanitary_store.h"

namespace loads {

namespace {

// The whole text must be an integer: an empty box or "12a" is a type mismatch, not 0.
qint32 disposalOf(const QString& text)
{
    bool ok = false;
    const qint32 code = text.trimmed().toInt(&ok);
    if (!ok)
        core::typeMismatch();
    return code;
}

// The flow is never typed; it is derived from the two staff counts.
sanitary_store::NewEffluent fromBoxes(const CaixasCadastro& caixas)
{
    return {vazaoSanitaria(contarFuncionarios(caixas.txtqfuncnprodt, caixas.txtqfuncnadmns)),
            disposalOf(caixas.tmpDisps), caixas.txtcomplemento};
}

// The flow the sanitary effluent discharges; a row without one counts 0.
double dischargedFlow(const sanitary_store::Place& place)
{
    return place.qvazaolancm.isNull() ? 0.0 : place.qvazaolancm.toDouble();
}

// Each pollutant on its own: a failure is reported and the next one goes on.
void recalculate(core::Context& ctx, const core::DeclarationKey& d, const platform::Rows& pollutants, double flow)
{
    for (const platform::Row& row : pollutants)
        recalclcarga1(ctx, d, row, flow);
}

// The effluent row gets the flow passed in, while the use row is worked out again from the stored
// staff. The registration's alteration uses the typed counts instead.
void rewriteBalance(platform::Database& db, const core::DeclarationKey& d, double flow)
{
    sanitary_store::setBalanceMean(db, d, kBalancoEfluenteSanitario, flow);
    sanitary_store::setBalanceMean(db, d, kBalancoUsoSanitario, usoSanitario(sanitary_store::staff(db, d)));
}

// The moves as one transaction; false when they were rolled back.
bool move(core::Context& ctx, const std::function<void()>& moves)
{
    // The callers stop on false, so loads and balance are not recomputed for a move that did not
    // happen.
    return core::Salvar(ctx, moves, core::Success::None);
}

// Inside a move, once AGUA has moved: the monitoring point follows it.
void pointFollows(platform::Database& db, const core::DeclarationKey& d)
{
    // The place is read again inside the transaction, so it shows the new unit and step rather
    // than those before the move.
    if (const std::optional<sanitary_store::Place> place = sanitary_store::place(db, d))
        sanitary_store::movePoint(db, d, place->nunidd, place->nprocsident);
}

// After a move: the loads on the new keys, then the balance's sanitary rows.
void followMove(core::Context& ctx, const core::DeclarationKey& d)
{
    platform::Database& db = ctx.db();
    const std::optional<sanitary_store::Place> place = sanitary_store::place(db, d);
    const double flow = place ? dischargedFlow(*place) : 0.0;
    // The rows are fetched after the move because each one's NPROCSIDENT becomes part of the
    // update key; rows read earlier could carry the old step and miss.
    recalculate(ctx, d, loads_store::sanitaryPollutants(db, d), flow);
    rewriteBalance(db, d, flow);
}

}  // namespace

double contarFuncionarios(const QString& txtqfuncnprodt, const QString& txtqfuncnadmns)
{
    // An empty box counts 0, so "30" and "" give 30.
    return leadingNumber(txtqfuncnprodt) + leadingNumber(txtqfuncnadmns);
}

double vazaoSanitaria(double funcionarios)
{
    // 33 employees give 1.848, stored as 1.85.
    return roundTo2(funcionarios * 0.056);
}

double usoSanitario(double funcionarios)
{
    // 33 employees give 2.31.
    return roundTo2(funcionarios * 0.07);
}

bool temEsgotoSanitario(core::Context& ctx, const core::DeclarationKey& declaracao)
{
    return sanitary_store::exists(ctx.db(), declaracao);
}

namespace cadastro {

void Incluir_Despejo(core::Context& ctx, core::CompanyCode code, const CaixasCadastro& caixas)
{
    platform::Database& db = ctx.db();
    // The date that completes the key is looked up from the company code. No load or balance
    // update follows here, unlike in the alteration.
    sanitary_store::insert(db, {code, sanitary_store::declarationDate(db, code)}, fromBoxes(caixas));
}

void Alterar_Despejo(core::Context& ctx, const core::DeclarationKey& d, const CaixasCadastro& caixas)
{
    platform::Database& db = ctx.db();
    const double funcionarios = contarFuncionarios(caixas.txtqfuncnprodt, caixas.txtqfuncnadmns);
    // The boxes are converted before the first write, so a disposal code that is no number fails
    // with nothing changed.
    const sanitary_store::NewEffluent effluent = fromBoxes(caixas);
    sanitary_store::updateFromRegistration(db, d, effluent);
    // The throwing variant is used on purpose of the whole save: one failing pollutant stops the
    // loop and the balance rows below are not reached.
    for (const platform::Row& row : loads_store::sanitaryPollutants(db, d))
        recalcularPoluenteSanitario(db, d, row, effluent.vazao);
    sanitary_store::setBalanceMean(db, d, kBalancoEfluenteSanitario, effluent.vazao);
    sanitary_store::setBalanceMean(db, d, kBalancoUsoSanitario, usoSanitario(funcionarios));
}

}  // namespace cadastro

namespace balanco {

void Alterar_Despejo(core::Context& ctx, const core::DeclarationKey& d)
{
    core::handled(ctx, [&] {
        platform::Database& db = ctx.db();
        // Without a sanitary effluent there is nothing to move.
        if (!sanitary_store::exists(db, d))
            return;
        const QVariant unit = sanitary_store::firstUnit(db, d);
        // With no unit to go to, the effluent is parked. Its step is not passed to this move,
        // unlike in the unidades version.
        const qint32 target = unit.isNull() ? kUnidadeEstacionamento : unit.toInt();
        if (!move(ctx, [&] {
                sanitary_store::moveToUnit(db, d, target);
                pointFollows(db, d);
            }))
            return;
        // Runs after the transaction has ended, so a failing load is reported but does not undo
        // the move.
        followMove(ctx, d);
    });
}

}  // namespace balanco

namespace unidades {

void Alterar_Despejo(core::Context& ctx, const core::DeclarationKey& d)
{
    core::handled(ctx, [&] {
        platform::Database& db = ctx.db();
        if (!sanitary_store::exists(db, d))
            return;
        const QVariant unit = sanitary_store::firstUnit(db, d);
        if (unit.isNull()) {
            // No unit left: a parked effluent stays as it is.
            const std::optional<sanitary_store::Place> place = sanitary_store::place(db, d);
            if (place && place->nunidd.toInt() == kUnidadeEstacionamento)
                return;
        }
        const qint32 target = unit.isNull() ? kUnidadeEstacionamento : unit.toInt();
        // Steps are looked up on a real unit only. If the lowest step there is 2, the effluent
        // goes to 2; with no step, or when parking, it goes to 1.
        const QVariant lowest = unit.isNull() ? QVariant() : sanitary_store::lowestStep(db, d, target);
        const qint32 step = lowest.isNull() ? 1 : lowest.toInt();
        if (!move(ctx, [&] {
                sanitary_store::moveToUnitAndStep(db, d, target, step);
                pointFollows(db, d);
            }))
            return;
        followMove(ctx, d);
    });
}

void Alterar_Despejo2(core::Context& ctx, const core::DeclarationKey& d, qint32 nunidd)
{
    core::handled(ctx, [&] {
        platform::Database& db = ctx.db();
        const std::optional<sanitary_store::Place> place = sanitary_store::place(db, d);
        // An effluent that hangs on another unit is not affected. The null test comes first
        // because a null variant converts to 0 and could match a unit 0.
        if (!place || place->nunidd.isNull() || place->nunidd.toInt() != nunidd)
            return;
        if (!move(ctx, [&] {
                sanitary_store::moveFromUnit(db, d, nunidd, kUnidadeEstacionamento);
                pointFollows(db, d);
            }))
            return;
        // The flow comes from the place read before the move. Only rows on the parking unit are
        // recomputed, and the balance rows are not rewritten here.
        recalculate(ctx, d, loads_store::sanitaryPollutantsOn(db, d, kUnidadeEstacionamento), dischargedFlow(*place));
    });
}

// The same parking as Alterar_Despejo2, but with neither handler nor transaction of its own. A
// failure in the move or in any load is thrown, so it must run inside the caller's transaction for
// both to be undone together.
void Alterar_Despejo2SemTratamento(platform::Database& db, const core::DeclarationKey& d, qint32 nunidd)
{
    const std::optional<sanitary_store::Place> place = sanitary_store::place(db, d);
    if (!place || place->nunidd.isNull() || place->nunidd.toInt() != nunidd)
        return;
    sanitary_store::moveFromUnit(db, d, nunidd, kUnidadeEstacionamento);
    pointFollows(db, d);
    // The place was read before the move, but just its flow is used from here on, not its unit or
    // step.
    const double flow = dischargedFlow(*place);
    for (const platform::Row& row : loads_store::sanitaryPollutantsOn(db, d, kUnidadeEstacionamento))
        recalcularPoluenteSanitario(db, d, row, flow);
}

}  // namespace unidades

namespace etapas {

void Alterar_Despejo(core::Context& ctx, const core::DeclarationKey& d, const QVariant& nunidd)
{
    core::handled(ctx, [&] {
        platform::Database& db = ctx.db();
        const std::optional<sanitary_store::Place> place = sanitary_store::place(db, d);
        // Both sides are tested for null before comparing, since two nulls would each convert to 0
        // and look like the same unit.
        if (!place || place->nunidd.isNull() || nunidd.isNull() || place->nunidd.toInt() != nunidd.toInt())
            return;
        // The effluent goes to the unit's lowest step, or to step 1 when the unit has none.
        const QVariant lowest = sanitary_store::lowestStep(db, d, nunidd.toInt());
        const qint32 step = lowest.isNull() ? 1 : lowest.toInt();
        // The monitoring point keeps naming where the effluent is.
        if (!move(ctx, [&] {
                sanitary_store::moveToStep(db, d, step);
                // Unit and step are both known here, so the point is set directly instead of
                // through pointFollows.
                sanitary_store::movePoint(db, d, nunidd.toInt(), step);
            }))
            return;
        // The step is part of the pollutant key, so the loads are recomputed from rows read after
        // the move.
        followMove(ctx, d);
    });
}

}  // namespace etapas

}  // namespace loads

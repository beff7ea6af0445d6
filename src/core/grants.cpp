/*
 * Works out which grant kinds a declaration needs, deletes the points of those that do not apply
 * and records the outcome in the context's flags. Calcular_Outorgas gathers the facts into an
 * Outorgas, whose methods derive the lists from them. Atualizar_Outorgas runs the whole course:
 * flags to "nao", facts, deletion, then the final flags.
 */
#include "core/grants.h"

#include "core/context.h"
#include "core/declaration_facts.h"
#include "core/grants_store.h"

namespace core {

namespace {

QString simNao(bool value)
{
    return value ? QStringLiteral("sim") : QStringLiteral("nao");
}

}  // namespace

bool Outorgas::aplica(const QString& kind) const
{
    if (kind == kOutorgaSuperficial)
        return superficial;
    if (kind == kOutorgaSubterranea)
        return subterranea;
    if (kind == kOutorgaEfluentes)
        return efluentes;
    return false;
}

// With superficial and efluentes set and comPontos holding only SUP, the result is EFL.
QStringList Outorgas::semPonto() const
{
    QStringList kinds;
    for (const QString& kind : {kOutorgaSuperficial, kOutorgaSubterranea, kOutorgaEfluentes})
        if (aplica(kind) && !comPontos.contains(kind))
            kinds << kind;
    return kinds;
}

bool Outorgas::excluiSemData(const QString& kind) const
{
    return kind == kOutorgaEfluentes && lancamento;
}

// With lancamento set, efluentes not, and EFL points only under another date, comPontos lacks EFL
// but comPontosDaEmpresa has it, so EFL is listed. Without lancamento the same points would be
// left alone.
QStringList Outorgas::aExcluir() const
{
    QStringList kinds;
    for (const QString& kind : {kOutorgaSuperficial, kOutorgaSubterranea, kOutorgaEfluentes})
        if (!aplica(kind) && (excluiSemData(kind) ? comPontosDaEmpresa : comPontos).contains(kind))
            kinds << kind;
    return kinds;
}

Outorgas Calcular_Outorgas(platform::Database& db, CompanyCode code, const QDate& ainfrm)
{
    return Calcular_Outorgas(OwnQueries(db), code, ainfrm);
}

Outorgas Calcular_Outorgas(const DeclarationFacts& facts, CompanyCode code, const QDate& ainfrm)
{
    const grants_store::BalanceGroups groups = facts.balanceGroups(code);
    Outorgas outorgas;
    outorgas.superficial = groups.surface;
    outorgas.subterranea = groups.ground;
    outorgas.lancamento = groups.discharge;
    // The effluents are looked up only when the balance has a discharge.
    outorgas.efluentes = groups.discharge && facts.dischargesIntoWaterBody(code);
    outorgas.comPontos = facts.kindsWithPoints(code, ainfrm);
    outorgas.comPontosDaEmpresa = facts.kindsWithPoints(code, std::nullopt);
    return outorgas;
}

void Gravar_Indicadores(Context& ctx, const Outorgas& outorgas)
{
    ctx.gOutorga = simNao(outorgas.algum());
    ctx.gOutorgaSup = simNao(outorgas.superficial);
    ctx.gOutorgaSub = simNao(outorgas.subterranea);
    ctx.gOutorgaEfl = simNao(outorgas.efluentes);
}

// Without a date the deletion covers the kind's points of every date under the company code,
// matching the list aExcluir checked.
void Excluir_Outorgas(platform::Database& db, CompanyCode code, const QDate& ainfrm, const Outorgas& outorgas)
{
    for (const QString& kind : outorgas.aExcluir())
        grants_store::deletePoints(db, code, outorgas.excluiSemData(kind) ? std::nullopt : std::optional(ainfrm),
                                   kind);
}

void Atualizar_Outorgas(Context& ctx, CompanyCode code, QDate ainfrm)
{
    // Cleared before the facts are read, so that a failing query cannot leave the flags of an
    // earlier declaration standing.
    Gravar_Indicadores(ctx, Outorgas{});
    const Outorgas outorgas = Calcular_Outorgas(ctx.db(), code, ainfrm);
    Atualizar_Outorgas(ctx, code, ainfrm, outorgas);
}

void Atualizar_Outorgas(Context& ctx, CompanyCode code, QDate ainfrm, const Outorgas& outorgas)
{
    // Repeated because callers can enter here directly; the real flags are written only once the
    // deletion has gone through.
    Gravar_Indicadores(ctx, Outorgas{});
    Excluir_Outorgas(ctx.db(), code, ainfrm, outorgas);
    Gravar_Indicadores(ctx, outorgas);
}

}  // namespace core

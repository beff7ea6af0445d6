/*
 * Works out what a declaration still lacks and keeps its stored status in step. Atualizar_Situacao
 * reads the stored header, and Verificar_Pendencias collects the gaps by asking DeclarationFacts.
 * The grants worked out on the way travel in the same result, and from there feed the indicators
 * and the removal of grants. The database is written through Salvar only when there is a status to
 * set or a grant to remove.
 */
#include "core/status.h"

#include "core/context.h"
#include "core/declaration_facts.h"
#include "core/status_store.h"
#include "core/transaction.h"

#include <optional>

namespace core {

namespace {

using status_store::Section;

constexpr int kIncompleto = 0;
constexpr int kCompleto = 1;

// Null and empty text count as empty; a zero or a text of blanks counts as filled.
bool isEmptyValue(const QVariant& value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

void checkFullDeclaration(const DeclarationFacts& facts, CompanyCode code, const QDate& ainfrm, Pendencias& p)
{
    const auto requireRows = [&](Section section, Requisito requisito) {
        if (!facts.hasRows(code, section))
            p.falhas << requisito;
    };
    requireRows(Section::Units, Requisito::UnidadesProdutivas);
    requireRows(Section::RawMaterials, Requisito::MateriasPrimas);
    requireRows(Section::Products, Requisito::Produtos);
    requireRows(Section::Steps, Requisito::EtapasProcesso);
    requireRows(Section::Machines, Requisito::MaquinasEquipamentos);
    requireRows(Section::Waste, Requisito::Residuos);
    // Air sources are asked for only where something burns fuel.
    if (facts.hasRows(code, Section::Fuels))
        requireRows(Section::AirSources, Requisito::EmissoesAtmosfericas);
    requireRows(Section::WaterBalance, Requisito::BalancoHidrico);
    requireRows(Section::Effluents, Requisito::Efluentes);

    // The optional tells no sanitary unit from a unit whose value is null: the first skips the
    // step check below, the second fails it.
    const std::optional<QVariant> unit = facts.sanitaryUnit(code);
    p.temEsgoto = unit.has_value();
    p.unidadeEsgoto = unit.value_or(QVariant());
    if (facts.sanitaryLacksComplement(code))
        p.falhas << Requisito::ComplementoEsgoto;
    // The parking unit 999 has no step, so a parked effluent fails here too.
    if (unit && (unit->isNull() || facts.lowestStep(code, *unit).isNull()))
        p.falhas << Requisito::EtapaEsgoto;

    p.outorgas = Calcular_Outorgas(facts, code, ainfrm);
    // Each kind without a point adds its own entry, and a kind that is neither surface nor
    // underground is reported as effluent.
    for (const QString& kind : p.outorgas.semPonto()) {
        if (kind == kOutorgaSuperficial)
            p.falhas << Requisito::OutorgaSuperficial;
        else if (kind == kOutorgaSubterranea)
            p.falhas << Requisito::OutorgaSubterranea;
        else
            p.falhas << Requisito::OutorgaEfluentes;
    }

    if (isEmptyValue(facts.managementSystem(code)))
        p.falhas << Requisito::SistemaGestaoAmbiental;
    requireRows(Section::Delivery, Requisito::Entrega);
}

}  // namespace

Pendencias Verificar_Pendencias(platform::Database& db, CompanyCode code, const QDate& ainfrm, bool simplificado)
{
    return Verificar_Pendencias(OwnQueries(db), code, ainfrm, simplificado);
}

Pendencias Verificar_Pendencias(const DeclarationFacts& facts, CompanyCode code, const QDate& ainfrm,
                                bool simplificado)
{
    Pendencias p;
    // A simplified declaration needs only its delivery. Its p.outorgas is never worked out, so a
    // caller must not act on it.
    if (simplificado) {
        if (!facts.hasRows(code, Section::Delivery))
            p.falhas << Requisito::Entrega;
        return p;
    }
    checkFullDeclaration(facts, code, ainfrm, p);
    return p;
}

void Atualizar_Situacao(Context& ctx)
{
    platform::Database& db = ctx.db();
    const CompanyCode code{ctx.gNMUNCP, ctx.gNSEQNC};
    const bool simplificado = ctx.gSimplificado == QLatin1String("sim");

    // The check and the removal below both take the date from this header, not from ctx.gAINFRM,
    // so they work from the same one.
    const status_store::Header header = status_store::header(db, code);
    const Pendencias p = Verificar_Pendencias(db, code, header.acadst, simplificado);
    // Comes before the early return, so the indicators are handled even when status and grants
    // stay as they are.
    if (!simplificado)
        Gravar_Indicadores(ctx, p.outorgas);

    // An exported declaration that is still complete keeps its 2.
    std::optional<int> status;
    // Any gap gives 0, even over a stored 2. With no gap, only a stored 0 becomes 1; a null or any
    // other value stays.
    if (p.incompleto())
        status = kIncompleto;
    else if (!header.csitca.isNull() && header.csitca.toInt() == kIncompleto)
        status = kCompleto;
    // Tested apart from the status, because a declaration whose status stays at 1 may still have
    // grants to remove.
    const bool removesGrants = !simplificado && !p.outorgas.aExcluir().isEmpty();
    if (!status && !removesGrants)
        return;

    Salvar(
        ctx,
        [&] {
            if (!simplificado)
                Excluir_Outorgas(db, code, header.acadst, p.outorgas);
            // No value here means that only grants are being removed, and the stored status is
            // left alone.
            if (status)
                status_store::writeStatus(db, code, *status);
        },
        Success::None);
}

}  // namespace core

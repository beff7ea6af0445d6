#include "declaration/completeness_check.h"

#include "core/context.h"
#include "core/grants.h"
#include "core/status.h"
#include "declaration/completeness_store.h"
#include "declaration/declaration_rules.h"

namespace declaration::completeness {

namespace cs = completeness_store;
using core::CompanyCode;

namespace {

const QString kItem = QStringLiteral("         - ");
const QString kSanitaryRecord = QStringLiteral(" do Registro de Disposição de Esgoto Sanitário");
const QString kSanitaryProcess = QStringLiteral("Referente ao Registro de Disposição de Esgoto Sanitário");

// The pending line of a failed requirement; the process-step requirement
// names none when the declaration has no sanitary effluent.
QString lineFor(core::Requisito requirement, const core::Pendencias& p)
{
    using R = core::Requisito;
    const QVariant& unit = p.unidadeEsgoto;
    switch (requirement) {
    case R::UnidadesProdutivas: return kItem + QStringLiteral("Registro de Disposição de Esgoto Sanitário");
    case R::MateriasPrimas: return kItem + QStringLiteral("Matéria Prima ");
    case R::Produtos: return kItem + QStringLiteral("Produto ");
    case R::EtapasProcesso:
        if (!p.temEsgoto)
            return {};
        return kItem + QStringLiteral("Etapa de Processo ") +
               (!unit.isNull() && unit.toInt() != 999 ? QStringLiteral(" - Unidade ") + unit.toString() : QString()) +
               kSanitaryRecord;
    case R::MaquinasEquipamentos: return kItem + QStringLiteral("Equipamento ");
    case R::Residuos: return kItem + QStringLiteral("Resíduo ");
    case R::EmissoesAtmosfericas: return kItem + QStringLiteral("Emissões Atmosféricas ");
    case R::BalancoHidrico: return kItem + QStringLiteral("Balanço Hídrico ");
    case R::Efluentes: return kItem + QStringLiteral("Efluentes Líquidos ");
    case R::ComplementoEsgoto:
        return kItem + QStringLiteral("Complemento da Disposição Final ") + QStringLiteral(" Unidade ") + unit.toString();
    case R::EtapaEsgoto:
        return kItem + QStringLiteral("Processo da Unidade ") +
               (unit.isNull() ? QStringLiteral(" ") : unit.toString() + QStringLiteral(", ")) + kSanitaryProcess;
    case R::OutorgaSuperficial: return kItem + QStringLiteral("Outorga de Águas Superficiais ");
    case R::OutorgaSubterranea: return kItem + QStringLiteral("Outorga de Águas Subterrâneas ");
    case R::OutorgaEfluentes: return kItem + QStringLiteral("Outorga de Efluentes Líquidos ");
    case R::SistemaGestaoAmbiental: return kItem + QStringLiteral("Sistema de Gestão Ambiental ");
    case R::Entrega: return kItem + QStringLiteral("Entrega do QDX ");
    }
    return {};
}

// The lines of every failed requirement of a declaration, in their order;
// true when it is incomplete.
bool pendingSections(core::Context& ctx, const store::Declaration& d, bool simplified, QStringList& lines)
{
    const core::Pendencias p = core::Verificar_Pendencias(ctx.db(), d.code, d.acadst, simplified);
    // The grant flags of this declaration, and its grant points of kinds that no longer apply removed.
    if (!simplified)
        core::Atualizar_Outorgas(ctx, d.code, d.acadst);
    for (core::Requisito r : p.falhas)
        if (const QString line = lineFor(r, p); !line.isEmpty())
            lines << line;
    return p.incompleto();
}

// Writes 0 for an incomplete declaration whatever its status, 1 for a
// complete one only from 0, and gives the list's new word (empty when it
// stays).
void recordStatus(platform::Database& db, const cs::Facts& facts, CompanyCode code, bool incomplete, QString& word)
{
    int csitca = 0;
    if (!incomplete) {
        const QVariant stored = facts.storedStatus(code);
        if (stored.isNull() || stored.toInt() != 0)
            return;
        csitca = 1;
    }
    word = rules::statusWord(csitca);
    cs::writeStatus(db, code, csitca);
}

void recordInventoryFlags(platform::Database& db, const cs::Facts& facts, const store::Declaration& d)
{
    using Flag = cs::InventoryFlag;
    cs::writeInventoryFlag(db, d.code, d.acadst, Flag::Air, facts.hasAirSources(d.code, d.acadst));
    cs::writeInventoryFlag(db, d.code, d.acadst, Flag::Water, facts.hasEffluents(d.code));
    cs::writeInventoryFlag(db, d.code, d.acadst, Flag::Waste, facts.hasWaste(d.code));
}

// The block of a declaration: three heading lines, then its sections; no
// block when no test named a line.
Outcome withHeadings(const store::Declaration& d, const QStringList& sections)
{
    Outcome o;
    if (!sections.isEmpty())
        o.lines << QStringLiteral(" ") << QStringLiteral("Empresa de Código:") + rules::codeText(d.code)
                << QStringLiteral("Preenchimento Obrigatório:") << sections;
    return o;
}

}  // namespace

void checkDeclarations(core::Context& ctx, const QList<store::Declaration>& declarations,
                       const std::function<void(int index, const Outcome&)>& report)
{
    platform::Database& db = ctx.db();
    // One transaction for the whole check: a failure is left to the caller's
    // error routine, which rolls back every write of the check.
    db.begin();
    ctx.gTransacao = core::kInicioTransacao;
    const cs::Facts facts = cs::readFacts(db);
    QList<std::pair<int, QString>> words;
    for (int i = 0; i < declarations.size(); ++i) {
        const store::Declaration& d = declarations[i];
        QStringList sections;
        QString word;
        const QVariant situation = facts.requestSituation(d.code);
        if (!situation.isNull() && situation.toInt() != 0) {
            // A simplified declaration owes only its delivery; its status stays.
            pendingSections(ctx, d, true, sections);
        } else {
            recordStatus(db, facts, d.code, pendingSections(ctx, d, false, sections), word);
            recordInventoryFlags(db, facts, d);
        }
        report(i, withHeadings(d, sections));
        if (!word.isEmpty())
            words.append({i, word});
    }
    db.commit();
    ctx.gTransacao.clear();
    // The new words only once they are stored.
    for (const auto& [index, word] : words) {
        Outcome outcome;
        outcome.statusWord = word;
        report(index, outcome);
    }
}

}  // namespace declaration::completeness

#include "declaration/completeness_check.h"

#include "core/context.h"
#include "core/grants.h"
#include "core/transaction.h"
#include "declaration/completeness_store.h"
#include "declaration/declaration_rules.h"

namespace declaration::completeness {

namespace cs = completeness_store;
using core::CompanyCode;

namespace {

const QString kItem = QStringLiteral("         - ");
const QString kSanitaryRecord = QStringLiteral(" do Registro de Disposição de Esgoto Sanitário");
const QString kSanitaryProcess = QStringLiteral("Referente ao Registro de Disposição de Esgoto Sanitário");

bool isSim(const QVariant& flag)
{
    return flag.toString() == QLatin1String("sim");
}

// The tests of a full declaration, in their order; each failure adds its
// line (when it names one) and makes the declaration incomplete.
bool pendingSections(core::Context& ctx, const store::Declaration& d, QStringList& lines)
{
    platform::Database& db = ctx.db();
    const CompanyCode code = d.code;
    bool incomplete = false;
    auto require = [&](bool ok, const QString& line) {
        if (ok)
            return;
        incomplete = true;
        if (!line.isEmpty())
            lines << line;
    };

    require(cs::has(db, "EMPRSUNIDD", code), kItem + QStringLiteral("Registro de Disposição de Esgoto Sanitário"));
    require(cs::hasMaterials(db, code, "M"), kItem + QStringLiteral("Matéria Prima "));
    require(cs::hasMaterials(db, code, "P"), kItem + QStringLiteral("Produto "));
    if (!cs::has(db, "EMPRSPROCS", code)) {
        // The line names the sanitary effluent's unit, when it has a real one.
        QString line;
        if (const std::optional<QVariant> unit = cs::sanitaryUnit(db, code)) {
            line = kItem + QStringLiteral("Etapa de Processo ");
            if (!unit->isNull() && unit->toInt() != 999)
                line += QStringLiteral(" - Unidade ") + unit->toString();
            line += kSanitaryRecord;
        }
        require(false, line);
    }
    require(cs::has(db, "MAQNAEQUPM", code), kItem + QStringLiteral("Equipamento "));
    require(cs::has(db, "RESDU", code), kItem + QStringLiteral("Resíduo "));
    require(!cs::has(db, "COMBS", code) || cs::has(db, "AR", code), kItem + QStringLiteral("Emissões Atmosféricas "));
    require(cs::has(db, "AGUABALNCHIDRC", code), kItem + QStringLiteral("Balanço Hídrico "));
    require(cs::has(db, "AGUA", code), kItem + QStringLiteral("Efluentes Líquidos "));
    if (const std::optional<QVariant> unit = cs::sanitaryWithoutComplement(db, code))
        require(false, kItem + QStringLiteral("Complemento da Disposição Final ") + QStringLiteral(" Unidade ") +
                           unit->toString());
    if (const std::optional<QVariant> unit = cs::sanitaryUnit(db, code)) {
        if (unit->isNull())
            require(false, kItem + QStringLiteral("Processo da Unidade ") + u' ' + kSanitaryProcess);
        else if (cs::lowestStep(db, code, *unit).isNull())
            require(false, kItem + QStringLiteral("Processo da Unidade ") + unit->toString() + QStringLiteral(", ") +
                               kSanitaryProcess);
    }
    core::Atualizar_Outorgas(ctx, code, d.acadst);
    if (isSim(ctx.gOutorga)) {
        if (isSim(ctx.gOutorgaSup))
            require(cs::hasGrantPoint(db, code, "SUP"), kItem + QStringLiteral("Outorga de Águas Superficiais "));
        if (isSim(ctx.gOutorgaSub))
            require(cs::hasGrantPoint(db, code, "SUB"), kItem + QStringLiteral("Outorga de Águas Subterrâneas "));
        if (isSim(ctx.gOutorgaEfl))
            require(cs::hasGrantPoint(db, code, "EFL"), kItem + QStringLiteral("Outorga de Efluentes Líquidos "));
    }
    require(!cs::environmentalSystem(db, code).isNull(), kItem + QStringLiteral("Sistema de Gestão Ambiental "));
    require(cs::has(db, "ENTRG", code), kItem + QStringLiteral("Entrega do QDX "));
    return incomplete;
}

// Writes 0 for an incomplete declaration whatever its status, 1 for a
// complete one only from 0, and gives the list's new word (empty when it
// stays). False when the write failed: the routine has reported it.
bool recordStatus(core::Context& ctx, CompanyCode code, bool incomplete, QString& word)
{
    int csitca = 0;
    if (!incomplete) {
        const QVariant stored = cs::storedStatus(ctx.db(), code);
        if (stored.isNull() || stored.toInt() != 0)
            return true;
        csitca = 1;
    }
    word = rules::statusWord(csitca);
    return core::Salvar(ctx, [&] { cs::writeStatus(ctx.db(), code, csitca); });
}

void recordInventoryFlags(platform::Database& db, const store::Declaration& d)
{
    using Flag = cs::InventoryFlag;
    cs::writeInventoryFlag(db, d.code, d.acadst, Flag::Air, cs::hasAirSources(db, d.code, d.acadst));
    cs::writeInventoryFlag(db, d.code, d.acadst, Flag::Water, cs::has(db, "AGUA", d.code));
    cs::writeInventoryFlag(db, d.code, d.acadst, Flag::Waste, cs::has(db, "RESDU", d.code));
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
    for (int i = 0; i < declarations.size(); ++i) {
        const store::Declaration& d = declarations[i];
        QStringList sections;
        QString word;
        bool failed = false;
        const QVariant situation = cs::requestSituation(ctx.db(), d.code);
        if (!situation.isNull() && situation.toInt() != 0) {
            // A simplified declaration owes only its delivery; its status stays.
            if (!cs::has(ctx.db(), "ENTRG", d.code))
                sections << kItem + QStringLiteral("Entrega do QDX ");
        } else {
            failed = !recordStatus(ctx, d.code, pendingSections(ctx, d, sections), word);
            if (!failed)
                recordInventoryFlags(ctx.db(), d);
        }
        Outcome outcome = withHeadings(d, sections);
        outcome.statusWord = word;
        report(i, outcome);
        if (failed)
            return;
    }
}

}  // namespace declaration::completeness

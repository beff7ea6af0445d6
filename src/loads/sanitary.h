#pragma once

#include "loads/loads_store.h"

#include <QString>

namespace core {
struct Context;
}

namespace loads {

// Water-balance rows the sanitary effluent decides.
inline constexpr qint32 kBalancoUsoSanitario = 31;
inline constexpr qint32 kBalancoEfluenteSanitario = 61;

// Staff count from the registration's two boxes (the number each starts
// with; an empty box counts 0).
double contarFuncionarios(const QString& txtqfuncnprodt, const QString& txtqfuncnadmns);
// 0.056 m3 of sewage and 0.07 m3 of water per person and day, to two decimals.
double vazaoSanitaria(double funcionarios);
double usoSanitario(double funcionarios);

// Whether the declaration has its sanitary effluent (the AGUA row 999901
// that the effluent dictionary knows): the registration then updates it
// instead of creating it.
bool temEsgotoSanitario(core::Context& ctx, const core::DeclarationKey& declaracao);

// The registration screen's boxes the sanitary effluent follows.
struct CaixasCadastro {
    QString txtqfuncnprodt;
    QString txtqfuncnadmns;
    QString tmpDisps;        // the chosen sewage disposal code
    QString txtcomplemento;  // the disposal's complement (river name, other disposal)
};

// The registration's save. Both run inside the save's transaction and have
// no handler: a failure reaches the save, which rolls everything back.
namespace cadastro {
// Creates the sanitary effluent of the company on the parking unit 999,
// step 1, dated with the date its company header carries.
void Incluir_Despejo(core::Context& ctx, core::CompanyCode code, const CaixasCadastro& caixas);
// Rewrites its flows and disposal wherever it hangs, recomputes its loads
// and the balance's sanitary rows 61 and 31.
void Alterar_Despejo(core::Context& ctx, const core::DeclarationKey& declaracao, const CaixasCadastro& caixas);
}  // namespace cadastro

// The water balance's loader: moves the sanitary effluent to the lowest
// utilities unit (else the lowest productive unit) at its current step, its
// monitoring point and parameters with it in the same transaction,
// recomputes its loads and rewrites balance rows 61 and 31. Without a unit
// it stays on (or goes back to) the parking unit.
namespace balanco {
void Alterar_Despejo(core::Context& ctx, const core::DeclarationKey& declaracao);
}  // namespace balanco

// The production-unit list.
namespace unidades {
// Leaving the list: the sanitary effluent goes to the lowest utilities unit
// (else the lowest productive unit) and that unit's lowest step (1 when it
// has none); loads and balance rows 61 and 31 follow. With no unit left it
// goes back to the parking unit 999, step 1, unless it is there already.
void Alterar_Despejo(core::Context& ctx, const core::DeclarationKey& declaracao);
// Before unit nunidd is deleted: the sanitary rows that stand on it go to the
// parking unit 999, their step kept, and the loads are recomputed. Nothing
// happens when the sanitary effluent hangs elsewhere.
void Alterar_Despejo2(core::Context& ctx, const core::DeclarationKey& declaracao, qint32 nunidd);
// The same without a handler or a transaction of its own, for the deletion
// that runs it inside its own: a failure is thrown, so the parking and the
// deletion commit together or not at all.
void Alterar_Despejo2SemTratamento(platform::Database& db, const core::DeclarationKey& declaracao, qint32 nunidd);
}  // namespace unidades

// The process-step list of unit nunidd (none when null).
namespace etapas {
// Leaving the list: when the sanitary effluent hangs on nunidd it goes to
// that unit's lowest step (1 when it has none), its monitoring point and
// parameters with it in the same transaction; loads and balance rows 61 and
// 31 follow.
void Alterar_Despejo(core::Context& ctx, const core::DeclarationKey& declaracao, const QVariant& nunidd);
}  // namespace etapas

// Each of the last four reports its own failures and never passes one back.
// Their moves of AGUA, AGUAPOLNT and AGUATRATM are one transaction; the
// loads and balance rows that follow are written after it. The unit list's
// two moves carry the effluent's "AG" monitoring point and its parameters
// in that same transaction.

}  // namespace loads

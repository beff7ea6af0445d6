#pragma once

#include "core/home.h"
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace core {

struct Context;
class DeclarationFacts;

// The grant kinds, in the order the status checks them.
inline const QString kOutorgaSuperficial = QStringLiteral("SUP");
inline const QString kOutorgaSubterranea = QStringLiteral("SUB");
inline const QString kOutorgaEfluentes = QStringLiteral("EFL");

// The water-use grants a declaration needs and the kinds that already have
// grant points.
struct Outorgas {
    bool superficial = false;  // a surface-water intake in the balance
    bool subterranea = false;  // a groundwater intake in the balance
    bool efluentes = false;    // a discharge in the balance and an effluent into a water body
    bool lancamento = false;   // a discharge in the balance, whatever the effluents
    QStringList comPontos;     // kinds with grant points of the declaration
    QStringList comPontosDaEmpresa;  // kinds with grant points of the company code, any date

    bool algum() const { return superficial || subterranea || efluentes; }
    bool aplica(const QString& kind) const;
    // Kinds that apply and have no grant point, in the order SUP, SUB, EFL.
    QStringList semPonto() const;
    // Whether a kind's points go by the company code alone: discharge points
    // when the balance discharges but no effluent reaches a water body.
    bool excluiSemData(const QString& kind) const;
    // Kinds that no longer apply but still have grant points to delete.
    QStringList aExcluir() const;
};

// Reads what the declaration's water balance and effluents call for; writes
// nothing.
Outorgas Calcular_Outorgas(platform::Database& db, CompanyCode code, const QDate& ainfrm);
Outorgas Calcular_Outorgas(const DeclarationFacts& facts, CompanyCode code, const QDate& ainfrm);

// Sets gOutorga, gOutorgaSup, gOutorgaSub and gOutorgaEfl to "sim" or "nao".
void Gravar_Indicadores(Context& ctx, const Outorgas& outorgas);

// Deletes the grant points of the kinds that no longer apply.
void Excluir_Outorgas(platform::Database& db, CompanyCode code, const QDate& ainfrm, const Outorgas& outorgas);

// The grant flags of the declaration with this company code and date, and
// the removal of its grant points of kinds that no longer apply. It works on
// the declaration it is given, not on the open one, so a list can run it for
// each of its declarations. No handler of its own: a failure reaches the
// caller, with the flags left at "nao".
void Atualizar_Outorgas(Context& ctx, CompanyCode code, QDate ainfrm);
// The same with the grants already computed for that declaration (the
// status computation's), so that they are not read twice.
void Atualizar_Outorgas(Context& ctx, CompanyCode code, QDate ainfrm, const Outorgas& outorgas);

}  // namespace core

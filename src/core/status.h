#pragma once

#include "core/grants.h"
#include "core/home.h"
#include "platform/database.h"

#include <QDate>
#include <QList>
#include <QVariant>

namespace core {

struct Context;
class DeclarationFacts;

// What a declaration must have to be complete, in the order it is checked.
// A simplified declaration is checked for its delivery alone.
enum class Requisito {
    UnidadesProdutivas,       // a production unit
    MateriasPrimas,           // a raw material
    Produtos,                 // a product
    EtapasProcesso,           // a process step
    MaquinasEquipamentos,     // a machine or piece of equipment
    Residuos,                 // a solid waste
    EmissoesAtmosfericas,     // an air source, when the declaration burns fuel
    BalancoHidrico,           // the water balance
    Efluentes,                // an effluent
    ComplementoEsgoto,        // the sanitary effluent into a river names it
    EtapaEsgoto,              // the sanitary effluent's unit has a process step
    OutorgaSuperficial,       // a surface-water grant point, when one applies
    OutorgaSubterranea,       // a groundwater grant point, when one applies
    OutorgaEfluentes,         // a discharge grant point, when one applies
    SistemaGestaoAmbiental,   // the management system question answered
    Entrega,                  // the delivery data
};

// The requirements a declaration fails, with the facts a list of pending
// sections needs to word them.
struct Pendencias {
    QList<Requisito> falhas;  // in checking order
    bool temEsgoto = false;   // the declaration has a sanitary effluent row
    QVariant unidadeEsgoto;   // that row's unit (null without one)
    Outorgas outorgas;        // the grants a full declaration needs

    bool incompleto() const { return !falhas.isEmpty(); }
};

// Checks one declaration, by its company code; the date names its grant
// points. Reads only: the grant points of kinds that no longer apply are
// left for the caller to remove (outorgas.aExcluir()).
Pendencias Verificar_Pendencias(platform::Database& db, CompanyCode code, const QDate& ainfrm, bool simplificado);
// The same over facts already read, as the list's check of every declaration does.
Pendencias Verificar_Pendencias(const DeclarationFacts& facts, CompanyCode code, const QDate& ainfrm,
                                bool simplificado);

// Records whether the open declaration (gNMUNCP, gNSEQNC, gSimplificado) is
// complete in EMPRS.CSITCA: 0 whenever it is not, 1 only from 0. A full
// declaration also gets its grant flags, and the grant points of kinds that
// no longer apply are deleted in the transaction of the status write. When
// nothing is to change no transaction is begun. Reads that fail reach the
// caller; a failed write is reported and rolled back by the save.
void Atualizar_Situacao(Context& ctx);

}  // namespace core

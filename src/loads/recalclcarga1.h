#pragma once

#include "loads/loads_store.h"
#include "platform/database.h"

#include <QString>
#include <QVariant>

namespace core {
struct Context;
}

namespace loads {

// The effluent editor's boxes the general variant reads, as typed.
struct CaixasEfluente {
    QString txtqVazao;          // continuous flow, m3/d
    QString txtqdesct;          // volume of one discontinuous discharge, m3
    QString txtnperdclancmdia;  // "nn/ddd": nn discharges in ddd days
    QString txtqvazaolancm;     // flow discharged, m3/d
    QString txtnprocs;          // the effluent's code
    QString txtnProcsIdent;     // its process step
};

// Recomputes and stores the raw load, final load and efficiency of one
// pollutant row of an effluent of unit nunidd the editor has just saved
// (found by the company code alone, which holds one declaration).
// Pollutants 100 to 103 are left alone, the loads of 401 and 402 are not
// stored. A failure is reported by the error routine and ends the work on
// that row.
void recalclcarga1(core::Context& ctx, const core::DeclarationKey& declaracao, const QVariant& nunidd,
                   const platform::Row& poluente, const CaixasEfluente& caixas);

// The same for a pollutant row of the declaration's sanitary effluent, with
// one flow before and after treatment.
void recalclcarga1(core::Context& ctx, const core::DeclarationKey& declaracao, const platform::Row& poluente,
                   double vazao);

// Every pollutant of the effluent the editor has just saved, one by one.
void recalcularPoluentesDoEfluente(core::Context& ctx, const core::DeclarationKey& declaracao,
                                   const QVariant& nunidd, const CaixasEfluente& caixas);

// The sanitary variant without a handler, for a caller that runs it inside
// its own transaction: a failure is thrown, so the caller's save rolls back.
void recalcularPoluenteSanitario(platform::Database& db, const core::DeclarationKey& declaracao,
                                 const platform::Row& poluente, double vazao);

// The general variant without a handler, for the effluent editor's
// alteration: every pollutant of the effluent its boxes name, recomputed
// inside the alteration's transaction. A failure is thrown, so the new flows
// and the loads commit together or not at all.
void recalcularPoluentesDoEfluenteSemTratamento(platform::Database& db, const core::DeclarationKey& declaracao,
                                                const QVariant& nunidd, const CaixasEfluente& caixas);

}  // namespace loads

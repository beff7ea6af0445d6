#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"

#include <QString>

// The declaration's monitoring summary (EMPRSINVNT.IMONTR): " " without a
// monitored parameter, "AG" with effluent ones only, "AR" with chimney ones
// only, "RG" with both.
namespace core {

inline const QString kSemMonitoramento = QStringLiteral(" ");

// One kind folded into the summary so far; a kind comes as "AG" or "Despejo"
// (an effluent) and "AR" or "Chaminé" (a chimney), anything else is ignored.
QString foldMonitoringKind(const QString& summary, const QString& kind);

// The summary of the kinds of the declaration's parameter rows, whatever
// their order.
QString monitoringSummary(platform::Database& db, const DeclarationKey& declaration);

// Computes the summary and stores it in the declaration's EMPRSINVNT row;
// returns what it stored.
QString storeMonitoringSummary(platform::Database& db, const DeclarationKey& declaration);

}  // namespace core

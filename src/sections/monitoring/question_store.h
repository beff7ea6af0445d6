#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"

#include <QString>
#include <QVariant>

// The monitoring question's columns of the declaration's inventory header
// (EMPRSINVNT.ISGA and IMONTR) and the one fact of the chimneys it needs.
namespace monitoring::question_store {

// The SGA situation (null until the first save) and the monitoring summary
// (null until a list first computes it).
struct Situation {
    QVariant isga;
    QVariant imontr;
};

// The declaration's situation; both null when its header row is missing.
Situation read(platform::Database& db, const core::DeclarationKey& declaration);

// Stores the SGA situation; "no current record" when the declaration has no
// header row, so that the save reports no success.
void writeSga(platform::Database& db, const core::DeclarationKey& declaration, int isga);

// Whether the declaration has at least one chimney.
bool hasChimney(platform::Database& db, const core::DeclarationKey& declaration);

}  // namespace monitoring::question_store

#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"
#include "sections/effluents/effluent_keys.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The treatment chains of the effluents (AGUATRATM) and the treatment
// dictionary, as the treatment editor reads and writes them.
namespace effluents::treatment_store {

// A treatment the include can pick: its name and its code.
struct Entry {
    qint32 code = 0;
    QString name;
};

// The dictionary with every treatment of the user's own stored anywhere in
// the store, by name; a code stored under two names comes twice.
QList<Entry> treatments(platform::Database& db);

// One unit of an effluent's chain, as the list shows it.
struct Treatment {
    qint32 ntratm = 0;
    qint32 nseqnctratm = 0;
    QString sreptctratm;  // "R" or empty
    QString dtratm;       // a user treatment's own name, else the dictionary's
};

std::optional<Treatment> read(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                              const EffluentKey& effluent, const TreatmentKey& treatment);

// The unit's values by their columns, as the editor's fields load them.
QVariantMap byColumn(const Treatment& treatment);

// Whether the effluent's chain already holds the treatment, or the position.
bool hasTreatment(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const EffluentKey& effluent,
                  qint32 ntratm);
bool hasPosition(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const EffluentKey& effluent,
                 qint32 nseqnctratm);

// The first user treatment code that no chain of the store uses; none when
// 901 to 999 are all taken.
std::optional<qint32> freeUserCode(platform::Database& db);

// A new unit of the chain. dtratm and sreptctratm are Null for none.
struct NewTreatment {
    qint32 ntratm = 0;
    QVariant dtratm;
    qint32 nseqnctratm = 0;
    QVariant sreptctratm;
};
void include(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const EffluentKey& effluent,
             const NewTreatment& row);

// Rewrites the repetition mark (Null for none) and, given, the user
// treatment's name; code and position stay. No row raises "no current record".
void alter(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const EffluentKey& effluent,
           const TreatmentKey& treatment, const QVariant& sreptctratm, const std::optional<QString>& dtratm);

}  // namespace effluents::treatment_store

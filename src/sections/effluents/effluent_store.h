#pragma once

#include "core/declaration_key.h"
#include "core/field_columns.h"
#include "platform/database.h"
#include "sections/effluents/effluent_keys.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// The effluent editor's statements: its lists, its look-ups and the AGUA
// row it includes or alters.
namespace effluents::effluent_store {

// A process step of the unit as the step combo offers it.
struct Step {
    qint32 nprocsident = 0;
    QString text;            // "NPROCSIDENT - DPROCS"
    qint64 suggested = -1;   // the effluent type its process suggests, -1 for none
};
// The unit's steps whose process the dictionary knows or is the user's own.
QList<Step> steps(platform::Database& db, const core::DeclarationKey& key, qint32 unit);

// An entry of the group, item and final-disposal lists.
struct Item {
    QString text;
    qint64 code = 0;
};
// The dictionary's group headings and the user effluents of the whole store, by name.
QList<Item> groups(platform::Database& db);
// The items of a dictionary group, by name; for a user effluent, its rows
// of the whole store under that name and code.
QList<Item> items(platform::Database& db, qint64 groupCode, const QString& groupText);
// The final disposals, by their short name, shown by their full name.
QList<Item> disposals(platform::Database& db);

// Whether the step of the unit already has an effluent.
bool stepHasEffluent(platform::Database& db, const core::DeclarationKey& key, qint32 unit, qint32 step);
// Whether the effluent is already recorded for the step.
bool exists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, qint32 step, qint64 nprocs);
// One more than the highest step the unit has the effluent code on; 1 for none.
qint32 nextStepIdent(platform::Database& db, core::CompanyCode code, qint32 unit, qint64 nprocs);
// The highest user effluent code of the whole store, none when there is none.
std::optional<qint64> highestOwnCode(platform::Database& db);

// The effluent's flows as stored, from their fields by column; a quantity
// that is no number throws a type mismatch (13).
QVariantList flowsStored(const core::FieldValues& fields);
// The effluent's flows as its row stores them, by column; empty when the
// row is not there.
core::FieldValues storedFlows(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                              const EffluentKey& effluent);

// The row as the save writes it: its keys and name, then its flows.
struct Values {
    qint64 nprocs = 0;
    qint32 nprocsident = 0;
    QVariant ddespj;  // the name of a user effluent, else Null
    QVariantList flows;  // from flowsStored
};

// Inserts the effluent and marks the declaration as having effluent data.
void insert(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const Values& v);
// Alters the effluent's quantities, disposal and, when writeName, its name;
// the keys stay. "No current record" when the row is not there.
void update(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const Values& v, bool writeName);

}  // namespace effluents::effluent_store

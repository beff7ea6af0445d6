#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"
#include "sections/waste/waste_keys.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The wastes of a unit (RESDU) and the two dictionaries the waste editor
// and its complement screen read.
namespace waste::waste_store {

// A dictionary entry: code and name.
struct Entry {
    QString code;
    QString name;
};

// Waste codes offered for choice, by name; the "not specified" code left out.
QList<Entry> offered(platform::Database& db);
// Offered codes whose name holds the keyword (* and ? are wildcards, the
// catch-all code included), by name.
QList<Entry> search(platform::Database& db, const QString& keyword);
// The physical states offered, by short name; "G " is never offered.
QList<Entry> states(platform::Database& db);

// The next identification number of a code in the declaration, over all
// its units.
qint32 nextIdent(platform::Database& db, const core::DeclarationKey& key, const QString& cresdu);

// The columns the waste editor writes.
struct Values {
    double qresdu = 0;
    qint32 iclassresdu = 0;
    QString cestdofisco;
};

// A waste of the unit as its editor loads it: its key, the dictionary's
// DRESDU (Null when the dictionary lacks the code) and the editor's columns.
std::optional<platform::Row> read(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                  const WasteKey& waste);

// A new waste, in tonnes per year; its complement is left Null.
void include(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
             const Values& values);
// Rewrites quantity, class and state; no row raises "no current record".
void alter(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
           const Values& values);

// The destination codes of the waste's treatment or disposal rows inside
// the establishment that the destination dictionary lacks, in code order.
QStringList unknownDisposals(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                             const WasteKey& waste);

// The complement of a waste as stored, its texts' line breaks CR LF.
struct Complement {
    QString cio;
    QString kresduorign;
    QString kcomps;
    QString kmetdo;
    QString kaspct;
};
// The five complement columns, by name; none when the waste is gone.
std::optional<platform::Row> readComplement(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                            const WasteKey& waste);
// Writes the five complement columns; no row raises "no current record".
void writeComplement(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const WasteKey& waste,
                     const Complement& complement);

}  // namespace waste::waste_store

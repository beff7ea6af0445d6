#pragma once

#include "core/declaration_key.h"
#include "platform/database.h"
#include "sections/effluents/effluent_keys.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The effluent in focus as the three edit screens carry it in their header
// boxes, read from its AGUA row.
namespace effluents {

// A stored Null or zero shows as an empty box; anything else as its text.
QString Trata_Nulo(const QVariant& value);

// The fifteen boxes, by the names the screens give them.
struct EffluentHeader {
    QString txtimetdovazao;
    QString txtnperdclancmdia;  // "00/000", empty for none
    QString txtqdescthora;
    QString txtddispsfinalcompm;
    QString txtqvazaorecrc;
    QString txtqvazaolancm;
    QString txtq710;
    QString txtqexpntq710;
    QString txtnprocs;
    QString txtnProcsIdent;
    QString txtdProcs;
    QString txtqVazao;  // empty for 0
    QString txtqdesct;
    QString txtndispsfinal;
    QString txtddispsresmdfinal;

    // The fifteen (name, text) pairs in the order the list fills them.
    QList<std::pair<const char*, QString>> boxes() const;
    // The texts by the columns they show, for an editor's binder.
    QVariantMap byColumn() const;
};

// The effluent of the unit; none when its row is not there.
std::optional<EffluentHeader> readHeader(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                         const EffluentKey& effluent);

}  // namespace effluents

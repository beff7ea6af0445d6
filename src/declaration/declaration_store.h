#pragma once

#include "core/home.h"
#include "platform/database.h"

#include <QDate>

#include <optional>

// The reads and writes of the declaration list.
namespace declaration::store {

using core::CompanyCode;

struct Declaration {
    CompanyCode code;
    QString razaoSocial;
    QDate acadst;
    QVariant csitca;  // null when never computed
};

}  // namespace declaration::store

// A list of thousands grows by moving its memory.
Q_DECLARE_TYPEINFO(declaration::store::Declaration, Q_RELOCATABLE_TYPE);

namespace declaration::store {

// Every declaration, in the order the store keeps the company headers.
QList<Declaration> declarations(platform::Database& db);

// The request's NSITCA (null when empty), or nothing when there is no request row.
std::optional<QVariant> requestSituation(platform::Database& db, CompanyCode code);

struct Activity {
    QString dcnae;
    QVariant w;  // may be null
};
// The declaration's activity (its EMPRS.CIBGE key at level 4 of CNAE);
// throws the engine's "no current record" when it is missing.
Activity declarationActivity(platform::Database& db, CompanyCode code);
QVariant microEpp(platform::Database& db, CompanyCode code);

// Removes every row of the declaration from every declaration table.
void deleteDeclaration(platform::Database& db, CompanyCode code);
// The tables a declaration has rows in.
const QStringList& declarationTables();

}  // namespace declaration::store

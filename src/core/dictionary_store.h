#pragma once

#include "core/table_def.h"
#include "platform/database.h"

#include <QString>

#include <optional>

namespace core::dictionary {

// The dictionaries a keyword search reads, by the value of gTipoPesquisa.
enum class Kind { MatriPrima, MatriPrimaAr, Combs, MaqnsEqupm, Fontes };

std::optional<Kind> kindOf(const QString& tipoPesquisa);

// The names a search's rows give an entry's name and code.
inline const ColumnName kName = named(QStringLiteral("NOME"));
inline const ColumnName kCode = named(QStringLiteral("CODIGO"));

// The statement that lists, as NOME and CODIGO ordered by name, the
// dictionary entries and the user items of every declaration whose name
// contains a text; it takes the LIKE pattern twice.
const QString& searchStatement(Kind kind);

// The dictionary entries and user items whose name contains text (letter
// case ignored; the user's * and ? are wildcards), each pair of name and
// code once, ordered by name.
platform::Rows search(platform::Database& db, Kind kind, const QString& text);

// The statement that reads the highest user code of the kind.
const QString& highestStatement(Kind kind);

// The highest user code stored for the kind over every declaration, if any.
std::optional<qint64> highestUserCode(platform::Database& db, Kind kind);

}  // namespace core::dictionary

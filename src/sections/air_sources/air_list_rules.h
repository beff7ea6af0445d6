#pragma once

#include "sections/air_sources/air_list_store.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace air_sources::list_rules {

// A source as the edit screen names it: the description alone for the first
// machine of its code, "DESC {n}" from the second on.
QString sourceName(const QString& description, qint32 ident);
// The machine identifier a source name stands for; 1 when it carries none.
qint32 identOf(const QString& name);

// The obtaining method as the pollutants grid shows it.
QString methodShown(const QVariant& method);

// A cell of a grid: the value as stored, with the regional decimal comma.
QString cellText(const QVariant& value);

// Why the section may not be left: the first step, in the list's order,
// without a source, or whose first source has no material or no pollutant.
struct Incomplete {
    int step = 0;  // index in the steps given
    QString message;
};
std::optional<Incomplete> firstIncomplete(platform::Database& db, const list::Unit& unit,
                                          const QList<list::Step>& steps);

}  // namespace air_sources::list_rules

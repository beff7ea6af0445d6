#pragma once

#include "core/table_def.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace core {

// A row copied within its table under a new key: the columns given take
// the statement's binds, in their order; every other declared column keeps
// the value of the row the condition finds, so that a column declared
// later is carried over with no line of the copy's own.
inline QString copyStatement(const TableDef& table, const QList<const ColumnDef*>& given, const QString& where)
{
    QStringList into;
    QStringList from;
    for (const ColumnDef* c : given) {
        into << c->name();
        from << QStringLiteral("?");
    }
    for (const ColumnDef* c : table.columns)
        if (!given.contains(c)) {
            into << c->name();
            from << c->name();
        }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4")
        .arg(table.name(), into.join(QLatin1String(", ")), from.join(QLatin1String(", ")), where);
}

}  // namespace core

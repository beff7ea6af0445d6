#pragma once

#include "core/stored_value.h"
#include "core/table_def.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>
#include <QVariantList>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace core {

// The stored columns of a row struct, each written once: its name, the
// member that holds it and how it is stored. A store makes its SELECT
// list, its INSERT and UPDATE lists, its binds and the read of a row from
// the one table, so that a column added is added in one place.
template <class R>
class RowColumns {
public:
    struct Column {
        QString name;
        std::function<QVariant(const R&)> get;
        std::function<void(R&, const QVariant&)> set;
    };

    // One column: its name and its member.
    template <class T>
    static Column column(ColumnName name, T R::*member, Stored how = Stored::AsIs)
    {
        return {name.name(), [member, how](const R& r) { return storedOf(r.*member, how); },
                [member](R& r, const QVariant& v) { assignFrom(v, r.*member); }};
    }

    RowColumns(std::initializer_list<Column> columns) : columns_(columns) {}
    explicit RowColumns(std::vector<Column> columns) : columns_(std::move(columns)) {}

    // "A, B, C", in the table's order.
    QString list() const
    {
        QStringList names;
        for (const Column& c : columns_)
            names << c.name;
        return names.join(QLatin1String(", "));
    }
    // The list of a read that joins tables: each column taken from the
    // table named ("M.QFONTE"), or from the source given for it
    // ("D.DFONTE AS DFONTE"), so that the read finds every column by its name.
    QString listFrom(const QString& table, const QHash<QString, QString>& elsewhere = {}) const
    {
        QStringList names;
        for (const Column& c : columns_) {
            const auto source = elsewhere.constFind(c.name);
            names << (source == elsewhere.cend() ? table + u'.' + c.name : *source + QLatin1String(" AS ") + c.name);
        }
        return names.join(QLatin1String(", "));
    }
    // "?, ?, ?", one for each column.
    QString placeholders() const
    {
        return QStringList(qsizetype(columns_.size()), QStringLiteral("?")).join(QLatin1String(", "));
    }
    // "A = ?, B = ?", for an UPDATE's SET.
    QString assignments() const
    {
        QStringList set;
        for (const Column& c : columns_)
            set << c.name + QLatin1String(" = ?");
        return set.join(QLatin1String(", "));
    }
    // The binds of the lists above, in the same order.
    QVariantList values(const R& row) const
    {
        QVariantList binds;
        binds.reserve(qsizetype(columns_.size()));
        for (const Column& c : columns_)
            binds << c.get(row);
        return binds;
    }
    // The struct's values by column name, as the fields bound to the columns load them.
    QVariantMap byColumn(const R& row) const
    {
        QVariantMap values;
        for (const Column& c : columns_)
            values.insert(c.name, c.get(row));
        return values;
    }
    // A read row (anything that gives a value by column name) into the struct.
    template <class Read>
    R read(const Read& stored) const
    {
        R row{};
        for (const Column& c : columns_)
            c.set(row, stored[c.name]);
        return row;
    }

private:
    std::vector<Column> columns_;
};

// One column of a row struct's table: `core::column(ENTRG::DNOME, &Values::dnome)`.
template <class R, class T>
typename RowColumns<R>::Column column(ColumnName name, T R::*member, Stored how = Stored::AsIs)
{
    return RowColumns<R>::column(name, member, how);
}

}  // namespace core

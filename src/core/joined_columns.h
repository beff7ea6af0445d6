#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

namespace core {

// The name a read row gives a column a join selects: "R.CRESDU" reads back
// as CRESDU.
inline QString unqualified(const QString& column)
{
    return column.section(u'.', -1);
}

// A row read from a join, looked at by the qualified names of its select
// list, so that one column table ("R.CRESDU", "D.DRESDU") makes the list and
// reads the row back (RowColumns::read). Each value may be shown as a grid
// cell shows it.
template <class Read>
class JoinedRow {
public:
    using Shown = std::function<QVariant(const QVariant&)>;

    explicit JoinedRow(const Read& row, Shown shown = {}) : row_(row), shown_(std::move(shown)) {}

    QVariant operator[](const QString& column) const
    {
        const QVariant v = row_[unqualified(column)];
        return shown_ ? shown_(v) : v;
    }

private:
    const Read& row_;
    Shown shown_;
};

}  // namespace core

/*
 * Serves a table view from two stores: leading rows whose text a caller's function gives on
 * demand, and later rows held cell by cell in one array. Reads look for a stored cell first and
 * ask the function only when there is none. Writes go through forChange, which copies a
 * function-given cell into sourced_ before it is altered, so the caller's rows are never written.
 * Size changes run between Qt's begin and end calls, and the stores must be resized there.
 */
#include "platform/grid_model.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// What a table item allows, and a table widget's cell without one.
constexpr Qt::ItemFlags kCellFlags = Qt::ItemIsEditable | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                                     Qt::ItemIsEnabled | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;

int storedRole(int role)
{
    return role == Qt::EditRole ? Qt::DisplayRole : role;
}

}  // namespace

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent)
{
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cols_;
}

// Null means either out of range or a source cell not yet taken in; a caller that must tell them
// apart checks the range itself.
const GridModel::Cell* GridModel::stored(int row, int col) const
{
    if (!inRange(row, col))
        return nullptr;
    if (row < 0)
        return &headings_[col];
    if (fromSource(row)) {
        const auto it = sourced_.constFind(key(row, col));
        return it == sourced_.cend() ? nullptr : &*it;
    }
    // The row is widened before the product so that it cannot overflow int. With 100 source rows
    // and 4 columns, cell (102, 3) is at 2 * 4 + 3 = 11.
    return &cells_[qsizetype(row - sourceRows_) * cols_ + col];
}

// The pointer leads into a list or a hash, so it must not be kept past the next resize or
// insertion.
GridModel::Cell* GridModel::forChange(int row, int col)
{
    if (!inRange(row, col))
        return nullptr;
    if (!fromSource(row))
        return const_cast<Cell*>(stored(row, col));
    auto it = sourced_.find(key(row, col));
    if (it == sourced_.end()) {
        Cell taken;
        // A source cell already has a value, so it is taken in as set, and touch then leaves it
        // alone without telling the view.
        taken.set = true;
        taken.text = sourceText_(row, col);
        taken.alignment = sourceAlignments_.value(col);
        it = sourced_.insert(key(row, col), std::move(taken));
    }
    return &*it;
}

bool GridModel::isSet(int row, int col) const
{
    if (!inRange(row, col))
        return false;
    if (fromSource(row))
        return true;
    return stored(row, col)->set;
}

QVariant GridModel::value(int row, int col, int role) const
{
    role = storedRole(role);
    const Cell* c = stored(row, col);
    if (!c) {
        // A missing cell in range is an untouched source cell. It is read from the source and not
        // stored, so drawing adds nothing to sourced_.
        if (!inRange(row, col) || !fromSource(row))
            return {};
        if (role == Qt::DisplayRole)
            return sourceText_(row, col);
        if (role == Qt::TextAlignmentRole)
            return sourceAlignments_.value(col);
        return {};
    }
    if (!c->set)
        return {};
    if (role == Qt::DisplayRole)
        return c->text;
    if (role == Qt::TextAlignmentRole)
        return c->alignment;
    for (const auto& [r, v] : c->other)
        if (r == role)
            return v;
    return {};
}

void GridModel::told(int row, int col, int role)
{
    if (signalsBlocked())
        return;
    if (row < 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    const QModelIndex at = index(row, col);
    // A negative role means the whole cell: Qt takes an empty role list as all roles. A new text
    // names both roles that read it.
    if (role < 0)
        emit dataChanged(at, at);
    else if (role == Qt::DisplayRole)
        emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
    else
        emit dataChanged(at, at, {role});
}

void GridModel::touch(int row, int col)
{
    Cell* c = forChange(row, col);
    if (!c || c->set)
        return;
    c->set = true;
    told(row, col, -1);
}

void GridModel::setNew(int row, int col, const QString& text, const QVariant& alignment)
{
    Cell* c = forChange(row, col);
    if (!c)
        return;
    c->set = true;
    c->text = text;
    c->alignment = alignment;
    told(row, col, -1);
}

void GridModel::setValue(int row, int col, int role, const QVariant& value)
{
    Cell* c = forChange(row, col);
    if (!c)
        return;
    // A cell never set is told of twice, here and again once the value is in; setNew tells once.
    touch(row, col);
    role = storedRole(role);
    QVariant* held = role == Qt::DisplayRole ? &c->text : role == Qt::TextAlignmentRole ? &c->alignment : nullptr;
    if (held) {
        // An invalid held value never counts as equal, so the first write is stored and told.
        if (held->isValid() && *held == value)
            return;
        *held = value;
    } else {
        auto it = std::find_if(c->other.begin(), c->other.end(), [role](const auto& v) { return v.first == role; });
        if (it == c->other.end()) {
            c->other.append({role, value});
        } else {
            if (it->second == value)
                return;
            it->second = value;
        }
    }
    told(row, col, role);
}

void GridModel::setSource(int rows, RowText text, const QList<QVariant>& alignments)
{
    rows = qMax(0, rows);
    if (rows > rows_)
        beginInsertRows(QModelIndex(), rows_, rows - 1);
    else if (rows < rows_)
        beginRemoveRows(QModelIndex(), rows, rows_ - 1);
    // The old count is kept because rows_ changes before the matching end call is chosen. From 3
    // rows to 5, rows 3 to 4 are announced; with equal counts nothing is emitted.
    const int before = rows_;
    rows_ = rows;
    sourceRows_ = rows;
    sourceText_ = std::move(text);
    sourceAlignments_ = alignments;
    sourced_.clear();
    cells_.clear();
    if (rows > before)
        endInsertRows();
    else if (rows < before)
        endRemoveRows();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    return index.isValid() ? value(index.row(), index.column(), role) : QVariant();
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // No cell is made for an empty value.
    if (!index.isValid() || (!isSet(index.row(), index.column()) && !value.isValid()))
        return false;
    setValue(index.row(), index.column(), role, value);
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const int count = orientation == Qt::Horizontal ? cols_ : rows_;
    if (section < 0 || section >= count)
        return {};
    // No grid shows its row headings: a reader would hear numbers seen nowhere.
    if (orientation == Qt::Vertical)
        return {};
    if (headings_[section].set)
        return value(-1, section, role);
    // A heading never set: the section's number.
    if (role == Qt::DisplayRole)
        return section + 1;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? kCellFlags : Qt::ItemIsDropEnabled;
}

void GridModel::resizeRows(int rows)
{
    rows_ = rows;
    // A cut into the source's rows is final: 10 source rows set to 6 and then to 8 leave rows 6
    // and 7 as blank cells in cells_.
    if (rows < sourceRows_) {
        sourceRows_ = rows;
        sourced_.removeIf([rows](const auto& it) { return int(it.key() >> 32) >= rows; });
    }
    cells_.resize(qsizetype(rows_ - sourceRows_) * cols_);
}

void GridModel::setRowCount(int rows)
{
    if (rows < 0 || rows == rows_)
        return;
    if (rows > rows_) {
        beginInsertRows(QModelIndex(), rows_, rows - 1);
        resizeRows(rows);
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), rows, rows_ - 1);
        resizeRows(rows);
        endRemoveRows();
    }
}

void GridModel::setColumnCount(int cols)
{
    if (cols < 0 || cols == cols_)
        return;
    // Cells lie row after row, so a new width moves them: from 3 columns to 5, cell (1, 2) goes
    // from place 5 to 7. cols_ is changed last, as the steps before it need the old width.
    const auto relaid = [&] {
        const int denseRows = rows_ - sourceRows_;
        QList<Cell> cells(qsizetype(denseRows) * cols);
        const int kept = qMin(cols, cols_);
        for (int r = 0; r < denseRows; ++r)
            for (int c = 0; c < kept; ++c)
                cells[qsizetype(r) * cols + c] = std::move(cells_[qsizetype(r) * cols_ + c]);
        cells_ = std::move(cells);
        // The low half of the key is the column. When columns are added, the source's function is
        // asked for them too.
        if (cols < cols_)
            sourced_.removeIf([cols](const auto& it) { return int(quint32(it.key())) >= cols; });
        headings_.resize(cols);
        cols_ = cols;
    };
    if (cols > cols_) {
        beginInsertColumns(QModelIndex(), cols_, cols - 1);
        relaid();
        endInsertColumns();
    } else {
        beginRemoveColumns(QModelIndex(), cols, cols_ - 1);
        relaid();
        endRemoveColumns();
    }
}

}  // namespace platform

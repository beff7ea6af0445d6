#include "platform/file_chooser.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QStorageInfo>

namespace platform {

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    refresh();
    connect(this, &QComboBox::activated, this, [this](int) { emit Change(drive()); });
}

void DriveList::refresh()
{
    const QString current = drive();
    clear();
    QStringList roots;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady())
            roots << QDir::cleanPath(v.rootPath());
    roots.removeDuplicates();
    roots.sort();
    for (const QString& r : std::as_const(roots))
        addItem(r, r);
    if (!current.isEmpty())
        setDrive(current);
}

QString DriveList::drive() const
{
    return currentData().toString();
}

void DriveList::setDrive(const QString& root)
{
    int i = findData(QDir::cleanPath(root));
    if (i < 0) {
        addItem(QDir::cleanPath(root), QDir::cleanPath(root));
        i = count() - 1;
    }
    setCurrentIndex(i);
}

DirList::DirList(QWidget* parent) : QTreeView(parent), model_(new QFileSystemModel(this))
{
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QDir::rootPath());
    setModel(model_);
    for (int c = 1; c < model_->columnCount(); ++c)
        hideColumn(c);
    header()->hide();
    // The highlighted folder is the chosen one, however it was reached: a
    // click, the arrows or a typed name.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        if (!index.isValid())
            return;
        const QString p = model_->filePath(index);
        if (p != path_) {
            path_ = p;
            emit Shown(path_);
            emit Change(path_);
        }
    });
}

void DirList::setPath(const QString& path)
{
    // Set before the highlight moves, so that a set path is no change.
    path_ = QDir::cleanPath(path);
    emit Shown(path_);
    const QModelIndex index = model_->index(path_);
    setCurrentIndex(index);
    expand(index);
    scrollTo(index);
}

PathLabel::PathLabel(DirList* dir, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    connect(dir, &DirList::Shown, this, &PathLabel::showPath);
    showPath(dir->path());
}

void PathLabel::showPath(const QString& path)
{
    path_ = QDir::toNativeSeparators(path);
    setToolTip(path_);
    setText(fontMetrics().elidedText(path_, Qt::ElideMiddle, contentsRect().width()));
}

void PathLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showPath(path_);
}

FileList::FileList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FileList::setPath(const QString& path)
{
    path_ = path;
    refresh();
}

void FileList::setPattern(const QString& pattern)
{
    pattern_ = pattern;
    refresh();
}

void FileList::refresh()
{
    clear();
    if (path_.isEmpty())
        return;
    // The pattern ignores letter case, as the file lists of the old system did.
    QDir dir(path_);
    dir.setNameFilters({pattern_});
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    addItems(dir.entryList());
}

}  // namespace platform

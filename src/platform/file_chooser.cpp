#include "platform/file_chooser.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSettings>
#include <QStorageInfo>

#include <utility>

namespace platform {

namespace {
QString folderSetting(const QString& purpose)
{
    return QStringLiteral("Folders/") + purpose;
}
}  // namespace

QString lastFolder(const QString& purpose)
{
    const QString kept = QSettings().value(folderSetting(purpose)).toString();
    if (!kept.isEmpty() && QFileInfo(kept).isDir())
        return QDir::cleanPath(kept);
    return QDir::cleanPath(QDir::homePath());
}

void rememberFolder(const QString& purpose, const QString& folder)
{
    QSettings().setValue(folderSetting(purpose), QDir::cleanPath(folder));
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    // The choosers show no captions: each list goes by what it holds.
    setAccessibleName(QStringLiteral("Unidade de disco"));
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
    setAccessibleName(QStringLiteral("Pastas"));
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QDir::rootPath());
    // A folder that goes away on the disk moves the highlight to its
    // neighbour; the chosen folder stays the one the user chose, and the
    // tree highlights none. Marked before the view and its selection
    // handle the removal, which they do in the order of connection.
    connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { removing_ = true; });
    setModel(model_);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] {
        removing_ = false;
        if (std::exchange(chosenRemoved_, false))
            selectionModel()->clear();
    });
    for (int c = 1; c < model_->columnCount(); ++c)
        hideColumn(c);
    header()->hide();
    // The folders are read and sorted in the background: until the user
    // moves in the tree, the chosen folder is brought into view again as
    // they come in.
    const auto follow = [this] {
        if (following_ && currentIndex().isValid())
            scrollTo(currentIndex());
    };
    connect(model_, &QFileSystemModel::directoryLoaded, this, follow);
    connect(model_, &QAbstractItemModel::layoutChanged, this, follow);
    connect(model_, &QAbstractItemModel::rowsInserted, this, follow);
    viewport()->installEventFilter(this);
    // The highlighted folder is the chosen one, however it was reached: a
    // click, the arrows or a typed name.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        if (!index.isValid())
            return;
        if (removing_) {
            chosenRemoved_ = true;
            return;
        }
        const QString p = model_->filePath(index);
        if (p != path_) {
            path_ = p;
            emit Shown(path_);
            emit Change(path_);
        }
    });
}

bool DirList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport() && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel))
        following_ = false;
    return QTreeView::eventFilter(watched, event);
}

void DirList::keyPressEvent(QKeyEvent* event)
{
    following_ = false;
    QTreeView::keyPressEvent(event);
}

void DirList::setPath(const QString& path)
{
    // Set before the highlight moves, so that a set path is no change.
    path_ = QDir::cleanPath(path);
    following_ = true;
    emit Shown(path_);
    const QModelIndex index = model_->index(path_);
    // The folders above it open so that it shows highlighted.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        expand(up);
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
    setAccessibleName(QStringLiteral("Arquivos"));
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
    for (const FolderFile& file : filesIn(path_, pattern_)) {
        auto* item = new QListWidgetItem(file.shown, this);
        item->setData(Qt::UserRole, file.native);
    }
}

QList<FolderFile> FileList::files() const
{
    QList<FolderFile> listed;
    for (int i = 0; i < count(); ++i)
        listed.append({item(i)->data(Qt::UserRole).toByteArray(), item(i)->text()});
    return listed;
}

}  // namespace platform

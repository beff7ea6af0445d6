#pragma once

#include "platform/folder_files.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTreeView>

class QFileSystemModel;

namespace platform {

// The list of drives: the mounted volumes, by their root folder.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);
    QString drive() const;
    void setDrive(const QString& root);
    // The drives again, as they are mounted now.
    void refresh();

signals:
    void Change(const QString& root);
};

// A folder tree; path() is the chosen folder, the one highlighted. Change
// tells a folder the user highlighted; setPath() tells nothing.
class DirList : public QTreeView {
    Q_OBJECT
public:
    explicit DirList(QWidget* parent = nullptr);
    QString path() const { return path_; }
    void setPath(const QString& path);

signals:
    void Change(const QString& path);
    // The chosen folder, however it was set: for what shows it.
    void Shown(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFileSystemModel* model_;
    QString path_;
    bool following_ = false;
    bool removing_ = false;
    bool chosenRemoved_ = false;
};

// The chosen folder of a folder tree, in full: the middle of a path too
// long for the label gives way, and its tip holds the whole path.
class PathLabel : public QLabel {
    Q_OBJECT
public:
    PathLabel(DirList* dir, QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPath(const QString& path);
    QString path_;
};

// The files of a folder that match a pattern, read when asked. Each entry
// shows its name and keeps it as the disk holds it.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);
    QString path() const { return path_; }
    void setPath(const QString& path);
    void setPattern(const QString& pattern);
    void refresh();
    // The files listed, in the list's order.
    QList<FolderFile> files() const;

private:
    QString path_;
    QString pattern_ = QStringLiteral("*");
};

// The folder a chooser last worked in for a purpose ("Export", "Import"),
// kept in the program's settings; the user's home when none was kept or it
// is gone.
QString lastFolder(const QString& purpose);
void rememberFolder(const QString& purpose, const QString& folder);

}  // namespace platform

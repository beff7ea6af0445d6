#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QFile;

namespace platform {

// A file of a folder: its name as the disk holds it, bytes that need not
// be UTF-8 (a diskette written on another system), and the text shown for it.
struct FolderFile {
    QByteArray native;
    QString shown;
};

// The text shown for a name as the disk holds it: UTF-8 when it is, else
// each byte as a Latin-1 character.
QString shownName(const QByteArray& native);

// The files of folder whose shown names match the wildcard pattern, letter
// case ignored, sorted by shown name; hidden files and anything that is not
// a file are left out. Listed by the system's own calls, which pass no name
// over: Qt's listing leaves out the names that are not UTF-8.
QList<FolderFile> filesIn(const QString& folder, const QString& pattern);

// What error holds for a file that is no regular file (a pipe, a device, a
// folder): it is not opened. Any other error is the system's error number.
inline constexpr int kNotRegularFile = -1;

// Opens the file at the path as the disk holds it for reading, only when it
// is a regular file, and without waiting: a pipe put in the file's place
// would block an open until something wrote to it. False when it is no
// regular file (kNotRegularFile) or cannot be opened.
bool openRegularFile(const QByteArray& nativePath, QFile& file, int* error = nullptr);

// The whole content of the file native in folder; false when it is no
// regular file, or cannot be opened or read to its end, with the system's
// error number (or kNotRegularFile) in error when one is given.
bool readWhole(const QString& folder, const QByteArray& native, QByteArray& data, int* error = nullptr);

// Opens the file native in folder into file and reads it through once,
// keeping nothing, so that a file that cannot be read shows now; file is
// left open at its start. False as readWhole.
bool openReadThrough(const QString& folder, const QByteArray& native, QFile& file, int* error = nullptr);

}  // namespace platform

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

// The whole content of the file native in folder; false when it cannot be
// opened or read to its end, with the system's error number in error when
// one is given.
bool readWhole(const QString& folder, const QByteArray& native, QByteArray& data, int* error = nullptr);

// Opens the file native in folder into file and reads it through once,
// keeping nothing, so that a file that cannot be read shows now; file is
// left open at its start. False as readWhole.
bool openReadThrough(const QString& folder, const QByteArray& native, QFile& file, int* error = nullptr);

}  // namespace platform

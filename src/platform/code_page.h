#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Windows-1252, the code page of the transfer file. The text boxes take
// only what it holds, so that what is typed can always be exported.
namespace platform {

// Whether the code page holds c. NUL and the five bytes it leaves undefined
// hold nothing.
bool inCp1252(QChar c);
// The text without the characters the code page lacks.
QString cp1252Only(QStringView text);

// Nothing when the text holds a character the code page lacks, or the bytes
// one of the five bytes it leaves undefined.
std::optional<QByteArray> encodeCp1252(QStringView text);
std::optional<QString> decodeCp1252(QByteArrayView bytes);

}  // namespace platform

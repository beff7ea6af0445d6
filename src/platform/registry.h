#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// A small registry of typed values under keys, kept in the program's settings.
namespace Registry {

constexpr int kString = 1;  // text, stored as its bytes
constexpr int kDword = 4;   // 32-bit integer, stored as 4 little-endian bytes

struct Value {
    int type = 0;
    QByteArray data;
};

std::optional<Value> read(const QString& root, const QString& key, const QString& name);
// Returns 0 on success, as the platform's status codes do. Creates the key.
int write(const QString& root, const QString& key, const QString& name, const Value& value);

// The same values through key handles, for code written against the
// registry functions: a key must exist to be opened, and every call returns
// the platform's status code.
using Handle = qint32;
constexpr Handle kClassesRoot = qint32(0x80000000);
constexpr Handle kCurrentUser = qint32(0x80000001);
constexpr Handle kLocalMachine = qint32(0x80000002);

constexpr int kSuccess = 0;
constexpr int kNotFound = 2;       // no such key or value
constexpr int kInvalidHandle = 6;  // the handle is no open key

// Makes a key exist, with its parents; true on success.
bool createKey(Handle root, const QString& path);
// On success key holds the open key; on failure it is left as it was.
int openKey(Handle root, const QString& path, qint32 access, Handle& key);
int closeKey(Handle key);
int queryValue(Handle key, const QString& name, Value& value);
int setValue(Handle key, const QString& name, const Value& value);

}  // namespace Registry
}  // namespace platform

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
// Returns 0 on success, as the platform's status codes do.
int write(const QString& root, const QString& key, const QString& name, const Value& value);

}  // namespace Registry
}  // namespace platform

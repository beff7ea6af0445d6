/*
 * Keeps typed values in QSettings by turning root, key and name into one slash-separated path,
 * under which the type and the data are separate entries. read() and write() do the storing; the
 * calls that take an open key look its handle up in a table shared by the whole process and pass
 * the root and path found there on to them. A key has to be marked by createKey() or write()
 * before openKey() finds it.
 */
#include "platform/registry.h"

#include <QHash>
#include <QSettings>

namespace platform::Registry {

namespace {

QString keyGroup(const QString& root, const QString& key)
{
    // Trailing separators are trimmed so that "A\B" and "A\B\" reach the same group; an empty key
    // gives the root's own group.
    QString path = QStringLiteral("Registry/") + root + u'/' + key;
    path.replace(u'\\', u'/');
    while (path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString group(const QString& root, const QString& key, const QString& name)
{
    return keyGroup(root, key) + u'/' + name;
}

// A key exists once it holds this marker, whether or not it has values.
QString marker(const QString& root, const QString& key)
{
    return keyGroup(root, key) + QStringLiteral("/@key");
}

QString rootName(Handle root)
{
    switch (root) {
    case kClassesRoot: return QStringLiteral("HKEY_CLASSES_ROOT");
    case kCurrentUser: return QStringLiteral("HKEY_CURRENT_USER");
    case kLocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE");
    default: return {};
    }
}

struct OpenKey {
    QString root;
    QString path;
};

QHash<Handle, OpenKey>& openKeys()
{
    static QHash<Handle, OpenKey> keys;
    return keys;
}

// A fixed root resolves to an empty path without a table entry. The result is a copy, so later
// changes to the table do not affect it.
std::optional<OpenKey> resolve(Handle key)
{
    if (const QString root = rootName(key); !root.isEmpty())
        return OpenKey{root, QString()};
    const auto it = openKeys().constFind(key);
    if (it == openKeys().constEnd())
        return std::nullopt;
    return *it;
}

}  // namespace

std::optional<Value> read(const QString& root, const QString& key, const QString& name)
{
    QSettings s;
    const QString g = group(root, key, name);
    // The type entry alone decides whether a value exists, so one with empty data is still found.
    if (!s.contains(g + QStringLiteral("/type")))
        return std::nullopt;
    return Value{s.value(g + QStringLiteral("/type")).toInt(), s.value(g + QStringLiteral("/data")).toByteArray()};
}

int write(const QString& root, const QString& key, const QString& name, const Value& value)
{
    QSettings s;
    const QString g = group(root, key, name);
    s.setValue(marker(root, key), true);
    s.setValue(g + QStringLiteral("/type"), value.type);
    s.setValue(g + QStringLiteral("/data"), value.data);
    // Set values may still be only in memory; syncing first lets status() cover the write to the
    // file.
    s.sync();
    return s.status() == QSettings::NoError ? 0 : 1;
}

// Takes only the three fixed roots; a handle from openKey() gives false.
bool createKey(Handle root, const QString& path)
{
    const QString name = rootName(root);
    if (name.isEmpty())
        return false;
    QSettings s;
    s.setValue(marker(name, path), true);
    s.sync();
    return s.status() == QSettings::NoError;
}

int openKey(Handle root, const QString& path, qint32, Handle& key)
{
    const auto parent = resolve(root);
    if (!parent)
        return kInvalidHandle;
    // Parent "A" and path "B" give "A\B"; directly under a root the path stands alone.
    const QString full = parent->path.isEmpty() ? path : parent->path + u'\\' + path;
    if (!QSettings().contains(marker(parent->root, full)))
        return kNotFound;
    // Handles count up from 256, apart from the fixed roots, which are negative as qint32.
    static Handle next = 0x100;
    key = next++;
    openKeys().insert(key, {parent->root, full});
    return kSuccess;
}

// A fixed root has no table entry, so closing one returns kInvalidHandle, as closing a handle
// twice does.
int closeKey(Handle key)
{
    return openKeys().remove(key) ? kSuccess : kInvalidHandle;
}

int queryValue(Handle key, const QString& name, Value& value)
{
    const auto open = resolve(key);
    if (!open)
        return kInvalidHandle;
    const auto stored = read(open->root, open->path, name);
    if (!stored)
        return kNotFound;
    value = *stored;
    return kSuccess;
}

int setValue(Handle key, const QString& name, const Value& value)
{
    const auto open = resolve(key);
    if (!open)
        return kInvalidHandle;
    // A failed save comes back as 1, which is neither kNotFound nor kInvalidHandle.
    return write(open->root, open->path, name, value);
}

}  // namespace platform::Registry

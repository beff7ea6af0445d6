#include "platform/registry.h"

#include <QSettings>

namespace platform::Registry {

namespace {
QString group(const QString& root, const QString& key, const QString& name)
{
    QString path = QStringLiteral("Registry/") + root + u'/' + key + u'/' + name;
    path.replace(u'\\', u'/');
    return path;
}
}  // namespace

std::optional<Value> read(const QString& root, const QString& key, const QString& name)
{
    QSettings s;
    const QString g = group(root, key, name);
    if (!s.contains(g + QStringLiteral("/type")))
        return std::nullopt;
    return Value{s.value(g + QStringLiteral("/type")).toInt(), s.value(g + QStringLiteral("/data")).toByteArray()};
}

int write(const QString& root, const QString& key, const QString& name, const Value& value)
{
    QSettings s;
    const QString g = group(root, key, name);
    s.setValue(g + QStringLiteral("/type"), value.type);
    s.setValue(g + QStringLiteral("/data"), value.data);
    s.sync();
    return s.status() == QSettings::NoError ? 0 : 1;
}

}  // namespace platform::Registry

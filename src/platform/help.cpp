#include "platform/help.h"

#include "platform/folders.h"
#include "platform/shell.h"

#include <QDir>
#include <QFileInfo>

namespace platform::Help {

QString folder()
{
    return programFolder() + QStringLiteral("/Manual");
}

bool show(const QString& topic)
{
    const QString name = topic.isEmpty() ? QStringLiteral("index.htm") : topic;
    // A topic is a page name, never a path out of the help folder.
    if (name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
        return false;
    const QString path = QDir(folder()).filePath(name);
    if (!QFileInfo(path).isFile())
        return false;
    return Shell::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace platform::Help

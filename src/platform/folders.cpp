/*
 * Settles where the program keeps its data and under which names Qt files its settings; storePath
 * also creates the folder, through programFolder.
 */
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

QString programFolder()
{
    QString folder = qEnvironmentVariable("TAVOLIM_HOME");
    // Qt builds this location from the organisation and application names, so initSettings has to
    // run first.
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return QDir::cleanPath(folder);
}

QString storePath()
{
    return programFolder() + QStringLiteral("/QDX.db");
}

void initSettings()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tavolim"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavolim"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
}

}  // namespace platform

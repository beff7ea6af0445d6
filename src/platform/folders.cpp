#include "platform/folders.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

QString programFolder()
{
    QString folder = qEnvironmentVariable("TAVOLIM_HOME");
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

namespace platform {

void initAppearance()
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
}

}  // namespace platform

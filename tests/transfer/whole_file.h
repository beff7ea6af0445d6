#pragma once

#include "transfer/transfer_format.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <gtest/gtest.h>

namespace transfer_testing {

// A transfer file as every export writes it: each section's header in the
// file's order, followed by the lines given for that section (bytes as they
// stand, each line with its CR LF); a section not named keeps its header alone.
inline QByteArray wholeFile(const QMap<QString, QByteArray>& lines)
{
    for (auto it = lines.begin(); it != lines.end(); ++it)
        if (!transfer::isSectionTable(it.key()))
            ADD_FAILURE() << "no section " << it.key().toStdString();
    QByteArray file;
    for (const QString& table : transfer::sectionTables())
        file += '[' + table.toLatin1() + "]\r\n" + lines.value(table);
    return file;
}

}  // namespace transfer_testing

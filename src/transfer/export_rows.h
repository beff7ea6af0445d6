#pragma once

#include "platform/database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

// The rows of an export's sections as the transfer file's bytes.
namespace transfer {

// Why an export ends before its file is complete, in the words told to the user.
struct ExportStop {
    QString text;
    // The folder or its disk failed, not a value: nothing was written, and
    // the bar goes back to its start.
    bool folderFailed = false;
};

// How a number's decimal point is written: the regional separator when it is
// one byte a value may hold; nothing sends every fraction the long way.
std::optional<char> quickDecimal();

// Appends the table's rows of the company code to out as the section's row
// lines, each ending with CR LF, in the order they were stored. rowEnded runs
// after each line and may hand out's bytes on. A value the file cannot carry
// throws an ExportStop naming it.
void appendSectionRows(platform::Database& db, const QString& table, const QList<platform::Column>& columns,
                       const QVariantList& code, std::optional<char> decimal, QByteArray& out,
                       const std::function<void()>& rowEnded = {});

// How many characters a text of the table's column may have for its row's
// line to stay within the file's limit, the row's other columns holding the
// values given (by name; a column not given is written Null). Each character
// a text box takes is one byte of the line, a line break too.
int textRoom(platform::Database& db, const QString& table, const QString& column, const QVariantMap& others);

}  // namespace transfer

#pragma once

#include "platform/database.h"
#include "platform/folder_files.h"
#include "transfer/transfer_format.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The import of a folder of transfer files: what it reads of each file
// before handing it on, and the emptying of the store that comes first.
namespace transfer {

// The company row of a file as the pre-scan reads it, each value as the
// splitter gives it ("Null" for an empty one); the CNPJ with fourteen digits.
struct CompanyRow {
    QString nmuncp = kNull;
    QString nseqnc = kNull;
    QString cgc = kNull;
};

struct PreScan {
    enum class Outcome {
        Found,         // the EMPRS row was read up to its CCGC
        Empty,         // no line with anything on it
        NoCompanyRow,  // lines, but no EMPRS row
        Unreadable,    // the EMPRS row holds a byte Windows-1252 leaves undefined
        ReadFailed,    // the file could not be read on before its EMPRS row
    };
    Outcome outcome = Outcome::Empty;
    CompanyRow row;
};

// Reads the file's first EMPRS row column by column, in the store's column
// order, up to CCGC. Rows of other sections are passed over: only the
// company row carries the code and the CNPJ. The file is read line by line
// from where the device stands, no further than its company row.
PreScan preScanFile(platform::Database& db, QIODevice& file);
PreScan preScanFile(platform::Database& db, QByteArrayView data);

// The files of a run, each opened and read through once before anything is
// deleted, then read again at its import. The first kFilesKeptOpen stay open
// meanwhile (a file gone from the folder is still there to an open one); any
// further file is held in memory, so that a large folder stays within the
// process's file descriptors.
inline constexpr int kFilesKeptOpen = 256;
struct RunFiles {
    std::vector<std::unique_ptr<QIODevice>> devices;  // one per file read, in the run's order, at its start
    qsizetype unreadable = -1;                        // the file that could not be read, if any
    int error = 0;                                    // and the system's error number for it
};
RunFiles openRunFiles(const QString& folder, const QList<platform::FolderFile>& files);

// A CCGC value with leading zeros to fourteen digits; "Null" stays "Null"
// and a value that is not digits is kept as it is.
QString cgcDigits(const QString& value);

// Whether the file's company row can name the rows it brings: NMUNCP and
// NSEQNC are whole numbers (NSEQNC replaces every row's own).
std::optional<qint32> sequencePart(const CompanyRow& row);

// Whether the CNPJ may be imported: "Null" is not checked; anything else
// must be fourteen digits with their check digits right.
bool cgcAccepted(const QString& cgc);

// Copies the whole store, as it is now, into a new file at target.
void backupStore(platform::Database& db, const QString& target);

// Limpa_Tabelas: empties the 30 tables of the transfer file and takes the
// user's own codes out of the effluent, treatment and final-disposal
// dictionaries, in one transaction. On a failure nothing is deleted and the
// engine's error is thrown on.
void Limpa_Tabelas(platform::Database& db);

}  // namespace transfer

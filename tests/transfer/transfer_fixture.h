/*
 * Shared ground for the transfer tests: helpers that read, write and compare whole files as bytes,
 * a dialog double that records what it is shown, a text dump of the store, and the gtest fixture.
 * In a fixture test, choose() puts a declaration into the home object of store.ctx, and
 * exportChosen() then runs the export from that state and works out the file's path from the same
 * declaration, so choose() has to come first. storeRows() taken before and after an operation
 * gives two lists that can be compared directly.
 */
#pragma once

#include "core/context.h"
#include "platform/dialogs.h"
#include "support/fixtures.h"
#include "support/home.h"
#include "support/test_store.h"
#include "transfer/export.h"
#include "transfer/import_file.h"
#include "transfer/transfer_format.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace transfer_testing {

using testing_support::DeclarationData;
using testing_support::DeclarationKey;

// The value returned rules out ASSERT_TRUE, so a file that won't open records a failure and the
// test goes on with an empty array.
inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// ASSERT_TRUE needs a function returning void, and it leaves only this helper: the calling test
// runs on after the failure.
inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// Windows-1252 bytes of a text written here in UTF-8.
inline QByteArray cp1252(const char* utf8)
{
    return *transfer::encodeCp1252(QString::fromUtf8(utf8));
}

// Compares with a file under tests/transfer/golden; TAV_UPDATE_GOLDEN=1
// writes it instead.
inline void expectGolden(const QByteArray& actual, const QString& name)
{
    const QString path = QStringLiteral(TAV_GOLDEN_DIR "/") + name;
    // Only the variable's presence counts, so a value of 0 rewrites the file too; that run
    // compares nothing.
    if (qEnvironmentVariableIsSet("TAV_UPDATE_GOLDEN")) {
        writeBytes(path, actual);
        return;
    }
    const QByteArray golden = readBytes(path);
    if (actual == golden)
        return;
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> g = golden.split('\n');
    // value(i) gives an empty array past the end of the shorter list, so the loop can run to the
    // longer one. It stops at the first difference.
    for (int i = 0; i < std::max(a.size(), g.size()); ++i)
        if (a.value(i) != g.value(i)) {
            ADD_FAILURE() << name.toStdString() << " differs at line " << i + 1 << ":\n  got      "
                          << a.value(i).toStdString() << "\n  expected " << g.value(i).toStdString();
            return;
        }
}

// Every box the program shows, answered with Ok (or No).
class RecordingDialogs : public platform::Dialogs {
public:
    // OkCancel is answered with Cancel and the remaining button sets with No, so a question is
    // never agreed to. The optional answer passed in is ignored.
    platform::Answer msgBox(const QString& text, platform::Buttons buttons, platform::Icon icon, const QString& title,
                            std::optional<platform::Answer>) override
    {
        boxes << text;
        icons << icon;
        titles << title;
        return buttons == platform::Buttons::Ok ? platform::Answer::Ok
               : buttons == platform::Buttons::OkCancel ? platform::Answer::Cancel
                                                        : platform::Answer::No;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }

    // The three lists grow together: the same index in each belongs to the same box.
    QStringList boxes;
    QList<platform::Icon> icons;
    QStringList titles;
};

// Every row of the 30 tables, as text, to tell whether a store changed.
inline QStringList storeRows(platform::Database& db)
{
    // Ordering by rowid makes two dumps comparable, and the "<null>" mark keeps NULL apart from an
    // empty text.
    QStringList rows;
    for (const QString& table : transfer::sectionTables())
        for (const platform::Row& r : db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table))) {
            QStringList values;
            for (int i = 0; i < r.size(); ++i)
                values << (r.value(i).isNull() ? QStringLiteral("<null>") : r.value(i).toString());
            rows << table + u':' + values.join(u'|');
        }
    return rows;
}

// A program folder with its store, a folder to export into, and the
// export's input as the home screen sets it.
class TransferTest : public ::testing::Test {
protected:
    // The same version is written out in exportChosen() for the file name; change both together.
    TransferTest() { testing_support::homeOf(store.ctx).setVersion(QStringLiteral("1.4")); }

    platform::Database& db() { return store.db(); }

    void choose(const DeclarationKey& k, const QString& name)
    {
        const qint64 situation = db().scalar("SELECT NSITCA FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?",
                                             {k.code.nmuncp, k.code.nseqnc})
                                     .toLongLong();
        testing_support::homeOf(store.ctx).chooseForExport(
            {QString::number(k.code.nmuncp), QString::number(k.code.nseqnc), name, situation});
    }

    const core::ChosenDeclaration& chosen() { return testing_support::homeOf(store.ctx).chosenForExport(); }

    // Exports the chosen declaration, expecting the end box; the file's path.
    QString exportChosen(const QString& folder)
    {
        // The box appears during the export, so it has to be expected before the call.
        store.dialogs.expect(QStringLiteral("Exportação Concluída."), platform::Answer::Ok, platform::Buttons::Ok,
                             platform::Icon::None, QStringLiteral("QDX"));
        // Without this, a second export in one test would add its steps to those of the first.
        progress.clear();
        EXPECT_TRUE(transfer::Exportar_Tabelas(store.ctx, folder, [this](int v) { progress << v; }));
        return QDir(folder).filePath(transfer::transferFileName(
            "1.4", chosen().companyName, chosen().nmuncp, chosen().nseqnc));
    }

    QVariant csitca(const DeclarationKey& k)
    {
        return db().scalar("SELECT CSITCA FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?", {k.code.nmuncp, k.code.nseqnc});
    }

    testing_support::TestStore store;
    // The folder is deleted with the fixture, and gtest builds a new fixture for each test.
    QTemporaryDir out;
    QList<int> progress;
};

}  // namespace transfer_testing

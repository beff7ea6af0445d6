/*
 * Checks that the program's date and time formats replace those set before, and that a failed
 * write is reported. The formats are shared settings kept in a file, so each test sets what it
 * needs first.
 */
#include "shell/regional_formats.h"

#include "platform/regional.h"
#include "support/test_store.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestStore;

namespace {

TEST(RegionalFormats, AreTheProgramsOwnAfterTheStart)
{
    TestStore store(TestStore::Start::EmptyFolder);
    // Other formats are set first, so the checks can pass only if the two routines change them.
    Regional::setShortDate("M/d/yy");
    Regional::setAmSymbol("AM");
    Regional::setPmSymbol("PM");
    Regional::setTimeFormat("h:mm:ss tt");

    core::Corrigir_Data(store.ctx);
    core::Corrigir_Hora(store.ctx);
    EXPECT_EQ(Regional::shortDate(), "dd/MM/yyyy");
    EXPECT_EQ(Regional::amSymbol(), "");
    EXPECT_EQ(Regional::pmSymbol(), "");
    EXPECT_EQ(Regional::timeFormat(), "HH:mm:ss");
    EXPECT_EQ(Regional::formatDate(QDate(2024, 3, 5)), "05/03/2024");
    EXPECT_EQ(Regional::formatTime(QTime(14, 5, 9)), "14:05:09");
}

TEST(RegionalFormats, DatesShowAsTheirFormatWritesThem)
{
    TestStore store(TestStore::Start::EmptyFolder);
    // These include years of fewer and more than four digits, one before year 1 and an invalid
    // date; QDate's own formatting is the reference.
    const QList<QDate> dates = {QDate(2024, 3, 5), QDate(1, 1, 1),   QDate(999, 12, 31), QDate(9999, 12, 31),
                                QDate(10000, 1, 1), QDate(-44, 3, 15), QDate()};
    for (const QString& format : {QString("dd/MM/yyyy"), QString("M/d/yy")}) {
        Regional::setShortDate(format);
        for (const QDate& d : dates)
            EXPECT_EQ(Regional::formatDate(d), d.toString(format)) << format.toStdString() << " " << d.year();
    }
    Regional::setShortDate("dd/MM/yyyy");
}

TEST(RegionalFormats, AFailedWriteIsToldOnceAndEndsTheRoutine)
{
    TestStore store(TestStore::Start::EmptyFolder);
    Regional::setAmSymbol("AM");  // the settings file exists, and is then put aside
    const QString file = QSettings().fileName();
    const QString kept = file + ".kept";
    ASSERT_TRUE(QFile::rename(file, kept));
    // A folder in the file's place makes the write fail.
    ASSERT_TRUE(QDir().mkpath(file));  // the settings file cannot be written now
    store.dialogs.expect("Não foi possível completar a operação!", Answer::Ok, Buttons::Ok, Icon::Information, "Erro");
    // The routine sets several values; a single scripted message means it must stop at the first
    // failure.
    core::Corrigir_Hora(store.ctx);
    EXPECT_TRUE(store.dialogs.done());
    // The folder goes first, because a rename does not replace what already has the name.
    QDir().rmdir(file);
    QFile::rename(kept, file);
}

}  // namespace

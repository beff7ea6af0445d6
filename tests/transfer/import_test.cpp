#include "transfer_fixture.h"

#include "failing_device.h"
#include "pipe_writer.h"
#include "whole_file.h"

#include "report/pages_fixture.h"
#include "sections/waste/list_store.h"

#include <QMap>

#include <limits>

#include <sys/stat.h>

using namespace transfer_testing;

namespace {

class ImportTest : public TransferTest {
protected:
    // A row line of a table: the values named, every other column empty.
    QByteArray row(const QString& table, const QMap<QString, QByteArray>& values)
    {
        QByteArray line;
        for (const platform::Column& c : db().columns(table))
            line += values.value(c.name) + '\xAC';
        return line;
    }

    // The company row, with its line end.
    QByteArray company(const char* nseqnc = "99")
    {
        return row("EMPRS", {{"NMUNCP", "345"}, {"NSEQNC", nseqnc}, {"DRAZAOSOCIL", cp1252("AÇO & CIA")},
                             {"ACADST", "05/12/2005"}, {"CSITCA", "1"}}) +
               "\r\n";
    }

    bool importBytes(const QByteArray& bytes, qint32 nseqnc = 12)
    {
        const QString path = out.filePath("TAVL_1_4_ACO_34512.TXT");
        writeBytes(path, bytes);
        return transfer::importFile(store.ctx, path, nseqnc);
    }

    QVariant value(const QString& sql) { return db().scalar(sql); }

    static QByteArray replaced(QByteArray bytes, const char* from, const char* to) { return bytes.replace(from, to); }
    // The file up to the end of the first place the text stands: cut there.
    static QByteArray cutAfter(const QByteArray& file, const QByteArray& text)
    {
        return file.left(file.indexOf(text) + text.size());
    }
};



TEST_F(ImportTest, ReadsEveryValueAsTheFileWritesIt)
{
    const QByteArray file = wholeFile({
        {"EMPRS", company()},
        {"EMPRSINVNT",
         row("EMPRSINVNT", {{"NMUNCP", "345"}, {"NSEQNC", "1"}, {"QAREATERRN", "1234,5"}, {"VCUSTO", "1.234,5"},
                            {"QAREALAVRA", "-0,25"}, {"QFUNCNADMNS", "-3"}, {"HINICIPRODT", "08:00:00"},
                            {"HTERMNPRODT", "17:30:00"}, {"DPRODCSAZNL", cp1252("SAFRA\xC2\xA0 DE\xC2\xA0VERÃO")},
                            {"DRESPN", cp1252("D'ÁVILA")}, {"DCONTT", "Null"}, {"DEMAILCONTT", ""},
                            {"AINFRM", "25/12/2005 10:30:00"}, {"SINVNTAR", "True"}, {"SINVNTAGUA", "False"}}) +
             "\r\n"},
        // Extra values are ignored.
        {"EMPRSUNIDD",
         row("EMPRSUNIDD", {{"NMUNCP", "345"}, {"AINFRM", "05/12/2005"}, {"NUNIDD", "1"}, {"DUNIDD", "A\nB"}}) +
             "X\xACY\xAC\r\n"},
        // Fewer values than columns: the rest are null.
        {"ENTRG", "345\xAC" "7\xAC" "05/12/2005\xAC" "MARIA\xAC\r\n"},
        // Without its last separator the last value loses its last character.
        {"SUGESTOES", "345\xAC" "0\xAC" "X\xAC" "S\xAC" "17\r\n"},
    });
    ASSERT_TRUE(importBytes(file));

    EXPECT_EQ(value("SELECT NSEQNC || '/' || DRAZAOSOCIL || '/' || ACADST FROM EMPRS").toString(),
              QString::fromUtf8("12/AÇO & CIA/2005-12-05"));
    const platform::Row inv = db().current("SELECT * FROM EMPRSINVNT");
    EXPECT_EQ(inv["NSEQNC"].toInt(), 12);
    EXPECT_DOUBLE_EQ(inv["QAREATERRN"].toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(inv["VCUSTO"].toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(inv["QAREALAVRA"].toDouble(), -0.25);
    EXPECT_EQ(inv["QFUNCNADMNS"].toInt(), -3);
    EXPECT_EQ(inv["HINICIPRODT"].toTime(), QTime(8, 0));
    EXPECT_EQ(inv["HTERMNPRODT"].toTime(), QTime(17, 30));
    EXPECT_EQ(value("SELECT HINICIPRODT || '' FROM EMPRSINVNT").toString(), "08:00:00");  // as stored
    EXPECT_EQ(inv["DPRODCSAZNL"].toString(), QString::fromUtf8("SAFRA\r\nDE\r\nVERÃO"));
    EXPECT_EQ(inv["DRESPN"].toString(), QString::fromUtf8("D'ÁVILA"));
    EXPECT_TRUE(inv["DCONTT"].isNull());
    EXPECT_TRUE(inv["DEMAILCONTT"].isNull());
    EXPECT_TRUE(inv["QAREACONST"].isNull());
    EXPECT_EQ(inv["AINFRM"].toString(), "2005-12-25");
    EXPECT_EQ(inv["SINVNTAR"].toInt(), -1);
    EXPECT_EQ(inv["SINVNTAGUA"].toInt(), 0);

    EXPECT_EQ(value("SELECT COUNT(*) FROM ARCHAMN").toInt(), 0);
    EXPECT_EQ(value("SELECT DUNIDD || '|' || NSEQNC || '|' || (IUNIDD IS NULL) FROM EMPRSUNIDD").toString(), "A\nB|12|1");
    EXPECT_EQ(value("SELECT DNOME || '|' || (NDDD IS NULL) || (IANEXO IS NULL) FROM ENTRG").toString(), "MARIA|11");
    EXPECT_EQ(value("SELECT COD FROM SUGESTOES").toInt(), 1);
    EXPECT_FALSE(db().inTransaction());
}

// Files this program cannot map safely: each refused with its line, the store as it was.
TEST_F(ImportTest, RefusesAMalformedFileNamingItsLineAndKeepsTheStore)
{
    testing_support::fullDeclarationWithEverySection(db());
    const QByteArray co = company();
    const QByteArray unit = row("EMPRSUNIDD", {{"NMUNCP", "345"}, {"AINFRM", "05/12/2005"}, {"NUNIDD", "1"}});
    const QByteArray longText(40000, 'x');
    const QByteArray companyOnly = wholeFile({{"EMPRS", co}});
    auto with = [&](const char* table, const QByteArray& lines) { return wholeFile({{"EMPRS", co}, {table, lines}}); };
    const QString why = QStringLiteral("O Arquivo TAVL_1_4_ACO_34512.TXT possui dados que não podem ser importados "
                                       "por este sistema (linha %1: %2).");
    // Line 2 is the company row; with no other row, section i's header stands on line 2 + i.
    struct Case {
        const char* name;
        QByteArray file;
        int line;
        QString reason;  // empty: the error routine's, checked by its opening and the line
    } cases[] = {
        {"unknown section", wholeFile({{"EMPRS", co + "[EMPRSX]\r\n" + unit + "\r\n"}}), 3,
         "a seção [EMPRSX] não é uma tabela do sistema"},
        {"section in other case", wholeFile({{"EMPRS", co + "[emprsunidd]\r\n"}}), 3,
         "a seção [emprsunidd] não é uma tabela do sistema"},
        {"table of the store that is no section", wholeFile({{"EMPRS", co + "[DICNRPOLNT]\r\n"}}), 3,
         "a seção [DICNRPOLNT] não é uma tabela do sistema"},
        {"row before any section", unit + "\r\n" + companyOnly, 1, "há um registro antes da primeira seção"},
        // Rows before the company's come only with the sections out of order.
        {"row before the company row", "[EMPRSUNIDD]\r\n" + unit + "\r\n" + companyOnly, 1,
         "falta a seção [EMPRS] antes da seção [EMPRSUNIDD]"},
        {"company section without its row", wholeFile({{"EMPRSUNIDD", unit + "\r\n"}}), 5,
         "há um registro antes do registro da empresa"},
        {"a section left out", QByteArray(companyOnly).replace("[EMPRSQUEST]\r\n", ""), 4,
         "falta a seção [EMPRSQUEST] antes da seção [EMPRSUNIDD]"},
        {"two sections swapped", QByteArray(companyOnly).replace("[AR]\r\n[ARFONTE]", "[ARFONTE]\r\n[AR]"), 14,
         "falta a seção [AR] antes da seção [ARFONTE]"},
        {"a section again", companyOnly + "[EMPRS]\r\n" + co, 32, "a seção [EMPRS] está repetida"},
        {"a blank line at the end", companyOnly + "\r\n", 32, "a linha está em branco"},
        {"a blank line in a section", with("EMPRSUNIDD", unit + "\r\n\r\n" + unit + "\r\n"), 7,
         "a linha está em branco"},
        {"letters in a number", with("EMPRSUNIDD", replaced(unit, "\xAC" "1\xAC", "\xAC" "UM\xAC") + "\r\n"), 6,
         "o valor da coluna NUNIDD da tabela EMPRSUNIDD não é um número"},
        {"number out of its column's range",
         with("ENTRG", "345\xAC" "1\xAC" "05/12/2005\xAC\xAC\xAC\xAC" "300\xAC\r\n"), 31, "o valor da coluna NDDD da tabela ENTRG é um número fora do limite"},
        {"letters in a date", with("ENTRG", "345\xAC" "1\xAC" "XX/12/2005\xAC\r\n"), 31,
         "o valor da coluna AINFRM da tabela ENTRG não é uma data"},
        {"truncated in a date",
         cutAfter(with("ENTRG", "345\xAC" "1\xAC" "05/1\r\n"), "[ENTRG]\r\n345\xAC" "1\xAC" "05/1"), 31,
         "o valor da coluna AINFRM da tabela ENTRG não é uma data"},
        {"a time that is none",
         with("EMPRSINVNT",
              row("EMPRSINVNT", {{"NMUNCP", "345"}, {"AINFRM", "05/12/2005"}, {"HINICIPRODT", "8h"}}) + "\r\n"),
         4, "o valor da coluna HINICIPRODT da tabela EMPRSINVNT não é uma hora"},
        {"yes/no that is neither",
         with("ENTRG", "345\xAC" "1\xAC" "05/12/2005\xAC\xAC\xAC\xAC\xAC\xAC" "Talvez\xAC\r\n"), 31, "o valor da coluna IANEXO da tabela ENTRG não é um valor lógico"},
        {"undefined byte", with("EMPRSUNIDD", replaced(unit, "\xAC\xAC", "\xAC\x81\xAC") + "\r\n"), 6,
         "a linha tem um caractere inválido"},
        {"40,000-character line", with("SUGESTOES", "345\xAC" "0\xAC" "X\xAC" + longText + "\xAC" "0\xAC\r\n"), 32,
         "a linha tem mais de 32767 caracteres"},
        {"long line without its end", cutAfter(with("EMPRSUNIDD", longText + "\r\n"), longText), 6,
         "a linha tem mais de 32767 caracteres"},
        // Every value of the cut row reads, but the row may have gone on.
        {"cut inside a row", cutAfter(with("ENTRG", "345\xAC" "1\xAC" "05/12/2005\xAC" "MAR\r\n"), "MAR"), 31,
         "o arquivo termina no meio de uma linha"},
        {"truncated row missing a required value",
         cutAfter(with("EMPRSUNIDD", "345\xAC" "1\xAC" "05/12/2005\xAC\r\n"),
                  "[EMPRSUNIDD]\r\n345\xAC" "1\xAC" "05/12/2005\xAC"),
         6, {}},
        {"duplicate key on the second row",
         wholeFile({{"EMPRS", co + row("EMPRS", {{"NMUNCP", "345"}, {"ACADST", "01/01/2001"}}) + "\r\n"}}), 3, {}},
    };
    const QStringList before = storeRows(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDialogs boxes;
        store.ctx.dialogs = &boxes;
        EXPECT_FALSE(importBytes(c.file));
        store.ctx.dialogs = &store.dialogs;
        ASSERT_EQ(boxes.boxes.size(), 1);
        const QString shown = boxes.boxes[0];
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(shown, why.arg(c.line).arg(c.reason));
            EXPECT_EQ(boxes.icons[0], platform::Icon::Critical);
            EXPECT_EQ(boxes.titles[0], "QDX");
        } else {
            EXPECT_TRUE(shown.contains(QStringLiteral("(Arquivo TAVL_1_4_ACO_34512.TXT, linha %1)").arg(c.line)))
                << shown.toStdString();
        }
        EXPECT_EQ(storeRows(db()), before);
        EXPECT_FALSE(db().inTransaction());
        EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
    }
}

// Every export writes every section: one cut at any line end before its last
// header is refused whole, naming the first section it lacks.
TEST_F(ImportTest, AFileCutAtALineEndIsRefusedNamingTheSectionItLacks)
{
    testing_support::fullDeclarationWithEverySection(db());
    const QStringList before = storeRows(db());
    const QByteArray full = readBytes(QStringLiteral(TAV_GOLDEN_DIR "/full.TXT"));
    const qsizetype lastHeader = full.indexOf("[SUGESTOES]");
    ASSERT_GT(lastHeader, 0);
    int cuts = 0;
    for (qsizetype end = full.indexOf("\r\n"); end >= 0 && end < lastHeader; end = full.indexOf("\r\n", end + 2)) {
        const QByteArray cut = full.left(end + 2);
        const qsizetype next = full.indexOf("\r\n[", end) + 2;
        const QByteArray missing = full.mid(next, full.indexOf(']', next) - next + 1);
        SCOPED_TRACE(QStringLiteral("%1 lines").arg(cut.count('\n')).toStdString());
        RecordingDialogs boxes;
        store.ctx.dialogs = &boxes;
        EXPECT_FALSE(importBytes(cut));
        store.ctx.dialogs = &store.dialogs;
        const QString told = QStringLiteral("O Arquivo TAVL_1_4_ACO_34512.TXT possui dados que não podem ser "
                                            "importados por este sistema (o arquivo termina antes da seção %1).");
        EXPECT_EQ(boxes.boxes, QStringList({told.arg(QString::fromLatin1(missing))}));
        EXPECT_EQ(storeRows(db()), before);
        ++cuts;
    }
    EXPECT_EQ(cuts, full.left(lastHeader).count('\n'));
}

TEST_F(ImportTest, ADuplicateKeyGoesThroughTheErrorRoutine)
{
    RecordingDialogs boxes;
    store.ctx.dialogs = &boxes;
    EXPECT_FALSE(importBytes(
        wholeFile({{"EMPRS", company() + row("EMPRS", {{"NMUNCP", "345"}, {"ACADST", "01/01/2001"}}) + "\r\n"}})));
    store.ctx.dialogs = &store.dialogs;
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.boxes[0].startsWith("Tentativa de inserir um registro já existente.\r\n\r\n"))
        << boxes.boxes[0].toStdString();
    EXPECT_EQ(boxes.icons[0], platform::Icon::Exclamation);
    EXPECT_EQ(value("SELECT COUNT(*) FROM EMPRS").toInt(), 0);
    // The store takes the next file.
    EXPECT_TRUE(importBytes(wholeFile({{"EMPRS", company()}})));
    EXPECT_EQ(value("SELECT COUNT(*) FROM EMPRS").toInt(), 1);
}

TEST_F(ImportTest, AFileThatCannotBeReadSaysSo)
{
    RecordingDialogs boxes;
    store.ctx.dialogs = &boxes;
    EXPECT_FALSE(transfer::importFile(store.ctx, out.filePath("TAVL_1_4_NADA_11.TXT"), 1));
    store.ctx.dialogs = &store.dialogs;
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.boxes[0].startsWith("O Arquivo TAVL_1_4_NADA_11.TXT não pôde ser lido (")) << boxes.boxes[0].toStdString();
    // An empty file lacks every section.
    store.dialogs.expect("O Arquivo TAVL_1_4_ACO_34512.TXT está vazio.", platform::Answer::Ok, platform::Buttons::Ok,
                         platform::Icon::Critical, "QDX");
    EXPECT_FALSE(importBytes(QByteArray()));
    EXPECT_EQ(value("SELECT COUNT(*) FROM EMPRS").toInt(), 0);
}

// Only a regular file is opened, without waiting: a pipe in a file's place
// would hold the import until something wrote to it.
TEST_F(ImportTest, ANameThatIsNoRegularFileIsRefusedWithoutWaiting)
{
    const QString pipe = out.filePath("TAVL_1_4_PIPE_11.TXT");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const PipeWriter unblock(pipe);
    const QString folder = out.filePath("TAVL_1_4_PASTA_11.TXT");
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString& path : {pipe, folder}) {
        const QString name = QFileInfo(path).fileName();
        SCOPED_TRACE(name.toStdString());
        store.dialogs.expect("O Arquivo " + name + " não é um arquivo comum, não poderá ser importado.",
                             platform::Answer::Ok, platform::Buttons::Ok, platform::Icon::Critical, "QDX");
        EXPECT_FALSE(transfer::importFile(store.ctx, path, 1));
        store.dialogs.verifyDone();
    }
    EXPECT_FALSE(unblock.wrote());
}

// What a declaration shows: every printed page, and every waste list with
// its destination lists (they join the dictionaries on the stored codes).
QStringList shownBy(testing_support::TestStore& s, const DeclarationKey& k)
{
    QTemporaryDir pages;
    report::PageList ord;
    report::PageOutput out;
    out.folder = pages.path();
    out.ord = &ord;
    out.show = [](const QString&) {};
    EXPECT_TRUE(pages_testing::buildWholeReport(s, k, out));
    QStringList shown;
    for (int i = 0; i < out.num_pagina; ++i)
        shown << QString::fromUtf8(readBytes(out.pagePath(i)));
    using namespace waste::list_store;
    for (const platform::Row& u : s.db().query("SELECT NUNIDD FROM EMPRSUNIDD WHERE NSEQNC = ? ORDER BY NUNIDD",
                                               {k.code.nseqnc})) {
        const Unit unit{k, u["NUNIDD"].toInt()};
        for (const WasteRow& w : wastes(s.db(), unit)) {
            shown << w.cells.join(u'|');
            for (Kind kind : {Kind::Armzn, Kind::ArmznFora, Kind::Disps, Kind::DispsFora})
                for (const DestinationRow& d : destinations(s.db(), unit, w.key, kind))
                    shown << d.cells.join(u'|');
        }
    }
    return shown;
}

// The file trims every text; codes the dictionaries keep with blanks (the
// physical states "S ", "L ") still join after the import.
TEST_F(ImportTest, AnImportedDeclarationShowsEveryRowItShowedBefore)
{
    const DeclarationKey k = testing_support::fullDeclarationWithEverySection(db());
    // An empty or blank text comes back as no text (the pages print the two
    // apart), which is the file's and not the fault looked for here.
    for (const QString& table : transfer::sectionTables())
        for (const platform::Column& c : db().columns(table))
            if (c.kind == platform::ColumnKind::Text || c.kind == platform::ColumnKind::Memo)
                db().execute(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE TRIM(%2, ' ') = ''").arg(table, c.name));
    const QStringList before = shownBy(store, k);
    ASSERT_TRUE(before.join(QString()).contains(QStringLiteral("Líquido")));
    choose(k, "INDÚSTRIA EXEMPLO LTDA");
    const QString file = exportChosen(out.path());

    testing_support::TestStore other;
    ASSERT_TRUE(transfer::importFile(other.ctx, file, k.code.nseqnc));
    const QStringList after = shownBy(other, k);
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i].toStdString(), before[i].toStdString()) << "item " << i;
    other.dialogs.verifyDone();
    EXPECT_EQ(other.db().scalar("SELECT GROUP_CONCAT(CESTDOFISCO, '|') FROM (SELECT CESTDOFISCO FROM RESDU "
                                "ORDER BY CESTDOFISCO)").toString().toStdString(),
              "L |S ");
}


// Read line by line, a file that fails midway imports nothing and is told
// unreadable, also when a line before the failure is refused.
TEST_F(ImportTest, AFileFailingMidwayImportsNothingAndSaysSo)
{
    QByteArray units;
    for (int u = 1; units.size() < 200 * 1024; ++u)
        units += row("EMPRSUNIDD", {{"NMUNCP", "345"}, {"AINFRM", "05/12/2005"}, {"NUNIDD", QByteArray::number(u)},
                                    {"DUNIDD", "UNIDADE " + QByteArray::number(u)}}) +
                 "\r\n";
    const QStringList before = storeRows(db());
    const QString path = out.filePath("TAVL_1_4_ACO_34512.TXT");
    struct Case {
        const char* name;
        QByteArray file;
        qint64 readable;
    } cases[] = {
        {"rows read before the failure", wholeFile({{"EMPRS", company()}, {"EMPRSUNIDD", units}}), 150 * 1024},
        {"a refused line before it", wholeFile({{"EMPRS", company() + "[NADA]\r\n"}, {"EMPRSUNIDD", units}}),
         150 * 1024},
        {"nothing read", wholeFile({{"EMPRS", company()}, {"EMPRSUNIDD", units}}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FailingDevice device(c.file, c.readable);
        RecordingDialogs boxes;
        store.ctx.dialogs = &boxes;
        EXPECT_FALSE(transfer::importFile(store.ctx, transfer::TransferFile(path, &device), 12));
        store.ctx.dialogs = &store.dialogs;
        EXPECT_EQ(boxes.boxes, QStringList({QString::fromUtf8(
                                   "O Arquivo TAVL_1_4_ACO_34512.TXT não pôde ser lido (Erro de entrada/saída).")}));
        EXPECT_EQ(storeRows(db()), before);
        EXPECT_FALSE(db().inTransaction());
        EXPECT_TRUE(store.ctx.gTransacao.isEmpty());
    }
    // Read to its end, from its start wherever it stands, the same file goes in whole.
    FailingDevice device(wholeFile({{"EMPRS", company()}, {"EMPRSUNIDD", units}}), std::numeric_limits<qint64>::max());
    device.seek(1000);
    EXPECT_TRUE(transfer::importFile(store.ctx, transfer::TransferFile(path, &device), 12));
    EXPECT_GT(value("SELECT COUNT(*) FROM EMPRSUNIDD").toInt(), 2000);
}

}  // namespace

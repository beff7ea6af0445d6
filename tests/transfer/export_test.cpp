/*
 * Exports declarations from a test store to a transfer file and checks the bytes written, the
 * messages shown, the progress values and the status CSITCA left in the store. The usual path is
 * to build a declaration, choose it, export into the folder `out` and read the file back. A run
 * that should fail first announces the box it expects, then calls Exportar_Tabelas directly and
 * checks that the status, the folder and often the bar are as they should be. The store, its
 * dialogs, `out` and `progress` are shared within a test, so loops clear `progress` or put values
 * back between rounds.
 */
#include "transfer_fixture.h"

#include "platform/regional.h"

#include <QDirIterator>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <optional>

using namespace transfer_testing;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// Values whose text in the file is worth pinning down: empty and blank
// texts, blanks around a text, two-line texts (one whose second line begins
// with a blank), a line feed alone, a typed no-break space, an apostrophe,
// the text "Null", negative numbers and decimals.
void addAwkwardValues(platform::Database& db, const DeclarationKey& k)
{
    // The key goes at the end of the lists for the two updates, whose WHERE comes last, and at the
    // front of the list for the insert, whose first columns are the key. Bound values go by
    // position, so this order must follow the SQL.
    const QVariantList code{k.code.nmuncp, k.code.nseqnc};
    db.execute("UPDATE EMPRS SET DLOGRD = ?, DLOGRDCOMPM = ?, DBAIRR = ?, DATIVD = ?, DDATUM = ?, QALTTD = ? "
               "WHERE NMUNCP = ? AND NSEQNC = ?",
               QVariantList{QString::fromUtf8("RUA\u00A0DAS ACÁCIAS"), "", "   ",
                            QString::fromUtf8("  FABRICAÇÃO D'ÁGUA\r\nE GELO  "), "Null", -3} +
                   code);
    db.execute("UPDATE EMPRSINVNT SET DPRODCSAZNL = ?, QAREALAVRA = ?, VCUSTO = ?, QAREAEQUPMNOVO = ? "
               "WHERE NMUNCP = ? AND NSEQNC = ?",
               QVariantList{QString::fromUtf8("SAFRA\r\n DE VERÃO"), -12.75, 1234567.89, 0.07} + code);
    // Deleting first leaves the inserted row as the only suggestion of this declaration, whether
    // or not the builder had already made one.
    db.execute("DELETE FROM SUGESTOES WHERE NMUNCP = ? AND NSEQNC = ?", code);
    // The suggestion mixes a lone line feed with a CR LF pair. Both can be exported, whereas a
    // carriage return without its line feed is refused, as RefusesAValueThatWouldCorruptItsRow
    // shows.
    db.execute("INSERT INTO SUGESTOES (NMUNCP, NSEQNC, DRAZAOSOCIL, SUGESTAO, COD) VALUES (?, ?, ?, ?, ?)",
               code + QVariantList{"ACME S/A", QString::fromUtf8("Primeira linha\nainda a primeira\r\nsegunda"), 0});
}

// The name serves twice, as the stem of the golden files and as the suffix of the test's name.
// GoogleTest accepts only letters, digits and underscores there.
struct RoundTrip {
    const char* name;
    bool full;
};

class ExportGolden : public TransferTest, public ::testing::WithParamInterface<RoundTrip> {};

// The file of a declaration, the file of its import, and that file again.
TEST_P(ExportGolden, FileEqualsItsGoldenAndComesBackThroughTheImport)
{
    const RoundTrip p = GetParam();
    // These values come back as literals inside throughImport, in the import's 12, in the choice
    // for export and in the file name, so they have to change together.
    const DeclarationData data{345, 12, QDate(2024, 3, 15), QStringLiteral("ACME S/A")};
    const DeclarationKey k = p.full ? testing_support::fullDeclarationWithEverySection(db(), data)
                                    : testing_support::simplifiedDeclaration(db(), data);
    addAwkwardValues(db(), k);
    choose(k, "ACME S/A");
    const QByteArray first = readBytes(exportChosen(out.path()));
    expectGolden(first, QString::fromLatin1(p.name) + ".TXT");

    // Imported into a fresh store and exported from there; what does not
    // survive the file differs, and that second file comes back unchanged.
    auto throughImport = [](const QByteArray& file) {
        // A new store for each call means that whatever reaches the second file came through the
        // first one, not from rows left in db().
        testing_support::TestStore other;
        // The version is part of the exported file's name: 1.4 gives the "1_4" that the read at
        // the end of the lambda looks for.
        testing_support::homeOf(other.ctx).setVersion(QStringLiteral("1.4"));
        QTemporaryDir in;
        writeBytes(in.filePath("in.TXT"), file);
        EXPECT_TRUE(transfer::importFile(other.ctx, in.filePath("in.TXT"), 12));
        // The status is queried without a WHERE because this store holds only the declaration just
        // imported.
        testing_support::homeOf(other.ctx).chooseForExport(
            {"345", "12", "ACME S/A", other.db().scalar("SELECT NSITCA FROM EMPRSQUEST").toLongLong()});
        other.dialogs.expect("Exportação Concluída.");
        EXPECT_TRUE(transfer::Exportar_Tabelas(other.ctx, in.path()));
        // The slash of "ACME S/A" is a blank here, and 345 and 12 run together as 34512.
        return readBytes(in.filePath("TAVL_1_4_ACME S A_34512.TXT"));
    };
    const QByteArray second = throughImport(first);
    // Shows that the awkward values really lose something on the way. If the files were equal, the
    // second golden would prove nothing beyond the first.
    EXPECT_NE(second, first);
    expectGolden(second, QString::fromLatin1(p.name) + "_again.TXT");
    // One pass settles the file: importing and exporting the second file gives the same bytes, so
    // the losses do not build up from pass to pass.
    EXPECT_EQ(throughImport(second), second);
}

INSTANTIATE_TEST_SUITE_P(Declarations, ExportGolden,
                         ::testing::Values(RoundTrip{"simplified", false}, RoundTrip{"full", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The status is read into the file before it is raised in the store. The first file therefore
// carries 1 while the store ends at 2, and only a second export writes the 2.
TEST_F(TransferTest, MarksExportedAfterTheFileWhichKeepsTheEarlierStatus)
{
    const DeclarationKey k = testing_support::fullDeclarationWithEverySection(db());
    ASSERT_EQ(csitca(k).toInt(), 1);
    choose(k, "INDÚSTRIA EXEMPLO LTDA");
    const QByteArray file = readBytes(exportChosen(out.path()));
    EXPECT_EQ(csitca(k).toInt(), 2);
    // The company row: CSITCA is its 24th value.
    const QList<QByteArray> lines = file.split('\n');
    // Splitting at the line feed leaves the carriage return at the end of each piece, hence the
    // "\r" in the comparison.
    ASSERT_EQ(lines.at(0), "[EMPRS]\r");
    EXPECT_EQ(lines.at(1).split('\xAC').at(23), "1");
    // One step per table and one at the end, on a bar of 33, which a finished export fills.
    QList<int> steps;
    // The values run from 1 to 31 and then jump to 33; 32 is not reported.
    for (int i = 1; i <= 31; ++i)
        steps << i;
    steps << 33;
    EXPECT_EQ(progress, steps);
    // Every row of the code, of any date; nothing of another code.
    db().execute("UPDATE EMPRSUNIDD SET AINFRM = '2020-01-01' WHERE NUNIDD = 2");
    // The other declaration shares the first half of the code, 258, so a filter on NMUNCP alone
    // would let its rows in.
    testing_support::simplifiedDeclaration(db(), {258, 99, QDate(2024, 3, 15), "OUTRA"});
    const QByteArray again = readBytes(exportChosen(out.path()));
    // The literals are broken after \xAC because a hexadecimal escape takes in all the hex digits
    // that follow; "\xAC1" would be read as one overlong escape.
    EXPECT_EQ(again.count("\r\n258\xAC" "1234560\xAC" "1\xAC"), file.count("\r\n258\xAC" "1234560\xAC" "1\xAC"));
    EXPECT_EQ(again.count("\r\n258\xAC" "99\xAC"), 0);
    EXPECT_TRUE(again.contains("[EMPRS]\r\n258\xAC" "1234560\xAC"));
    EXPECT_EQ(again.split('\n').at(1).split('\xAC').at(23), "2");
}

TEST_F(TransferTest, SimplifiedDeclarationWritesWaterEffluentsWithoutRowsAndFullOneWithThem)
{
    const DeclarationKey s = testing_support::simplifiedDeclaration(db());
    // Makes sure there are water rows to leave out; with an empty table the bare [AGUA] header
    // below would prove nothing.
    ASSERT_GT(db().scalar("SELECT COUNT(*) FROM AGUA WHERE NSEQNC = ?", {s.code.nseqnc}).toInt(), 0);
    choose(s, "S");
    EXPECT_TRUE(readBytes(exportChosen(out.path())).contains("\r\n[AGUA]\r\n[AGUAOUTRG]\r\n[AGUAPOLNT]\r\n"));

    const DeclarationKey f = testing_support::fullDeclarationWithEverySection(db(), {259, 5, QDate(2024, 1, 2), "F"});
    choose(f, "F");
    const QByteArray full = readBytes(exportChosen(out.path()));
    EXPECT_TRUE(full.contains("\r\n[AGUA]\r\n259\xAC" "5\xAC"));
    EXPECT_TRUE(full.contains("\r\n[ARCHAMN]\r\n259\xAC"));
    // All 30 sections, in their order, every line ending CR LF.
    QStringList headers;
    // Header lines are told by their opening bracket. For "[AGUA]\r", chopped(2) drops the "]\r"
    // and mid(1) the "[", leaving "AGUA".
    for (const QByteArray& line : full.split('\n'))
        if (line.startsWith('['))
            headers << QString::fromLatin1(line.chopped(2).mid(1));
    EXPECT_EQ(headers, transfer::sectionTables());
    EXPECT_TRUE(full.endsWith("\r\n"));
    // Equal counts mean that no line feed stands without its carriage return, so a line break
    // inside a value cannot have gone into the file as a lone line feed.
    EXPECT_EQ(full.count('\n'), full.count("\r\n"));
}

// The name is TAVL, the version with its dots as underscores, the company's name, and the two code
// parts with nothing between them. Forbidden characters are replaced one for one, not merged: the
// six in *?"<>| leave six blanks. Blanks already in the name stay, even at its ends.
TEST(TransferFileName, EveryCharacterAFileNameCannotHoldBecomesABlank)
{
    struct Case {
        const char* version;
        const char* name;
        const char* nmuncp;
        const char* nseqnc;
        const char* file;
    } cases[] = {
        {"1.4", "ACME S/A", "345", "12", "TAVL_1_4_ACME S A_34512.TXT"},
        {"1.4", "A/B/C", "1", "2", "TAVL_1_4_A B C_12.TXT"},
        {"2.0.1", "x\\y:z*?\"<>|w", "258", "1234560", "TAVL_2_0_1_x y z      w_2581234560.TXT"},
        {"1.4", "  CAIXA  e cia ", "7", "0", "TAVL_1_4_  CAIXA  e cia _70.TXT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(transfer::transferFileName(c.version, QString::fromUtf8(c.name), c.nmuncp, c.nseqnc),
                  QString::fromUtf8(c.file))
            << c.name;
}

// Looks into subfolders and includes hidden files, so a temporary file left behind by an export
// shows up too. The paths are sorted because QDirIterator promises no order and the callers
// compare whole lists.
QStringList filesIn(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

TEST_F(TransferTest, FileGoesStraightIntoTheFolderReplacingOnlyItsNamesake)
{
    const DeclarationKey k = testing_support::simplifiedDeclaration(db(), {345, 12, QDate(2024, 3, 15), "A\\B/C"});
    // This neighbour shares the prefix, the version and the leading 345 of the code, so replacing
    // files by a loose match on the name would destroy it.
    writeBytes(out.filePath("TAVL_1_4_OUTRA_3451.TXT"), "another company's file");
    writeBytes(out.filePath("EMPRS.TXT"), "the user's own file");
    choose(k, "A\\B/C");
    const QString path = exportChosen(out.path());
    EXPECT_EQ(filesIn(out.path()), QStringList({"EMPRS.TXT", "TAVL_1_4_A B C_34512.TXT", "TAVL_1_4_OUTRA_3451.TXT"}));
    // Changes the content but not the file name, so finding MARIA at the same path proves that the
    // second export replaced the first file.
    db().execute("UPDATE ENTRG SET DNOME = 'MARIA' WHERE NSEQNC = 12");
    exportChosen(out.path());
    EXPECT_TRUE(readBytes(path).contains("\xAC" "MARIA\xAC"));
    EXPECT_EQ(filesIn(out.path()).size(), 3);
    EXPECT_EQ(readBytes(out.filePath("TAVL_1_4_OUTRA_3451.TXT")), "another company's file");
    EXPECT_EQ(readBytes(out.filePath("EMPRS.TXT")), "the user's own file");
    EXPECT_EQ(csitca(k).toInt(), 2);
}

// A value the format cannot carry stops the export before anything changes.
// A character the code page lacks is told by the screen and field it is
// typed in, by the row's kind where that decides the screen; a column typed
// nowhere is told by its table.
TEST_F(TransferTest, RefusesAValueThatWouldCorruptItsRow)
{
    // The separator ¬ and a broken CR LF pair are told by table and column, and so is a row that
    // grows too long. A character outside the code page is told by screen and field, where the
    // column has them. U+0085 is such a character although its number is below 256.
    struct Case {
        const char* table;
        const char* column;
        QString value;
        QString message;
        const char* rows = "";  // the rows changed, when not all
    } cases[] = {
        {"EMPRS", "DLOGRD", QString::fromUtf8("RUA A¬B"),
         QString::fromUtf8("O valor da coluna DLOGRD da tabela EMPRS (registro 1) contém o caractere \"¬\". "
                           "Nenhum arquivo foi gravado.")},
        {"ENTRG", "DCARGO", "GERENTE\rDE PLANTA",
         "O valor da coluna DCARGO da tabela ENTRG (registro 1) contém uma quebra de linha incompleta. "
         "Nenhum arquivo foi gravado."},
        {"EMPRSINVNT", "DRESPN", QString::fromUtf8("ŐRSÉG ☃"),
         QString::fromUtf8("O valor do campo \"Responsável\" da tela \"Informações Cadastrais\" (registro 1) contém "
                           "um caractere que o arquivo de transferência não aceita. Corrija-o nessa tela e exporte "
                           "novamente. Nenhum arquivo foi gravado.")},
        {"EMPRSINVNT", "DCONTT", QString::fromUtf8("A\u0085B"),
         QString::fromUtf8("O valor do campo \"Endereço\" da tela \"Informações Cadastrais\" (registro 1) contém um "
                           "caractere que o arquivo de transferência não aceita. Corrija-o nessa tela e exporte "
                           "novamente. Nenhum arquivo foi gravado.")},
        {"AGUA", "DDISPSFINALCOMPM", QString::fromUtf8("RIO ☃"),
         QString::fromUtf8("O valor do campo \"Outros (especificar)\" da tela \"Informações Cadastrais\" (registro 1) "
                           "contém um caractere que o arquivo de transferência não aceita. Corrija-o nessa tela e "
                           "exporte novamente. Nenhum arquivo foi gravado."),
         "NPROCS = 999901"},
        {"AGUA", "DDISPSFINALCOMPM", QString::fromUtf8("RIO ☃"),
         QString::fromUtf8("O valor do campo \"Complemento\" da tela \"Fontes de Poluição da Água - Efluentes "
                           "Líquidos (Despejos)\" (registro 2) contém um caractere que o arquivo de transferência não "
                           "aceita. Corrija-o nessa tela e exporte novamente. Nenhum arquivo foi gravado."),
         "NPROCS <> 999901"},
        {"SUGESTOES", "DRAZAOSOCIL", QString::fromUtf8("ACME ☃"),
         QString::fromUtf8("O valor da coluna DRAZAOSOCIL da tabela SUGESTOES (registro 1) contém um caractere que o "
                           "arquivo de transferência não aceita. Nenhum arquivo foi gravado.")},
        {"ENTRG", "DCARGO", "GERENTE\r\n\rDE PLANTA",
         "O valor da coluna DCARGO da tabela ENTRG (registro 1) contém uma quebra de linha incompleta. "
         "Nenhum arquivo foi gravado."},
        {"SUGESTOES", "SUGESTAO", QString(40000, u'x'),
         QString::fromUtf8("O valor da coluna SUGESTAO da tabela SUGESTOES (registro 1) faria a linha do registro "
                           "passar de 32767 caracteres. Nenhum arquivo foi gravado.")},
    };
    const DeclarationKey k = testing_support::fullDeclarationWithEverySection(db());
    // An earlier file under the very name this export would use. A refused export has to leave its
    // bytes as they are.
    writeBytes(out.filePath("TAVL_1_4_X_2581234560.TXT"), "earlier");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.rows);
        // The condition narrows both the SELECT and the UPDATE. The two AGUA cases use it to
        // separate the row with NPROCS 999901, reported as record 1 under one screen, from the
        // others, whose first refused value is record 2 under another screen.
        const QString rows = *c.rows ? QStringLiteral(" AND ") + c.rows : QString();
        const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE NSEQNC = ?").arg(c.table, c.column) + rows;
        // One value is kept for all the rows the update touches, and is written back to all of
        // them at the end of the round. Without that, the refused text would still be there to
        // stop the next case.
        const QVariant before =
            db().scalar(QStringLiteral("SELECT %2 FROM %1 WHERE NSEQNC = ?").arg(c.table, c.column) + rows,
                        {k.code.nseqnc});
        db().execute(sql, {c.value, k.code.nseqnc});
        choose(k, "X");
        store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        EXPECT_FALSE(transfer::Exportar_Tabelas(store.ctx, out.path()));
        store.dialogs.verifyDone();
        EXPECT_EQ(csitca(k).toInt(), 1);
        EXPECT_EQ(filesIn(out.path()), QStringList({"TAVL_1_4_X_2581234560.TXT"}));
        EXPECT_EQ(readBytes(out.filePath("TAVL_1_4_X_2581234560.TXT")), "earlier");
        db().execute(sql, {before, k.code.nseqnc});
    }
    // A line of exactly 32,767 characters still goes.
    const int rest = 32767 - int(QString::fromUtf8("258¬1234560¬INDÚSTRIA EXEMPLO LTDA¬¬0¬").size());
    db().execute("UPDATE SUGESTOES SET SUGESTAO = ?", {QString(rest, u'y')});
    choose(k, "X");
    const QByteArray file = readBytes(exportChosen(out.path()));
    EXPECT_TRUE(file.contains(QByteArray(rest, 'y') + "\xAC" "0\xAC\r\n"));
    EXPECT_EQ(csitca(k).toInt(), 2);
}

// Each kind of stored value as its text in the row, the common ones and the
// rarer ones beside them.
TEST_F(TransferTest, WritesEachStoredValueAsItsText)
{
    // Texts lose the blanks at their ends but keep inner tabs and a final no-break space. A CR LF
    // pair and a typed no-break space both become 0xA0, so the file cannot tell them apart.
    // Numbers keep 15 significant digits, so 123456789012345.6 is written as 123456789012346. A
    // date that does not exist, such as 2023-02-29, goes out as stored, and any nonzero flag is
    // True.
    struct Case {
        const char* column;
        QVariant stored;
        QByteArray written;
        // The regional decimal separator in force for the case. It may be longer than one
        // character and is then written whole; an empty one gives a dot.
        const char* decimal = ",";
    } cases[] = {
        {"DRESPN", QString::fromUtf8("  Preço: 5 €\tok  "), "Pre\xE7o: 5 \x80\tok"},
        {"DRESPN", QString::fromUtf8("ÿ ý\u00A0"), "\xFF \xFD\xA0"},
        {"DRESPN", "\r\nfim\r\n\r\n", "\xA0" "fim\xA0\xA0"},
        {"DRESPN", "  ", ""},
        {"QAREALAVRA", 0.1, "0,1"},
        {"QAREALAVRA", -1e20, "-1E+20"},
        {"QAREALAVRA", 5, "5"},
        {"QAREALAVRA", 1.5e-17, "1,5E-17"},
        {"QAREALAVRA", 123456789012345.6, "123456789012346"},
        {"QAREALAVRA", 0.25, "0.25", "."},
        {"QAREALAVRA", 0.25, "0.25", ""},
        {"QAREALAVRA", 0.25, "0<>25", "<>"},
        {"QAREALAVRA", 0.25, "0\xA0" "25", "\u00A0"},
        {"HINICIPRODT", "07:30:00", "07:30:00"},
        {"HINICIPRODT", "7:30", "7:30"},
        {"HINICIPRODT", "24:00:00", "24:00:00"},
        {"AINFRM", "2024-02-29", "29/02/2024"},
        {"AINFRM", "2023-02-29", "2023-02-29"},
        {"AINFRM", "2024-03-15 10:20:30", "15/03/2024 10:20:30"},
        {"SINVNTAR", -1, "True"},
        {"SINVNTAR", 2, "True"},
        {"SINVNTAR", 0, "False"},
        {"NPRODTMES", -7, "-7"},
        {"NTELFNRESPN", qlonglong(-2147483648), "-2147483648"},
    };
    const DeclarationKey k = testing_support::fullDeclarationWithEverySection(db());
    // The values of a row follow the table's column order, so a column's index in this list is
    // also its index in the split row.
    QStringList columns;
    for (const platform::Column& c : db().columns("EMPRSINVNT"))
        columns << c.name;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.stored.toString().toStdString() + " " + c.decimal);
        // The separator is set for the whole process, not for this store. It goes back to a comma
        // right after the export, before any check, so that it does not reach later tests.
        platform::Regional::setDecimalSeparator(QString::fromUtf8(c.decimal));
        // Values of earlier cases stay in the row. That does no harm, because each check reads
        // only the column of its own case.
        db().execute(QStringLiteral("UPDATE EMPRSINVNT SET %1 = ? WHERE NSEQNC = ?").arg(c.column),
                     {c.stored, k.code.nseqnc});
        choose(k, "X");
        const QByteArray file = readBytes(exportChosen(out.path()));
        platform::Regional::setDecimalSeparator(",");
        // 14 is the length of "[EMPRSINVNT]\r\n", which makes `at` the start of the first row. The
        // row then runs up to the next CR LF, which cannot belong to a value, since line breaks in
        // values are written as 0xA0.
        const qsizetype at = file.indexOf("[EMPRSINVNT]\r\n") + 14;
        const QByteArray row = file.mid(at, file.indexOf("\r\n", at) - at);
        EXPECT_EQ(row.split('\xAC').value(columns.indexOf(c.column)), c.written);
    }
}

TEST_F(TransferTest, AFolderThatIsNotThereIsTheDriveNotReadyAndChangesNothing)
{
    const DeclarationKey k = testing_support::simplifiedDeclaration(db());
    choose(k, "S");
    store.dialogs.expect("Disquete não está na unidade especificada.", Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    // On this platform "A:" is an ordinary relative name, so the path is a subfolder of `out` that
    // does not exist.
    EXPECT_FALSE(transfer::Exportar_Tabelas(store.ctx, out.filePath("A:")));
    EXPECT_EQ(csitca(k).toInt(), 1);
    EXPECT_TRUE(filesIn(out.path()).isEmpty());
    EXPECT_FALSE(db().inTransaction());
}

// The trigger blocks only updates of CSITCA, so the rows can still be read and the failure comes
// when the status is to be raised. The file and the status stand or fall together: no file may
// remain and no transaction may stay open.
TEST_F(TransferTest, AStoreThatFailsReportsThroughTheErrorRoutineAndWritesNoFile)
{
    const DeclarationKey k = testing_support::simplifiedDeclaration(db());
    choose(k, "S");
    // The status cannot be written: the change is refused by the engine.
    db().execute("CREATE TRIGGER no_status BEFORE UPDATE OF CSITCA ON EMPRS BEGIN SELECT RAISE(ABORT, 'no'); END");
    // Records the boxes so that the message can be checked by its beginning alone, without fixing
    // the text that follows it.
    RecordingDialogs boxes;
    store.ctx.dialogs = &boxes;
    EXPECT_FALSE(transfer::Exportar_Tabelas(store.ctx, out.path()));
    // Put back before the assertion. A failed ASSERT leaves the function at once, and the context
    // would keep a pointer to the local `boxes`.
    store.ctx.dialogs = &store.dialogs;
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_TRUE(boxes.boxes[0].startsWith("Ocorreu um erro não previsto de DAO.")) << boxes.boxes[0].toStdString();
    EXPECT_EQ(csitca(k).toInt(), 1);
    EXPECT_TRUE(filesIn(out.path()).isEmpty());
    EXPECT_FALSE(db().inTransaction());
}

// A limit on the size of the files this process writes: past it, a write
// fails as on a full disk (the signal it would raise is ignored meanwhile).
class FileSizeLimit {
public:
    // Lowers only the soft limit. The hard one stays as saved, so the destructor may raise the
    // soft limit again without special rights. The signal is ignored before the limit takes
    // effect, since by default SIGXFSZ ends the process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the old signal handler returns, so there is no moment when an
        // oversized write could raise the signal with its default effect.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    rlimit saved_{};
    void (*signal_)(int) = nullptr;
};

TEST_F(TransferTest, AFullDiskWritesNoFileKeepsTheStatusAndSaysSo)
{
    // The whole file fits the write buffer: only its flush meets the full disk.
    const DeclarationKey k = testing_support::fullDeclarationWithEverySection(db());
    choose(k, "INDÚSTRIA EXEMPLO LTDA");
    // With 0 the very first byte is refused; with 2048 a part may reach the disk before the
    // failure, and that part must not stay behind either.
    for (const rlim_t room : {rlim_t(0), rlim_t(2048)}) {
        SCOPED_TRACE(room);
        store.dialogs.expect("Espaço na unidade especificada como destino é insuficiente.", Answer::Ok, Buttons::Ok,
                             Icon::Critical, "QDX");
        progress.clear();
        bool exported = true;
        {
            // The inner block ends the limit before the checks run, since it applies to whatever
            // files the process writes. `exported` is declared outside so that the result outlives
            // the block.
            const FileSizeLimit limit(room);
            exported = transfer::Exportar_Tabelas(store.ctx, out.path(), [this](int v) { progress << v; });
        }
        store.dialogs.verifyDone();
        EXPECT_FALSE(exported);
        // last() must not be called on an empty list, so this has to stop the test instead of only
        // noting a failure.
        ASSERT_FALSE(progress.isEmpty());
        EXPECT_EQ(progress.last(), 0);
        EXPECT_EQ(csitca(k).toInt(), 1);
        EXPECT_TRUE(filesIn(out.path()).isEmpty()) << filesIn(out.path()).join(", ").toStdString();
        EXPECT_FALSE(db().inTransaction());
    }
}

// A folder that is gone, or a file in its place: the bar goes back to its
// start behind the message, as for a full disk.
TEST_F(TransferTest, AFolderThatFailsPutsTheBarBackToItsStart)
{
    const DeclarationKey k = testing_support::fullDeclarationWithEverySection(db());
    choose(k, "INDÚSTRIA EXEMPLO LTDA");
    writeBytes(out.filePath("arquivo"), "x");
    for (const QString& folder : {out.filePath("sumiu"), out.filePath("arquivo")}) {
        SCOPED_TRACE(folder.toStdString());
        store.dialogs.expect("Disquete não está na unidade especificada.", Answer::Ok, Buttons::Ok, Icon::Critical,
                             "QDX");
        progress.clear();
        EXPECT_FALSE(transfer::Exportar_Tabelas(store.ctx, folder, [this](int v) { progress << v; }));
        store.dialogs.verifyDone();
        ASSERT_FALSE(progress.isEmpty());
        // The bar must have moved before it returns. Without this check, an export that reported
        // nothing but 0 would pass as well.
        EXPECT_GT(*std::max_element(progress.begin(), progress.end()), 0);
        EXPECT_EQ(progress.last(), 0);
    }
}

// A declaration whose file is many times the blocks the export writes in:
// its process steps alone are some 400 kB.
void addManySteps(platform::Database& db, const DeclarationKey& k)
{
    // Makes 4000 rows of roughly 100 bytes each. NPROCSIDENT runs from 101 to 4100 and so differs
    // in each row, while NPROCS repeats within 1000 to 1096. The char(13, 10) puts a complete CR
    // LF pair into the text, which the export accepts.
    db.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
               "INSERT INTO EMPRSPROCS (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, DPROCS, DPROCSCOMPL) "
               "SELECT ?, ?, ?, 1, 100 + i, 1000 + i % 97, 'Operação ' || i, "
               "'Etapa descrita em duas linhas' || char(13, 10) || 'com o fluxo da unidade, passo ' || i FROM n",
               {k.code.nmuncp, k.code.nseqnc, k.ainfrm});
}

// Written as it is read, a large file still leaves nothing behind when a
// late section refuses a value or the disk fills midway, and a refused value
// is told before a full disk.
TEST_F(TransferTest, ALargeFileThatCannotBeFinishedLeavesNothing)
{
    const DeclarationKey k = testing_support::fullDeclarationWithEverySection(db());
    addManySteps(db(), k);
    choose(k, "X");
    const QVariant suggestion = db().scalar("SELECT SUGESTAO FROM SUGESTOES");
    // The complete file is kept as the reference for the last check, after the failed runs.
    const QByteArray whole = readBytes(exportChosen(out.path()));
    // At more than 409600 bytes the file is at least twice the 204800 allowed below, so the limit
    // is met well before the end.
    ASSERT_GT(whole.size(), 400 * 1024);
    writeBytes(out.filePath("TAVL_1_4_X_2581234560.TXT"), "earlier");
    // The export above raised the status to 2. It goes back to 1 so that the loop can see it
    // unchanged, and because the file carries the status: the last export equals `whole` only if
    // it starts from 1 again.
    db().execute("UPDATE EMPRS SET CSITCA = 1");
    const QString refused = QString::fromUtf8("O valor da coluna SUGESTAO da tabela SUGESTOES (registro 1) contém o "
                                              "caractere \"¬\". Nenhum arquivo foi gravado.");
    const QString full = "Espaço na unidade especificada como destino é insuficiente.";
    // In the third case the refused value sits in the last section, beyond the point where the
    // disk is full. A failed write must therefore not end the search for refused values, or the
    // wrong message would be shown.
    struct Case {
        const char* name;
        bool refusal;
        rlim_t room;  // 0: no limit
        QString message;
    } cases[] = {
        {"a refused value in the last section", true, 0, refused},
        {"a disk full midway", false, 200 * 1024, full},
        {"both", true, 200 * 1024, refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("UPDATE SUGESTOES SET SUGESTAO = ?", {c.refusal ? QString::fromUtf8("A¬B") : QString("ok")});
        store.dialogs.expect(c.message, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        progress.clear();
        bool exported = true;
        {
            // The limit exists only in the cases that ask for one; the optional removes it at the
            // end of the block, before the files are read back.
            std::optional<FileSizeLimit> limit;
            if (c.room)
                limit.emplace(c.room);
            exported = transfer::Exportar_Tabelas(store.ctx, out.path(), [this](int v) { progress << v; });
        }
        store.dialogs.verifyDone();
        EXPECT_FALSE(exported);
        EXPECT_EQ(filesIn(out.path()), QStringList({"TAVL_1_4_X_2581234560.TXT"}));
        EXPECT_EQ(readBytes(out.filePath("TAVL_1_4_X_2581234560.TXT")), "earlier");
        EXPECT_EQ(csitca(k).toInt(), 1);
        EXPECT_FALSE(db().inTransaction());
        ASSERT_FALSE(progress.isEmpty());
        // The two failures leave the bar differently: a full disk sends it back to 0, while a
        // refused value leaves it where it stood.
        EXPECT_EQ(progress.last() == 0, !c.refusal);
    }
    // Once it can be finished, the file is the one written before.
    db().execute("UPDATE SUGESTOES SET SUGESTAO = ?", {suggestion});
    // Compared inside EXPECT_TRUE, so a mismatch does not print two files of over 400 kB.
    EXPECT_TRUE(readBytes(exportChosen(out.path())) == whole);
}

// Values refused in two sections: the one told is the first by the tables'
// names, whatever the file's order, also when the folder is not there, and
// the bar stands after the tables before it by name.
TEST_F(TransferTest, OfTwoRefusedValuesTheFirstByTableNameIsTold)
{
    const DeclarationKey k = testing_support::fullDeclarationWithEverySection(db());
    // EMPRS opens the file but comes after AGUABALNCCOMPM by name, so the two orders would report
    // different values.
    db().execute("UPDATE EMPRS SET DLOGRD = ?", {QString::fromUtf8("RUA A¬B")});
    db().execute("UPDATE AGUABALNCCOMPM SET DHIDRCCOMPM = ?", {QString::fromUtf8("RIO ☃")});
    choose(k, "X");
    const QString message = QString::fromUtf8(
        "O valor do campo \"Descrição\" da tela \"Balanço Hídrico\" (registro 1) contém um caractere que o arquivo "
        "de transferência não aceita. Corrija-o nessa tela e exporte novamente. Nenhum arquivo foi gravado.");
    // The second folder does not exist, yet the message is the same: a refused value is told
    // before trouble with the folder.
    for (const QString& folder : {out.path(), out.filePath("A:")}) {
        SCOPED_TRACE(folder.toStdString());
        store.dialogs.expect(message, Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
        progress.clear();
        EXPECT_FALSE(transfer::Exportar_Tabelas(store.ctx, folder, [this](int v) { progress << v; }));
        store.dialogs.verifyDone();
        // AGUA comes before it.
        ASSERT_FALSE(progress.isEmpty());
        EXPECT_EQ(progress.last(), 1);
        EXPECT_TRUE(filesIn(out.path()).isEmpty());
    }
    // With the water fixed, the company's value is told with the folder's trouble waiting.
    db().execute("UPDATE AGUABALNCCOMPM SET DHIDRCCOMPM = 'RIO'");
    store.dialogs.expect(QString::fromUtf8("O valor da coluna DLOGRD da tabela EMPRS (registro 1) contém o caractere "
                                           "\"¬\". Nenhum arquivo foi gravado."),
                         Answer::Ok, Buttons::Ok, Icon::Critical, "QDX");
    // Only the EMPRS value is left, and it too is told ahead of the missing folder.
    EXPECT_FALSE(transfer::Exportar_Tabelas(store.ctx, out.filePath("A:")));
    store.dialogs.verifyDone();
    EXPECT_EQ(csitca(k).toInt(), 1);
}

}  // namespace

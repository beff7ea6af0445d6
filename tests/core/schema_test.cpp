// The store's tables as a new store has them, against the schema released
// with the store version (released_schema.txt). The column order and kinds
// of the declaration tables are the transfer file's format: a change there
// is a change of the file that other installations read.

#include "support/test_store.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

using platform::ColumnKind;
using platform::EngineError;
using testing_support::TestStore;

namespace {

constexpr ColumnKind Y = ColumnKind::YesNo, B = ColumnKind::Byte, I = ColumnKind::Integer,
                     L = ColumnKind::Long, X = ColumnKind::BigInt, D = ColumnKind::Double,
                     Dt = ColumnKind::Date, Tm = ColumnKind::Time, T = ColumnKind::Text,
                     M = ColumnKind::Memo;

const QString kReleased = QStringLiteral(QT_TESTCASE_SOURCEDIR "/core/released_schema.txt");

// The transfer file's tables, in its order.
const char* const kTransferTables[] = {
    "EMPRS", "EMPRSINVNT", "EMPRSQUEST", "EMPRSUNIDD", "EMPRSPROCS", "MATRIPRIMAPRODT", "MATRIPRIMAPRODTESTCG",
    "MAQNAEQUPM", "COMBS", "COMBSESTCG", "ARCHAMN", "ARCHAMNPOLNT", "AR", "ARFONTE", "ARFONTEMATRIPRIMA",
    "ARPOLNT", "ARECP", "AGUABALNCHIDRC", "AGUABALNCCOMPM", "AGUA", "AGUAOUTRG", "AGUAPOLNT", "AGUATRATM",
    "RESDU", "RESDUDESTN", "RESDUDESTNFORA", "EMPRSMONTR", "EMPRSMONTRPOLNT", "ENTRG", "SUGESTOES",
};

// What each type the released schema declares a column with is read as;
// VARCHAR(n) is a text of n.
const struct {
    const char* declared;
    ColumnKind kind;
} kDeclaredKinds[] = {
    {"INT", L},  {"SMALLINT", I}, {"TINYINT", B}, {"BIGINT", X},  {"DOUBLE", D},
    {"DATE", Dt}, {"TIME", Tm},   {"YESNO", Y},   {"LONGTEXT", M},
};

struct ExpectedColumn {
    QString name;
    ColumnKind kind;
    int size = 0;
};

// The tables of the schema released with the store version
// (released_schema.txt, which the released schema's test holds to the
// store), each as spelt there with its columns in order.
QMap<QString, std::vector<ExpectedColumn>> releasedTables()
{
    static const QRegularExpression text(QStringLiteral(R"(^VARCHAR\((\d+)\)$)"));
    QFile file(kReleased);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << kReleased.toStdString();
    QMap<QString, std::vector<ExpectedColumn>> tables;
    QString table;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("table "))) {
            table = line.mid(6);
            tables[table];
            continue;
        }
        if (!line.startsWith(QLatin1String("  ")))
            continue;
        const QString name = line.trimmed().section(u' ', 0, 0), declared = line.trimmed().section(u' ', 1);
        ExpectedColumn column{name, ColumnKind::Other};
        if (const auto m = text.match(declared); m.hasMatch())
            column = {name, T, m.captured(1).toInt()};
        for (const auto& k : kDeclaredKinds)
            if (declared == QLatin1String(k.declared))
                column.kind = k.kind;
        EXPECT_NE(column.kind, ColumnKind::Other) << table.toStdString() << "." << name.toStdString() << " is declared "
                                                  << declared.toStdString() << ", a type of no known kind";
        tables[table].push_back(column);
    }
    return tables;
}

QString kindName(ColumnKind k)
{
    switch (k) {
    case ColumnKind::YesNo: return "yes/no";
    case ColumnKind::Byte: return "byte";
    case ColumnKind::Integer: return "integer";
    case ColumnKind::Long: return "long";
    case ColumnKind::BigInt: return "64-bit";
    case ColumnKind::Double: return "double";
    case ColumnKind::Date: return "date";
    case ColumnKind::Time: return "time";
    case ColumnKind::Text: return "text";
    case ColumnKind::Memo: return "memo";
    default: return "other";
    }
}

QString describe(const QString& name, ColumnKind kind, int size)
{
    return name + " " + kindName(kind) + (size ? QString("(%1)").arg(size) : QString());
}

TEST(Schema, TransferTablesHaveTheirColumnsInOrderWithTheirKinds)
{
    TestStore store;
    const auto released = releasedTables();
    ASSERT_EQ(std::size(kTransferTables), 30u);
    for (const char* t : kTransferTables) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(released.contains(t)) << "not in " << kReleased.toStdString();
        QStringList expected, actual;
        for (const ExpectedColumn& c : released[t])
            expected << describe(c.name, c.kind, c.size);
        const QList<platform::Column> columns = store.db().columns(t);
        for (const platform::Column& c : columns)
            actual << describe(c.name, c.kind, c.size);
        EXPECT_EQ(actual.join(", ").toStdString(), expected.join(", ").toStdString());

        // The transfer file needs the company code in every table, and a row
        // must never begin with text that could read as a section header.
        QStringList names;
        for (const platform::Column& c : columns)
            names << c.name;
        EXPECT_TRUE(names.contains("NMUNCP") && names.contains("NSEQNC"));
        ASSERT_FALSE(columns.isEmpty());
        EXPECT_NE(columns.first().kind, ColumnKind::Text);
        EXPECT_NE(columns.first().kind, ColumnKind::Memo);
    }
}

TEST(Schema, EmprsPutsTheCodeAndNameBeforeTheCnpj)
{
    TestStore store;
    QStringList names;
    for (const platform::Column& c : store.db().columns("EMPRS"))
        names << c.name;
    const qsizetype cnpj = names.indexOf("CCGC");
    ASSERT_GE(cnpj, 0);
    for (const char* before : {"NMUNCP", "NSEQNC", "DRAZAOSOCIL"})
        EXPECT_LT(names.indexOf(before), cnpj) << before;
}

// Exactly these tables, spelled as the transfer file and the import compare
// them: an extra table would be emptied by every import.
TEST(Schema, TheStoreHoldsExactlyTheProgramsTables)
{
    TestStore store;
    QStringList expected = releasedTables().keys();
    std::sort(expected.begin(), expected.end());
    QStringList actual = store.db().tables();
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
}

// The duplicate-record error is what several screens rely on instead of
// looking first; text keys ignore letter case as the old store's did.
TEST(Schema, ADuplicateKeyRaisesTheDuplicateRecordError)
{
    struct Case {
        const char* what;
        const char* first;
        const char* second;
    } cases[] = {
        {"company header", "INSERT INTO EMPRS (NMUNCP, NSEQNC, ACADST) VALUES (345, 1234560, '2024-03-15')",
         "INSERT INTO EMPRS (NMUNCP, NSEQNC, ACADST) VALUES (345, 1234560, '2024-04-01')"},
        {"waste code in other letter case",
         "INSERT INTO RESDU (NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT) "
         "VALUES (345, 1234560, '2024-03-15', 1, 'A001', 1)",
         "INSERT INTO RESDU (NMUNCP, NSEQNC, AINFRM, NUNIDD, CRESDU, NRESDUIDENT) "
         "VALUES (345, 1234560, '2024-03-15', 1, 'a001', 1)"},
        {"monitored parameter with another periodicity",
         "INSERT INTO EMPRSMONTRPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, IMONTR, NMONTR, NMONTRIDENT, NPOLNT, NPERDC) "
         "VALUES (345, 1234560, '2024-03-15', 0, 'AR', 1, 0, 501, 2)",
         "INSERT INTO EMPRSMONTRPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, IMONTR, NMONTR, NMONTRIDENT, NPOLNT, NPERDC) "
         "VALUES (345, 1234560, '2024-03-15', 0, 'AR', 1, 0, 501, 5)"},
        {"control equipment position taken on the same source",
         "INSERT INTO ARECP (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, CFONTE, NFONTEIDENT, NECP, "
         "NSEQNCECP, QECP, SREPTCECP) VALUES (345, 1234560, '2024-03-15', 1, 1, 1034, 1030, 1, 3, 1, 1, '')",
         "INSERT INTO ARECP (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, CFONTE, NFONTEIDENT, NECP, "
         "NSEQNCECP, QECP, SREPTCECP) VALUES (345, 1234560, '2024-03-15', 1, 1, 1034, 1030, 1, 5, 1, 1, '')"},
        {"shipped dictionary code", nullptr,
         "INSERT INTO DICNRUNIDDMEDDA (CUNIDDMEDDA, CSIGLAUNIDDMEDDA) VALUES (2103, 'x')"},
    };
    TestStore store;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.first)
            store.db().execute(c.first);
        try {
            store.db().execute(c.second);
            ADD_FAILURE() << "no error";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.failure(), EngineError::Failure::DuplicateKey) << e.description().toStdString();
        }
    }
}

// A row without its declaration date or, for the effluent tables, without a
// unit would be lost to every selection by the declaration key.
TEST(Schema, KeyColumnsAndTheDeclarationDateAreNeverNull)
{
    const char* statements[] = {
        "INSERT INTO EMPRSINVNT (NMUNCP, NSEQNC, QAREATERRN) VALUES (345, 1234560, 0)",
        "INSERT INTO EMPRSQUEST (NMUNCP, NSEQNC, IPOTNCPOLDR) VALUES (345, 1234560, 3)",
        "INSERT INTO EMPRS (NMUNCP, NSEQNC, DRAZAOSOCIL) VALUES (345, 1234560, 'X')",
        "INSERT INTO AGUA (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS) "
        "VALUES (345, 1234560, '2024-03-15', NULL, 1, 999901)",
        "INSERT INTO AGUAPOLNT (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCS, NPROCSIDENT, NPOLNT) "
        "VALUES (345, 1234560, '2024-03-15', NULL, 999901, 1, 201)",
        "INSERT INTO AGUATRATM (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCS, NPROCSIDENT, NTRATM, NSEQNCTRATM) "
        "VALUES (345, 1234560, '2024-03-15', NULL, 999901, 1, 26, 1)",
    };
    TestStore store;
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(store.db().execute(sql), EngineError);
    }
}

}  // namespace

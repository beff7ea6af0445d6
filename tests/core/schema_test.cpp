// The store's tables as a new store has them. The column order and kinds of
// the declaration tables are the transfer file's format: a change here is a
// change of the file that other installations read.

#include "support/test_store.h"

#include <QSet>

#include <gtest/gtest.h>

#include <vector>

using platform::ColumnKind;
using platform::EngineError;
using testing_support::TestStore;

namespace {

constexpr ColumnKind Y = ColumnKind::YesNo, B = ColumnKind::Byte, I = ColumnKind::Integer,
                     L = ColumnKind::Long, X = ColumnKind::BigInt, D = ColumnKind::Double,
                     Dt = ColumnKind::Date, Tm = ColumnKind::Time, T = ColumnKind::Text,
                     M = ColumnKind::Memo;

struct ExpectedColumn {
    const char* name;
    ColumnKind kind;
    int size = 0;
};

struct ExpectedTable {
    const char* name;
    std::vector<ExpectedColumn> columns;
};

// In transfer order.
const std::vector<ExpectedTable> kTransferTables = {
    {"EMPRS",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"DRAZAOSOCIL", T, 70}, {"DLOGRD", T, 45}, {"NLOGRD", T, 5},
      {"DLOGRDCOMPM", T, 17}, {"DBAIRR", T, 17}, {"CCEP", L}, {"NDDD", I}, {"NTELFN", L},
      {"NTELEX", L}, {"CCGC", X}, {"NBACIA", I}, {"NUGRHI", I}, {"CIBGE", X}, {"DATIVD", T, 255},
      {"ACADST", Dt}, {"QUTMN", L}, {"QUTME", L}, {"QALTTD", I}, {"IFUSO", I},
      {"DDATUM", T, 255}, {"DEMAIL", T, 50}, {"CSITCA", I}, {"SMICROEMPRS", T, 255},
      {"NINSCRESTDL", X}, {"NRCQA", L}}},
    {"EMPRSINVNT",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"QAREATERRN", D}, {"QAREACONST", D}, {"QAREAARLIVRE", D},
      {"QAREAEQUPMNOVO", D}, {"QAREALAVRA", D}, {"QFUNCNADMNS", L}, {"QFUNCNPRODT", L},
      {"HINICIPRODT", Tm}, {"HTERMNPRODT", Tm}, {"NPRODTMES", B}, {"NPRODTDIA", B},
      {"DPRODCSAZNL", T, 50}, {"DRESPN", T, 30}, {"NDDDRESPN", I}, {"NTELFNRESPN", L},
      {"DCONTT", T, 70}, {"NDDDCONTT", I}, {"NTELFNCONTT", L}, {"DEMAILCONTT", T, 50},
      {"VCUSTO", D}, {"AINFRM", Dt}, {"CCLASFORVALE", I}, {"SINVNTAR", Y}, {"SINVNTAGUA", Y},
      {"SINVNTRESDU", Y}, {"IMONTR", T, 2}, {"ISGA", B}}},
    {"EMPRSQUEST",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"IPOTNCPOLDR", I}, {"DOBJTO", T, 255}, {"NESTBLNOVO", I},
      {"NEDIFCEXIST", I}, {"NAMPLC", I}, {"NREFRMMODFC", I}, {"NEQUPMNOVO", I}, {"NSITCA", I},
      {"SMICROEPP", Y}, {"SENDRCALTRD", Y}, {"ISITCA", T, 255}, {"AINFRM", Dt}, {"SQUEST01", Y},
      {"SQUEST02", Y}, {"SQUEST03", Y}, {"SQUEST04", Y}, {"SQUEST05", Y}, {"SQUEST06", Y},
      {"SQUEST07", Y}, {"SQUEST08", Y}, {"SQUEST09", Y}, {"SQUEST10", Y}, {"SQUEST11", Y},
      {"SQUEST12", Y}, {"SQUEST13", Y}, {"SQUEST14", Y}, {"SQUEST15", Y}, {"SQUEST16", Y},
      {"SQUEST17", Y}, {"SQUEST18", Y}, {"SQUEST19", Y}, {"SQUEST20", Y}}},
    {"EMPRSUNIDD",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NUNIDD", I}, {"DUNIDD", T, 60},
      {"IUNIDD", T, 1}}},
    {"EMPRSPROCS",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NUNIDD", I}, {"NPROCSIDENT", I},
      {"NPROCS", L}, {"DPROCS", T, 100}, {"DPROCSCOMPL", M}}},
    {"MATRIPRIMAPRODT",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NUNIDD", I}, {"CMATRIPRIMA", L},
      {"IMATRIPRIMAPRODT", T, 1}, {"DMATRIPRIMA", T, 255}, {"QMATRIPRIMA", D},
      {"CUNIDDMEDDA", L}}},
    {"MATRIPRIMAPRODTESTCG",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NUNIDD", I}, {"CMATRIPRIMA", L},
      {"IMATRIPRIMAPRODT", T, 1}, {"CESTCG", I}, {"CESTCGIDENT", I}, {"QCAPCDNOMNL", D},
      {"CUNIDDMEDDA", L}, {"IPOSCAESTCG", T, 1}}},
    {"MAQNAEQUPM",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NUNIDD", I}, {"CFONTE", L},
      {"NFONTEIDENT", I}, {"QFONTE", L}, {"QPOTNC", D}, {"CUNIDDMEDDA", L}, {"QCAPCD", D},
      {"CUNIDDMEDDA1", L}, {"DFONTE", T, 60}, {"NPROCSIDENT", I}, {"ISITCA", T, 255}}},
    {"COMBS",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NUNIDD", I}, {"NCOMBS", I},
      {"NCOMBSIDENT", I}, {"QCOMBS", D}, {"CUNIDDMEDDA", L}, {"PTEORENXFR", D},
      {"DCOMBS", T, 255}}},
    {"COMBSESTCG",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NUNIDD", I}, {"NCOMBS", I},
      {"NCOMBSIDENT", I}, {"CESTCG", I}, {"CESTCGIDENT", I}, {"QCAPCDNOMNL", D},
      {"CUNIDDMEDDA", L}, {"IPOSCAESTCG", T, 1}}},
    {"ARCHAMN",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NCHAMNIDENT", I}, {"QUTMN", L},
      {"QUTME", L}, {"QALTTD", I}, {"QALTRA", I}, {"QDIAMT", D}, {"QTEMPR", I}, {"QVAZAO", L}}},
    {"ARCHAMNPOLNT",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NCHAMNIDENT", I}, {"NPOLNT", I},
      {"QEMISS", D}, {"CUNIDDMEDDA", L}}},
    {"AR",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NUNIDD", I}, {"NPROCSIDENT", I},
      {"NPROCS", L}}},
    {"ARFONTE",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NUNIDD", I}, {"NPROCSIDENT", I},
      {"NPROCS", L}, {"CFONTE", L}, {"NFONTEIDENT", I}, {"QHORADIA", B}, {"QDIAANO", I},
      {"NCHAMNIDENT", I}}},
    {"ARFONTEMATRIPRIMA",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NUNIDD", I}, {"NPROCSIDENT", I},
      {"NPROCS", L}, {"CFONTE", L}, {"NFONTEIDENT", I}, {"CMATRIPRIMA", L}, {"QMATRIPRIMA", D},
      {"CUNIDDMEDDA", L}, {"DMATRIPRIMA", T, 240}}},
    {"ARPOLNT",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NUNIDD", I}, {"NPROCSIDENT", I},
      {"NPROCS", L}, {"CFONTE", L}, {"NFONTEIDENT", I}, {"NPOLNT", I}, {"QCONCN", D},
      {"CUNIDDMEDDA", L}, {"IFORMAOBTNC", B}, {"QEMISSPOTNC", D}, {"CUNIDDMEDDA1", L},
      {"IFORMAOBTNC1", B}}},
    {"ARECP",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NUNIDD", I}, {"NPROCSIDENT", I},
      {"NPROCS", L}, {"CFONTE", L}, {"NFONTEIDENT", I}, {"NECP", I}, {"NSEQNCECP", B},
      {"QECP", D}, {"SREPTCECP", T, 255}}},
    {"AGUABALNCHIDRC",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NRECRSHIDRC", I}, {"QCONSMMEDIA", D},
      {"QCONSMMAXMA", D}, {"QCONSMMINMA", D}, {"DEPOCAMAXMA", T, 5}, {"DEPOCAMINMA", T, 5}}},
    {"AGUABALNCCOMPM",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NRECRSHIDRC", I}, {"DHIDRCCOMPM", T, 30},
      {"NCLASS", I}}},
    {"AGUA",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NUNIDD", I}, {"NPROCSIDENT", I},
      {"NPROCS", L}, {"DDESPJ", T, 255}, {"QVAZAO", D}, {"IMETDOVAZAO", T, 1},
      {"NPERDCLANCMDIA", L}, {"QDESCT", D}, {"QDESCTHORA", D}, {"NDISPSFINAL", I},
      {"DDISPSFINALCOMPM", T, 255}, {"QQ710", D}, {"QEXPNTQ710", I}, {"QVAZAORECRC", D},
      {"QVAZAOLANCM", D}}},
    {"AGUAOUTRG",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"IOUTRG", T, 3}, {"NLOCAL", I},
      {"NOUTRG", L}, {"AOUTRGVALDD", Dt}, {"QVAZAO", L}, {"QUTMN", L}, {"QUTME", L},
      {"QALTTD", I}, {"QNIVELAGUADINMC", I}, {"QNIVELAGUAESTTC", I}, {"QPROFN", I},
      {"ISITCA", T, 255}}},
    {"AGUAPOLNT",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NUNIDD", I}, {"NPROCS", L},
      {"NPROCSIDENT", I}, {"NPOLNT", I}, {"DPOLNT", T, 255}, {"IFORMAOBTNC", T, 1},
      {"QCONCNBRUTA", D}, {"ISINALCONCNBRUTA", T, 1}, {"QEXPNTCONCNBRUTA", I},
      {"CUNIDDMEDDA", L}, {"QCONCNFINAL", D}, {"ISINALCONCNFINAL", T, 1},
      {"QEXPNTCONCNFINAL", I}, {"CUNIDDMEDDA1", L}, {"PEFICNTRATM", D}, {"QCARGABRUTA", D},
      {"ISINALCARGABRUTA", T, 1}, {"QEXPNTCARGABRUTA", I}, {"QCARGAFINAL", D},
      {"ISINALCARGAFINAL", T, 1}, {"QEXPNTCARGAFINAL", I}}},
    {"AGUATRATM",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NUNIDD", I}, {"NPROCS", L},
      {"NPROCSIDENT", I}, {"NTRATM", I}, {"DTRATM", T, 255}, {"NSEQNCTRATM", B},
      {"SREPTCTRATM", T, 1}}},
    {"RESDU",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NUNIDD", I}, {"CRESDU", T, 4},
      {"NRESDUIDENT", I}, {"QRESDU", D}, {"ICLASSRESDU", B}, {"CESTDOFISCO", T, 2},
      {"CUNIDDMEDDA", L}, {"CIO", T, 255}, {"KRESDUORIGN", M}, {"KCOMPS", M}, {"KMETDO", M},
      {"KASPCT", M}}},
    {"RESDUDESTN",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NUNIDD", I}, {"CRESDU", T, 4},
      {"NRESDUIDENT", I}, {"CDESTNRESDU", T, 4}, {"QUTMN", L}, {"QUTME", L}, {"QRESDU", D},
      {"CUNIDDMEDDA", L}}},
    {"RESDUDESTNFORA",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NUNIDD", I}, {"CRESDU", T, 4},
      {"NRESDUIDENT", I}, {"CDESTNRESDU", T, 4}, {"QRESDU", D}, {"CUNIDDMEDDA", L}, {"QUTMN", L},
      {"QUTME", L}, {"DRAZAOSOCIL", T, 70}, {"DLOGRD", T, 45}, {"NLOGRD", T, 5},
      {"NMUNCPRESDU", I}, {"DMUNCPRESDU", T, 30}, {"CCEP", L}, {"CCNPJ", X}, {"IDOCMN", B},
      {"NDOCMN", L}, {"ISITCA", T, 255}}},
    {"EMPRSMONTR",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NUNIDD", I}, {"IMONTR", T, 2},
      {"NMONTR", L}, {"NMONTRIDENT", I}}},
    {"EMPRSMONTRPOLNT",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"NUNIDD", I}, {"IMONTR", T, 2},
      {"NMONTR", L}, {"NMONTRIDENT", I}, {"NPOLNT", I}, {"NPERDC", I}}},
    {"ENTRG",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"AINFRM", Dt}, {"DNOME", T, 50}, {"DCARGO", T, 50},
      {"NRG", T, 10}, {"NDDD", B}, {"NTELFN", L}, {"IANEXO", Y}, {"NQUANT", I}}},
    {"SUGESTOES",
     {{"NMUNCP", L}, {"NSEQNC", L}, {"DRAZAOSOCIL", T, 255}, {"SUGESTAO", M}, {"COD", I}}},
};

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
    ASSERT_EQ(kTransferTables.size(), 30u);
    for (const ExpectedTable& t : kTransferTables) {
        SCOPED_TRACE(t.name);
        QStringList expected, actual;
        for (const ExpectedColumn& c : t.columns)
            expected << describe(c.name, c.kind, c.size);
        const QList<platform::Column> columns = store.db().columns(t.name);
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
    QStringList expected;
    for (const ExpectedTable& t : kTransferTables)
        expected << t.name;
    expected << "DICNRDESPJ" << "DICNRTRATM" << "DICNRDISPSFINAL" << "DICNRMATRIPRIMA" << "DICNRCOMBS"
             << "DICNRFONTE" << "DICNRPROCS" << "DICNRUNIDDMEDDA" << "DICNRESTCG" << "DICNRECP"
             << "DICNRPOLNT" << "DICNRRESDU" << "DICNRESTDOFISCO" << "DICNRDESTNRESDU"
             << "DICNRRECRSHIDRC" << "DICNRPERDC" << "DICNRQUEST" << "CNAE" << "SITCAEMPRS" << "MUNCP"
             << "BACIA" << "UGRHI" << "MUNCPBACIA" << "MUNCPUGRHI" << "CEP" << "REGNL";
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

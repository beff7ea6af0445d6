// The sample dictionaries and reference tables a new store is shipped with:
// every code the program names itself, and rows enough to use each screen.

#include "support/test_store.h"

#include <QtMath>

#include <gtest/gtest.h>

using testing_support::TestStore;

namespace {

class ReferenceData : public ::testing::Test {
protected:
    static void SetUpTestSuite() { store_ = new TestStore; }
    static void TearDownTestSuite()
    {
        delete store_;
        store_ = nullptr;
    }
    platform::Database& db() { return store_->db(); }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }

    static TestStore* store_;
};

TestStore* ReferenceData::store_ = nullptr;

// table, criteria, their values, column read, value expected (a null
// expectation only asks for the row).
struct NamedCode {
    const char* table;
    const char* where;
    QVariantList key;
    const char* column;
    QVariant expected;
};

const NamedCode kNamedCodes[] = {
    {"DICNRUNIDDMEDDA", "CUNIDDMEDDA = ?", {3406}, "CSIGLAUNIDDMEDDA", "N/A"},
    {"DICNRUNIDDMEDDA", "CUNIDDMEDDA = ?", {2103}, "CSIGLAUNIDDMEDDA", "t"},
    {"DICNRUNIDDMEDDA", "CUNIDDMEDDA = ?", {2412}, "CSIGLAUNIDDMEDDA", "g/s"},
    {"DICNRUNIDDMEDDA", "CUNIDDMEDDA = ?", {9107}, "CSIGLAUNIDDMEDDA", "mg/Nm³"},
    {"DICNRDESPJ", "NDESPJ = ?", {999901}, "DDESPJ", "Esgoto Sanitário"},
    {"DICNRDISPSFINAL", "NDISPSFINAL = ?", {831}, "DDISPSFINAL", "Rio, ribeirão ou córrego"},
    {"DICNRDISPSFINAL", "NDISPSFINAL = ?", {89}, "DDISPSFINAL", "Outros"},
    {"DICNRCOMBS", "NCOMBS = ?", {42}, "DCOMBS", "Gás natural"},
    {"DICNRRESDU", "CRESDU = ?", {"A199"}, "CRESDU", {}},
    {"DICNRESTDOFISCO", "CESTDOFISCO = ?", {"G "}, "CESTDOFISCO", {}},
    {"CNAE", "NNIVEL = 4 AND CCNAE = ? AND NSEQNC = ?", {4011800, 0}, "CCNAE", {}},
    {"CNAE", "NNIVEL = 4 AND CCNAE = ? AND NSEQNC = ?", {4100901, 0}, "CCNAE", {}},
    {"CNAE", "NNIVEL = 4 AND CCNAE = ? AND NSEQNC = ?", {9000099, 2}, "CCNAE", {}},
    {"CNAE", "NNIVEL = 4 AND CCNAE = ? AND NSEQNC = ?", {9000099, 3}, "CCNAE", {}},
    {"CNAE", "NNIVEL = 4 AND CCNAE = ? AND NSEQNC = ?", {9303302, 1}, "CCNAE", {}},
    {"CNAE", "NNIVEL = 4 AND CCNAE = ? AND NSEQNC = ?", {9303302, 2}, "CCNAE", {}},
    {"MUNCP", "NMUNCP = ?", {98}, "NMUNCP", {}},
    {"MUNCP", "NMUNCP = ?", {99}, "NMUNCP", {}},
    {"UGRHI", "NUGRHI = ?", {0}, "NUGRHI", {}},
    {"UGRHI", "NUGRHI = ?", {98}, "NUGRHI", {}},
    {"UGRHI", "NUGRHI = ?", {99}, "NUGRHI", {}},
    {"REGNL", "NREGNL = ?", {1}, "NREGNL", {}},
};

TEST_F(ReferenceData, EveryCodeTheProgramNamesIsThere)
{
    for (const NamedCode& c : kNamedCodes) {
        const QString sql = QString("SELECT %1 FROM %2 WHERE %3").arg(c.column, c.table, c.where);
        SCOPED_TRACE(sql.toStdString() + " " + QVariant(c.key).toStringList().join(',').toStdString());
        const platform::Rows rows = db().query(sql, c.key);
        ASSERT_EQ(rows.size(), 1);
        if (!c.expected.isNull()) {
            EXPECT_EQ(rows.first().value(0).toString().toStdString(), c.expected.toString().toStdString());
        }
    }
}

// Codes the screens offer or look up by number, grouped by table.
TEST_F(ReferenceData, EveryCodeInTheNamedListsAndRangesIsThere)
{
    struct Codes {
        const char* table;
        const char* key;
        QList<int> codes;
    } lists[] = {
        {"DICNRUNIDDMEDDA", "CUNIDDMEDDA",
         {9101, 9103, 9104, 9105, 9106, 901, 5301, 9201, 9107, 9108, 9109, 2101, 2103, 1201, 1203,
          1001, 1101, 3401, 3402, 3403, 3404, 3405, 3407, 7450, 7451, 7452, 7453, 7454, 7455, 2201,
          7605}},
        {"DICNRDISPSFINAL", "NDISPSFINAL", {81, 810, 82, 86, 87, 89, 886, 831, 832, 833, 834}},
        {"DICNRPOLNT", "NPOLNT", {100, 101, 102, 103, 401, 402}},
        {"DICNRRECRSHIDRC", "NRECRSHIDRC", {1, 2, 3, 4, 5, 6, 7, 31, 32, 33, 51, 52, 61, 62, 63}},
        {"SITCAEMPRS", "NSITCA", {4, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59}},
        {"REGNL", "NREGNL", {16, 29, 30, 31, 33, 45}},
    };
    for (const Codes& l : lists) {
        for (int code : l.codes) {
            EXPECT_EQ(count(QString("SELECT count(*) FROM %1 WHERE %2 = ?").arg(l.table, l.key), {code}), 1)
                << l.table << " " << code;
        }
    }
    EXPECT_EQ(count("SELECT count(*) FROM DICNRPOLNT WHERE NPOLNT IN (100, 101, 102, 103, 401, 402) AND IINVNT = 2"), 6);
    EXPECT_GT(count("SELECT count(*) FROM DICNRPOLNT WHERE IINVNT = 1"), 10);
}

// Rows 2, 3 and 4 are surface water, 5 to 7 groundwater, 61 to 63 effluent;
// no other code is in those groups.
TEST_F(ReferenceData, BalanceCodesBelongToTheGrantGroups)
{
    const platform::Rows rows = db().query(
        "SELECT NGRUPOHIDRC, group_concat(NRECRSHIDRC) FROM "
        "(SELECT * FROM DICNRRECRSHIDRC ORDER BY NRECRSHIDRC) "
        "WHERE NGRUPOHIDRC IN (2, 3, 14) GROUP BY NGRUPOHIDRC ORDER BY NGRUPOHIDRC");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value(1).toString(), "2,3,4");
    EXPECT_EQ(rows[1].value(1).toString(), "5,6,7");
    EXPECT_EQ(rows[2].value(1).toString(), "61,62,63");
    EXPECT_EQ(count("SELECT count(*) FROM DICNRRECRSHIDRC"), 15);
}

// Several screens pick entry code - 1 of a list in code order.
TEST_F(ReferenceData, PeriodicitiesAndQuestionsRunWithoutGaps)
{
    EXPECT_EQ(count("SELECT min(NPERDC) FROM DICNRPERDC"), 1);
    EXPECT_EQ(count("SELECT max(NPERDC) FROM DICNRPERDC"), count("SELECT count(*) FROM DICNRPERDC"));
    EXPECT_EQ(count("SELECT count(*) FROM DICNRQUEST WHERE NQUEST BETWEEN 2 AND 20"), 19);
    EXPECT_EQ(count("SELECT count(*) FROM DICNRQUEST WHERE NQUEST > 20"), 0);
}

// Each concentration unit of the effluent pollutants must bring one unit of
// it to kg/m3 by the load calculation's rule.
TEST_F(ReferenceData, ConcentrationUnitsConvertToKilogramsPerCubicMetre)
{
    const struct {
        int code;
        double kgPerM3;
    } cases[] = {{9101, 1e-3}, {9103, 1e-6}, {9104, 1}, {9105, 1e-9}, {9106, 1e-3},
                 {901, 1e-6},  {5301, 1},    {9201, 1e-3}};
    for (const auto& c : cases) {
        const platform::Rows rows = db().query(
            "SELECT NCONVRMULTP, ISINALOPERC, NEXPNT FROM DICNRUNIDDMEDDA WHERE CUNIDDMEDDA = ?", {c.code});
        ASSERT_EQ(rows.size(), 1) << c.code;
        const double m = std::nearbyint(rows[0]["NCONVRMULTP"].toDouble());
        const QString sign = rows[0]["ISINALOPERC"].toString();
        const double e = std::nearbyint(rows[0]["NEXPNT"].toDouble());
        const double factor = (sign.isEmpty() || sign == "+") ? m * std::pow(10.0, e) : m / std::pow(10.0, e);
        EXPECT_DOUBLE_EQ(factor, c.kgPerM3) << c.code;
    }
}

TEST_F(ReferenceData, PlacesFollowTheNumberingOfTheirScreens)
{
    EXPECT_EQ(count("SELECT count(*) FROM MUNCP WHERE NMUNCP BETWEEN 150 AND 794"), 645);
    EXPECT_EQ(count("SELECT count(*) FROM MUNCP WHERE NMUNCP >= 100 AND NMUNCP NOT BETWEEN 150 AND 794"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM MUNCP WHERE NMUNCP < 98"), 26);
    // A state's short name begins with its abbreviation.
    EXPECT_EQ(scalar("SELECT substr(DRESMDMUNCP, 1, 2) FROM MUNCP WHERE DMUNCP = 'Rio de Janeiro'").toString(), "RJ");
    EXPECT_EQ(count("SELECT count(*) FROM MUNCP WHERE DMUNCP IS NULL"), 0);
    // Each prefix form is there, no other, and every prefix names a
    // municipality and an office.
    for (const char* form : {"[0-9][0-9][0-9][0-9][0-9]", "[0-9][0-9][0-9][0-9][*]", "[0-9][0-9][0-9][*][*]"})
        EXPECT_GT(count("SELECT count(*) FROM CEP WHERE CCEP GLOB ?", {form}), 0) << form;
    EXPECT_EQ(count("SELECT count(*) FROM CEP WHERE NOT (CCEP GLOB '[0-9][0-9][0-9][0-9][0-9]' "
                    "OR CCEP GLOB '[0-9][0-9][0-9][0-9][*]' OR CCEP GLOB '[0-9][0-9][0-9][*][*]')"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM CEP c LEFT JOIN MUNCP m ON m.NMUNCP = c.NMUNCP "
                    "LEFT JOIN REGNL r ON r.NREGNL = c.NREGNL WHERE m.NMUNCP IS NULL OR r.NREGNL IS NULL"),
              0);
    EXPECT_GT(count("SELECT count(*) FROM REGNL WHERE NREGNL BETWEEN 2 AND 99 AND ISITCA IS NULL"), 10);
}

// Dictionary codes stay out of the user-code ranges, and out of what the
// import deletes as user codes.
TEST_F(ReferenceData, NoShippedCodeLiesWhereUserCodesGo)
{
    const char* queries[] = {
        "SELECT count(*) FROM DICNRMATRIPRIMA WHERE CMATRIPRIMA >= 99990000",
        "SELECT count(*) FROM DICNRCOMBS WHERE NCOMBS >= 900",
        "SELECT count(*) FROM DICNRFONTE WHERE CFONTE >= 999000",
        "SELECT count(*) FROM DICNRPROCS WHERE NPROCS >= 99000",
        "SELECT count(*) FROM DICNRPOLNT WHERE NPOLNT > 900",
        "SELECT count(*) FROM DICNRTRATM WHERE NTRATM > 900",
        "SELECT count(*) FROM DICNRDESPJ WHERE NDESPJ BETWEEN 999001 AND 999899",
        // A heading over 999901 would offer the sanitary effluent as a process effluent.
        "SELECT count(*) FROM DICNRDESPJ WHERE NDESPJ = 999900",
        "SELECT count(*) FROM DICNRDESPJ WHERE NDESPJ % 100 BETWEEN 90 AND 98",
        "SELECT count(*) FROM DICNRTRATM WHERE CAST(NTRATM AS TEXT) LIKE '9%'",
        "SELECT count(*) FROM DICNRDISPSFINAL WHERE CAST(NDISPSFINAL AS TEXT) LIKE '9%'",
        "SELECT count(*) FROM CNAE WHERE NNIVEL = 4 AND CCNAE NOT BETWEEN 1000000 AND 9999999",
    };
    for (const char* sql : queries)
        EXPECT_EQ(count(sql), 0) << sql;
}

TEST_F(ReferenceData, DictionaryRowsKeepTheirOwnRules)
{
    // A storage form is a tank exactly when its name begins with TANQUE.
    EXPECT_EQ(count("SELECT count(*) FROM DICNRESTCG WHERE (NESTCGTIPO = 1) <> (upper(DESTCG) LIKE 'TANQUE%')"), 0);
    EXPECT_GT(count("SELECT count(*) FROM DICNRESTCG WHERE NESTCGTIPO = 1"), 0);
    // Every destination is a storage or a treatment or disposal, and each letter occurs.
    EXPECT_EQ(count("SELECT count(*) FROM DICNRDESTNRESDU WHERE substr(CDESTNRESDU, 1, 1) NOT IN "
                    "('S', 'Z', 'E', 'B', 'M', 'R', 'T')"),
              0);
    EXPECT_EQ(count("SELECT count(DISTINCT substr(CDESTNRESDU, 1, 1)) FROM DICNRDESTNRESDU"), 7);
    // A symbol names one unit.
    EXPECT_EQ(count("SELECT count(*) FROM (SELECT CSIGLAUNIDDMEDDA FROM DICNRUNIDDMEDDA "
                    "WHERE CSIGLAUNIDDMEDDA IS NOT NULL GROUP BY CSIGLAUNIDDMEDDA HAVING count(*) > 1)"),
              0);
    EXPECT_GT(count("SELECT count(*) FROM DICNRFONTE WHERE SFONTE = 'E'"), 10);
    EXPECT_GT(count("SELECT count(*) FROM DICNRRESDU WHERE IMATRLRESDU IS NOT NULL"), 10);
    // Processes propose only effluent types the dictionary holds.
    EXPECT_EQ(count("SELECT count(*) FROM DICNRPROCS p LEFT JOIN DICNRDESPJ d ON d.NDESPJ = p.NDESPJ "
                    "WHERE p.NDESPJ IS NOT NULL AND d.NDESPJ IS NULL"),
              0);
}

// Tens of ordinary rows, so that every screen can be used for real.
TEST_F(ReferenceData, EveryDictionaryHasRowsToChooseFrom)
{
    const struct {
        const char* table;
        int atLeast;
    } tables[] = {
        {"DICNRDESPJ", 20},  {"DICNRTRATM", 20},      {"DICNRDISPSFINAL", 10}, {"DICNRMATRIPRIMA", 20},
        {"DICNRCOMBS", 20},  {"DICNRFONTE", 20},      {"DICNRPROCS", 20},      {"DICNRUNIDDMEDDA", 20},
        {"DICNRESTCG", 10},  {"DICNRECP", 10},        {"DICNRPOLNT", 20},      {"DICNRRESDU", 20},
        {"DICNRESTDOFISCO", 4}, {"DICNRDESTNRESDU", 20}, {"DICNRPERDC", 10},   {"DICNRQUEST", 19},
        {"CNAE", 1000},      {"SITCAEMPRS", 11},      {"BACIA", 10},           {"UGRHI", 20},
        {"MUNCPBACIA", 20},  {"MUNCPUGRHI", 20},      {"CEP", 50},             {"REGNL", 20},
    };
    for (const auto& t : tables)
        EXPECT_GE(count(QString("SELECT count(*) FROM %1").arg(t.table)), t.atLeast) << t.table;
}

}  // namespace

// A failed comparison of Qt's values shows them as text. The printers come
// with every test file (tests/support/qt_printers.h): this one names none.
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// gtest builds its failure messages with PrintToString, so calling it directly checks the wording
// without a comparison having to fail.
TEST(QtPrinters, PrintTheValuesAsText)
{
    // Text keeps its accents and escapes quotes, backslashes and control characters, while a byte
    // array shows bytes outside ASCII as hex. A null QString prints like an empty one, but a null
    // QVariant says so and names its type.
    const struct {
        std::string printed;
        std::string expected;
    } cases[] = {
        {::testing::PrintToString(QString::fromUtf8("Razão Social")), "\"Razão Social\""},
        {::testing::PrintToString(QString()), "\"\""},
        {::testing::PrintToString(QString::fromUtf8("a \"b\" \\ c\r\n\x1f")), R"("a \"b\" \\ c\r\n\x1F")"},
        {::testing::PrintToString(QStringList{QStringLiteral("NMUNCP"), QString::fromUtf8("Município")}),
         R"({ "NMUNCP", "Município" })"},
        {::testing::PrintToString(QByteArray("345\xAC" "Null\xA0")), R"("345\xACNull\xA0")"},
        {::testing::PrintToString(QVariant(QString::fromUtf8("São Paulo"))), "QVariant(QString, \"São Paulo\")"},
        {::testing::PrintToString(QVariant(QMetaType::fromType<QString>())), "QVariant(QString, null)"},
        {::testing::PrintToString(QVariant(345)), "QVariant(int, 345)"},
        {::testing::PrintToString(QVariant(2.5)), "QVariant(double, 2.5)"},
        {::testing::PrintToString(QVariant(QMetaType::fromType<double>())), "QVariant(double, null)"},
        {::testing::PrintToString(QVariant(QDate(2024, 3, 15))), "QVariant(QDate, 2024-03-15)"},
        {::testing::PrintToString(QVariant(QByteArray("\xAC"))), R"(QVariant(QByteArray, "\xAC"))"},
        {::testing::PrintToString(QVariant()), "QVariant()"},
        {::testing::PrintToString(QDate(2024, 3, 15)), "2024-03-15"},
        {::testing::PrintToString(QDate()), "invalid"},
        {::testing::PrintToString(QTime(8, 30)), "08:30:00.000"},
        {::testing::PrintToString(QDateTime(QDate(2024, 3, 15), QTime(8, 30))), "2024-03-15T08:30:00.000"},
    };
    // Both sides are std::string, so a mismatch is reported without the printers being tested.
    for (const auto& c : cases)
        EXPECT_EQ(c.printed, c.expected);
}

TEST(QtPrinters, AFailedComparisonShowsTheTexts)
{
    // The macro passes only if the inner comparison fails exactly once, without being fatal, and
    // its message contains the given text.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QString::fromUtf8("Razão"), QStringLiteral("Razao")),
                            "Which is: \"Razão\"");
    // The type stands beside the value, so variants that differ in type can be told apart in the
    // message.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QVariant(QStringLiteral("a")), QVariant(1)), "QVariant(int, 1)");
}

}  // namespace

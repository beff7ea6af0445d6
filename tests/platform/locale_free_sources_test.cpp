// Qt sets the C library's locale from the system's language at start, and
// a Brazilian system then writes and reads a decimal comma through it. The
// program turns numbers and dates into text, and back, by its own rules
// alone: no conversion that takes the system's language may come back.

#include "support/program_sources.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct Forbidden {
    const char* pattern;
    bool inStrings;  // looked for inside string literals too
};

// Each with what it would take from the system.
const Forbidden kForbidden[] = {
    {R"(\b(std::)?(s|sn|vs|vsn|f|v|vf)?printf\s*\()", false},  // the decimal point
    {R"(\b(std::)?(s|f|vs|vf|v)?scanf\s*\()", false},
    {R"(\b(std::)?(strto(d|f|ld)|atof)\s*\()", false},
    {R"(\bstd::(stod|stof|stold|to_string|locale)\b)", false},
    {R"(\b(strftime|localeconv|setlocale)\s*\()", false},
    {R"(\bQLocale::system\s*\()", false},  // the system's separators and names
    {R"(\bQLocale\s*\(\s*\))", false},     // the default one, which is the system's
    {R"(\bQLocale\s+\w+\s*[;{])", false},
    {R"(\bQt::(SystemLocale|LocaleDate)\w*)", false},
    {R"(\btoCurrencyString\b)", false},
    {R"(\blocaleAware\w*|\bQCollator\s*(\w+\s*)?(;|\(\s*\)|\{\s*\}))", false},  // the system's order
    {R"(\b(QDoubleValidator|QIntValidator|QDoubleSpinBox|QSpinBox|QDateEdit|QTimeEdit|QDateTimeEdit)\b)", false},
    {R"(%L\d)", true},  // QString::arg's locale flag
};

TEST(LocaleFreeSources, NoConversionTakesTheSystemsLanguage)
{
    static const QRegularExpression rawString(QStringLiteral(R"-(R"(\w*)\((.*?)\)\1")-"),
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression blockComment(QStringLiteral(R"(/\*.*?\*/)"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression lineComment(QStringLiteral(R"(//.*$)"));
    static const QRegularExpression stringLiteral(QStringLiteral(R"("([^"\\]|\\.)*")"));
    QList<QRegularExpression> forbidden;
    for (const Forbidden& f : kForbidden)
        forbidden << QRegularExpression(QString::fromUtf8(f.pattern));

    const auto sources = testing_support::programSources();
    QStringList found;
    for (const auto& [path, source] : sources) {
        // Statements in raw strings are the store's SQL, which keeps its own number forms.
        QString text = QString(source).replace(blockComment, QString());
        text.replace(rawString, QStringLiteral("\"\""));
        const QStringList lines = text.split(u'\n');
        for (int n = 0; n < lines.size(); ++n) {
            const QString code = QString(lines[n]).remove(lineComment);
            const QString bare = QString(code).replace(stringLiteral, QStringLiteral("\"\""));
            for (int i = 0; i < forbidden.size(); ++i)
                if (forbidden[i].match(kForbidden[i].inStrings ? code : bare).hasMatch())
                    found << QStringLiteral("%1:%2: %3").arg(path).arg(n + 1).arg(code.trimmed());
        }
    }
    EXPECT_GT(sources.size(), 100u) << "no sources under " << testing_support::programSourceDir().toStdString();
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

// The check itself finds what it is there to find.
TEST(LocaleFreeSources, TheCheckKnowsEachKind)
{
    const char* samples[] = {
        R"(std::snprintf(buf, sizeof buf, "%.2f", v);)",
        R"(sscanf(s, "%lf", &v);)",
        "const double d = strtod(s, nullptr);",
        "out << std::to_string(v);",
        "const QLocale here = QLocale::system();",
        "QLocale().toString(v)",
        "QLocale loc;",
        "date.toString(Qt::SystemLocaleShortDate)",
        "auto* v = new QDoubleValidator(this);",
        R"(QStringLiteral("%L1").arg(v))",
        "a.localeAwareCompare(b)",
        "QCollator order;",
    };
    for (const char* sample : samples) {
        bool matched = false;
        for (const Forbidden& f : kForbidden)
            matched = matched || QRegularExpression(QString::fromUtf8(f.pattern)).match(QString::fromUtf8(sample)).hasMatch();
        EXPECT_TRUE(matched) << sample;
    }
    for (const char* allowed : {"QString::number(v, 'e', 14)", "QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));",
                                R"(QStringLiteral("%1").arg(v, 0, 'f', 2))", "sqlite3_mprintf_free"}) {
        for (const Forbidden& f : kForbidden)
            EXPECT_FALSE(QRegularExpression(QString::fromUtf8(f.pattern)).match(QString::fromUtf8(allowed)).hasMatch())
                << allowed << " taken by " << f.pattern;
    }
}

}  // namespace

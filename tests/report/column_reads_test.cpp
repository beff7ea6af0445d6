// The report's pages read a row's values by the columns the store's tables
// declare, or by the names their statements give, each declared once with
// core::named: a column read by a name written at the read would build
// misspelt and print blank.

#include "support/program_sources.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QString kPages = testing_support::programSourceDir(QStringLiteral("report/pages"));

// The lines of a page's source that read a value by a name written there:
// a subscript by a string literal, a literal that names a column
// ("DRAZAOSOCIL") outside a core::named declaration and outside a
// template field's name (imp_campo's first argument), or a name declared
// at the read itself.
QStringList readsByName(const QString& source)
{
    static const QRegularExpression rawString(QStringLiteral(R"-(R"(\w*)\((.*?)\)\1")-"),
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression blockComment(QStringLiteral(R"(/\*.*?\*/)"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression lineComment(QStringLiteral(R"(//.*$)"));
    static const QRegularExpression declared(QStringLiteral(R"(\bnamed\(\s*(QStringLiteral\(\s*)?"[^"]*"\s*\)?\s*\))"));
    static const QRegularExpression fieldName(QStringLiteral(R"(\bimp_campo\(\s*QStringLiteral\(\s*"[^"]*"\s*\))"));
    static const QRegularExpression subscript(QStringLiteral(
        R"(\[\s*(QStringLiteral|QLatin1String|QLatin1StringView|QStringView|QString::fromLatin1|QString::fromUtf8)?\s*\(?\s*u?")"));
    static const QRegularExpression columnName(QStringLiteral(R"("[A-Z][A-Z0-9_]{2,}")"));
    static const QRegularExpression namedAtTheRead(QStringLiteral(R"(\bat\s*\([^;]*\bnamed\s*\()"));

    // Statements in raw strings are the SQL, which names its columns.
    QString text = QString(source).replace(blockComment, QString());
    text.replace(rawString, QStringLiteral("\"\""));
    QStringList found;
    const QStringList lines = text.split(u'\n');
    for (int n = 0; n < lines.size(); ++n) {
        QString code = QString(lines[n]).remove(lineComment);
        const bool named = namedAtTheRead.match(code).hasMatch();
        code.replace(declared, QStringLiteral("named()")).replace(fieldName, QStringLiteral("imp_campo("));
        if (named || subscript.match(code).hasMatch() || columnName.match(code).hasMatch())
            found << QStringLiteral("%1: %2").arg(n + 1).arg(lines[n].trimmed());
    }
    return found;
}

TEST(ColumnReads, NoPageReadsAColumnByAName)
{
    const auto pages = testing_support::programSources(kPages, false);
    QStringList found;
    for (const auto& [file, text] : pages)
        for (const QString& line : readsByName(text))
            found << file + u':' + line;
    EXPECT_GT(pages.size(), 10u) << "no pages under " << kPages.toStdString();
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

// The check itself finds what it is there to find.
TEST(ColumnReads, TheCheckKnowsEachKind)
{
    for (const char* read : {
             R"(units << r["NUNIDD"].toLongLong();)",
             R"(const QVariant c = (*m)[QStringLiteral("QFONTE")];)",
             R"(const QVariant c = r[QLatin1String("CFONTE")];)",
             R"(const QVariant c = r[u"CFONTE"];)",
             R"(complemento = col(esg, "DDISPSFINALCOMPM").toString();)",
             R"(eng.imp_campo(QStringLiteral("Razao Social"), e("DRAZAOSOCIL"));)",
             R"(sigla(b_, m, "CUNIDDMEDDA", "UNIDADE_ACHADA", "CSIGLAUNIDDMEDDA", kFalta);)",
             R"(static const QString kCampo = QStringLiteral("DOBJTO");)",
             R"(if (at(m, core::named(QStringLiteral("MATERIAL_ACHADO"))).isNull()))",
         })
        EXPECT_FALSE(readsByName(QString::fromUtf8(read)).isEmpty()) << read;
    for (const char* allowed : {
             "units << at(r, EMPRSUNIDD::NUNIDD).toLongLong();",
             R"(const core::ColumnName kUnidade = core::named(QStringLiteral("UNIDADE"));)",
             R"(column(core::named("SIGLAPOTNC"), &Listed::powerSymbol),)",
             R"(eng.imp_campo(QStringLiteral("NMUNCP"), QString::number(b.nmuncp));)",
             R"(ponto << QStringLiteral("AR") << nmontr;)",
             R"(const QString kSql = QStringLiteral(R"sql(SELECT "NUNIDD" FROM EMPRSUNIDD)sql");)",
             R"(// reads r["NUNIDD"])",
         })
        EXPECT_TRUE(readsByName(QString::fromUtf8(allowed)).isEmpty()) << allowed;
}

}  // namespace

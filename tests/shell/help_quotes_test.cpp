// What the manual quotes of the program is the program's own text, its
// index names the pages of the home screen's work, and its glossary and the
// pages that explain each term lead to one another.
#include "platform/help.h"
#include "platform/help_pages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

const QString kRoot = QDir::cleanPath(QStringLiteral(QT_TESTCASE_SOURCEDIR "/.."));

// The pages whose quotations are held to the program's texts: the pages of
// the home screen's work, the walk-through and the reference pages, and the
// screens' pages whose quotations are all the program's. The others also
// quote, as examples, what a user types and messages built with a
// declaration's data, which no text of the program holds as such.
const QStringList kQuotingPages = {
    "index.htm",
    "tela_inicial.htm",
    "roteiro_do_preenchimento.htm",
    "03_informacoes_cadastrais.htm",
    "05_unidade_produtiva.htm",
    "07_materia_prima_estocagem.HTM",
    "09_produtos_estocagem.HTM",
    "10_etapas_do_processo.htm",
    "13_combustiveis_estocagem.htm",
    "14_fontes_de_poluição_do_ar.htm",
    "20_fontes_de_poluição_da_água.htm",
    "24_fontes_de_poluição_da_água_efluentes_tratamento.htm",
    "31_captações_e_lançamentos.htm",
    "33_monitoramento.htm",
    "34_monitoramento_de_emissões_de_pol.htm",
    "exportacao.htm",
    "impressao.htm",
    "importacao.htm",
    "sugestoes.htm",
    "agencias_ambientais.htm",
    "glossario.htm",
    "mensagens_gerais.htm",
};

QString simplified(const QString& text)
{
    return text.simplified();
}

// The string literals of a C++ source, each run of adjacent ones joined, as
// the compiler joins them; comments and character literals left out.
QStringList literalsOf(const QString& src)
{
    QStringList found;
    QString current;
    bool open = false;  // a run of adjacent literals is being joined
    qsizetype lastEnd = 0;
    const qsizetype n = src.size();
    const auto identifier = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    // A literal starting at start (its prefix included) joins the run when
    // only blanks stand between them.
    const auto begin = [&](qsizetype start) {
        if (open && src.mid(lastEnd, start - lastEnd).trimmed().isEmpty())
            return;
        if (open)
            found << current;
        current.clear();
        open = true;
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = src.at(i);
        if (src.mid(i, 2) == QLatin1String("//")) {
            const qsizetype end = src.indexOf(u'\n', i);
            i = end < 0 ? n : end;
            continue;
        }
        if (src.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = src.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            continue;
        }
        if (c == u'\'' && !(i > 0 && identifier(src.at(i - 1)) && src.at(i - 1).isDigit())) {
            qsizetype j = i + 1;
            while (j < n && src.at(j) != u'\'')
                j += src.at(j) == u'\\' ? 2 : 1;
            i = j + 1;
            continue;
        }
        if (c != u'"') {
            ++i;
            continue;
        }
        // The prefix (u8, u, U, L, R and their mixes) right before the quote.
        qsizetype start = i;
        while (start > 0 && QStringLiteral("uUL8R").contains(src.at(start - 1)))
            --start;
        if (start > 0 && identifier(src.at(start - 1)))
            start = i;
        const bool raw = start < i && src.at(i - 1) == u'R';
        begin(start);
        if (raw) {
            const qsizetype paren = src.indexOf(u'(', i + 1);
            const QString end = u')' + src.mid(i + 1, paren - i - 1) + u'"';
            const qsizetype stop = src.indexOf(end, paren + 1);
            current += src.mid(paren + 1, stop - paren - 1);
            i = stop + end.size();
        } else {
            qsizetype j = i + 1;
            while (j < n && src.at(j) != u'"') {
                if (src.at(j) == u'\\' && j + 1 < n) {
                    const QChar e = src.at(j + 1);
                    current += e == u'n' ? QChar(u'\n') : e == u'r' ? QChar(u'\r') : e == u't' ? QChar(u'\t') : e;
                    j += 2;
                } else {
                    current += src.at(j++);
                }
            }
            i = j + 1;
        }
        lastEnd = i;
    }
    if (open)
        found << current;
    return found;
}

// The program's texts: its literals, the pieces of those with numbered
// places (%1, %2…) between them, and the reference data and templates it
// ships; and the literals with numbered places as patterns.
struct ProgramTexts {
    QString all;
    QList<QRegularExpression> patterns;

    bool holds(const QString& fragment) const
    {
        if (all.contains(fragment))
            return true;
        for (const QRegularExpression& p : patterns)
            if (p.match(fragment).hasMatch())
                return true;
        return false;
    }
};

const ProgramTexts& programTexts()
{
    static const ProgramTexts texts = [] {
        ProgramTexts t;
        QStringList parts;
        static const QRegularExpression place(QStringLiteral("%\\d+"));
        QDirIterator sources(kRoot + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                             QDir::Files, QDirIterator::Subdirectories);
        while (sources.hasNext()) {
            QFile f(sources.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QStringList literals = literalsOf(QString::fromUtf8(f.readAll()));
            for (qsizetype k = 0; k < literals.size(); ++k) {
                const QString text = simplified(literals.at(k));
                parts << text;
                // A text the program builds of two literals in a row, as
                // twoLines("…", "…") or a + b does, on one line or two.
                if (k + 1 < literals.size()) {
                    parts << simplified(literals.at(k) + literals.at(k + 1))
                          << simplified(literals.at(k) + u' ' + literals.at(k + 1));
                }
                if (!text.contains(place))
                    continue;
                QStringList pieces;
                for (const QString& piece : text.split(place)) {
                    parts << piece.trimmed();
                    pieces << QRegularExpression::escape(piece.trimmed());
                }
                if (QString(text).remove(place).simplified().size() >= 8)
                    t.patterns << QRegularExpression(QStringLiteral("\\A") + pieces.join(QStringLiteral("\\s*(.{1,60}?)\\s*")) +
                                                     QStringLiteral("\\z"));
            }
        }
        for (const QString& folder : {QStringLiteral("/resources/reference"), QStringLiteral("/resources/templates")}) {
            QDirIterator data(kRoot + folder, QDir::Files, QDirIterator::Subdirectories);
            while (data.hasNext()) {
                QFile f(data.next());
                if (f.open(QIODevice::ReadOnly))
                    parts << simplified(QString::fromUtf8(f.readAll()));
            }
        }
        t.all = parts.join(QChar(0x1));
        return t;
    }();
    return texts;
}

QString rawPage(const QString& file)
{
    QFile f(QStringLiteral(":/help/") + file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A page's text as the help window shows it; the contents page too.
QString shownText(const QString& file)
{
    if (const platform::help::Page* page = platform::help::pages().page(file))
        return page->text;
    QTextDocument doc;
    doc.setHtml(rawPage(file));
    return doc.toPlainText().simplified();
}

TEST(HelpQuotes, TheSourcesAreThere)
{
    ASSERT_TRUE(QFile::exists(kRoot + QStringLiteral("/src/shell/F1_TelaPrincipal.cpp")));
    EXPECT_TRUE(programTexts().holds(QStringLiteral("Continuar Importação?")));
    EXPECT_TRUE(programTexts().holds(QStringLiteral("Total a ser impresso:")));
    EXPECT_FALSE(programTexts().holds(QStringLiteral("Continuar a Importação?")));
    // A text with numbered places matches whole, its places taken by anything.
    EXPECT_TRUE(programTexts().holds(QStringLiteral("3 / 12 Total a ser impresso:12")));
}

// Between “ and ”, each part of a quotation (a … stands for what the program
// puts there: a path, a number, a name) is a text of the program.
TEST(HelpQuotes, EveryQuotationOfTheProgramIsItsExactText)
{
    static const QRegularExpression quoted(QStringLiteral("“([^”]*)”"));
    for (const QString& file : kQuotingPages) {
        SCOPED_TRACE(file.toStdString());
        const QString text = shownText(file);
        ASSERT_FALSE(text.isEmpty());
        int quotations = 0;
        for (auto it = quoted.globalMatch(text); it.hasNext();) {
            const QString quotation = it.next().captured(1);
            ++quotations;
            for (const QString& part : quotation.split(QChar(0x2026))) {
                const QString fragment = simplified(part);
                if (fragment.size() < 2)
                    continue;
                EXPECT_TRUE(programTexts().holds(fragment)) << "“" << quotation.toStdString() << "”";
            }
        }
        if (file != QStringLiteral("glossario.htm")) {
            EXPECT_GT(quotations, 0);
        }
    }
}

// The index leads to the pages of the home screen's work by their words.
TEST(HelpQuotes, TheIndexNamesTheNewPages)
{
    const struct {
        const char* word;
        const char* page;
    } entries[] = {{"Importação", "importacao.htm"},
                   {"Impressão", "impressao.htm"},
                   {"Sugestões", "sugestoes.htm"},
                   {"Etapas do Processo", "10_etapas_do_processo.htm"},
                   {"Glossário", "glossario.htm"},
                   {"Geração do Disquete", "exportacao.htm"},
                   {"Agências Ambientais", "agencias_ambientais.htm"},
                   {"Tela Inicial", "tela_inicial.htm"},
                   {"Roteiro do Preenchimento", "roteiro_do_preenchimento.htm"},
                   {"Mensagens Gerais", "mensagens_gerais.htm"}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.word);
        const QString word = QString::fromUtf8(e.word);
        const platform::help::IndexEntry* found = nullptr;
        for (const platform::help::IndexEntry& entry : platform::help::pages().index())
            if (platform::help::folded(entry.word) == platform::help::folded(word))
                found = &entry;
        ASSERT_TRUE(found);
        EXPECT_TRUE(found->files.contains(QString::fromUtf8(e.page))) << found->files.join(u' ').toStdString();
    }
}

// Each term of the glossary names the pages that explain it, and each of
// them links back to the term; every link to a term finds it.
TEST(HelpQuotes, TheGlossaryAndThePagesOfItsTermsLinkToEachOther)
{
    const QString glossary = rawPage(QStringLiteral("glossario.htm"));
    ASSERT_FALSE(glossary.isEmpty());
    static const QRegularExpression term(
        QStringLiteral(R"re(<p><b><a name="([^"]+)">([^<]+)</a></b>(.*?)</p>)re"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression link(QStringLiteral(R"re(<a href="([^"#]+)">)re"));
    QStringList anchors;
    int terms = 0;
    for (auto it = term.globalMatch(glossary); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        ++terms;
        const QString anchor = m.captured(1);
        anchors << anchor;
        SCOPED_TRACE(m.captured(2).toStdString());
        QStringList pages;
        for (auto l = link.globalMatch(m.captured(3)); l.hasNext();)
            pages << l.next().captured(1);
        EXPECT_GE(pages.size(), 2) << "a term of one page only";
        for (const QString& page : pages) {
            const QString html = rawPage(page);
            ASSERT_FALSE(html.isEmpty()) << page.toStdString();
            EXPECT_TRUE(html.contains(QStringLiteral("href=\"glossario.htm#%1\"").arg(anchor)))
                << page.toStdString() << " does not link to the term";
        }
    }
    EXPECT_GE(terms, 20);

    static const QRegularExpression toTerm(QStringLiteral(R"re(href="glossario\.htm#([^"]+)")re"));
    for (const QString& file : QDir(QStringLiteral(":/help")).entryList(QDir::Files)) {
        const QString html = rawPage(file);
        for (auto it = toTerm.globalMatch(html); it.hasNext();) {
            const QString anchor = it.next().captured(1);
            EXPECT_TRUE(anchors.contains(anchor)) << file.toStdString() << " links to no term " << anchor.toStdString();
        }
    }
}

// The contents say what the declaration is, when the agency asks for it and
// what it does with it, before the list of pages.
TEST(HelpQuotes, TheContentsOpenWithWhatTheDeclarationIs)
{
    const QString text = shownText(QStringLiteral("index.htm"));
    const qsizetype list = text.indexOf(QStringLiteral("Para começar"));
    ASSERT_GT(list, 0);
    const QString intro = text.left(list);
    for (const char* words : {"declaração de caracterização do empreendimento", "junto com o pedido de licença",
                              "Agência Ambiental", "Ficha de Compensação", "analisa"})
        EXPECT_TRUE(intro.contains(QString::fromUtf8(words))) << words;
}

}  // namespace

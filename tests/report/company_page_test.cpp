/*
 * Renders the report's company page and cover from declarations put in a test database, and checks
 * the HTML, the page list and the messages told. A test makes a declaration with declaracao(),
 * alters its rows with set(), builds the page with empresa() and cuts single values out of it with
 * field(). The database, the page list ord, the page counter in out and the build state b() are
 * shared by these steps. capa() comes after empresa(), which leaves the company name and the list
 * entry that the cover tests rely on. The golden tests at the end compare whole pages with stored
 * files.
 */
#include "pages_fixture.h"

#include "platform/dialogs.h"
#include "report/pages/company_page.h"
#include "report/pages/declaration_pages.h"

#include <QRegularExpression>
#include <QSet>
#include <QTime>

#include <vector>

namespace {

using pages_testing::PagesTest;
using testing_support::DeclarationData;
using testing_support::DeclarationKey;

// The entity as it stands in the page source, not the character U+00A0, because field() compares
// raw HTML. It is what a null column prints in many of the cases below.
const QString kNb = QStringLiteral("&nbsp;");

// Counts entities, not characters: nb(2) is "&nbsp;&nbsp;", the gap between area code and number
// in a phone.
QString nb(int n)
{
    return kNb.repeated(n);
}

// The value the engine put in front of a marker: the text since the tag
// before it. A null text when the marker got no value.
QString field(const QString& page, const QString& name)
{
    // The space before the comment is part of what is searched for. A marker without it is taken
    // as not filled, and the space is not counted as part of the value.
    const QString marker = QStringLiteral(" <!--imp nome=\"") + name + QStringLiteral("\"-->");
    const qsizetype at = page.indexOf(marker);
    if (at < 0)
        return {};
    // In "<b>258 <!--imp nome="NMUNCP"-->" the marker starts at 6 and the last '>' before it is at
    // 2, so three characters are taken from 3: "258". This needs values with '>' escaped, since a
    // raw one would cut off the text before it. A marker right after a tag's space yields an empty
    // text, which is not null.
    const qsizetype from = page.lastIndexOf(u'>', at - 1) + 1;
    return page.mid(from, at - from);
}

// Names of the markers in a template file, each once however often it occurs. If the file does not
// open, the test fails and the set is empty.
QSet<QString> markers(const QString& templateName)
{
    QFile f(report::templatePath(templateName));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << templateName.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    QSet<QString> names;
    // Unlike field(), this asks for no space before the comment, so it finds markers in a template
    // that holds no values yet.
    static const QRegularExpression re(QStringLiteral("<!--imp nome=\"([^\"]*)\"-->"));
    for (auto it = re.globalMatch(text); it.hasNext();)
        names.insert(it.next().captured(1));
    return names;
}

// One column of a declaration row set before the page is built.
struct Set {
    // Table and column go into the SQL text itself, because names cannot be bound as parameters;
    // only the value is.
    const char* table;
    const char* column;
    // A QVariant() stores NULL, which is not the same as "" or 0: an empty DDATUM prints a space,
    // a null one &nbsp;.
    QVariant value;
};

class CompanyPageTest : public PagesTest {
protected:
    // Applies the changes in order, to each row of the table that carries the declaration's two
    // key numbers. It has to run between declaracao() and empresa(): an UPDATE that matches no row
    // changes nothing and says nothing.
    void set(const DeclarationKey& k, const std::vector<Set>& sets)
    {
        for (const Set& s : sets)
            store.db().execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE NMUNCP = ? AND NSEQNC = ?")
                                   .arg(QString::fromLatin1(s.table), QString::fromLatin1(s.column)),
                               {s.value, k.code.nmuncp, k.code.nseqnc});
    }

    // The company page as the build makes it: after the cover's place in the
    // list, with the date and name still unknown.
    QString empresa(const DeclarationKey& k)
    {
        start(k);
        b().data = QDate();
        b().rs.clear();
        // Tests with several cases build more than one page, so the list starts afresh with the
        // cover's place as entry 0, and the company page becomes entry 1.
        ord.Clear();
        ord.AddItem(QStringLiteral("capa"));
        // The page about to be written takes the counter's present value; the check after the
        // build makes sure that exactly one page was added.
        const int n = out.num_pagina;
        report::secao_empresa(b());
        EXPECT_EQ(out.num_pagina, n + 1);
        return page(n);
    }

    // Builds the cover as the next page and returns its source. It uses the state as empresa()
    // left it and does not reset the list, so that the cover can take over the "capa" entry.
    QString capa()
    {
        const int n = out.num_pagina;
        report::secao_capa(b());
        return page(n);
    }

    // Goes up with each declaration, so the cases of one test do not collide on the key or see
    // each other's changes. Each test has its own fixture object and starts again here.
    qint32 nextSeq_ = 2000000;
    // The default municipality, 258, is the one the cases expect to print as Campinas.
    DeclarationKey declaracao(qint32 nmuncp = 258)
    {
        DeclarationData d;
        d.nmuncp = nmuncp;
        d.nseqnc = nextSeq_++;
        return testing_support::simplifiedDeclaration(store.db(), d);
    }
};

// Each case changes at most one column of a fresh declaration and reads one marker, so a failure
// points to a single format.
TEST_F(CompanyPageTest, FieldFormats)
{
    struct Case {
        const char* what;
        std::vector<Set> sets;
        const char* marker;
        QString expected;
    };
    // Numbers lose their leading zeros in the database and get them back in print: CNPJ 191
    // becomes 00.000.000/0001-91, CEP 1310100 becomes 01310-100 and area code 5 becomes 05. A
    // phone is split before its last four digits, so 12345 gives 1-2345 and 123 gives -123. Null
    // and zero differ by field: a zero IFUSO prints a space and a null one &nbsp;, but a zero
    // altitude prints "0 m" and a null one " m". One null staff count blanks the whole total.
    const std::vector<Case> cases = {
        {"key and date", {}, "NMUNCP", "258"},
        {"date", {}, "data", "15/03/2024"},
        {"municipality", {}, "Município", "Campinas"},
        {"activity weight", {}, "w", "2,5"},
        {"name as stored", {}, "Razao Social", "INDÚSTRIA EXEMPLO LTDA"},
        {"cnpj full", {}, "CNPJ", "11.222.333/0001-81"},
        {"cnpj short", {{"EMPRS", "CCGC", qint64(191)}}, "CNPJ", "00.000.000/0001-91"},
        {"cnpj null", {{"EMPRS", "CCGC", QVariant()}}, "CNPJ", kNb},
        {"cep full", {}, "cep", "13050-100"},
        {"cep lost zero", {{"EMPRS", "CCEP", 1310100}}, "cep", "01310-100"},
        {"tel 8 digits", {{"EMPRS", "NDDD", 11}}, "Tel", "11" + nb(2) + "3234-5678"},
        {"tel 9 digits", {{"EMPRS", "NTELFN", 987654321}}, "Tel", "19" + nb(2) + "98765-4321"},
        {"tel short", {{"EMPRS", "NTELFN", 123}}, "Tel", "19" + nb(2) + "-123"},
        {"tel 5 digits", {{"EMPRS", "NTELFN", 12345}}, "Tel", "19" + nb(2) + "1-2345"},
        {"tel null number", {{"EMPRS", "NTELFN", QVariant()}}, "Tel", "19" + nb(2) + "-"},
        {"tel one-digit area", {{"EMPRS", "NDDD", 5}}, "Tel", "05" + nb(2) + "3234-5678"},
        {"responsible tel", {{"EMPRSINVNT", "NTELFNRESPN", 987654321}}, "tel2", "19" + nb(2) + "98765-4321"},
        {"contact tel null area", {{"EMPRSINVNT", "NDDDCONTT", QVariant()}}, "fax2", nb(2) + "3234-5670"},
        {"area", {}, "Terreno", "5000"},
        {"area decimal", {{"EMPRSINVNT", "QAREALAVRA", 12.5}}, "Lavra", "12,5"},
        {"area zero", {}, "Equipamentos", " "},
        {"area null", {{"EMPRSINVNT", "QAREACONST", QVariant()}}, "Construída", kNb},
        {"utm", {}, "UTM-E", "290000 m"},
        {"utm zero", {{"EMPRS", "QUTMN", 0}}, "UTM-N", " "},
        {"utm null", {{"EMPRS", "QUTME", QVariant()}}, "UTM-E", " m"},
        {"altitude", {}, "altitude", "680 m"},
        {"altitude zero", {{"EMPRS", "QALTTD", 0}}, "altitude", "0 m"},
        {"altitude null", {{"EMPRS", "QALTTD", QVariant()}}, "altitude", " m"},
        {"fuso zero", {{"EMPRS", "IFUSO", 0}}, "fuso", " "},
        {"fuso null", {{"EMPRS", "IFUSO", QVariant()}}, "fuso", kNb},
        {"datum empty", {{"EMPRS", "DDATUM", ""}}, "Datum", " "},
        {"datum null", {{"EMPRS", "DDATUM", QVariant()}}, "Datum", kNb},
        {"start time", {{"EMPRSINVNT", "HINICIPRODT", QTime(7, 5)}}, "hora inicio", "07:05"},
        {"end of day", {{"EMPRSINVNT", "HTERMNPRODT", QTime(23, 59, 59)}}, "hora fim", "23:59"},
        {"time null", {{"EMPRSINVNT", "HTERMNPRODT", QVariant()}}, "hora fim", kNb},
        {"staff total", {}, "Total de funcionários", "8"},
        {"staff total with a null", {{"EMPRSINVNT", "QFUNCNPRODT", QVariant()}}, "Total de funcionários", kNb},
        {"days a month", {}, "mesesproddia", "22"},
        {"empty text", {}, "periodo de prod", kNb},
        {"contact name", {}, "end2", "RUA DAS INDÚSTRIAS, 100"},
        {"sanitary disposal", {{"AGUA", "DDISPSFINALCOMPM", "Rua B"}}, "disposição sanitario",
         "Rede pública coletora de esgotos" + nb(4) + "Rua B"},
        {"sanitary null complement", {{"AGUA", "DDISPSFINALCOMPM", QVariant()}}, "disposição sanitario",
         "Rede pública coletora de esgotos" + nb(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DeclarationKey k = declaracao();
        set(k, c.sets);
        const QString p = empresa(k);
        // Marker names have accents, hence fromUtf8. Both sides are turned into std::string so
        // that a failure prints them as readable text.
        EXPECT_EQ(field(p, QString::fromUtf8(c.marker)).toStdString(), c.expected.toStdString());
        // The separator belongs to the sequence number's value, so it is looked for together with
        // the marker.
        EXPECT_TRUE(p.contains(QStringLiteral(" / ") + report::seqText(k.code.nseqnc)
                               + QStringLiteral(" <!--imp nome=\"NSEQNC\"-->")));
    }
}

// Follows the build state through both pages: what the company page sets, and what the cover then
// adds or replaces.
TEST_F(CompanyPageTest, SetsDateAndNameAndListsPageAfterCover)
{
    const DeclarationKey k = declaracao();
    start(k);
    QStringList steps;
    // The two callbacks write to one list, so their order is checked as well as their number.
    b().carregando = [&] { steps << QStringLiteral("carregando"); };
    b().yield = [&] { steps << QStringLiteral("yield"); };
    b().data = QDate();
    b().rs.clear();
    ord.AddItem(QStringLiteral("capa"));
    report::secao_empresa(b());
    const QString p = page(0);
    // The build showed the loading page before the company page.
    EXPECT_EQ(steps, QStringList({QStringLiteral("yield")}));
    EXPECT_EQ(b().data, k.ainfrm);
    // The head's name is the stored "INDÚSTRIA EXEMPLO LTDA" with only its first letter left as a
    // capital; the "Razao Social" field prints it as stored.
    EXPECT_EQ(b().rs, QStringLiteral("Indústria exemplo ltda"));
    // The company page leaves the head's company name alone.
    EXPECT_TRUE(field(p, QStringLiteral("rs")).isNull());
    EXPECT_EQ(ord.entries(), QStringList({QStringLiteral("capa"), pagePath(0)}));
    // The page just built becomes the selected entry.
    EXPECT_EQ(ord.ListIndex(), 1);
    EXPECT_TRUE(report::secoes().tem_secao[0][0]);
    // The company page is recorded as entry 1 of the list, though its file is number 0.
    EXPECT_EQ(report::secoes().pagina_secao[0][1], 1);

    const QString c = capa();
    // The list still holds the company page's single yield; the cover adds the loading page and
    // then a yield of its own.
    EXPECT_EQ(steps, QStringList({QStringLiteral("yield"), QStringLiteral("carregando"), QStringLiteral("yield")}));
    // The cover is written second, as file 1, but replaces the "capa" entry, so it comes first in
    // the list.
    EXPECT_EQ(ord.entries(), QStringList({pagePath(1), pagePath(0)}));
    EXPECT_EQ(ord.ListIndex(), 0);
    // These are places in the list, not file numbers, which run the other way round here: the
    // cover is file 1 and the company page file 0.
    EXPECT_EQ(report::secoes().pagina_secao[0][0], 0);
    EXPECT_EQ(report::secoes().pagina_secao[0][1], 1);
    EXPECT_EQ(field(c, QStringLiteral("nome")), QStringLiteral("Indústria exemplo ltda"));
    EXPECT_EQ(field(c, QStringLiteral("data")), QStringLiteral("16/12/2026"));
    EXPECT_EQ(field(c, QStringLiteral("versão")), QStringLiteral("1.4"));
    EXPECT_EQ(field(c, QStringLiteral("tipo")), QStringLiteral("Licença Prévia e Licença de Instalação"));
    EXPECT_EQ(files(), 2);
}

TEST_F(CompanyPageTest, ActivityCodeBeginningWithZero)
{
    // The activity's code 0111301 is stored as the number 111301, one digit shorter than codes
    // that do not begin with zero.
    store.db().execute(
        QStringLiteral("INSERT INTO CNAE (NNIVEL, CCNAE, NSEQNC, DCNAE, SPREVICONCM, W) VALUES (?, ?, ?, ?, ?, ?)"),
        {4, 111301, 5, QStringLiteral("CULTIVO DE ARROZ"), 0, 1.5});
    // CIBGE joins the activity code and a three-digit sequence: 111301005 is CCNAE 111301 with
    // NSEQNC 5. A split by fixed places from the left would miss the row; the weight 1,5 shows
    // that the right one was found.
    const DeclarationKey k = declaracao();
    set(k, {{"EMPRS", "CIBGE", qint64(111301005)}});
    EXPECT_EQ(field(empresa(k), QStringLiteral("w")), QStringLiteral("1,5"));
}

TEST_F(CompanyPageTest, NoSanitaryEffluent)
{
    const DeclarationKey k = declaracao();
    store.db().execute(QStringLiteral("DELETE FROM AGUA WHERE NPROCS = ? AND NMUNCP = ? AND NSEQNC = ?"),
                       {999901, k.code.nmuncp, k.code.nseqnc});
    // The four entities that part the disposal from its complement are printed even when there is
    // no row to take either from.
    EXPECT_EQ(field(empresa(k), QStringLiteral("disposição sanitario")), nb(4) + QStringLiteral(" "));
}

// A missing header row is told once, prints blank and the page is written.
TEST_F(CompanyPageTest, MissingRequiredRow)
{
    struct Case {
        const char* what;
        qint32 nmuncp;
        std::vector<Set> sets;
        // Null when the gap comes from the municipality number or from a changed column instead of
        // a deleted row.
        const char* remove;  // table whose row goes
        QString message;     // %1: the declaration's code
        std::vector<std::pair<const char*, QString>> fields;
    };
    // Each case also lists what must print around the gap. With no inventory, the phone keeps its
    // frame, nb(2) and "-". With an unknown disposal, its name prints as one &nbsp; before the
    // usual four, so nb(5) precedes "Rua B". The code 9999999999 needs qint64, as it does not fit
    // in 32 bits, and a null code leaves the message with nothing after "= ".
    const std::vector<Case> cases = {
        {"municipality", 9999, {}, nullptr, "Município não cadastrado = 9999", {{"Município", kNb}, {"w", "2,5"}}},
        {"activity",
         258,
         {{"EMPRS", "CIBGE", qint64(9999999999)}},
         nullptr,
         "Atividade não cadastrada = 9999999999",
         {{"w", kNb}, {"Município", "Campinas"}}},
        {"no activity code", 258, {{"EMPRS", "CIBGE", QVariant()}}, nullptr, "Atividade não cadastrada = ",
         {{"w", kNb}}},
        {"inventory",
         258,
         {},
         "EMPRSINVNT",
         "Inventário não cadastrado = %1",
         {{"data", kNb},
          {"Terreno", kNb},
          {"hora inicio", kNb},
          {"tel2", nb(2) + "-"},
          {"Total de funcionários", kNb}}},
        {"final disposal",
         258,
         {{"AGUA", "NDISPSFINAL", 999}, {"AGUA", "DDISPSFINALCOMPM", "Rua B"}},
         nullptr,
         "Disposição final não cadastrada = 999",
         {{"disposição sanitario", nb(5) + "Rua B"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DeclarationKey k = declaracao(c.nmuncp);
        set(k, c.sets);
        if (c.remove)
            store.db().execute(QStringLiteral("DELETE FROM %1 WHERE NMUNCP = ? AND NSEQNC = ?")
                                   .arg(QString::fromLatin1(c.remove)),
                               {k.code.nmuncp, k.code.nseqnc});
        // Written the way the message shows the declaration, number and sequence parted by " / ".
        const QString code = QString::number(k.code.nmuncp) + " / " + report::seqText(k.code.nseqnc);
        // The expectation must be set before the build, which raises the message. The placeholder
        // is filled with replace() because QString::arg() warns about a text without %1, as in the
        // cases that name a plain code.
        store.dialogs.expect(QString(c.message).replace(QStringLiteral("%1"), code), platform::Answer::Ok,
                             platform::Buttons::Ok, platform::Icon::None);
        // The messages shown pile up over the cases, so only the growth is compared: one gap must
        // give one message, even where it blanks several fields.
        const qsizetype before = store.dialogs.shown().size();
        const QString p = empresa(k);
        store.dialogs.verifyDone();
        EXPECT_EQ(store.dialogs.shown().size(), before + 1);
        for (const auto& [marker, expected] : c.fields)
            EXPECT_EQ(field(p, QString::fromUtf8(marker)).toStdString(), expected.toStdString()) << marker;
        // A missing row does not keep the page out of the list: the cover's place and the page are
        // both there.
        EXPECT_EQ(ord.ListCount(), 2);
        // The counter has already moved on to the next page, so the one just written is one less.
        EXPECT_EQ(ord.List(1), pagePath(out.num_pagina - 1));
    }
}

// The request's row is needed by the cover alone, so its absence must not disturb the company
// page.
TEST_F(CompanyPageTest, CoverWithoutRequest)
{
    const DeclarationKey k = declaracao();
    store.db().execute(QStringLiteral("DELETE FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?"),
                       {k.code.nmuncp, k.code.nseqnc});
    empresa(k);
    // Set only after the company page is built, which ties the message to the cover.
    store.dialogs.expect(QStringLiteral("Solicitação não cadastrada = 258 / ") + report::seqText(k.code.nseqnc),
                         platform::Answer::Ok, platform::Buttons::Ok, platform::Icon::None);
    const QString c = capa();
    // Without the row the licence type is blank, yet the cover is still written and takes its
    // place in the list.
    EXPECT_EQ(field(c, QStringLiteral("tipo")), kNb);
    EXPECT_EQ(ord.entries(), QStringList({pagePath(1), pagePath(0)}));
}

// Codes match exactly: lower case, a missing accent or a trailing space finds no text, and neither
// does a null. QString compares null and empty as equal, so either would pass for the codes that
// are not known.
TEST(CoverLicence, TypeTexts)
{
    const std::vector<std::pair<QVariant, QString>> cases = {
        {QStringLiteral("LP"), QStringLiteral("Licença Prévia")},
        {QStringLiteral("LI"), QStringLiteral("Licença de Instalação")},
        {QStringLiteral("LO"), QStringLiteral("Licença de Operação")},
        {QStringLiteral("LP/LI"), QStringLiteral("Licença Prévia e Licença de Instalação")},
        {QStringLiteral("RENOVAÇÃO"), QStringLiteral("Renovação da Licença de Operação")},
        {QStringLiteral("lp"), QString()},
        {QStringLiteral("RENOVACAO"), QString()},
        {QStringLiteral("LP "), QString()},
        {QStringLiteral(""), QString()},
        {QVariant(), QString()},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(report::dic_DOBJTO(code), text) << code.toString().toStdString();
}

// Every marker the pages fill is in their templates, and nothing else is.
TEST_F(CompanyPageTest, TemplatesHoldTheirMarkers)
{
    // "rs" is in the head's template although the company page leaves it unfilled, so it is left
    // out of the value check further down.
    const QSet<QString> head = {"NMUNCP", "NSEQNC", "data", "rs"};
    const QSet<QString> body = {"Razao Social",
                                "Logradouro",
                                "Complemento",
                                "Município",
                                "E-mail",
                                "n",
                                "Bairro",
                                "Tel",
                                "Fax",
                                "CNPJ",
                                "cep",
                                "Principal",
                                "w",
                                "Terreno",
                                "Construída",
                                "Atividade ao Ar Livre",
                                "Equipamentos",
                                "Lavra",
                                "hora inicio",
                                "hora fim",
                                "mesesproddia",
                                "mesesprodmes",
                                "periodo de prod",
                                "Administrativo",
                                "produtivo",
                                "Total de funcionários",
                                "responsavel",
                                "end2",
                                "tel2",
                                "fax2",
                                "email",
                                "UTM-E",
                                "UTM-N",
                                "fuso",
                                "Datum",
                                "altitude",
                                "disposição sanitario"};
    const QSet<QString> cover = {"NMUNCP", "NSEQNC", "data", "versão", "nome", "tipo"};
    // Sets are compared whole, so a marker added to or taken from a template fails here until the
    // list is changed too.
    EXPECT_EQ(markers(QStringLiteral("\\cab.html")), head);
    EXPECT_EQ(markers(QStringLiteral("\\emprs.html")), body);
    EXPECT_EQ(markers(QStringLiteral("\\capa.html")), cover);

    // A value lands at each of them; the company page sets no "rs".
    const QString p = empresa(declaracao());
    // The company page is checked against both the head's and the body's markers. Only null counts
    // as unfilled; an empty value would pass.
    for (const QString& name : body + QSet<QString>{"NMUNCP", "NSEQNC", "data"})
        EXPECT_FALSE(field(p, name).isNull()) << name.toStdString();
    const QString c = capa();
    for (const QString& name : cover)
        EXPECT_FALSE(field(c, name).isNull()) << name.toStdString();
}

// Compares whole pages with stored files, which catches changes in layout and escaping that the
// single fields do not show.
class CompanyGoldenTest : public CompanyPageTest {
protected:
    // To be called once in a test: it reads pages 0 and 1, which are the company page and the
    // cover only while the counter starts from zero.
    void golden(const DeclarationKey& k, const QString& name)
    {
        empresa(k);
        capa();
        expectGolden(0, QStringLiteral("empresa_%1.html").arg(name));
        expectGolden(1, QStringLiteral("capa_%1.html").arg(name));
    }
};

TEST_F(CompanyGoldenTest, Simplified)
{
    // Uses the default data, with no column changed.
    golden(testing_support::simplifiedDeclaration(store.db()), QStringLiteral("simplificada"));
}

TEST_F(CompanyGoldenTest, Full)
{
    // A declaration with every section filled, to show that the other sections' data leaves these
    // two pages as expected.
    golden(testing_support::fullDeclarationWithEverySection(store.db()), QStringLiteral("completa"));
}

// Puts the awkward values together in one declaration: markup characters and quotes in texts,
// nulls, zeros and numbers short of digits.
TEST_F(CompanyGoldenTest, EscapesAccentsNullsAndZeros)
{
    DeclarationData d;
    // The name is printed on both pages, so its markup characters and accents are tried in each.
    d.name = QStringLiteral("AÇÃO & <CIA> \"ÁGUAS\" LTDA");
    const DeclarationKey k = testing_support::simplifiedDeclaration(store.db(), d);
    set(k, {{"EMPRS", "DLOGRD", "Rua <A> & \"B\""},
            {"EMPRS", "DLOGRDCOMPM", QVariant()},
            {"EMPRS", "DEMAIL", QVariant()},
            {"EMPRS", "NTELEX", 0},
            {"EMPRS", "CCGC", qint64(191)},
            {"EMPRS", "CCEP", 1310100},
            {"EMPRS", "NTELFN", 987654321},
            {"EMPRS", "QUTME", 0},
            {"EMPRS", "QUTMN", QVariant()},
            {"EMPRS", "QALTTD", 0},
            {"EMPRS", "IFUSO", 0},
            {"EMPRS", "DDATUM", ""},
            {"EMPRSINVNT", "QAREATERRN", 0.0},
            {"EMPRSINVNT", "QFUNCNPRODT", QVariant()},
            {"EMPRSINVNT", "HTERMNPRODT", QTime(23, 59, 59)},
            {"EMPRSINVNT", "DRESPN", "José & Filhos <resp>"},
            {"EMPRSINVNT", "DPRODCSAZNL", "Safra \"verão\""},
            {"EMPRSINVNT", "NTELFNCONTT", QVariant()},
            {"AGUA", "DDISPSFINALCOMPM", "Rede <nova> & \"antiga\""},
            {"EMPRSQUEST", "DOBJTO", QVariant()}});
    golden(k, QStringLiteral("escapes"));
}

}  // namespace

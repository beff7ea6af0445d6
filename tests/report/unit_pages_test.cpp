/*
 * Checks the small helpers behind the unit pages and what a unit without rows leaves behind. The
 * plain helpers run over tables of cases, and a failing case is reported with its input while the
 * loop goes on. Tests that need dictionaries or a report use the page fixture, where start() comes
 * first and gives the build passed on.
 */
#include "pages_fixture.h"

#include "report/pages/unit_pages.h"

namespace {

using pages_testing::PagesTest;
using report::secoes;

TEST(UnitHelpers, DicPosicao)
{
    // Codes are trimmed and matched in either case. Blank codes print a non-breaking space, while
    // null and unknown codes print nothing.
    const struct {
        QVariant code;
        const char* name;
    } cases[] = {
        {QStringLiteral(" a "), "Aérea"},   {QStringLiteral("E"), "Enterrada"}, {QStringLiteral("P"), "Apoiada"},
        {QStringLiteral("s"), "Semi-Enterrada"}, {QStringLiteral("O"), "Outras"}, {QStringLiteral(""), "&nbsp;"},
        {QStringLiteral("   "), "&nbsp;"},  {QStringLiteral("X"), ""},          {QVariant(), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::DicPosicao(c.code).toString(), QString::fromUtf8(c.name)) << c.code.toString().toStdString();
}

TEST(UnitHelpers, ContBr)
{
    // Positions count from 1 and come back as text, and only lower-case breaks count. With breaks
    // at 2, 7 and 12, n = 1 gives 7, n = 1.5 already gives 12, and a larger n stays at the last.
    const struct {
        const char* text;
        double n;
        const char* pos;
    } cases[] = {
        {"sem marca", 1, "0"},          {"a<br>b", 1, "2"},           {"a<br>b", 5, "2"},
        {"a<BR>b<br>c", 1, "7"},        {"a<BR>b<br>c", 0, "7"},      {"a<br>b<br>c<br>d", 1.5, "12"},
        {"a<br>b<br>c<br>d", 3, "12"},  {"a<br>b<br>c<br>d", 2, "12"}, {"a<br>b<br>c<br>d", 1, "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::cont_br(QString::fromLatin1(c.text), c.n), QString::fromLatin1(c.pos))
            << c.text << " " << c.n;
}

TEST(UnitHelpers, CalqQuebra)
{
    // Halves round to the even number: 25 / 10 = 2.5 gives 2 and 35 / 10 = 3.5 gives 4. A text
    // that comes to one line, such as 14 / 10, gives 0.
    const struct {
        QVariant text;
        int lines;
    } cases[] = {
        {QVariant(), 0},
        {QString(10, u'x'), 0},
        {QString(14, u'x'), 0},
        {QString(15, u'x'), 2},
        {QString(25, u'x'), 2},
        {QString(35, u'x'), 4},
        {QStringLiteral("&nbsp;&nbsp;"), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::calq_quebra(c.text, 10), c.lines) << c.text.toString().size();
}

TEST_F(PagesTest, ProcuraUnidNamesTheMissingCodeOnce)
{
    auto& b = start(testing_support::simplifiedDeclaration(store.db()));
    EXPECT_EQ(report::procura_unid(b, QVariant()), QString());
    // Takes whatever code the dictionary has, so the test depends on no particular unit.
    const QVariant known = store.db().scalar("SELECT CUNIDDMEDDA FROM DICNRUNIDDMEDDA LIMIT 1");
    ASSERT_FALSE(known.isNull());
    EXPECT_EQ(report::procura_unid(b, known),
              store.db().scalar("SELECT CSIGLAUNIDDMEDDA FROM DICNRUNIDDMEDDA WHERE CUNIDDMEDDA = ?", {known}).toString());
    store.dialogs.expect("Unidade de Medida Não Cadastrada no Dicionário de Unidade de Medida = 987654",
                         platform::Answer::Ok, platform::Buttons::Ok, platform::Icon::None);
    EXPECT_EQ(report::procura_unid(b, 987654), QString());
}

TEST_F(PagesTest, AUnitWithoutRowsRecordsItsPositionsAndWritesNothing)
{
    auto& b = start(testing_support::simplifiedDeclaration(store.db()));
    b.out.num_pagina = 7;
    report::carrega_imp_r(b, 9999, QStringLiteral("UNIDADE"));
    // All nine positions repeat the starting page 7, because no section moved the counter.
    for (int s = 0; s <= 8; ++s)
        EXPECT_EQ(secoes().pagina_secao[9999][s], 7) << s;
    for (int s = 1; s <= 8; ++s)
        EXPECT_FALSE(secoes().tem_secao[9999][s]) << s;
    EXPECT_EQ(files(), 0);
    EXPECT_EQ(ord.ListCount(), 0);
}

}  // namespace

#include "pages_fixture.h"

#include "platform/database.h"
#include "report/pages/declaration_pages.h"

namespace {

using pages_testing::PagesTest;
using report::secoes;

// A marker only the first page of each declaration section holds.
struct SectionMark {
    int s;
    const char* marker;
};

class ReportBuildTest : public PagesTest {
protected:
    // The whole report, the page list started as the viewer starts it and
    // the unit list recorded.
    bool buildAll(const core::DeclarationKey& key)
    {
        start(key, QString());
        b().data = QDate();
        ord.AddItem(QStringLiteral("capa"));
        b().unidades = [this](const QList<qint64>& units, const std::function<void(qint32)>& buildUnit) {
            listed << units;
            for (qint64 u : units)
                buildUnit(qint32(u));
        };
        return report::constroi_relatorio(b());
    }

    QList<qint64> listed;
};

TEST_F(ReportBuildTest, AKeyWithoutCompanyWritesNothing)
{
    testing_support::simplifiedDeclaration(store.db());
    EXPECT_FALSE(buildAll({{259, 1}, QDate(2024, 3, 15)}));
    EXPECT_EQ(files(), 0);
    EXPECT_EQ(ord.entries(), QStringList{QStringLiteral("capa")});
}

TEST_F(ReportBuildTest, TheFullReportListsItsPagesInReadingOrder)
{
    const auto key = testing_support::fullDeclarationWithEverySection(store.db());
    ASSERT_TRUE(buildAll(key));
    store.dialogs.verifyDone();

    // The company section gives the later pages their date and name.
    EXPECT_EQ(b().data, key.ainfrm);
    EXPECT_EQ(b().rs, QStringLiteral("Indústria exemplo ltda"));

    // The cover (file 1) first, the company page (file 0), then file n at n.
    ASSERT_GE(ord.ListCount(), 10);
    EXPECT_EQ(ord.List(0), pagePath(1));
    EXPECT_EQ(ord.List(1), pagePath(0));
    for (int i = 2; i < ord.ListCount(); ++i)
        EXPECT_EQ(ord.List(i), pagePath(i)) << i;
    EXPECT_EQ(files(), ord.ListCount());
    EXPECT_EQ(ord.ListIndex(), ord.ListCount() - 1);

    const auto& tem = secoes().tem_secao[0];
    const auto& pagina = secoes().pagina_secao[0];
    EXPECT_EQ(pagina[0], 0);
    EXPECT_EQ(pagina[1], 1);
    EXPECT_EQ(pagina[2], 2);
    const SectionMark marks[] = {
        {0, "Razao Social"},   {1, "Loop chamine"},    {2, "Loop unid"},   {3, "total captado"},
        {4, "Loop cl"},        {6, "pesposta2"},       {7, "Loop"},        {8, "preço"},
    };
    for (const auto& [s, marker] : marks) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(tem[s]);
        EXPECT_TRUE(page(pagina[s + 1] == 1 ? 0 : pagina[s + 1])
                        .contains(QStringLiteral("<!--imp nome=\"%1\"-->").arg(QString::fromUtf8(marker))));
    }
    EXPECT_TRUE(tem[5]);
    for (int s = 1; s < 9; ++s)
        EXPECT_LE(pagina[s], pagina[s + 1]) << s;
    EXPECT_EQ(pagina[9], ord.ListCount() - 1);

    // Both units, in stored order; their pages lie between the unit list and
    // the water balance.
    EXPECT_EQ(listed, (QList<qint64>{1, 2}));
    for (qint64 u : listed) {
        EXPECT_GT(secoes().pagina_secao[u][0], pagina[3]);
        EXPECT_LE(secoes().pagina_secao[u][8], pagina[4]);
    }
}

TEST_F(ReportBuildTest, AValueASectionCannotUseStopsThatSectionAlone)
{
    const auto key = testing_support::fullDeclarationWithEverySection(store.db());
    // A transfer file may give the paint booth more materials than a page's
    // table holds (rows 0 to 1000).
    store.db().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1001) "
                       "INSERT INTO ARFONTEMATRIPRIMA (NMUNCP, NSEQNC, AINFRM, NUNIDD, NPROCSIDENT, NPROCS, CFONTE, "
                       "NFONTEIDENT, CMATRIPRIMA, DMATRIPRIMA, QMATRIPRIMA, CUNIDDMEDDA) "
                       "SELECT ?, ?, ?, 1, 2, 1034, 1030, 1, 99990000 + i, 'TINTA ' || i, 1.0, 2101 FROM n",
                       {key.code.nmuncp, key.code.nseqnc, key.ainfrm});
    store.dialogs.expect("Não foi possível montar toda a seção Fontes de Poluição do Ar da Unidade 1.\r\n\r\n"
                         "9:Subscrito fora do intervalo",
                         platform::Answer::Ok, platform::Buttons::Ok, platform::Icon::Exclamation, "QDX");
    ASSERT_TRUE(buildAll(key));
    store.dialogs.verifyDone();

    // The rest of the report is built: the unit's later sections, the other
    // unit's air sources, and the declaration's last pages.
    const auto& t = secoes();
    EXPECT_FALSE(t.tem_secao[1][6]);
    EXPECT_EQ(t.pagina_secao[1][5], t.pagina_secao[1][6]);
    ASSERT_TRUE(t.tem_secao[1][7]);
    ASSERT_TRUE(t.tem_secao[2][6]);
    EXPECT_TRUE(t.tem_secao[0][8]);
    EXPECT_EQ(t.pagina_secao[0][9], ord.ListCount() - 1);
    EXPECT_EQ(files(), ord.ListCount());
    // Nothing of the failed section reaches the next one's pages.
    for (int p = t.pagina_secao[1][6]; p < t.pagina_secao[1][7]; ++p)
        EXPECT_FALSE(page(p).contains("TINTA")) << p;
}

TEST_F(ReportBuildTest, ASectionWithoutPagesStartsWhereTheNextOneDoes)
{
    // An earlier report's positions are cleared before the next one.
    secoes().pagina_secao[0][3] = 77;
    secoes().pagina_secao[0][4] = 77;
    report::fecha_ab();
    const auto key = testing_support::simplifiedDeclaration(store.db());
    ASSERT_TRUE(buildAll(key));
    const auto& tem = secoes().tem_secao[0];
    const auto& pagina = secoes().pagina_secao[0];
    EXPECT_FALSE(tem[1]);
    EXPECT_FALSE(tem[2]);
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_EQ(pagina[2], 2);
    EXPECT_EQ(pagina[3], 2);
    for (int s = 1; s < 9; ++s)
        if (!tem[s]) {
            EXPECT_EQ(pagina[s + 1], s < 8 ? pagina[s + 2] : ord.ListCount()) << s;
        }
}

// Whenever the build hands control back to the user (the window's repaint,
// the viewer's unit list, a box), the store is free: a save begun there
// runs, and another program may write. Nor is any transaction left after the
// build, also one an engine failure stops midway.
TEST_F(ReportBuildTest, TheStoreIsFreeWheneverTheBuildWaitsOnTheUserAndAfterIt)
{
    const auto key = testing_support::fullDeclarationWithEverySection(store.db());
    // A machine of a step its unit lacks brings up a box midway.
    store.db().execute("INSERT INTO MAQNAEQUPM (NMUNCP, NSEQNC, AINFRM, NUNIDD, CFONTE, NFONTEIDENT, QFONTE, "
                       "NPROCSIDENT) VALUES (?, ?, ?, 1, 1060, 99, 1, 99)",
                       {key.code.nmuncp, key.code.nseqnc, key.ainfrm});
    QStringList waits;
    const auto waitsOnTheUser = [&](const QString& what) {
        return [&, what] {
            waits << what;
            EXPECT_FALSE(store.db().inTransaction()) << what.toStdString();
            platform::Database other(store.storePath());
            other.execute("UPDATE EMPRS SET DEMAIL = ? WHERE NMUNCP = ? AND NSEQNC = ?",
                          {what, key.code.nmuncp, key.code.nseqnc});
            store.db().begin();
            store.db().execute("UPDATE EMPRS SET NRCQA = ? WHERE NMUNCP = ? AND NSEQNC = ?",
                               {int(waits.size()), key.code.nmuncp, key.code.nseqnc});
            store.db().commit();
        };
    };
    store.dialogs.expect("Processo do Equipamento Não Cadastrado no Processo da Empresa = 99")
        .whenShown(waitsOnTheUser("box"));
    start(key, QString());
    b().data = QDate();
    ord.AddItem(QStringLiteral("capa"));
    b().yield = waitsOnTheUser("yield");
    b().carregando = waitsOnTheUser("loading");
    const auto betweenUnits = waitsOnTheUser("unit list");
    b().unidades = [&](const QList<qint64>& units, const std::function<void(qint32)>& buildUnit) {
        for (qint64 u : units) {
            betweenUnits();
            buildUnit(qint32(u));
        }
        betweenUnits();
    };
    ASSERT_TRUE(report::constroi_relatorio(b()));
    store.dialogs.verifyDone();
    EXPECT_FALSE(store.db().inTransaction());
    for (const char* what : {"box", "yield", "loading", "unit list"})
        EXPECT_TRUE(waits.contains(QString::fromLatin1(what))) << what;
    EXPECT_EQ(store.db().scalar("SELECT NRCQA FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?",
                                {key.code.nmuncp, key.code.nseqnc}),
              QVariant(qint64(waits.size())));

    start(key, QString());
    b().unidades = [](const QList<qint64>& units, const std::function<void(qint32)>& buildUnit) {
        for (qint64 u : units)
            buildUnit(qint32(u));
    };
    b().unidade = [](report::ReportBuild& rb, qint32, const QVariant&) { rb.db.query("SELECT * FROM MISSING"); };
    EXPECT_THROW(report::constroi_relatorio(b()), platform::EngineError);
    EXPECT_FALSE(store.db().inTransaction());
    platform::Database other(store.storePath());
    EXPECT_EQ(other.execute("UPDATE EMPRS SET DEMAIL = 'after' WHERE NMUNCP = ? AND NSEQNC = ?",
                            {key.code.nmuncp, key.code.nseqnc}),
              1);
}

}  // namespace

/*
 * Runs a production unit's eight report sections in a fixed order and supplies helpers they share.
 * The loop notes the page number before each section and runs it under protection, so the shared
 * section tables end up holding where each section starts and whether it has data. A section binds
 * its queries with the unit's key, flags its data, fills the engine's table and head fields, then
 * writes the page.
 */
#include "report/pages/unit_pages.h"

#include "core/row_values.h"
#include "core/tables/all.h"
#include "platform/database.h"
#include "report/pages/report_build.h"

#include <cmath>

namespace report {

void UnitBuild::cabecalho()
{
    b.cabecalho();
    b.eng.imp_campo(QStringLiteral("dunid"), dunidd);
}

void UnitBuild::grava(const QString& corpo)
{
    b.grava(corpo);
}

// The order must match the placeholders of the sections' queries; a section with further
// conditions appends its values after these four.
QVariantList UnitBuild::chave() const
{
    return {b.nmuncp, b.nseqnc, b.data, nunidd};
}

void UnitBuild::temDados(int s)
{
    // The flags sit one slot after the start pages: section 3 sets flag 4, while its first page is
    // in slot 3.
    secoes().tem_secao[nunidd][s + 1] = true;
}

void carrega_imp_r(ReportBuild& b, qint32 nunidd, const QVariant& dunidd)
{
    // The unit number indexes the section tables directly, here and in temDados.
    if (nunidd < 0 || nunidd >= SectionTables::kUnits)
        return;
    b.eng.fim_tabela_longa();
    UnitBuild u{b, nunidd, dunidd};
    auto& inicio = secoes().pagina_secao[nunidd];
    const struct {
        void (*secao)(UnitBuild&);
        const char* nome;
    } secoesUnidade[] = {
        {secao_materias_primas, "Matéria Prima"},
        {secao_produtos, "Produtos"},
        {secao_etapas, "Etapas do processo"},
        {secao_maquinas, "Máquinas e Equipamentos"},
        {secao_combustiveis, "Combustível"},
        {secao_fontes_ar, "Fontes de Poluição do Ar"},
        {secao_fontes_agua, "Fontes de Poluição da Água"},
        {secao_residuos, "Resíduo"},
    };
    for (int s = 0; s < 8; ++s) {
        inicio[s] = qint16(b.out.num_pagina);
        const auto& secao = secoesUnidade[s];
        const QString nome = QString::fromUtf8(secao.nome) + QStringLiteral(" da Unidade ") + QString::number(nunidd);
        // A section stopped before its first page has none to show.
        if (!secao_protegida(b, nome, [&] { secao.secao(u); }) && b.out.num_pagina == inicio[s])
            secoes().tem_secao[nunidd][s + 1] = false;
    }
    // Slot 8 belongs to no section; it gives section 7 an end.
    inicio[8] = qint16(b.out.num_pagina);
    // A section may leave a long table armed; the pages after the unit's
    // must not be collected into it.
    b.eng.fim_tabela_longa();
}

QString datasDaDeclaracao(const core::TableDef& tabela, int nmuncp, int nseqnc)
{
    // Each step takes the smallest date above the previous one. Past the last date MIN yields
    // null, which ends the recursion; that null row matches nothing in an IN.
    return QStringLiteral(R"(DATAS_%1(AINFRM) AS (
    SELECT MIN(AINFRM) FROM %1 WHERE NMUNCP = ?%2 AND NSEQNC = ?%3
    UNION ALL
    SELECT (SELECT MIN(AINFRM) FROM %1 WHERE NMUNCP = ?%2 AND NSEQNC = ?%3 AND AINFRM > D.AINFRM)
    FROM DATAS_%1 D WHERE D.AINFRM IS NOT NULL)
)")
        .arg(tabela.name())
        .arg(nmuncp)
        .arg(nseqnc);
}

Html DicPosicao(const QVariant& codigo)
{
    if (codigo.isNull())
        return {};
    const QString c = trimBlanks(codigo.toString()).toUpper();
    if (c.isEmpty())
        return Html::markup(QStringLiteral("&nbsp;"));
    if (c == QLatin1String("A"))
        return Html(QStringLiteral("Aérea"));
    if (c == QLatin1String("E"))
        return Html(QStringLiteral("Enterrada"));
    if (c == QLatin1String("P"))
        return Html(QStringLiteral("Apoiada"));
    if (c == QLatin1String("S"))
        return Html(QStringLiteral("Semi-Enterrada"));
    if (c == QLatin1String("O"))
        return Html(QStringLiteral("Outras"));
    return {};
}

QString procura_unid(ReportBuild& b, const QVariant& codigo)
{
    if (codigo.isNull())
        return {};
    const auto row = b.db.first(QStringLiteral("SELECT CSIGLAUNIDDMEDDA FROM DICNRUNIDDMEDDA WHERE CUNIDDMEDDA = ?"),
                                {codigo});
    if (!row) {
        b.falta(QStringLiteral("Unidade de Medida Não Cadastrada no Dicionário de Unidade de Medida"), codigo);
        return {};
    }
    return at(row, core::tables::DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA).toString();
}

QString cont_br(const QString& texto, double n)
{
    const QLatin1String mark("<br>");
    qsizetype p = texto.indexOf(mark, 0, Qt::CaseInsensitive);
    if (p < 0)
        return QStringLiteral("0");
    // The result counts from 1. For "a<br>b<br>c" the marks are at 1 and 6: n = 1 gives 7, and so
    // does n = 5, as no later mark exists.
    qsizetype last = p;
    qsizetype next = -1;
    for (int k = 1;; ++k) {
        last = p;
        next = texto.indexOf(mark, last + 1, Qt::CaseInsensitive);
        if (n <= k || next < 0)
            break;
        p = next;
    }
    return QString::number((next >= 0 ? next : last) + 1);
}

qint16 calq_quebra(const QVariant& texto, int largura)
{
    if (texto.isNull() || largura <= 0)
        return 0;
    QString t = texto.toString();
    // Here "&nbsp;" still counts as six characters, below as one: "1500 &nbsp;kg" in width 11
    // passes with 13, then measures 8 and yields 0.
    if (t.size() <= largura)
        return 0;
    t.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    // Halves go to the even neighbour.
    const double linhas = std::nearbyint(double(t.size()) / largura);
    return linhas == 1 ? 0 : qint16(linhas);
}

}  // namespace report

#include "report/pages/unit_pages.h"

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

QVariantList UnitBuild::chave() const
{
    return {b.nmuncp, b.nseqnc, b.data, nunidd};
}

void UnitBuild::temDados(int s)
{
    secoes().tem_secao[nunidd][s + 1] = true;
}

void carrega_imp_r(ReportBuild& b, qint32 nunidd, const QVariant& dunidd)
{
    if (nunidd < 0 || nunidd >= SectionTables::kUnits)
        return;
    b.eng.fim_tabela_longa();
    UnitBuild u{b, nunidd, dunidd};
    auto& inicio = secoes().pagina_secao[nunidd];
    void (*const secoesUnidade[])(UnitBuild&) = {
        secao_materias_primas, secao_produtos,  secao_etapas,      secao_maquinas,
        secao_combustiveis,    secao_fontes_ar, secao_fontes_agua, secao_residuos,
    };
    for (int s = 0; s < 8; ++s) {
        inicio[s] = qint16(b.out.num_pagina);
        secoesUnidade[s](u);
    }
    inicio[8] = qint16(b.out.num_pagina);
    // The sections after the units write plain pages: no long table may
    // stay on past a unit, whichever of its sections left it on.
    b.eng.fim_tabela_longa();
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
    return row->value(0).toString();
}

QString cont_br(const QString& texto, double n)
{
    const QLatin1String mark("<br>");
    qsizetype p = texto.indexOf(mark, 0, Qt::CaseInsensitive);
    if (p < 0)
        return QStringLiteral("0");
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
    if (t.size() <= largura)
        return 0;
    t.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    // Halves go to the even neighbour.
    const double linhas = std::nearbyint(double(t.size()) / largura);
    return linhas == 1 ? 0 : qint16(linhas);
}

}  // namespace report

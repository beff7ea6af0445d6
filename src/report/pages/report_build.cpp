#include "report/pages/report_build.h"

#include "core/context.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "report/pages/declaration_pages.h"
#include "report/pages/unit_pages.h"

#include <utility>

namespace report {

ReportBuild::ReportBuild(core::Context& c, platform::Database& d, PageOutput& o, platform::Dialogs& dl)
    : ctx(c), db(d), out(o), dialogs(dl), eng(o, dl), unidade(carrega_imp_r)
{
}

void ReportBuild::cabecalho()
{
    eng.imp_campo(QStringLiteral("NMUNCP"), QString::number(nmuncp));
    eng.imp_campo(QStringLiteral("NSEQNC"), seqText(nseqnc));
    eng.imp_campo(QStringLiteral("data"), dateText(data));
    eng.imp_campo(QStringLiteral("rs"), rs);
}

void ReportBuild::grava(const QString& corpo)
{
    eng.monta_pagina(QStringLiteral("\\cab.html"), corpo, QString());
    lista();
}

void ReportBuild::lista()
{
    if (!out.ord)
        return;
    out.ord->AddItem(out.arquivo_pagina);
    out.ord->setListIndex(out.ord->ListCount() - 1);
}

void ReportBuild::falta(const QString& texto, const QVariant& codigo)
{
    dialogs.msgBox(texto + QStringLiteral(" = ") + codigo.toString(), platform::Buttons::Ok, platform::Icon::None,
                   QString());
}

QString seqText(qint64 nseqnc)
{
    const QString d = QString::number(qAbs(nseqnc)).rightJustified(7, u'0');
    return (nseqnc < 0 ? QStringLiteral("-") : QString()) + d.left(d.size() - 1) + u'-' + d.right(1);
}

QString dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

bool constroi_relatorio(ReportBuild& b)
{
    if (!b.db.first(QStringLiteral("SELECT NMUNCP FROM EMPRS WHERE NMUNCP=? AND NSEQNC=?"), b.chave()))
        return false;
    secao_empresa(b);
    secao_capa(b);
    // Each later section starts at the next page file, also one that writes
    // nothing: the print ranges end where the next section starts.
    auto& inicio = secoes().pagina_secao[0];
    const std::pair<int, void (*)(ReportBuild&)> secoesSeguintes[] = {
        {1, secao_chamines},          {2, secao_unidades},       {3, secao_balanco},
        {4, secao_captacoes},         {5, secao_poluentes_chamine}, {6, secao_monitoramento},
        {7, secao_monit_emissoes},    {8, secao_entrega},
    };
    for (const auto& [s, secao] : secoesSeguintes) {
        inicio[s + 1] = qint16(b.out.num_pagina);
        secao(b);
    }
    return true;
}

}  // namespace report

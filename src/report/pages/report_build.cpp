#include "report/pages/report_build.h"

#include "core/context.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "report/pages/declaration_pages.h"
#include "report/pages/unit_pages.h"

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
    secao_chamines(b);
    secao_unidades(b);
    secao_balanco(b);
    secao_captacoes(b);
    secao_poluentes_chamine(b);
    secao_monitoramento(b);
    secao_monit_emissoes(b);
    secao_entrega(b);
    return true;
}

}  // namespace report

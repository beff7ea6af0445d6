/*
 * Writes the report's monitoring page, the pages listing the emission monitoring points with their
 * parameters, and the delivery page. For the emissions, one query gives the points,
 * mondedpParametro gives the parameters of each, and PaginasEmissoes lays both out and breaks the
 * pages. The sections select by the company keys and the declaration date, so b.data must be set
 * before they run. Each stores its starting page number before it checks for data, and marks
 * itself present in tem_secao only once there is some.
 */
#include "report/pages/monitoring_pages.h"

#include "core/row_values.h"
#include "core/tables/all.h"
#include "report/engine/fee_page.h"
#include "report/pages/declaration_pages.h"
#include "report/pages/report_build.h"

namespace report {

namespace {

using namespace core::tables;

const QString kSituacao = QStringLiteral(R"(
SELECT ISGA, IMONTR FROM EMPRSINVNT WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?)");

// One row per distinct point, in the order the points were stored.
const QString kPontos = QStringLiteral(R"(
SELECT CASE WHEN e.IMONTR = 'AG' THEN 'Despejo' ELSE 'Chaminé' END AS TIPO,
       CASE WHEN e.IMONTR = 'AG' THEN eu.DUNIDD ELSE ' ' END AS UNIDD,
       CASE WHEN e.IMONTR = 'AR' THEN e.NMONTR ELSE d.DDESPJ END AS DESCR,
       CASE WHEN e.IMONTR = 'AG' THEN e.NMONTRIDENT ELSE '' END AS IDENT,
       e.NMONTR AS NMONTR,
       CASE WHEN e.IMONTR = 'AG' THEN e.NUNIDD ELSE '' END AS NUNIDD
  FROM EMPRSMONTR e
  LEFT JOIN EMPRSUNIDD eu
    ON e.NUNIDD = eu.NUNIDD AND eu.NMUNCP = e.NMUNCP AND eu.NSEQNC = e.NSEQNC AND eu.AINFRM = e.AINFRM
  LEFT JOIN DICNRDESPJ d ON e.NMONTR = d.NDESPJ
 WHERE e.NMUNCP = ? AND e.NSEQNC = ? AND e.AINFRM = ?
 GROUP BY 1, 2, 3, 4, 5, 6
 ORDER BY MIN(e.rowid))");
// Names for the columns kPontos computes. Its NMONTR keeps the table's own name and is read
// through EMPRSMONTR::NMONTR instead.
const core::ColumnName kTipo = core::named(QStringLiteral("TIPO"));
const core::ColumnName kUnidd = core::named(QStringLiteral("UNIDD"));
const core::ColumnName kDescr = core::named(QStringLiteral("DESCR"));
const core::ColumnName kIdent = core::named(QStringLiteral("IDENT"));
const core::ColumnName kNunidd = core::named(QStringLiteral("NUNIDD"));

// An effluent the dictionary lacks is named by the company's own row: the
// point's, by its unit, code and step.
const QString kEfluenteProprio = QStringLiteral(R"(
SELECT DDESPJ FROM AGUA
 WHERE AINFRM = ? AND NMUNCP = ? AND NSEQNC = ? AND NUNIDD = ? AND NPROCS = ? AND NPROCSIDENT = ?
 ORDER BY rowid LIMIT 1)");

// %1 is the point's condition. A company's own pollutant is read from that
// very effluent's row (the whole key), never from another effluent or
// declaration that uses the same code; a periodicity the dictionary lacks
// leaves the parameter listed with no periodicity.
const QString kParametros = QStringLiteral(R"(
SELECT DPOLNT, DPERDC, NPOLNT FROM (
  SELECT dp.DPOLNT AS DPOLNT, pe.DPERDC AS DPERDC, p.NPOLNT AS NPOLNT, p.rowid AS ORDEM
    FROM EMPRSMONTRPOLNT p
    LEFT JOIN DICNRPERDC pe ON p.NPERDC = pe.NPERDC
    JOIN DICNRPOLNT dp ON p.NPOLNT = dp.NPOLNT
   WHERE p.NMUNCP = ? AND p.NSEQNC = ? AND p.AINFRM = ?%1
  UNION ALL
  SELECT a.DPOLNT, pe.DPERDC, p.NPOLNT, p.rowid
    FROM EMPRSMONTRPOLNT p
    LEFT JOIN DICNRPERDC pe ON p.NPERDC = pe.NPERDC
    JOIN AGUAPOLNT a
      ON a.NMUNCP = p.NMUNCP AND a.NSEQNC = p.NSEQNC AND a.AINFRM = p.AINFRM AND a.NUNIDD = p.NUNIDD
     AND a.NPROCS = p.NMONTR AND a.NPROCSIDENT = p.NMONTRIDENT AND a.NPOLNT = p.NPOLNT
   WHERE p.NMUNCP = ? AND p.NSEQNC = ? AND p.AINFRM = ?%1 AND a.NPOLNT > 900
)
 GROUP BY DPOLNT, DPERDC, NPOLNT
 ORDER BY MIN(ORDEM))");

// These placeholders follow the company keys and the date in both halves of kParametros;
// mondedpParametro binds its values in this same order, so a change here needs the same change
// there.
const QString kPontoDespejo =
    QStringLiteral(" AND p.NUNIDD = ? AND p.IMONTR = ? AND p.NMONTR = ? AND p.NMONTRIDENT = ?");
// A chimney is told by its number alone, with no unit or step.
const QString kPontoChamine = QStringLiteral(" AND p.IMONTR = ? AND p.NMONTR = ?");

// When several rows share the key, the one with the lowest rowid is printed.
const QString kEntrega = QStringLiteral(R"(
SELECT * FROM ENTRG WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? ORDER BY rowid LIMIT 1)");

const QString kMonitoramento = QStringLiteral("\\monitoramento.html");
const QString kMonitEmissoes = QStringLiteral("\\monit emissoes poluentes.html");
const QString kEntregaPagina = QStringLiteral("\\entrega.html");
const QString kLoop = QStringLiteral("Loop");
const QString kDespejo = QStringLiteral("Despejo");
const QString kNbsp = QStringLiteral("&nbsp;");

// A page of the emission monitoring holds 50 lines; a long text wraps.
constexpr int kLinhasPorPagina = 50;
// Characters counted as one printed line in the unit and description columns; ponto uses them to
// estimate how far a text wraps.
constexpr int kLarguraUnidade = 25;
constexpr int kLarguraDescricao = 40;

// A code as its digits, at least minimo of them; a text that is no number
// prints as it is.
QString digitos(const QVariant& valor, int minimo, bool hifen)
{
    if (valor.isNull())
        return QString();
    bool ok = false;
    const qint64 n = valor.toLongLong(&ok);
    if (!ok)
        return valueText(valor);
    // The sign is set aside first so that padding counts digits only. With a minimum of 8, 5551234
    // becomes 05551234 and, with the hyphen, 0555-1234. The hyphen goes before the last four
    // digits, so a caller asking for it must pass a minimum of at least 4.
    QString d = QString::number(qAbs(n)).rightJustified(minimo, u'0');
    if (hifen)
        d.insert(d.size() - 4, u'-');
    return (n < 0 ? QStringLiteral("-") : QString()) + d;
}

// Writes the page of emission monitoring filled so far and starts the next.
class PaginasEmissoes {
public:
    explicit PaginasEmissoes(ReportBuild& b) : b_(b) { b_.eng.imp_tabela(kLoop, 4); }

    void quebraSeCheia()
    {
        if (linhas_ <= kLinhasPorPagina)
            return;
        grava();
        linhas_ = 1;
        linha_ = 1;
        // The table is set up again for the new page, as the constructor did for the first one;
        // both counters go back to 1 before any cell is placed.
        b_.eng.imp_tabela(kLoop, 4);
    }

    void grava()
    {
        b_.cabecalho();
        b_.grava(kMonitEmissoes);
        b_.yieldNow();
    }

    void ponto(const QString& tipo, const QString& unidade, const QString& descricao, const QString& ident)
    {
        // kPontos gives chimneys a single blank as unit. It prints as a non-breaking space, whose
        // six characters add no line to the count below (6 / 25 = 0).
        const bool semUnidade = trimBlanks(unidade).isEmpty();
        const Html u = semUnidade ? Html::markup(kNbsp) : Html(unidade);
        const qsizetype lenU = semUnidade ? kNbsp.size() : unidade.size();
        const Html cells[] = {Html(tipo), u, Html(descricao), Html(ident)};
        for (int col = 1; col <= 4; ++col) {
            b_.eng.imp_celula(kLoop, negrito(cells[col - 1]), col, linha_);
            b_.eng.imp_atributo(kLoop, QStringLiteral(" valign=\"top\" "), col, linha_);
        }
        // The longer of the two texts decides the height: a unit of 30 characters gives 30 / 25 =
        // 1, a description of 100 gives 100 / 40 = 2, so the point takes 1 + 2 = 3 lines. It is
        // still one table row, so linha_ moves by one.
        linhas_ += 1 + int(qMax(lenU / kLarguraUnidade, descricao.size() / kLarguraDescricao));
        ++linha_;
    }

    void parametro(const QVariant& descricao, const QVariant& periodicidade)
    {
        // Checked for each parameter, so a point's list may run on to a new page, where the
        // point's own row is not repeated.
        quebraSeCheia();
        b_.eng.imp_celula(kLoop, Html::markup(kNbsp), 1, linha_);
        b_.eng.imp_celula(kLoop, descricao, 2, linha_);
        b_.eng.imp_celula(kLoop, periodicidade, 3, linha_);
        // The description spans two of the four columns, which puts the periodicity, the third
        // cell, under the fourth.
        b_.eng.imp_atributo(kLoop, QStringLiteral(" colspan=\"2\"   valign=\"top\" "), 2, linha_);
        b_.eng.imp_atributo(kLoop, QStringLiteral("                 valign=\"top\" "), 3, linha_);
        ++linhas_;
        ++linha_;
    }

    // The blank line that parts one point from the next.
    void espaco() { ++linhas_; }

private:
    ReportBuild& b_;
    // Printed lines used, which decide the page break. This runs ahead of linha_, the table row
    // being filled, because wrapped text and the gaps between points take up lines but no rows.
    int linhas_ = 1;
    int linha_ = 1;
};

}  // namespace

// Lists the parameters monitored at one point. A tipo of exactly "Despejo" selects an effluent by
// unit, code and step; any other text is taken as a chimney, and then nunidd and nmontrident are
// ignored.
platform::Rows mondedpParametro(platform::Database& db, qint32 nmuncp, qint32 nseqnc, const QDate& data,
                                const QString& tipo, const QVariant& nunidd, const QVariant& nmontr,
                                const QVariant& nmontrident)
{
    const bool despejo = tipo == kDespejo;
    QVariantList ponto{nmuncp, nseqnc, data};
    if (despejo)
        ponto << nunidd << QStringLiteral("AG") << nmontr << nmontrident;
    else
        ponto << QStringLiteral("AR") << nmontr;
    // arg puts the condition in both halves of the UNION, so the values are bound twice: 7 + 7 for
    // an effluent, 5 + 5 for a chimney.
    return db.query(kParametros.arg(despejo ? kPontoDespejo : kPontoChamine), ponto + ponto);
}

// Area code 11 and number 55551234 give "11 5555-1234"; two nulls leave just the blank between
// them.
QString telefoneEntrega(const QVariant& ddd, const QVariant& numero)
{
    return digitos(ddd, 2, false) + u' ' + digitos(numero, 8, true);
}

void secao_monitoramento(ReportBuild& b)
{
    b.loading();
    const auto r = b.db.first(kSituacao, b.chaveData());
    secoes().pagina_secao[0][7] = qint16(b.out.num_pagina);
    // Both answers must be there; if either is null the page is not written at all.
    if (!r || at(r, EMPRSINVNT::ISGA).isNull() || at(r, EMPRSINVNT::IMONTR).isNull())
        return;
    secoes().tem_secao[0][6] = true;
    b.cabecalho();
    // The stored answer is itself the name of the field that receives the X, so the value picks
    // which box of the page is marked.
    b.eng.imp_campo(valueText(at(r, EMPRSINVNT::ISGA)), "X");
    // A single blank is the stored form of "no"; any other text prints as "Sim".
    b.eng.imp_campo(QStringLiteral("pesposta2"),
                    at(r, EMPRSINVNT::IMONTR).toString() == QStringLiteral(" ") ? "Não" : "Sim");
    b.grava(kMonitoramento);
    b.yieldNow();
}

void secao_monit_emissoes(ReportBuild& b)
{
    b.loading();
    const platform::Rows pontos = b.db.query(kPontos, b.chaveData());
    secoes().pagina_secao[0][8] = qint16(b.out.num_pagina);
    if (pontos.isEmpty())
        return;
    PaginasEmissoes paginas(b);
    for (const platform::Row& p : pontos) {
        secoes().tem_secao[0][7] = true;
        paginas.quebraSeCheia();
        const QString tipo = at(p, kTipo).toString();
        const bool despejo = tipo == kDespejo;
        // An effluent takes the dictionary's name, or the company's own from AGUA when the
        // dictionary has none.
        QString descricao = valueText(at(p, kDescr));
        if (despejo && at(p, kDescr).isNull())
            descricao = valueText(
                b.db.scalar(kEfluenteProprio, {b.data, b.nmuncp, b.nseqnc, at(p, kNunidd), at(p, EMPRSMONTR::NMONTR),
                                               at(p, kIdent)}));
        // A chimney shows its number. kPontos gives that only for kind "AR"; for another kind that
        // is not "AG", DESCR would be an effluent's name from the dictionary.
        if (!despejo)
            descricao = valueText(at(p, EMPRSMONTR::NMONTR));
        paginas.ponto(tipo, valueText(at(p, kUnidd)), descricao, valueText(at(p, kIdent)));
        for (const platform::Row& q :
             mondedpParametro(b.db, b.nmuncp, b.nseqnc, b.data, tipo, at(p, kNunidd), at(p, EMPRSMONTR::NMONTR),
                              at(p, kIdent)))
            paginas.parametro(at(q, DICNRPOLNT::DPOLNT), at(q, DICNRPERDC::DPERDC));
        paginas.espaco();
    }
    // The last page is still unwritten here and is never empty, as there is at least one point and
    // breaks come only before a row.
    paginas.grava();
}

void secao_entrega(ReportBuild& b)
{
    b.loading();
    const auto r = b.db.first(kEntrega, b.chaveData());
    secoes().pagina_secao[0][9] = qint16(b.out.num_pagina);
    if (!r)
        return;
    secoes().tem_secao[0][8] = true;
    b.cabecalho();
    b.eng.imp_campo(QStringLiteral("nome"), at(r, ENTRG::DNOME));
    b.eng.imp_campo(QStringLiteral("cargo"), at(r, ENTRG::DCARGO));
    b.eng.imp_campo(QStringLiteral("rg"), at(r, ENTRG::NRG));
    b.eng.imp_campo(QStringLiteral("quant"), at(r, ENTRG::NQUANT));
    b.eng.imp_campo(QStringLiteral("tel"), telefoneEntrega(at(r, ENTRG::NDDD), at(r, ENTRG::NTELFN)));
    // A refusal has shown its message and leaves both empty: the page still prints.
    QString preco, txt;
    // Fills both texts, which go to the page as ready markup.
    CalcularReceita(b.ctx, b.db, preco, txt, b.nmuncp, b.nseqnc);
    b.eng.imp_campo(QStringLiteral("preço"), Html::markup(preco));
    b.eng.imp_campo(QStringLiteral("txt"), Html::markup(txt));
    b.grava(kEntregaPagina);
    b.yieldNow();
}

}  // namespace report

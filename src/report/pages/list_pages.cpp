#include "core/row_values.h"
#include "core/tables/all.h"
#include "platform/database.h"
#include "report/pages/declaration_pages.h"
#include "report/pages/report_build.h"

#include <QSet>

#include <utility>

namespace report {

namespace {

using namespace core::tables;

// Rows without an order of their own come as they were stored, so the unit
// list, the unit combo and the unit pages follow one order.
const QString kChamines = QStringLiteral(R"(
SELECT NCHAMNIDENT, QUTMN, QUTME, QALTTD, QALTRA, QDIAMT FROM ARCHAMN
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?
ORDER BY rowid)");

const QString kUnidades = QStringLiteral(R"(
SELECT NUNIDD, DUNIDD, IUNIDD FROM EMPRSUNIDD
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?
ORDER BY rowid)");

const QString kChaminesGases = QStringLiteral(R"(
SELECT NCHAMNIDENT, QUTMN, QUTME, QALTTD, QALTRA, QDIAMT, QTEMPR, QVAZAO FROM ARCHAMN
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ?
ORDER BY NCHAMNIDENT)");

// A pollutant whose unit the dictionary lacks still prints (DU.CUNIDDMEDDA
// null). The monitoring row is the chimney's own: unit 0, kind "AR".
const QString kPoluentes = QStringLiteral(R"(
SELECT A.NPOLNT, PO.DPOLNT, A.QEMISS, A.CUNIDDMEDDA, DU.CUNIDDMEDDA AS UNIDADE, DU.CSIGLAUNIDDMEDDA,
       E.NUNIDD AS MONITORADO, DP.DPERDC
FROM ARCHAMNPOLNT A
JOIN DICNRPOLNT PO ON PO.NPOLNT = A.NPOLNT
LEFT JOIN DICNRUNIDDMEDDA DU ON DU.CUNIDDMEDDA = A.CUNIDDMEDDA
LEFT JOIN EMPRSMONTRPOLNT E ON E.NMUNCP = A.NMUNCP AND E.NSEQNC = A.NSEQNC AND E.NUNIDD = ? AND E.IMONTR = ?
     AND E.NMONTR = A.NCHAMNIDENT AND E.NPOLNT = A.NPOLNT
LEFT JOIN DICNRPERDC DP ON DP.NPERDC = E.NPERDC
WHERE A.NMUNCP = ? AND A.NSEQNC = ? AND A.AINFRM = ? AND A.NCHAMNIDENT = ?
ORDER BY PO.DPOLNT)");
const core::ColumnName kUnidade = core::named(QStringLiteral("UNIDADE"));
const core::ColumnName kMonitorado = core::named(QStringLiteral("MONITORADO"));

const QString kUnidadeFalta =
    QStringLiteral("Código de Unidade de Medida da Emissão do Poluente Não Cadastrado no Dicionário de Unidade de Medida");

// The pages of a looped section. Every page sets its table and head again
// (a written page uses them up); a full page is written only once another
// row is waiting for the next one.
class Paginas {
public:
    Paginas(ReportBuild& b, QString corpo, QString tabela, int colunas, int limite)
        : b_(b), corpo_(std::move(corpo)), tabela_(std::move(tabela)), colunas_(colunas), limite_(limite)
    {
        registra();
    }

    // Before a row that may open a new page.
    void quebra()
    {
        if (linha_ <= limite_)
            return;
        b_.grava(corpo_);
        registra();
        linha_ = 0;
    }

    template <typename V>
    void celula(const V& valor, int coluna)
    {
        b_.eng.imp_celula(tabela_, valor, coluna, linha_);
    }
    void atributo(const QString& texto, int coluna) { b_.eng.imp_atributo(tabela_, texto, coluna, linha_); }
    void avanca() { ++linha_; }

    // The rows stored since the last full page.
    void ultima()
    {
        b_.grava(corpo_);
        b_.yieldNow();
    }

private:
    void registra()
    {
        b_.eng.imp_tabela(tabela_, colunas_);
        b_.cabecalho();
    }

    ReportBuild& b_;
    QString corpo_;
    QString tabela_;
    int colunas_;
    int limite_;
    int linha_ = 0;
};

Html centrado(const QVariant& valor) { return centro(valueText(valor)); }

const Html kVazia = Html::markup(QStringLiteral("&nbsp;"));

}  // namespace

void secao_chamines(ReportBuild& b)
{
    b.loading();
    const platform::Rows rows = b.db.query(kChamines, b.chaveData());
    auto& t = secoes();
    // Always the third page: after the cover and the company page.
    t.pagina_secao[0][2] = 2;
    if (rows.isEmpty())
        return;
    Paginas p(b, QStringLiteral("\\chamine.html"), QStringLiteral("Loop chamine"), 6, 45);
    for (const platform::Row& r : rows) {
        t.tem_secao[0][1] = true;
        p.quebra();
        for (int c = 0; c < 6; ++c)
            p.celula(centrado(r.value(c)), c + 1);
        p.avanca();
    }
    p.ultima();
}

void secao_unidades(ReportBuild& b)
{
    b.loading();
    const platform::Rows rows = b.db.query(kUnidades, b.chaveData());
    // Without units the combo keeps what it had and no unit is built.
    if (rows.isEmpty())
        return;
    Paginas p(b, QStringLiteral("\\unidade produtiva.html"), QStringLiteral("Loop unid"), 3, 45);
    auto& t = secoes();
    t.pagina_secao[0][3] = qint16(b.out.num_pagina);
    QList<qint64> units;
    QVariantList descricoes;
    for (const platform::Row& r : rows) {
        t.tem_secao[0][2] = true;
        p.quebra();
        units << at(r, EMPRSUNIDD::NUNIDD).toLongLong();
        descricoes << at(r, EMPRSUNIDD::DUNIDD);
        p.celula(centrado(at(r, EMPRSUNIDD::NUNIDD)), 1);
        p.celula(at(r, EMPRSUNIDD::DUNIDD), 2);
        // Exactly "P": a lower-case or missing type is a utilities unit.
        p.celula(at(r, EMPRSUNIDD::IUNIDD).toString() == QStringLiteral("P") ? QStringLiteral("Produtiva")
                                                                 : QStringLiteral("Utilidade"),
                 3);
        p.avanca();
    }
    p.ultima();

    if (!b.unidades)
        return;
    // The viewer's list repaints the window between units: only each unit's
    // own build reads under the lock.
    b.foraDaLeitura([&] {
        b.unidades(units, [&](qint32 u) {
            if (b.unidade)
                b.naLeitura([&] { b.unidade(b, u, descricoes.value(units.indexOf(u))); });
        });
    });
}

void secao_poluentes_chamine(ReportBuild& b)
{
    b.loading();
    const platform::Rows chamines = b.db.query(kChaminesGases, b.chaveData());
    auto& t = secoes();
    t.pagina_secao[0][6] = qint16(b.out.num_pagina);
    if (chamines.isEmpty())
        return;
    Paginas p(b, QStringLiteral("\\chamine2.html"), QStringLiteral("Loop chamine"), 8, 40);
    // One box for each unit code missing from the dictionary.
    QSet<qint64> faltas;
    for (const platform::Row& c : chamines) {
        t.tem_secao[0][5] = true;
        p.quebra();
        for (int i = 0; i < 8; ++i) {
            const QVariant v = c.value(i);
            // The gases' temperature and flow may be missing.
            p.celula(negrito(centro(i >= 6 && v.isNull() ? QStringLiteral(" ") : valueText(v))), i + 1);
        }
        p.avanca();

        const platform::Rows poluentes =
            b.db.query(kPoluentes, {0, QStringLiteral("AR"), b.nmuncp, b.nseqnc, b.data, at(c, ARCHAMN::NCHAMNIDENT)});
        for (const platform::Row& r : poluentes) {
            const QVariant unidade = at(r, ARCHAMNPOLNT::CUNIDDMEDDA);
            if (at(r, kUnidade).isNull() && !unidade.isNull() && !faltas.contains(unidade.toLongLong())) {
                faltas.insert(unidade.toLongLong());
                b.falta(kUnidadeFalta, unidade);
            }
            const bool monitorado = !at(r, kMonitorado).isNull();
            p.quebra();
            p.celula(kVazia, 1);
            p.celula(centrado(at(r, ARCHAMNPOLNT::NPOLNT)), 2);
            p.celula(at(r, DICNRPOLNT::DPOLNT), 3);
            p.atributo(QStringLiteral(" colspan=\"3\" "), 3);
            p.celula(centro(valueText(at(r, ARCHAMNPOLNT::QEMISS)) + u' '
                            + valueText(at(r, DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA))),
                     4);
            p.celula(centro(monitorado ? QStringLiteral("Sim") : QStringLiteral("Não")), 5);
            p.celula(centro(monitorado ? valueText(at(r, DICNRPERDC::DPERDC)) : QString()), 6);
            p.avanca();
        }
        // Closes the chimney; never opens a page of its own.
        p.celula(kVazia, 1);
        p.avanca();
    }
    p.ultima();
}

}  // namespace report

#include "core/row_values.h"
#include "core/tables/all.h"
#include "platform/database.h"
#include "report/pages/report_build.h"
#include "report/pages/unit_pages.h"

#include <QHash>

namespace report {

namespace {

using namespace core::tables;

// A material whose code the dictionary lacks still prints (D.CMATRIPRIMA
// null), its own description then standing in; the same for its unit.
const QString kMateriais = QStringLiteral(R"(
SELECT M.CMATRIPRIMA, M.DMATRIPRIMA, M.QMATRIPRIMA, M.CUNIDDMEDDA,
       D.CMATRIPRIMA AS NO_DICIONARIO, D.DMATRIPRIMA AS DICIONARIO,
       U.CUNIDDMEDDA AS UNIDADE, U.CSIGLAUNIDDMEDDA
FROM MATRIPRIMAPRODT M
LEFT JOIN DICNRMATRIPRIMA D ON D.CMATRIPRIMA = M.CMATRIPRIMA
LEFT JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = M.CUNIDDMEDDA
WHERE M.NMUNCP = ? AND M.NSEQNC = ? AND M.AINFRM = ? AND M.NUNIDD = ? AND M.IMATRIPRIMAPRODT = ?
ORDER BY M.rowid)");

// Every storage of the unit's materials of one kind, of this declaration
// only: another year's declaration keeps storages under the same code.
const QString kEstocagens = QStringLiteral(R"(
SELECT E.CMATRIPRIMA, E.CESTCG, E.CESTCGIDENT, E.IPOSCAESTCG, E.QCAPCDNOMNL, E.CUNIDDMEDDA,
       T.CESTCG AS NO_DICIONARIO, T.DESTCG,
       U.CUNIDDMEDDA AS UNIDADE, U.CSIGLAUNIDDMEDDA
FROM MATRIPRIMAPRODTESTCG E
LEFT JOIN DICNRESTCG T ON T.CESTCG = E.CESTCG
LEFT JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = E.CUNIDDMEDDA
WHERE E.NMUNCP = ? AND E.NSEQNC = ? AND E.AINFRM = ? AND E.NUNIDD = ? AND E.IMATRIPRIMAPRODT = ?
ORDER BY E.rowid)");
// What both reads find in the dictionaries.
const core::ColumnName kNoDicionario = core::named(QStringLiteral("NO_DICIONARIO"));
const core::ColumnName kDicionario = core::named(QStringLiteral("DICIONARIO"));
const core::ColumnName kUnidade = core::named(QStringLiteral("UNIDADE"));

// What tells the raw material pages from the product pages.
struct Secao {
    int s;
    const char* tipo;
    QString corpo;
    QString tabela;
    int limite;
    // Raw materials open their block with a bold blank row; products put a
    // plain one between the product and its storages.
    bool brancoAntes;
    bool brancoDepois;
    QString faltaDescricao;
    QString faltaUnidade;
    QString faltaEstocagem;
    QString faltaCapacidade;
};

const Secao kMateriaPrima{
    0,
    "M",
    QStringLiteral("\\mat prima.html"),
    QStringLiteral("Loop matéria prima"),
    43,
    true,
    false,
    QStringLiteral("Código de Matéria Prima Não Cadastrado no Dicionário de Matéria Prima"),
    QStringLiteral("Código de Unidade de Medida da Quantidade de Matéria Prima Não Cadastrado"),
    QStringLiteral("Código de Estocagem da Matéria Prima Não Cadastrado no Dicionário de Estocagem"),
    QStringLiteral("Código da Unidade de Medida da Capacidade de Estocagem da Matéria Prima Não Cadastrado no "
                   "Dicionário de Unidade de Medida"),
};

const Secao kProduto{
    1,
    "P",
    QStringLiteral("\\produtos.html"),
    QStringLiteral("Loop podutos"),
    45,
    false,
    true,
    QStringLiteral("Código de Produto Não Cadastrado no Dicionário de Matéria Prima/Produto"),
    QStringLiteral("Código de Unidade de Medida da Quantidade de Produto Não Cadastrado"),
    QStringLiteral("Código de Estocagem do Produto Não Cadastrado no Dicionário de Estocagem"),
    QStringLiteral("Código da Unidade de Medida da Capacidade de Estocagem do Produto Não Cadastrado no Dicionário "
                   "de Unidade de Medida"),
};

const QString kTopo = QStringLiteral(" valign=\"top\" ");
const QString kTopoLargo = QStringLiteral(" valign=\"top\" colspan=\"3\" ");
const Html kBranco = Html::markup(QStringLiteral("&nbsp;"));

// The engine keeps rows 0 to 1000 of a page's table and reads them until two
// empty rows running: 998 is the last row a page can fill.
constexpr int kUltimaLinha = 998;

// The section's table over its pages, by the row counter.
class Tabela {
public:
    Tabela(UnitBuild& u, const Secao& s) : u_(u), s_(s) { registra(); }

    // Before a material: a new page once the counter has passed the limit.
    void quebra()
    {
        if (linha_ > s_.limite)
            fecha();
    }
    // On to the next row. A block longer than the engine's table goes on at
    // the top of a fresh page rather than stop the report.
    void proxima()
    {
        if (++linha_ > kUltimaLinha)
            fecha();
    }
    // A row left empty, which the engine leaves out.
    void pula() { ++linha_; }

    void celula(const Html& valor, int coluna) { u_.b.eng.imp_celula(s_.tabela, valor, coluna, linha_); }
    void celula(const QVariant& valor, int coluna) { u_.b.eng.imp_celula(s_.tabela, valor, coluna, linha_); }
    void atributo(const QString& texto, int coluna) { u_.b.eng.imp_atributo(s_.tabela, texto, coluna, linha_); }

    void ultima()
    {
        if (linha_ <= 0)
            return;
        u_.grava(s_.corpo);
        u_.b.yieldNow();
    }

private:
    void registra()
    {
        u_.b.eng.imp_tabela(s_.tabela, 5);
        u_.cabecalho();
    }
    void fecha()
    {
        u_.grava(s_.corpo);
        registra();
        linha_ = 0;
    }

    UnitBuild& u_;
    const Secao& s_;
    int linha_ = 0;
};

// A number or text as printed, followed by a blank and the unit's symbol;
// one blank in place of a symbol the dictionary lacks. A null code is no
// code at all: nothing to name in a box.
QString comSimbolo(UnitBuild& u, const QVariant& valor, const platform::Row& r, const QString& falta)
{
    QString simbolo = QStringLiteral(" ");
    if (!at(r, kUnidade).isNull())
        simbolo = at(r, DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA).toString();
    else if (!at(r, MATRIPRIMAPRODT::CUNIDDMEDDA).isNull())
        u.b.falta(falta, at(r, MATRIPRIMAPRODT::CUNIDDMEDDA));
    return valueText(valor) + u' ' + simbolo;
}

QString descricao(UnitBuild& u, const platform::Row& r, const Secao& s)
{
    if (!at(r, kNoDicionario).isNull())
        return at(r, kDicionario).toString();
    const QVariant propria = at(r, MATRIPRIMAPRODT::DMATRIPRIMA);
    if (propria.isNull())
        u.b.falta(s.faltaDescricao, at(r, MATRIPRIMAPRODT::CMATRIPRIMA));
    return propria.toString();
}

void estocagem(UnitBuild& u, Tabela& t, const platform::Row& e, const Secao& s)
{
    t.proxima();
    QVariant tipo = QStringLiteral(" ");
    if (!at(e, kNoDicionario).isNull())
        tipo = at(e, DICNRESTCG::DESTCG);
    else
        u.b.falta(s.faltaEstocagem, at(e, MATRIPRIMAPRODTESTCG::CESTCG));
    const QString capacidade = comSimbolo(u, at(e, MATRIPRIMAPRODTESTCG::QCAPCDNOMNL), e, s.faltaCapacidade);
    t.celula(centro(valueText(at(e, MATRIPRIMAPRODTESTCG::CESTCG))), 1);
    t.celula(at(e, MATRIPRIMAPRODTESTCG::CESTCGIDENT), 2);
    t.celula(tipo, 3);
    t.celula(centro(DicPosicao(at(e, MATRIPRIMAPRODTESTCG::IPOSCAESTCG))), 4);
    t.celula(Html(capacidade), 5);
    for (int c = 1; c <= 5; ++c)
        t.atributo(kTopo, c);
}

void secao(UnitBuild& u, const Secao& s)
{
    u.b.loading();
    const QVariantList chave = u.chave() << QString::fromLatin1(s.tipo);
    const platform::Rows materiais = u.b.db.query(kMateriais, chave);
    if (materiais.isEmpty())
        return;
    QHash<qint64, platform::Rows> estocagens;
    for (const platform::Row& e : u.b.db.query(kEstocagens, chave))
        estocagens[at(e, MATRIPRIMAPRODTESTCG::CMATRIPRIMA).toLongLong()] << e;

    Tabela t(u, s);
    for (const platform::Row& r : materiais) {
        u.temDados(s.s);
        t.quebra();
        const QString texto = descricao(u, r, s);
        const QString quantidade = comSimbolo(u, at(r, MATRIPRIMAPRODT::QMATRIPRIMA), r, s.faltaUnidade);
        if (s.brancoAntes) {
            t.proxima();
            t.celula(negrito(kBranco), 1);
            t.proxima();
        }
        t.celula(negrito(centro(valueText(at(r, MATRIPRIMAPRODT::CMATRIPRIMA)))), 1);
        t.celula(negrito(Html(texto) + kBranco), 2);
        t.celula(negrito(quantidade), 3);
        t.atributo(kTopo, 1);
        t.atributo(kTopoLargo, 2);
        t.atributo(kTopo, 3);
        if (s.brancoDepois) {
            t.proxima();
            t.celula(kBranco, 1);
        }
        for (const platform::Row& e : estocagens.value(at(r, MATRIPRIMAPRODT::CMATRIPRIMA).toLongLong()))
            estocagem(u, t, e, s);
        t.proxima();
        t.celula(negrito(kBranco), 1);
        t.pula();
    }
    t.ultima();
}

}  // namespace

void secao_materias_primas(UnitBuild& u) { secao(u, kMateriaPrima); }
void secao_produtos(UnitBuild& u) { secao(u, kProduto); }

}  // namespace report

#include "core/row_values.h"
#include "core/tables/all.h"
#include "platform/database.h"
#include "report/pages/report_build.h"
#include "report/pages/unit_pages.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace report {

namespace {

using namespace core::tables;

// Rows without an order of their own come as they were stored.
const QString kMaquinas = QStringLiteral(R"(
SELECT CFONTE, NFONTEIDENT, DFONTE, QFONTE, QPOTNC, CUNIDDMEDDA, QCAPCD, CUNIDDMEDDA1, NPROCSIDENT
FROM MAQNAEQUPM
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ?
ORDER BY rowid)");

const QString kFonte = QStringLiteral(R"(
SELECT DFONTE FROM DICNRFONTE WHERE CFONTE = ?)");

const QString kSigla = QStringLiteral(R"(
SELECT CSIGLAUNIDDMEDDA FROM DICNRUNIDDMEDDA WHERE CUNIDDMEDDA = ?)");

// A step is named by its identifier within the unit, of whatever date: the
// earliest.
const QString kEtapa =
    QStringLiteral("WITH RECURSIVE ") + datasDaDeclaracao(EMPRSPROCS::table, 1, 2) + QStringLiteral(R"(
SELECT NPROCSIDENT, DPROCS FROM EMPRSPROCS
WHERE NMUNCP = ?1 AND NSEQNC = ?2 AND AINFRM IN (SELECT AINFRM FROM DATAS_EMPRSPROCS)
  AND NUNIDD = ?3 AND NPROCSIDENT = ?4
ORDER BY AINFRM)");

const QString kCombustiveis = QStringLiteral(R"(
SELECT NCOMBS, NCOMBSIDENT, DCOMBS, PTEORENXFR, QCOMBS, CUNIDDMEDDA
FROM COMBS
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ?
ORDER BY rowid)");

const QString kCombustivel = QStringLiteral(R"(
SELECT DCOMBS FROM DICNRCOMBS WHERE NCOMBS = ?)");

// A fuel's storages are its unit's of this declaration only: another unit,
// or another year's declaration, may keep storages under the same code and
// identifier.
const QString kEstocagens = QStringLiteral(R"(
SELECT CESTCG, NCOMBSIDENT, IPOSCAESTCG, QCAPCDNOMNL, CUNIDDMEDDA
FROM COMBSESTCG
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NCOMBS = ? AND NCOMBSIDENT = ?
ORDER BY rowid)");

const QString kEstocagem = QStringLiteral(R"(
SELECT DESTCG FROM DICNRESTCG WHERE CESTCG = ?)");

const QString kFaltaPotencia = QStringLiteral(
    "Código de Unidade de Medida da Potência do Equipamento Não Cadastrado no Dicionário de Unidade de Medida");
const QString kFaltaCapacidade = QStringLiteral(
    "Código de Unidade de Medida da Capacidade do Equipamento Não Cadastrado no Dicionário de Unidade de Medida");
const QString kFaltaEtapa = QStringLiteral("Processo do Equipamento Não Cadastrado no Processo da Empresa");
const QString kFaltaCombustivel =
    QStringLiteral("Número do Combustível Não Cadastrado no Dicionário de Combustível");
const QString kFaltaQuantidade = QStringLiteral("Código da Unidade de Medida da Quantidade de Combustível Não "
                                                "Cadastrado no Dicionário de Unidade de Medida");
const QString kFaltaEstocagem =
    QStringLiteral("Código de Estocagem do Combustível Não Cadastrado no Dicionário de Estocagem");

const QString kNbsp = QStringLiteral("&nbsp;");
const Html kVazia = Html::markup(kNbsp);

// Rows 0 to 45 fit a page.
constexpr int kLimite = 45;

// The table of a counted section: every page registers the table and the
// head again, since a written page uses them up.
class Tabela {
public:
    Tabela(UnitBuild& u, QString corpo, QString nome, int colunas)
        : u_(u), corpo_(std::move(corpo)), nome_(std::move(nome)), colunas_(colunas)
    {
        registra();
    }

    // Before a row that may open a new page: rows and extra lines beyond the
    // page's room write the page first.
    void quebra()
    {
        if (linha_ + extras_ <= kLimite)
            return;
        u_.grava(corpo_);
        registra();
        linha_ = 0;
        extras_ = 0;
    }

    template <typename V>
    void celula(const V& valor, int coluna)
    {
        u_.b.eng.imp_celula(nome_, valor, coluna, linha_);
    }
    void atributo(const QString& texto, int coluna) { u_.b.eng.imp_atributo(nome_, texto, coluna, linha_); }
    void avanca(int extras = 0)
    {
        ++linha_;
        extras_ += extras;
    }

    void ultima()
    {
        if (linha_ > 0)
            u_.grava(corpo_);
        u_.b.yieldNow();
    }

private:
    void registra()
    {
        u_.b.eng.imp_tabela(nome_, colunas_);
        u_.cabecalho();
    }

    UnitBuild& u_;
    QString corpo_;
    QString nome_;
    int colunas_;
    int linha_ = 0;
    int extras_ = 0;
};

// A unit of measure's symbol, or none when the dictionary lacks the code
// (after its box).
std::optional<QString> sigla(ReportBuild& b, const QVariant& codigo, const QString& falta)
{
    const auto row = codigo.isNull() ? std::nullopt : b.db.first(kSigla, {codigo});
    if (!row) {
        b.falta(falta, codigo);
        return std::nullopt;
    }
    return valueText(at(row, DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA));
}

// A machine's power or capacity unit as it follows the number: "&nbsp;" and
// the symbol, a blank for "N/A", "&nbsp;" alone without a known unit. Kept as
// plain text, "&nbsp;" included, for the line estimate.
QString textoUnidade(ReportBuild& b, const QVariant& codigo, const QString& falta)
{
    if (codigo.isNull() || valueText(codigo).isEmpty())
        return kNbsp;
    const auto s = sigla(b, codigo, falta);
    if (!s)
        return kNbsp;
    return kNbsp + (*s == QLatin1String("N/A") ? QStringLiteral(" ") : *s);
}

// The unit text as the cell holds it: the symbol escaped after the mark.
Html celulaUnidade(const QString& texto)
{
    return kVazia + Html(texto.mid(kNbsp.size()));
}

Html centrado(const QVariant& valor) { return centro(valueText(valor)); }

const QString kAtributosMaquina[] = {
    QStringLiteral(" valign=\"top\" width=65  "), QStringLiteral(" valign=\"top\" width=33  "),
    QStringLiteral(" valign=\"top\" width=282 "), QStringLiteral(" valign=\"top\" width=34  "),
    QStringLiteral(" valign=\"top\" width=68  "), QStringLiteral(" valign=\"top\" width=74  "),
    QStringLiteral(" valign=\"top\" width=123 "),
};

}  // namespace

void secao_maquinas(UnitBuild& u)
{
    ReportBuild& b = u.b;
    b.loading();
    const platform::Rows maquinas = b.db.query(kMaquinas, u.chave());
    if (maquinas.isEmpty())
        return;
    Tabela t(u, QStringLiteral("\\maq e equip.html"), QStringLiteral("loop maq equip"), 7);
    for (const platform::Row& r : maquinas) {
        u.temDados(3);
        t.quebra();

        // A code of the user's own carries its description in the row.
        const auto dic = b.db.first(kFonte, {at(r, MAQNAEQUPM::CFONTE)});
        const QString descricao = valueText(dic ? dic->value(0) : at(r, MAQNAEQUPM::DFONTE));

        const QString unidPotencia = textoUnidade(b, at(r, MAQNAEQUPM::CUNIDDMEDDA), kFaltaPotencia);
        const QString unidCapacidade = textoUnidade(b, at(r, MAQNAEQUPM::CUNIDDMEDDA1), kFaltaCapacidade);

        const auto etapa = b.db.first(kEtapa, {b.nmuncp, b.nseqnc, u.nunidd, at(r, MAQNAEQUPM::NPROCSIDENT)});
        QString textoEtapa = QStringLiteral(" ");
        if (etapa)
            textoEtapa = valueText(etapa->value(0)) + QStringLiteral(" - ") + valueText(etapa->value(1));
        else
            b.falta(kFaltaEtapa, at(r, MAQNAEQUPM::NPROCSIDENT));

        const QVariant potencia = at(r, MAQNAEQUPM::QPOTNC);
        const QVariant capacidade = at(r, MAQNAEQUPM::QCAPCD);
        t.celula(centrado(at(r, MAQNAEQUPM::CFONTE)), 1);
        t.celula(at(r, MAQNAEQUPM::NFONTEIDENT), 2);
        t.celula(primeira_maiuscula(descricao), 3);
        t.celula(centrado(at(r, MAQNAEQUPM::QFONTE)), 4);
        t.celula(potencia.isNull() ? kVazia : Html(valueText(potencia)) + celulaUnidade(unidPotencia), 5);
        t.celula(capacidade.isNull() ? kVazia : Html(valueText(capacidade)) + celulaUnidade(unidCapacidade), 6);
        t.celula(centro(primeira_maiuscula(textoEtapa)), 7);
        for (int c = 0; c < 7; ++c)
            t.atributo(kAtributosMaquina[c], c + 1);

        // The longest cell sets the row's extra lines, measured on the
        // stored text before escaping.
        const int extras = std::max({
            int(calq_quebra(descricao, 46)),
            int(calq_quebra(valueText(potencia) + u' ' + unidPotencia, 11)),
            int(calq_quebra(valueText(capacidade) + u' ' + unidCapacidade, 11)),
            etapa ? int(calq_quebra(trimBlanks(textoEtapa), 12)) : 0,
        });
        t.avanca(extras);
    }
    t.ultima();
}

void secao_combustiveis(UnitBuild& u)
{
    ReportBuild& b = u.b;
    b.loading();
    const platform::Rows combustiveis = b.db.query(kCombustiveis, u.chave());
    if (combustiveis.isEmpty())
        return;
    Tabela t(u, QStringLiteral("\\combustivel.html"), QStringLiteral("loop combustivel"), 6);
    for (const platform::Row& r : combustiveis) {
        u.temDados(4);
        t.quebra();

        // The row's own description wins; without one, the dictionary's name.
        // A code of the user's own is named by its own row only.
        QString nome = valueText(at(r, COMBS::DCOMBS));
        if (trimBlanks(nome).isEmpty()) {
            if (const auto dic = b.db.first(kCombustivel, {at(r, COMBS::NCOMBS)}))
                nome = valueText(dic->value(0));
            else
                b.falta(kFaltaCombustivel, at(r, COMBS::NCOMBS));
        }
        const QString unidade = sigla(b, at(r, COMBS::CUNIDDMEDDA), kFaltaQuantidade).value_or(QStringLiteral(" "));

        const QVariant enxofre = at(r, COMBS::PTEORENXFR);
        t.celula(negrito(centrado(at(r, COMBS::NCOMBS))), 1);
        t.celula(negrito(centrado(at(r, COMBS::NCOMBSIDENT))), 2);
        t.celula(negrito(nome), 3);
        t.atributo(QStringLiteral(" colspan=\"2\" "), 3);
        t.celula(negrito(centro(enxofre.isNull() ? QStringLiteral(" ") : valueText(enxofre))), 4);
        t.celula(negrito(centro(valueText(at(r, COMBS::QCOMBS)) + u' ' + unidade)), 5);
        t.avanca();

        const platform::Rows estocagens =
            b.db.query(kEstocagens, u.chave() + QVariantList{at(r, COMBS::NCOMBS), at(r, COMBS::NCOMBSIDENT)});
        for (const platform::Row& e : estocagens) {
            // The fuel's other storages go on the next page without its row.
            t.quebra();
            const auto tipo = b.db.first(kEstocagem, {at(e, COMBSESTCG::CESTCG)});
            if (!tipo)
                b.falta(kFaltaEstocagem, at(e, COMBSESTCG::CESTCG));
            const QString capacidade =
                sigla(b, at(e, COMBSESTCG::CUNIDDMEDDA), kFaltaQuantidade).value_or(QStringLiteral(" "));

            t.celula(kVazia, 1);
            t.celula(centrado(at(e, COMBSESTCG::CESTCG)), 2);
            t.atributo(QStringLiteral(" width=\"50\" "), 2);
            t.celula(alinha_esq(valueText(at(e, COMBSESTCG::NCOMBSIDENT))), 3);
            t.atributo(QStringLiteral(" width=\"30\" "), 3);
            t.celula(tipo ? tipo->value(0) : QVariant(), 4);
            t.atributo(QStringLiteral("  width=\"319\" "), 4);
            t.celula(DicPosicao(at(e, COMBSESTCG::IPOSCAESTCG)), 5);
            t.celula(centro(valueText(at(e, COMBSESTCG::QCAPCDNOMNL)) + u' ' + capacidade), 6);
            t.avanca();
        }
        // Closes the fuel; never opens a page of its own.
        t.celula(kVazia, 1);
        t.avanca();
    }
    t.ultima();
}

}  // namespace report

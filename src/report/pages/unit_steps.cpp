#include "core/row_values.h"
#include "core/tables/all.h"
#include "platform/database.h"
#include "report/pages/report_build.h"
#include "report/pages/unit_pages.h"

namespace report {

namespace {

using namespace core::tables;

// Steps come as they were stored.
const QString kEtapas = QStringLiteral(R"(
SELECT NPROCSIDENT, DPROCS, DPROCSCOMPL FROM EMPRSPROCS
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ?
ORDER BY rowid)");

const QString kCorpo = QStringLiteral("\\equip processo.html");
const QString kTabela = QStringLiteral("Loop equip");
const QString kTopo = QStringLiteral(R"( valign="top" )");
const QString kMarca = QStringLiteral("<br>");

// Lines a page holds: its rows plus the complements' extra lines.
constexpr int kLinhas = 42;
constexpr int kLarguraDescricao = 16;
constexpr int kLarguraComplemento = 65;

// A complement's height in lines: its characters (breaks and line ends
// included) over the column's width. The characters are the text as typed,
// so an escaped character counts once.
double altura(const QString& html)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < html.size(); ++i, ++n)
        if (html.at(i) == u'&') {
            const qsizetype fim = html.indexOf(u';', i);
            if (fim > i)
                i = fim;
        }
    return double(n) / kLarguraComplemento;
}

bool marcaEm(const QString& html, qsizetype i) { return QStringView(html).mid(i, kMarca.size()) == kMarca; }

// The last break before which the complement's lines fit in the room left,
// or -1. A cut must leave text on both sides: with only blanks or breaks
// before it the page gets nothing, with only those after it the step's row
// is repeated for nothing. Linear, as complements may be long.
qsizetype corte(const QString& html, double espaco)
{
    qsizetype primeiro = -1;
    qsizetype ultimo = -1;
    for (qsizetype i = 0; i < html.size(); ++i) {
        if (marcaEm(html, i))
            i += kMarca.size() - 1;
        else if (!html.at(i).isSpace()) {
            if (primeiro < 0)
                primeiro = i;
            ultimo = i;
        }
    }
    qsizetype escolhido = -1;
    qsizetype digitados = 0;
    for (qsizetype i = 0; i < html.size(); ++i, ++digitados) {
        if (marcaEm(html, i)) {
            if (double(digitados) / kLarguraComplemento > espaco)
                break;
            if (primeiro >= 0 && primeiro < i && ultimo > i)
                escolhido = i;
            i += kMarca.size() - 1;
            digitados += kMarca.size() - 1;
        } else if (html.at(i) == u'&') {
            const qsizetype fim = html.indexOf(u';', i);
            if (fim > i)
                i = fim;
        }
    }
    return escolhido;
}

// One page of steps: its rows, and the complements' lines besides.
class Pagina {
public:
    explicit Pagina(UnitBuild& u) : u_(u) { registra(); }

    int linha() const { return linha_; }
    double espaco() const { return kLinhas - extra_ - linha_; }
    bool cheia() const { return linha_ + extra_ > kLinhas; }

    void linhaDaEtapa(const Html& id, const Html& descricao, const QString& complemento, int extra)
    {
        auto& eng = u_.b.eng;
        eng.imp_celula(kTabela, id, 1, linha_);
        eng.imp_celula(kTabela, descricao, 2, linha_);
        eng.imp_celula(kTabela, Html::markup(complemento), 3, linha_);
        for (int c = 1; c <= 3; ++c)
            eng.imp_atributo(kTabela, kTopo, c, linha_);
        extra_ += extra;
        ++linha_;
    }

    void nova()
    {
        u_.grava(kCorpo);
        registra();
        linha_ = 0;
        extra_ = 0;
    }

private:
    void registra()
    {
        u_.b.eng.imp_tabela(kTabela, 3);
        u_.cabecalho();
    }

    UnitBuild& u_;
    int linha_ = 0;
    int extra_ = 0;
};

}  // namespace

void secao_etapas(UnitBuild& u)
{
    u.b.loading();
    const platform::Rows rows = u.b.db.query(kEtapas, u.chave());
    Pagina p(u);
    for (const platform::Row& r : rows) {
        u.temDados(2);
        const Html id = centro(valueText(at(r, EMPRSPROCS::NPROCSIDENT)));
        const Html descricao = quebra_texto(at(r, EMPRSPROCS::DPROCS).toString(), kLarguraDescricao);
        QString resto = quebra_texto(at(r, EMPRSPROCS::DPROCSCOMPL).toString(), kLarguraComplemento).toString();
        if (p.cheia())
            p.nova();
        // Each turn places the whole rest or a shorter one, or moves to a fresh
        // page, where the rest is placed whole when it cannot be cut: it ends.
        for (;;) {
            const double h = altura(resto);
            if (h <= p.espaco()) {
                p.linhaDaEtapa(id, descricao, resto, int(h));
                break;
            }
            const qsizetype marca = corte(resto, p.espaco());
            if (marca >= 0) {
                // The rest goes on at the top of the next page, under the
                // step's identifier and description again.
                p.linhaDaEtapa(id, descricao, resto.left(marca), 0);
                resto = resto.mid(marca + kMarca.size());
                p.nova();
            } else if (p.linha() == 0) {
                p.linhaDaEtapa(id, descricao, resto, int(h));
                break;
            } else {
                p.nova();
            }
        }
    }
    if (p.linha() != 0) {
        u.grava(kCorpo);
        u.b.yieldNow();
    }
}

}  // namespace report

#include "core/row_values.h"
#include "core/tables/all.h"
#include "report/pages/declaration_pages.h"
#include "report/pages/report_build.h"

#include "platform/database.h"

#include <array>

namespace report {

namespace {

using namespace core::tables;

// ---- the water balance

// The balance has no date of its own to select by: every row of the key.
// Rows come in stored order, so a later row of a code has the last word.
const QString kBalancoSql = QStringLiteral(R"(
SELECT * FROM AGUABALNCHIDRC WHERE NMUNCP = ? AND NSEQNC = ? ORDER BY rowid)");

const QString kDescricoesSql = QStringLiteral(R"(
SELECT * FROM AGUABALNCCOMPM WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? ORDER BY rowid)");

const QString kBalancoCorpo = QStringLiteral("\\balanço hidrico.html");

// The three running totals a balance row adds to, if any.
enum Grupo { kCaptado, kUso, kEfluente, kNenhum };

struct LinhaBalanco {
    int codigo;
    const char* media;  // the mean's marker
    const char* marca;  // between "vmax "/"vmin " and "m" (flow) or "e" (epoch)
    Grupo grupo;
};

const LinhaBalanco kLinhas[] = {
    {1, "1", "1", kCaptado},
    {2, "2", "2", kCaptado},
    {3, "3", "3", kCaptado},
    {4, "4", "4", kCaptado},
    {5, "5", "5", kCaptado},
    {6, "6", "6", kCaptado},
    {7, "7", "7", kCaptado},
    {31, "sanitario", "31", kUso},
    {32, "industrial", "32", kUso},
    {33, "voutros3", "33", kUso},
    {51, "vincorp", "i", kNenhum},
    {52, "vperda", "p", kNenhum},
    {61, "sanitário2", "s", kEfluente},
    {62, "industrial2", "n", kEfluente},
    {63, "voutros4", "o", kEfluente},
};

struct Descricao {
    int codigo;
    const char* marca;
};

const Descricao kDescricoes[] = {{2, "rio"},     {3, "lagoa"},    {4, "outros"},
                                 {7, "outros2"}, {33, "outros3"}, {63, "outros4"}};

constexpr int kLarguraDescricao = 15;

struct Total {
    double media = 0;
    double maxima = 0;
    double minima = 0;
};

QString codigoTexto(const platform::Row& r)
{
    return trimBlanks(at(r, AGUABALNCHIDRC::NRECRSHIDRC).toString());
}

const LinhaBalanco* linhaDoCodigo(const QString& codigo)
{
    for (const LinhaBalanco& l : kLinhas)
        if (codigo == QString::number(l.codigo))
            return &l;
    return nullptr;
}

double vazao(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

bool zero(const QVariant& v)
{
    return !v.isNull() && v.toDouble() == 0.0;
}

// An epoch left empty is stored as its mask, which prints blank; intake 7
// prints what is stored.
QVariant epoca(const QVariant& v, int codigo)
{
    if (codigo != 7 && v.toString() == QStringLiteral("__/__"))
        return QStringLiteral(" ");
    return v;
}

void preencheLinha(mdu_imprime& eng, const LinhaBalanco& l, const platform::Row& r)
{
    const QVariant media = at(r, AGUABALNCHIDRC::QCONSMMEDIA);
    const QString marca = QString::fromUtf8(l.marca);
    const QString vmax = QStringLiteral("vmax ") + marca;
    const QString vmin = QStringLiteral("vmin ") + marca;
    // A sanitary use of zero is left blank; every other zero prints 0.
    if (l.codigo == 31 && zero(media))
        eng.imp_campo(QString::fromUtf8(l.media), QStringLiteral(" "));
    else
        eng.imp_campo(QString::fromUtf8(l.media), media);
    eng.imp_campo(vmax + u'm', at(r, AGUABALNCHIDRC::QCONSMMAXMA));
    eng.imp_campo(vmax + u'e', epoca(at(r, AGUABALNCHIDRC::DEPOCAMAXMA), l.codigo));
    eng.imp_campo(vmin + u'm', at(r, AGUABALNCHIDRC::QCONSMMINMA));
    eng.imp_campo(vmin + u'e', epoca(at(r, AGUABALNCHIDRC::DEPOCAMINMA), l.codigo));
}

void preencheTotal(mdu_imprime& eng, const char* marca, double total)
{
    if (total != 0.0)
        eng.imp_campo(QString::fromUtf8(marca), QVariant(total));
}

// ---- the intakes and discharges

// An effluent whose final disposal calls for a discharge grant.
const QString kLancamentoSql = QStringLiteral(R"(
SELECT NMUNCP FROM AGUA WHERE NMUNCP = ? AND NSEQNC = ? AND NDISPSFINAL IN (831, 832, 833, 834))");

// The first eight columns print; the well's levels and depth are read but
// not shown.
const QString kOutorgasSelect = QStringLiteral(R"(
SELECT aguaoutrg.ioutrg AS Tipo, aguaoutrg.nlocal AS Local, aguaoutrg.noutrg AS Outorga,
       aguaoutrg.aoutrgvaldd AS Data_Outorga, aguaoutrg.qvazao AS Vazao_Autorizada,
       aguaoutrg.qutmn AS UTM_N, aguaoutrg.qutme AS UTM_E, aguaoutrg.qalttd AS Altitude,
       aguaoutrg.qnivelaguadinmc AS Dinmc, aguaoutrg.qnivelaguaesttc AS Esttc, aguaoutrg.qprofn AS Profn
  FROM aguaoutrg
 WHERE aguaoutrg.nmuncp = ? AND aguaoutrg.nseqnc = ? AND aguaoutrg.ioutrg IN )");
const QString kOutorgasOrdem = QStringLiteral(" ORDER BY ioutrg DESC, nlocal");
// Discharge points only where an effluent calls for them.
const QString kOutorgasSql = kOutorgasSelect + QStringLiteral("('SUP', 'SUB')") + kOutorgasOrdem;
const QString kOutorgasComLancamentoSql = kOutorgasSelect + QStringLiteral("('SUP', 'SUB', 'EFL')") + kOutorgasOrdem;

const QString kOutorgasCorpo = QStringLiteral("\\Captação lançamento.html");
const QString kOutorgasTabela = QStringLiteral("Loop cl");
constexpr int kOutorgasColunas = 8;
// A page takes rows 0 to 45.
constexpr int kOutorgasUltimaLinha = 45;

}  // namespace

void secao_balanco(ReportBuild& b)
{
    b.loading();
    const platform::Rows linhas = b.db.query(kBalancoSql, b.chave());
    if (linhas.isEmpty())
        return;
    SectionTables& s = secoes();
    b.cabecalho();

    std::array<Total, 3> totais{};
    for (const platform::Row& r : linhas) {
        s.tem_secao[0][3] = true;
        const LinhaBalanco* l = linhaDoCodigo(codigoTexto(r));
        if (!l)
            continue;
        preencheLinha(b.eng, *l, r);
        if (l->grupo == kNenhum)
            continue;
        Total& t = totais[l->grupo];
        t.media += vazao(at(r, AGUABALNCHIDRC::QCONSMMEDIA));
        t.maxima += vazao(at(r, AGUABALNCHIDRC::QCONSMMAXMA));
        t.minima += vazao(at(r, AGUABALNCHIDRC::QCONSMMINMA));
    }
    preencheTotal(b.eng, "total captado", totais[kCaptado].media);
    preencheTotal(b.eng, "total uso", totais[kUso].media);
    preencheTotal(b.eng, "total ef", totais[kEfluente].media);
    preencheTotal(b.eng, "vmax totcap", totais[kCaptado].maxima);
    preencheTotal(b.eng, "vmin totcap", totais[kCaptado].minima);
    preencheTotal(b.eng, "vmax totuso", totais[kUso].maxima);
    preencheTotal(b.eng, "vmin totuso", totais[kUso].minima);
    preencheTotal(b.eng, "vmax tote", totais[kEfluente].maxima);
    preencheTotal(b.eng, "vmin tote", totais[kEfluente].minima);

    for (const platform::Row& r : b.db.query(kDescricoesSql, b.chaveData())) {
        const QString codigo = codigoTexto(r);
        for (const Descricao& d : kDescricoes)
            if (codigo == QString::number(d.codigo))
                // A description without text prints as an empty underline.
                b.eng.imp_campo(QString::fromUtf8(d.marca),
                                sublinha(at(r, AGUABALNCCOMPM::DHIDRCCOMPM).toString().toLower(), kLarguraDescricao));
    }

    s.pagina_secao[0][4] = qint16(b.out.num_pagina);
    b.grava(kBalancoCorpo);
    b.yieldNow();
}

void secao_captacoes(ReportBuild& b)
{
    b.loading();
    const bool lancamento = b.db.first(kLancamentoSql, b.chave()).has_value();
    const platform::Rows pontos = b.db.query(lancamento ? kOutorgasComLancamentoSql : kOutorgasSql, b.chave());
    SectionTables& s = secoes();
    s.pagina_secao[0][5] = qint16(b.out.num_pagina);
    // Nothing is registered for a section without rows, so nothing of it
    // reaches the next section's page.
    if (pontos.isEmpty())
        return;

    int linha = 0;
    for (const platform::Row& p : pontos) {
        s.tem_secao[0][4] = true;
        if (linha > kOutorgasUltimaLinha) {
            b.cabecalho();
            b.grava(kOutorgasCorpo);
            b.yieldNow();
            linha = 0;
        }
        // Every page needs its table anew: the page written used it up.
        if (linha == 0)
            b.eng.imp_tabela(kOutorgasTabela, kOutorgasColunas);
        for (int c = 0; c < kOutorgasColunas; ++c)
            b.eng.imp_celula(kOutorgasTabela, p.value(c), c + 1, linha);
        ++linha;
    }
    b.cabecalho();
    b.grava(kOutorgasCorpo);
    b.yieldNow();
}

}  // namespace report

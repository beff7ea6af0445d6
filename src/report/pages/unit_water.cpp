#include "core/errors.h"
#include "core/row_values.h"
#include "core/tables/all.h"
#include "platform/database.h"
#include "platform/number_text.h"
#include "report/pages/report_build.h"
#include "report/pages/unit_pages.h"

#include <QFile>

#include <cmath>

namespace report {

namespace {

using namespace core::tables;

const QString kCorpo = QStringLiteral("\\fontes de poluição da agua.html");
const QString kCabecalho = QStringLiteral("\\cab.html");

// Each effluent is a box of its own in the template, opened by this same
// text; a page that starts inside a box opens it again with it. The box's
// outer row is left unclosed there, so that no page starts between a box's
// last row and its end. A page that starts inside a parameter table closes
// the effluent's table early and puts the treatment row, six columns wide,
// in the box itself: the box's cell spans six columns too.
const QString kAbertura = QStringLiteral(
    R"(<table border="1" cellspacing="0" cellpadding="0" bgcolor="#FFFFFF" bordercolor="#000000" bordercolorlight="#000000" bordercolordark="#000000" width="699"><tr><td colspan="6" width="100%">&nbsp;<div align="center"><center><table cellPadding="2" width="100%" border="0" cellspacing="0" height="14">)");

// The first step's pages take fewer rows: the unit's head stands above them.
constexpr int kLinhasPrimeiraEtapa = 35;
constexpr int kLinhasEtapasSeguintes = 40;

const QString kEtapas = QStringLiteral(R"(
SELECT NPROCSIDENT, DPROCS FROM EMPRSPROCS
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ?
ORDER BY rowid)");

// Own effluents (999000 to 999900) carry their own description. A code or a
// disposal the dictionaries lack still lists the effluent: DESPJ_DIC or
// DISPS_DIC null tells it.
const QString kEfluentes = QStringLiteral("WITH RECURSIVE ") + datasDaDeclaracao(AGUA::table, 1, 2) + QStringLiteral(R"(
SELECT A.NPROCS, A.NPROCSIDENT,
       CASE WHEN A.NPROCS < 999000 OR A.NPROCS > 999900 THEN D.DDESPJ ELSE A.DDESPJ END AS DESCR,
       A.QVAZAO, A.QVAZAOLANCM, A.QVAZAORECRC, A.NDISPSFINAL, F.DDISPSFINAL, A.DDISPSFINALCOMPM,
       D.NDESPJ AS DESPJ_DIC, F.NDISPSFINAL AS DISPS_DIC
FROM AGUA A
LEFT JOIN DICNRDESPJ D ON D.NDESPJ = A.NPROCS
LEFT JOIN DICNRDISPSFINAL F ON F.NDISPSFINAL = A.NDISPSFINAL
WHERE A.NMUNCP = ?1 AND A.NSEQNC = ?2 AND A.AINFRM IN (SELECT AINFRM FROM DATAS_AGUA)
  AND A.NUNIDD = ?3 AND A.NPROCSIDENT = ?4
GROUP BY A.NPROCS, A.NPROCSIDENT, DESCR, A.QVAZAO, A.QVAZAOLANCM, A.QVAZAORECRC, A.NDISPSFINAL,
         F.DDISPSFINAL, A.DDISPSFINALCOMPM
ORDER BY MIN(A.rowid))");
const core::ColumnName kDespejoAchado = core::named(QStringLiteral("DESPJ_DIC"));
const core::ColumnName kDisposicaoAchada = core::named(QStringLiteral("DISPS_DIC"));
// The effluent's or the treatment's description, its own or the dictionary's.
const core::ColumnName kDescricao = core::named(QStringLiteral("DESCR"));

// Monitored means a discharge monitoring point of this effluent for this
// pollutant; a chimney's point never matches.
const QString kPoluentes = QStringLiteral("WITH RECURSIVE ") + datasDaDeclaracao(AGUAPOLNT::table, 2, 3) +
    QStringLiteral(", ") + datasDaDeclaracao(EMPRSMONTRPOLNT::table, 2, 3) + QStringLiteral(R"(
SELECT A.NPOLNT, A.DPOLNT, A.IFORMAOBTNC, A.QCONCNBRUTA, A.CUNIDDMEDDA, A.QCONCNFINAL, A.CUNIDDMEDDA1,
       A.QCARGABRUTA, A.QCARGAFINAL, A.PEFICNTRATM,
       E.NPOLNT AS MONITORADO, DP.DPERDC, PO.NPOLNT AS POLNT_DIC, PO.DPOLNTRESMD
FROM AGUAPOLNT A
LEFT JOIN EMPRSMONTRPOLNT E ON E.NMUNCP = A.NMUNCP AND E.NSEQNC = A.NSEQNC
     AND E.AINFRM IN (SELECT AINFRM FROM DATAS_EMPRSMONTRPOLNT) AND E.NUNIDD = A.NUNIDD
     AND E.IMONTR = ?1 AND E.NMONTR = A.NPROCS AND E.NMONTRIDENT = A.NPROCSIDENT AND E.NPOLNT = A.NPOLNT
LEFT JOIN DICNRPERDC DP ON DP.NPERDC = E.NPERDC
LEFT JOIN DICNRPOLNT PO ON PO.NPOLNT = A.NPOLNT
WHERE A.NMUNCP = ?2 AND A.NSEQNC = ?3 AND A.AINFRM IN (SELECT AINFRM FROM DATAS_AGUAPOLNT)
  AND A.NUNIDD = ?4 AND A.NPROCS = ?5 AND A.NPROCSIDENT = ?6
ORDER BY A.rowid)");
const core::ColumnName kMonitorado = core::named(QStringLiteral("MONITORADO"));
const core::ColumnName kPoluenteAchado = core::named(QStringLiteral("POLNT_DIC"));

// Own treatments (above 900) carry their own description.
const QString kTratamentos =
    QStringLiteral("WITH RECURSIVE ") + datasDaDeclaracao(AGUATRATM::table, 1, 2) + QStringLiteral(R"(
SELECT T.NTRATM, T.NSEQNCTRATM, T.SREPTCTRATM,
       CASE WHEN T.NTRATM > 900 THEN T.DTRATM ELSE D.DTRATM END AS DESCR
FROM AGUATRATM T
LEFT JOIN DICNRTRATM D ON D.NTRATM = T.NTRATM
WHERE T.NMUNCP = ?1 AND T.NSEQNC = ?2 AND T.AINFRM IN (SELECT AINFRM FROM DATAS_AGUATRATM)
  AND T.NUNIDD = ?3 AND T.NPROCS = ?4 AND T.NPROCSIDENT = ?5
GROUP BY T.NTRATM, T.NSEQNCTRATM, T.SREPTCTRATM, DESCR
ORDER BY T.NSEQNCTRATM, MIN(T.rowid))");

const QString kEfluenteFalta = QStringLiteral("Código do Efluente Não Cadastrado no Dicionário de Efluentes");
const QString kDisposicaoFalta =
    QStringLiteral("Código da Disposição Final Não Cadastrado no Dicionário de Disposição Final");

const QString kParametros = QStringLiteral("Loop parametros");
const QString kTratamentosTabela = QStringLiteral("Loop tratamentos");

const Html kVazia = Html::markup(QStringLiteral("&nbsp;"));

// A fragment of the page kept as it was given, CR LF included.
Html fragmento(const QString& nome)
{
    const QString path = templatePath(QStringLiteral("fragments/") + nome + QStringLiteral(".html"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw core::ProgramError(53, QStringLiteral("Arquivo não encontrado: ") + path);
    return Html::markup(QString::fromUtf8(file.readAll()));
}

Html pequeno(const Html& texto)
{
    return fonte(texto, 2, QString());
}

Html semUnidade(const QVariant& valor)
{
    return pequeno(com_unidade(valor, QString()));
}

// A flow as a currency amount, four decimals, halves to even; a missing
// flow counts as none.
qint64 moeda(const QVariant& valor)
{
    if (valor.isNull())
        return 0;
    const double escalado = QString::number(valor.toDouble() * 10000.0, 'g', 15).toDouble();
    return qint64(platform::roundHalfEven(escalado));
}

// Discharged less continuous plus recirculated.
QVariant vazaoDescontinua(const platform::Row& r)
{
    const qint64 soma =
        moeda(at(r, AGUA::QVAZAOLANCM)) - moeda(at(r, AGUA::QVAZAO)) + moeda(at(r, AGUA::QVAZAORECRC));
    return double(soma) / 10000.0;
}

// At least two whole digits and two decimals: 5 gives "05,00".
QString duasCasas(double valor)
{
    const double centesimos = std::round(QString::number(std::abs(valor) * 100.0, 'g', 15).toDouble());
    const qint64 c = qint64(centesimos);
    const QString texto = QString::number(c / 100).rightJustified(2, u'0') + u'.'
        + QString::number(c % 100).rightJustified(2, u'0');
    return platform::regionalText((valor < 0 && c != 0 ? QStringLiteral("-") : QString()) + texto);
}

QVariant eficiencia(const QVariant& valor)
{
    if (valor.isNull() || valueText(valor).isEmpty())
        return {};
    bool numero = false;
    const double v = valor.toDouble(&numero);
    return numero ? QVariant(duasCasas(v)) : valor;
}

Html rotulo(const QString& texto, const QString& valor)
{
    return pequeno(negrito(texto) + Html(valor));
}

QString obtencao(const QVariant& forma)
{
    const QString f = forma.toString();
    if (f == QLatin1String("T"))
        return QStringLiteral("Dado Teórico");
    if (f == QLatin1String("S"))
        return QStringLiteral("Amostragem Simples");
    return QStringLiteral("Amostragem Composta");
}

// Four rows a pollutant: what it is, the raw and the final figures, a spacer.
int parametros(UnitBuild& u, const QVariant& efluente, const QVariant& etapa)
{
    mdu_imprime& eng = u.b.eng;
    const platform::Rows poluentes =
        u.b.db.query(kPoluentes, {QStringLiteral("AG"), u.b.nmuncp, u.b.nseqnc, u.nunidd, efluente, etapa});
    eng.imp_tabela(kParametros, 5);
    int r = 0;
    const auto atributo = [&](const char* texto, int coluna) {
        eng.imp_atributo(kParametros, QString::fromUtf8(texto), coluna, r);
    };
    for (const platform::Row& p : poluentes) {
        // An own pollutant, outside the dictionary, is described by its own row.
        const QVariant descricao =
            at(p, kPoluenteAchado).isNull() ? at(p, AGUAPOLNT::DPOLNT) : at(p, DICNRPOLNT::DPOLNTRESMD);
        eng.imp_celula(kParametros, at(p, AGUAPOLNT::NPOLNT), 1, r);
        eng.imp_celula(kParametros, descricao, 2, r);
        eng.imp_celula(kParametros, obtencao(at(p, AGUAPOLNT::IFORMAOBTNC)), 3, r);
        const bool monitorado = !at(p, kMonitorado).isNull();
        eng.imp_celula(kParametros, pequeno(Html(monitorado ? QStringLiteral("Sim") : QStringLiteral("Não"))), 4, r);
        eng.imp_celula(kParametros, semUnidade(at(p, DICNRPERDC::DPERDC)), 5, r);
        // The periodicity is the table's last column: spanning two would add one.
        for (int c = 1; c <= 5; ++c)
            atributo(R"( valign="top" )", c);
        ++r;

        eng.imp_celula(kParametros, kVazia, 1, r);
        eng.imp_celula(kParametros,
                       rotulo(QStringLiteral("Conc.Bruta: "),
                              com_unidade(at(p, AGUAPOLNT::QCONCNBRUTA),
                                          procura_unid(u.b, at(p, AGUAPOLNT::CUNIDDMEDDA)))),
                       2, r);
        eng.imp_celula(kParametros,
                       rotulo(QStringLiteral("Carga Bruta: "),
                              com_unidade(at(p, AGUAPOLNT::QCARGABRUTA), QStringLiteral(" kg/d"))),
                       3, r);
        for (int c = 1; c <= 3; ++c)
            atributo(R"(   valign="top" )", c);
        ++r;

        eng.imp_celula(kParametros, kVazia, 1, r);
        eng.imp_celula(kParametros,
                       rotulo(QStringLiteral("Conc. Final: "),
                              com_unidade(at(p, AGUAPOLNT::QCONCNFINAL),
                                          procura_unid(u.b, at(p, AGUAPOLNT::CUNIDDMEDDA1)))),
                       2, r);
        eng.imp_celula(kParametros,
                       rotulo(QStringLiteral("Carga Final: "),
                              com_unidade(at(p, AGUAPOLNT::QCARGAFINAL), QStringLiteral(" kg/d"))),
                       3, r);
        eng.imp_celula(kParametros,
                       rotulo(QStringLiteral("Efic.: "),
                              com_unidade(eficiencia(at(p, AGUAPOLNT::PEFICNTRATM)), QStringLiteral(" %"))),
                       4, r);
        atributo(R"(   valign="top" width=48 )", 1);
        atributo(R"(   valign="top" width=236 )", 2);
        atributo(R"(   valign="top" width=169 )", 3);
        atributo(R"(   valign="top" width=112 colspan=2)", 4);
        ++r;

        eng.imp_celula(kParametros, kVazia, 1, r);
        ++r;
    }
    return r;
}

// One row a treatment, in the chain's order.
int tratamentos(UnitBuild& u, const QVariant& efluente, const QVariant& etapa)
{
    mdu_imprime& eng = u.b.eng;
    const platform::Rows linhas =
        u.b.db.query(kTratamentos, {u.b.nmuncp, u.b.nseqnc, u.nunidd, efluente, etapa});
    eng.imp_tabela(kTratamentosTabela, 4);
    int r = 0;
    for (const platform::Row& t : linhas) {
        eng.imp_celula(kTratamentosTabela, pequeno(centro(valueText(at(t, AGUATRATM::NTRATM)))), 1, r);
        eng.imp_celula(kTratamentosTabela, pequeno(centro(valueText(at(t, AGUATRATM::NSEQNCTRATM)))), 2, r);
        const QVariant repete = at(t, AGUATRATM::SREPTCTRATM);
        eng.imp_celula(kTratamentosTabela,
                       repete.isNull() ? pequeno(kVazia + Html(QStringLiteral(" "))) : semUnidade(repete), 3, r);
        eng.imp_celula(kTratamentosTabela, semUnidade(at(t, kDescricao)), 4, r);
        eng.imp_atributo(kTratamentosTabela, QStringLiteral(R"(width=85 valign="top" )"), 1, r);
        eng.imp_atributo(kTratamentosTabela, QStringLiteral(R"(width=14 valign="top" )"), 2, r);
        eng.imp_atributo(kTratamentosTabela, QStringLiteral(R"(width=14 valign="top" )"), 3, r);
        eng.imp_atributo(kTratamentosTabela, QStringLiteral(R"( valign="top" )"), 4, r);
        ++r;
    }
    return r;
}

// The effluent's block, collected into the step's long table.
void efluente(UnitBuild& u, const platform::Row& e)
{
    ReportBuild& b = u.b;
    const qint64 codigo = at(e, AGUA::NPROCS).toLongLong();
    const bool proprio = codigo >= 999000 && codigo <= 999900;
    if (!proprio && at(e, kDespejoAchado).isNull())
        b.falta(kEfluenteFalta, at(e, AGUA::NPROCS));
    if (at(e, kDisposicaoAchada).isNull() && !at(e, AGUA::NDISPSFINAL).isNull())
        b.falta(kDisposicaoFalta, at(e, AGUA::NDISPSFINAL));

    b.eng.imp_campo(QStringLiteral("codigo"), semUnidade(at(e, AGUA::NPROCS)));
    b.eng.imp_campo(QStringLiteral("id"), semUnidade(at(e, AGUA::NPROCSIDENT)));
    b.eng.imp_campo(QStringLiteral("descrição"), at(e, kDescricao));
    b.eng.imp_campo(QStringLiteral("continuo"), semUnidade(at(e, AGUA::QVAZAO)));
    b.eng.imp_campo(QStringLiteral("Descontínuo"), semUnidade(vazaoDescontinua(e)));
    b.eng.imp_campo(QStringLiteral("Lançamento"), semUnidade(at(e, AGUA::QVAZAOLANCM)));
    b.eng.imp_campo(QStringLiteral("disp final"), semUnidade(at(e, AGUA::NDISPSFINAL)));
    const QVariant complemento = at(e, AGUA::DDISPSFINALCOMPM);
    const QString disposicao = !complemento.isNull() && complemento.toString().isEmpty()
        ? QStringLiteral(" ")
        : QStringLiteral(" - ") + valueText(at(e, DICNRDISPSFINAL::DDISPSFINAL)) + u' ' + valueText(complemento);
    b.eng.imp_campo(QStringLiteral("Descrição2"), semUnidade(disposicao));

    static const Html tabelaParametros = fragmento(QStringLiteral("tmp_fontpolagua1"));
    static const Html tabelaTratamentos = fragmento(QStringLiteral("tmp_fontpolagua2"));
    if (parametros(u, at(e, AGUA::NPROCS), at(e, AGUA::NPROCSIDENT)) != 0)
        b.eng.imp_campo(QStringLiteral("tabela1"), tabelaParametros);
    if (tratamentos(u, at(e, AGUA::NPROCS), at(e, AGUA::NPROCSIDENT)) >= 1)
        b.eng.imp_campo(QStringLiteral("tabela2"), tabelaTratamentos);
    b.eng.monta_pagina(kCabecalho, kCorpo, QString());
}

}  // namespace

// Every process step with effluents gets its pages: one block per effluent,
// the step's blocks cut into pages as one long table.
void secao_fontes_agua(UnitBuild& u)
{
    ReportBuild& b = u.b;
    b.loading();
    b.eng.inicia_tabela_longa(QStringLiteral("inicio"), QStringLiteral("fim"), kAbertura, kLinhasPrimeiraEtapa);
    const platform::Rows etapas = b.db.query(kEtapas, u.chave());
    for (const platform::Row& etapa : etapas) {
        const platform::Rows efluentes =
            b.db.query(kEfluentes, {b.nmuncp, b.nseqnc, u.nunidd, at(etapa, EMPRSPROCS::NPROCSIDENT)});
        for (const platform::Row& e : efluentes)
            efluente(u, e);
        b.eng.fim_tabela_longa();
        if (!efluentes.isEmpty()) {
            u.cabecalho();
            b.eng.imp_campo(QStringLiteral("nu"), at(etapa, EMPRSPROCS::NPROCSIDENT));
            b.eng.imp_campo(QStringLiteral("processo"), at(etapa, EMPRSPROCS::DPROCS));
            u.temDados(6);
            b.eng.monta_pagina(kCabecalho, kCorpo, QString());
            // A table that filled its last page exactly leaves no page of its own.
            if (!b.out.arquivo_pagina.isEmpty())
                b.lista();
            b.yieldNow();
        }
        b.eng.inicia_tabela_longa(QStringLiteral("inicio"), QStringLiteral("fim"), kAbertura,
                                  kLinhasEtapasSeguintes);
    }
}

}  // namespace report

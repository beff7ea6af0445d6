/*
 * Builds the pages of one production unit's air emission sources, one process step after another.
 * FontesAr::run reads the steps in stored order and opens a long table for each. Under it, bloco
 * adds a block per source with its machine data and up to three tables: materials, pollutants and
 * control equipment. A code missing from its dictionary raises a box through ReportBuild::falta
 * and leaves its text empty, while the row still prints. The engine carries state between calls,
 * so fields and cells must be handed over before the monta_pagina call that uses them, and the
 * step's head fields come only after its last block.
 */
#include "core/row_values.h"
#include "core/tables/all.h"
#include "platform/database.h"
#include "report/pages/report_build.h"
#include "report/pages/unit_pages.h"

#include <QFile>

namespace report {

namespace {

using namespace core::tables;

const QString kCorpo = QStringLiteral("\\font pol ar.html");
const QString kCab = QStringLiteral("\\cab.html");
const QString kInicio = QStringLiteral("inicio");
const QString kFim = QStringLiteral("fim");
constexpr int kLinhasPorPagina = 40;

// Re-opens the step's frame on every page after the first.
const QString kContinuacao = QStringLiteral(
    R"(<table border="1" cellspacing="0" cellpadding="0" bgcolor="#FFFFFF" bordercolor="#000000" )"
    R"(bordercolorlight="#000000" bordercolordark="#000000" width="699">   <tr>    <td width="100%"> <table>)");

// NPROCS may repeat within a unit, so NPROCSIDENT is read too: it tells apart two steps of one
// process and is the number printed for the step.
const QString kEtapas = QStringLiteral(R"(
SELECT NPROCSIDENT, NPROCS FROM AR
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ?
ORDER BY rowid)");

const QString kProcessoDicionario = QStringLiteral(R"(
SELECT DPROCS FROM DICNRPROCS WHERE NPROCS = ?)");

// The company's own names for processes, asked only when the dictionary has no row for the code.
// With several rows for one process, the one stored first is used.
const QString kProcessoEmpresa = QStringLiteral(R"(
SELECT DPROCS FROM EMPRSPROCS
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCS = ?
ORDER BY rowid)");

// A step's own sources: two steps of one process each keep theirs.
const QString kFontes = QStringLiteral(R"(
SELECT CFONTE, NFONTEIDENT, QHORADIA, QDIAANO, NCHAMNIDENT FROM ARFONTE
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND NPROCS = ? AND NPROCSIDENT = ?
ORDER BY rowid)");

// The machine is found by unit and source, not by process step, so sources of different steps with
// the same CFONTE and NFONTEIDENT show the same machine data.
const QString kMaquina = QStringLiteral(R"(
SELECT QFONTE, QCAPCD, CUNIDDMEDDA1, DFONTE FROM MAQNAEQUPM
WHERE NMUNCP = ? AND NSEQNC = ? AND AINFRM = ? AND NUNIDD = ? AND CFONTE = ? AND NFONTEIDENT = ?
ORDER BY rowid)");

const QString kFonteDicionario = QStringLiteral(R"(
SELECT DFONTE FROM DICNRFONTE WHERE CFONTE = ?)");

// The source's rows below are matched by the whole source key. Codes a
// dictionary lacks come back with a null name (the *_ACHADO column null),
// so the row still prints.
const QString kMateriais = QStringLiteral(R"(
SELECT A.CMATRIPRIMA, A.DMATRIPRIMA, D.CMATRIPRIMA AS MATERIAL_ACHADO, D.DMATRIPRIMA AS DICIONARIO,
       A.QMATRIPRIMA, A.CUNIDDMEDDA, U.CUNIDDMEDDA AS UNIDADE_ACHADA, U.CSIGLAUNIDDMEDDA
FROM ARFONTEMATRIPRIMA A
LEFT JOIN DICNRMATRIPRIMA D ON D.CMATRIPRIMA = A.CMATRIPRIMA
LEFT JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = A.CUNIDDMEDDA
WHERE A.NMUNCP = ? AND A.NSEQNC = ? AND A.AINFRM = ? AND A.NUNIDD = ? AND A.NPROCS = ? AND A.NPROCSIDENT = ?
  AND A.CFONTE = ? AND A.NFONTEIDENT = ?
ORDER BY A.CMATRIPRIMA > 99990000, A.rowid)");
// Names for the columns that the joined queries alias. The *_ACHADO ones repeat the dictionary's
// own key, so null there means the join found no row, whereas a null name could also come from a
// dictionary row without one.
const core::ColumnName kMaterialAchado = core::named(QStringLiteral("MATERIAL_ACHADO"));
const core::ColumnName kDicionario = core::named(QStringLiteral("DICIONARIO"));
const core::ColumnName kUnidadeAchada = core::named(QStringLiteral("UNIDADE_ACHADA"));

// The unit dictionary is joined twice because a pollutant row carries two unit codes: D1 serves
// the concentration and D2 the emission rate. Rows are sorted by the dictionary's name, with
// stored order deciding between equal names, so rows whose pollutant was not found stay together.
const QString kPoluentes = QStringLiteral(R"(
SELECT A.NPOLNT, P.NPOLNT AS POLUENTE_ACHADO, P.DPOLNT,
       A.QCONCN, A.CUNIDDMEDDA, D1.CUNIDDMEDDA AS CONCENTRACAO_ACHADA, D1.CSIGLAUNIDDMEDDA AS SIGLA_CONCENTRACAO,
       A.IFORMAOBTNC,
       A.QEMISSPOTNC, A.CUNIDDMEDDA1, D2.CUNIDDMEDDA AS TAXA_ACHADA, D2.CSIGLAUNIDDMEDDA AS SIGLA_TAXA
FROM ARPOLNT A
LEFT JOIN DICNRPOLNT P ON P.NPOLNT = A.NPOLNT
LEFT JOIN DICNRUNIDDMEDDA D1 ON D1.CUNIDDMEDDA = A.CUNIDDMEDDA
LEFT JOIN DICNRUNIDDMEDDA D2 ON D2.CUNIDDMEDDA = A.CUNIDDMEDDA1
WHERE A.NMUNCP = ? AND A.NSEQNC = ? AND A.AINFRM = ? AND A.NUNIDD = ? AND A.NPROCS = ? AND A.NPROCSIDENT = ?
  AND A.CFONTE = ? AND A.NFONTEIDENT = ?
ORDER BY P.DPOLNT, A.rowid)");
const core::ColumnName kPoluenteAchado = core::named(QStringLiteral("POLUENTE_ACHADO"));
const core::ColumnName kConcentracaoAchada = core::named(QStringLiteral("CONCENTRACAO_ACHADA"));
const core::ColumnName kSiglaConcentracao = core::named(QStringLiteral("SIGLA_CONCENTRACAO"));
const core::ColumnName kTaxaAchada = core::named(QStringLiteral("TAXA_ACHADA"));
const core::ColumnName kSiglaTaxa = core::named(QStringLiteral("SIGLA_TAXA"));

const QString kEquipamentos = QStringLiteral(R"(
SELECT A.NECP, E.NECP AS EQUIPAMENTO_ACHADO, E.DECP, A.NSEQNCECP, A.SREPTCECP, A.QECP
FROM ARECP A
LEFT JOIN DICNRECP E ON E.NECP = A.NECP
WHERE A.NMUNCP = ? AND A.NSEQNC = ? AND A.AINFRM = ? AND A.NUNIDD = ? AND A.NPROCS = ? AND A.NPROCSIDENT = ?
  AND A.CFONTE = ? AND A.NFONTEIDENT = ?
ORDER BY A.NSEQNCECP, A.rowid)");
const core::ColumnName kEquipamentoAchado = core::named(QStringLiteral("EQUIPAMENTO_ACHADO"));

// Texts for ReportBuild::falta, which appends " = " and the code. A missing process 12 therefore
// shows this text followed by " = 12", which is why none of them ends in punctuation.
const QString kFaltaProcesso = QStringLiteral("Número do Processo Não Cadastrado no Dicionário de Processo");
const QString kFaltaMaquina =
    QStringLiteral("Fonte Não Cadastrada em Máquinas e Equipamentos e nem no Dicionário de Fontes");
const QString kFaltaFonte = QStringLiteral("Código da Fonte Não Cadastrado no Dicionário de Fontes");
const QString kFaltaMaterial = QStringLiteral("Código de Matéria Prima Não Cadastrado no Dicionário de Matéria Prima");
const QString kFaltaUnidadeMaterial =
    QStringLiteral("Código de Unidade de Medida da Quantidade de Matéria Prima Não Cadastrado");
const QString kFaltaPoluente = QStringLiteral("Código do Poluente Não Cadastrado no Dicionário de Poluentes");
const QString kFaltaUnidadeConcentracao = QStringLiteral(
    "Código de Unidade de Medida da Concentração do Poluente Não Cadastrado no Dicionário de Unidade de Medida");
const QString kFaltaUnidadeTaxa = QStringLiteral(
    "Código de Unidade de Medida da Taxa de Emissão do Poluente Não Cadastrado no Dicionário de Unidade de Medida");
const QString kFaltaEquipamento = QStringLiteral(
    "Código do Equipamento de Controle de Poluição Não Cadastrado no Dicionário de Equipamentos de Controle");

const QString kTopo = QStringLiteral(R"( valign="top" )");

// The three tables of a source block, as the viewer has always held them.
QString fragmento(const char* nome)
{
    QFile f(QStringLiteral(":/templates/report/fragments/") + QString::fromLatin1(nome)
            + QStringLiteral(".html"));
    // A fragment that cannot be opened yields empty text and no message; the table it should carry
    // is then inserted as nothing.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

const QString& fragmentoMateriais()
{
    // Read once, on first use, and kept for the life of the program. A failed read is kept as
    // well, as empty text.
    static const QString f = fragmento("tmp_fontpolar1");
    return f;
}
const QString& fragmentoPoluentes()
{
    static const QString f = fragmento("tmp_fontpolar2");
    return f;
}
const QString& fragmentoEquipamentos()
{
    static const QString f = fragmento("tmp_fontpolar3");
    return f;
}

// The way an emission's figure was obtained.
QString dicnr_formOBT(const QVariant& codigo)
{
    // The code is compared as text, and null is turned into empty text first. Null and codes other
    // than 1 to 4 print nothing and raise no box.
    const QString c = codigo.isNull() ? QString() : valueText(codigo);
    if (c == QLatin1String("1"))
        return QStringLiteral("Amostrado");
    if (c == QLatin1String("2"))
        return QStringLiteral("Estim. (AP42)");
    if (c == QLatin1String("3"))
        return QStringLiteral("Estim. (outros)");
    if (c == QLatin1String("4"))
        return QStringLiteral("Fontes semelhantes");
    return {};
}

// A first column never left empty: the engine would drop the row, and two
// such rows would end the table.
Html primeiraColuna(const QString& texto)
{
    return texto.isEmpty() ? Html::markup(QStringLiteral("&nbsp;")) : Html(texto);
}

// A unit symbol from a left join: blank for no code, the box for a code the
// dictionary lacks.
QString sigla(ReportBuild& b, const platform::Row& r, const core::ColumnName& codigo, const core::ColumnName& achado,
              const core::ColumnName& simbolo, const QString& falta)
{
    // The null test has to come first: a null code matches no dictionary row either, so testing
    // only the found column would raise the box for each row that simply has no unit.
    const QVariant c = at(r, codigo);
    if (c.isNull())
        return {};
    if (at(r, achado).isNull()) {
        b.falta(falta, c);
        return {};
    }
    return at(r, simbolo).toString();
}

// Writes all the steps of one unit. It keeps only references to the unit and its build, so both
// must outlive it; the table rows and fields it produces live in the engine.
class FontesAr {
public:
    explicit FontesAr(UnitBuild& u) : u_(u), b_(u.b) {}

    void run()
    {
        // When a loading callback is set, the build's read lock is let go while it runs, so it is
        // called before the first query.
        b_.loading();
        b_.eng.inicia_tabela_longa(kInicio, kFim, kContinuacao, kLinhasPorPagina);
        const platform::Rows etapas = b_.db.query(kEtapas, u_.chave());
        for (const platform::Row& etapa : etapas) {
            // Inside the loop on purpose: a unit without air steps never reaches it.
            u_.temDados(5);
            const QVariant nprocsident = at(etapa, AR::NPROCSIDENT);
            const QVariant nprocs = at(etapa, AR::NPROCS);
            // Looked up before the blocks, so a box about the process appears ahead of those about
            // its sources. The name itself is held until the step is closed below.
            const QString dep = processo(nprocs);
            // The key order follows the placeholders: the unit's four values, then NPROCS, then
            // NPROCSIDENT. A step without sources skips the loop but is still closed and headed
            // below.
            for (const platform::Row& fonte : b_.db.query(kFontes, u_.chave() + QVariantList{nprocs, nprocsident}))
                bloco(fonte, nprocs, nprocsident);
            // Ends the long table before the step's own fields are set. The monta_pagina call
            // below has the same arguments as the one in bloco, so this call is what separates
            // closing a step from adding a block.
            b_.eng.fim_tabela_longa();
            b_.eng.imp_campo(QStringLiteral("n"), nprocsident);
            b_.eng.imp_campo(QStringLiteral("dep"), dep);
            u_.cabecalho();
            b_.eng.monta_pagina(kCab, kCorpo, QString());
            // A step whose rows filled its last page exactly leaves no page
            // of its own: the engine listed them all.
            if (!b_.out.arquivo_pagina.isEmpty())
                b_.lista();
            // Opens the table for the next step. It also runs after the last step, leaving the
            // mode on when run returns.
            b_.eng.inicia_tabela_longa(kInicio, kFim, kContinuacao, kLinhasPorPagina);
        }
    }

private:
    // Finds a process name, dictionary first and the company's own table second. A dictionary row
    // wins even when its name is null, giving empty text without a box; a company row with a null
    // name counts as missing and raises the box.
    QString processo(const QVariant& nprocs)
    {
        if (const auto d = b_.db.first(kProcessoDicionario, {nprocs}))
            return d->value(0).toString();
        const auto own = b_.db.first(kProcessoEmpresa, u_.chave() + QVariantList{nprocs});
        if (!own || own->value(0).isNull()) {
            b_.falta(kFaltaProcesso, nprocs);
            return {};
        }
        return own->value(0).toString();
    }

    // Adds one source to the step's long table: its fields, then its three tables, then the page
    // call that takes them in. A source without a machine row is still printed, with description,
    // quantity and capacity left empty after the box.
    void bloco(const platform::Row& fonte, const QVariant& nprocs, const QVariant& nprocsident)
    {
        const QVariant cfonte = at(fonte, ARFONTE::CFONTE);
        const QVariant ident = at(fonte, ARFONTE::NFONTEIDENT);
        QString descricao;
        QVariant quantidade;
        QVariant capacidade;
        QString unidade;
        // A machine row decides where the description comes from, so the dictionary is asked only
        // when the row's own text is blank. Text that is not blank is printed untrimmed.
        if (const auto m = b_.db.first(kMaquina, u_.chave() + QVariantList{cfonte, ident})) {
            quantidade = at(m, MAQNAEQUPM::QFONTE);
            capacidade = at(m, MAQNAEQUPM::QCAPCD);
            unidade = procura_unid(b_, at(m, MAQNAEQUPM::CUNIDDMEDDA1));
            // The machine screens keep an empty own description for
            // dictionary equipment: it then takes the dictionary's name.
            descricao = trimBlanks(at(m, MAQNAEQUPM::DFONTE).toString()).isEmpty()
                            ? dicionarioFonte(cfonte)
                            : at(m, MAQNAEQUPM::DFONTE).toString();
        } else {
            b_.falta(kFaltaMaquina, cfonte);
        }
        auto& eng = b_.eng;
        eng.imp_campo(QStringLiteral("id"), ident);
        eng.imp_campo(QStringLiteral("descrição font"), descricao);
        eng.imp_campo(QStringLiteral("qtde"), com_unidade(quantidade, QString()));
        eng.imp_campo(QStringLiteral("cap"), com_unidade(capacidade, unidade));
        eng.imp_campo(QStringLiteral("h/dia"), com_unidade(at(fonte, ARFONTE::QHORADIA), QString()));
        eng.imp_campo(QStringLiteral("dias/ano"), com_unidade(at(fonte, ARFONTE::QDIAANO), QString()));
        const QVariant chamine = at(fonte, ARFONTE::NCHAMNIDENT);
        // Chimney 999 prints as empty, while a value such as 12 is printed as stored.
        eng.imp_campo(QStringLiteral("chaminé"),
                      !chamine.isNull() && chamine.toInt() == 999 ? QString() : com_unidade(chamine, QString()));

        // Eight values in the order shared by the three table queries: the unit's four, then
        // NPROCS, NPROCSIDENT, CFONTE and NFONTEIDENT. Changing the order here means changing all
        // three WHERE clauses.
        const QVariantList chave = u_.chave() + QVariantList{nprocs, nprocsident, cfonte, ident};
        materiais(chave);
        poluentes(chave);
        equipamentos(chave);
        eng.monta_pagina(kCab, kCorpo, QString());
    }

    // Asks the shared source dictionary for a name. Both a missing row and a null name give empty
    // text, but only the missing row raises the box.
    QString dicionarioFonte(const QVariant& cfonte)
    {
        if (const auto d = b_.db.first(kFonteDicionario, {cfonte}))
            return d->value(0).toString();
        b_.falta(kFaltaFonte, cfonte);
        return {};
    }

    // Fills the materials table of one source. Columns count from 1 and rows from 0, here and in
    // the two tables below.
    void materiais(const QVariantList& chave)
    {
        static const QString t = QStringLiteral("loop material");
        auto& eng = b_.eng;
        eng.imp_tabela(t, 2);
        int r = 0;
        for (const platform::Row& m : b_.db.query(kMateriais, chave)) {
            const QVariant codigo = at(m, ARFONTEMATRIPRIMA::CMATRIPRIMA);
            QString descricao;
            // Codes above 99990000 carry their description in the row itself and skip the
            // dictionary: 99990001 prints DMATRIPRIMA, while 99990000 is still looked up. The
            // query sorts by the same limit to put these materials last, so the two numbers must
            // stay equal.
            if (codigo.toLongLong() > 99990000) {
                descricao = at(m, ARFONTEMATRIPRIMA::DMATRIPRIMA).toString();
            } else if (at(m, kMaterialAchado).isNull()) {
                b_.falta(kFaltaMaterial, codigo);
            } else {
                descricao = at(m, kDicionario).toString();
            }
            const QString simbolo =
                sigla(b_, m, ARFONTEMATRIPRIMA::CUNIDDMEDDA, kUnidadeAchada, DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA,
                      kFaltaUnidadeMaterial);
            eng.imp_celula(t, primeiraColuna(descricao), 1, r);
            eng.imp_celula(t, valueText(at(m, ARFONTEMATRIPRIMA::QMATRIPRIMA)) + u' ' + simbolo, 2, r);
            ++r;
        }
        // The table's markup goes in only when rows were written, so a source without materials
        // gets no empty table. The row counter doubles as that test.
        if (r != 0)
            eng.imp_campo(QStringLiteral("tabelas1"), Html::markup(fragmentoMateriais()));
    }

    // Fills the pollutants table of one source. One row can raise up to three boxes, in the order
    // pollutant, concentration unit, rate unit, and is still written with its figures.
    void poluentes(const QVariantList& chave)
    {
        static const QString t = QStringLiteral("Loop Poluentes");
        auto& eng = b_.eng;
        eng.imp_tabela(t, 4);
        int r = 0;
        for (const platform::Row& p : b_.db.query(kPoluentes, chave)) {
            QString nome;
            if (at(p, kPoluenteAchado).isNull())
                b_.falta(kFaltaPoluente, at(p, ARPOLNT::NPOLNT));
            else
                nome = com_unidade(at(p, DICNRPOLNT::DPOLNT), QString());
            const QString concentracao = sigla(b_, p, ARPOLNT::CUNIDDMEDDA, kConcentracaoAchada, kSiglaConcentracao,
                                               kFaltaUnidadeConcentracao);
            const QString taxa = sigla(b_, p, ARPOLNT::CUNIDDMEDDA1, kTaxaAchada, kSiglaTaxa, kFaltaUnidadeTaxa);
            eng.imp_celula(t, primeiraColuna(nome), 1, r);
            eng.imp_celula(t, com_unidade(at(p, ARPOLNT::QCONCN), concentracao), 2, r);
            eng.imp_celula(t, dicnr_formOBT(at(p, ARPOLNT::IFORMAOBTNC)), 3, r);
            eng.imp_celula(t, com_unidade(at(p, ARPOLNT::QEMISSPOTNC), taxa), 4, r);
            // The alignment attribute is set cell by cell, on all four columns of each row.
            for (int c = 1; c <= 4; ++c)
                eng.imp_atributo(t, kTopo, c, r);
            ++r;
        }
        if (r != 0)
            eng.imp_campo(QStringLiteral("tabelas2"), Html::markup(fragmentoPoluentes()));
    }

    // Fills the control equipment table of one source, ordered by NSEQNCECP and, for equal
    // numbers, by stored order.
    void equipamentos(const QVariantList& chave)
    {
        static const QString t = QStringLiteral("Loop equipamento");
        // One entry per column, in column order. The array counts from 0 and the engine's columns
        // from 1, so entry 0 (width 480) belongs to column 1; a new column needs an entry here and
        // a larger count in imp_tabela and in the loop.
        static const QString atributos[] = {
            QStringLiteral(R"( width=480 valign="top" )"),
            QStringLiteral(R"( width=80 valign="top" )"),
            QStringLiteral(R"( width=20 valign="top" )"),
            QStringLiteral(R"( width=90 valign="top" )"),
        };
        auto& eng = b_.eng;
        eng.imp_tabela(t, 4);
        int r = 0;
        for (const platform::Row& e : b_.db.query(kEquipamentos, chave)) {
            QString nome;
            if (at(e, kEquipamentoAchado).isNull())
                b_.falta(kFaltaEquipamento, at(e, ARECP::NECP));
            else
                nome = com_unidade(at(e, DICNRECP::DECP), QString());
            eng.imp_celula(t, primeiraColuna(nome), 1, r);
            eng.imp_celula(t, com_unidade(at(e, ARECP::NSEQNCECP), QString()), 2, r);
            eng.imp_celula(t, com_unidade(at(e, ARECP::SREPTCECP), QString()), 3, r);
            eng.imp_celula(t, com_unidade(at(e, ARECP::QECP), QString()), 4, r);
            for (int c = 0; c < 4; ++c)
                eng.imp_atributo(t, atributos[c], c + 1, r);
            ++r;
        }
        if (r != 0)
            eng.imp_campo(QStringLiteral("tabelas3"), Html::markup(fragmentoEquipamentos()));
    }

    UnitBuild& u_;
    ReportBuild& b_;
};

}  // namespace

// The unit's air sources: per process step a long table of source blocks,
// cut into pages of 40 rows. The long-table mode stays on at the end; the
// next section sets its own.
void secao_fontes_ar(UnitBuild& u)
{
    FontesAr(u).run();
}

}  // namespace report

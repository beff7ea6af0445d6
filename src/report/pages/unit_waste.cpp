#include "core/errors.h"
#include "core/row_values.h"
#include "core/tables/all.h"
#include "platform/database.h"
#include "report/pages/report_build.h"
#include "report/pages/unit_pages.h"

#include <QFile>
#include <QHash>
#include <QSet>

namespace report {

namespace {

using namespace core::tables;

// The dictionaries are joined LEFT: a waste, a destination or a receiver's
// municipality whose code a dictionary lacks still prints, with a blank there.
// The ties of the short name keep the stored order.
const QString kResiduos = QStringLiteral(R"(
SELECT R.CRESDU, R.NRESDUIDENT, D.CRESDU AS RESIDUO, D.DRESDU, R.CESTDOFISCO, E.CESTDOFISCO AS ESTADO,
       E.DESTDOFISCORESMD, R.ICLASSRESDU, R.QRESDU, R.CUNIDDMEDDA, U.CUNIDDMEDDA AS UNIDADE, U.CSIGLAUNIDDMEDDA,
       R.KRESDUORIGN, R.KCOMPS, R.KMETDO, R.KASPCT
FROM RESDU R
LEFT JOIN DICNRRESDU D ON D.CRESDU = R.CRESDU
LEFT JOIN DICNRESTDOFISCO E ON E.CESTDOFISCO = R.CESTDOFISCO
LEFT JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = R.CUNIDDMEDDA
WHERE R.NMUNCP = ? AND R.NSEQNC = ? AND R.AINFRM = ? AND R.NUNIDD = ?
ORDER BY D.DRESDURESMD, R.NRESDUIDENT, R.rowid)");
const core::ColumnName kResiduo = core::named(QStringLiteral("RESIDUO"));
const core::ColumnName kEstado = core::named(QStringLiteral("ESTADO"));
// The unit found in the dictionary, in the wastes' read and the destinations'.
const core::ColumnName kUnidade = core::named(QStringLiteral("UNIDADE"));

// One waste's destinations inside the establishment, storage and treatment
// alike: the code's first letter sorts them into their groups.
const QString kDestinos = QStringLiteral(R"(
SELECT T.CDESTNRESDU, D.CDESTNRESDU AS DESTINO, D.DDESTNRESDU, T.QUTMN, T.QUTME, T.QRESDU,
       T.CUNIDDMEDDA, U.CUNIDDMEDDA AS UNIDADE, U.CSIGLAUNIDDMEDDA
FROM RESDUDESTN T
LEFT JOIN DICNRDESTNRESDU D ON D.CDESTNRESDU = T.CDESTNRESDU
LEFT JOIN DICNRUNIDDMEDDA U ON U.CUNIDDMEDDA = T.CUNIDDMEDDA
WHERE T.NMUNCP = ? AND T.NSEQNC = ? AND T.AINFRM = ? AND T.NUNIDD = ? AND T.CRESDU = ? AND T.NRESDUIDENT = ?
ORDER BY T.CDESTNRESDU)");

// At outside receivers. The municipality typed for another state is not
// printed: the state's own row of MUNCP names it.
const QString kDestinosFora = QStringLiteral(R"(
SELECT F.CDESTNRESDU, D.CDESTNRESDU AS DESTINO, D.DDESTNRESDU, F.DRAZAOSOCIL, F.QUTMN, F.QUTME, F.QRESDU,
       F.CCNPJ, F.DLOGRD, F.NLOGRD, F.NMUNCPRESDU, M.NMUNCP AS MUNICIPIO, M.DMUNCP, F.NDOCMN
FROM RESDUDESTNFORA F
LEFT JOIN DICNRDESTNRESDU D ON D.CDESTNRESDU = F.CDESTNRESDU
LEFT JOIN MUNCP M ON M.NMUNCP = F.NMUNCPRESDU
WHERE F.NMUNCP = ? AND F.NSEQNC = ? AND F.AINFRM = ? AND F.NUNIDD = ? AND F.CRESDU = ? AND F.NRESDUIDENT = ?
ORDER BY F.CDESTNRESDU)");
// The dictionary's destination, found by both destination reads.
const core::ColumnName kDestino = core::named(QStringLiteral("DESTINO"));
const core::ColumnName kMunicipio = core::named(QStringLiteral("MUNICIPIO"));

// Opens the long table again on every page after the first. Such a page's
// rows already stand inside the waste table the body opens, and this head
// lands among them: unlike the body's own box, its cell spans their six
// columns, or it would squeeze all that follows into the first one.
const QString kContinuacao = QStringLiteral(
    R"(<table border="1" cellspacing="0" cellpadding="0" bgcolor="#FFFFFF" bordercolor="#000000" )"
    R"(bordercolorlight="#000000" bordercolordark="#000000" width="699"><tr><td colspan="6" width="100%">)"
    R"(&nbsp;<div align="center"><center><table cellPadding="2" width="100%" border="0" cellspacing="0" )"
    R"(height="14">)");

const QString kResiduoFalta = QStringLiteral("Código de Resíduo Não Cadastrado no Dicionário de Resíduos");
const QString kEstadoFalta = QStringLiteral("Estado Físico Não Cadastrado no Dicionário de Estado Físico");
const QString kUnidadeFalta =
    QStringLiteral("Unidade de Medida Não Cadastrada no Dicionário de Unidade de Medida");
const QString kDestinoFalta =
    QStringLiteral("Destino de Resíduo Não Cadastrado no Dicionário de Destino de Resíduos");
const QString kMunicipioFalta = QStringLiteral("Município do Receptor Não Cadastrado no Cadastro de Municípios");

const QString kNbsp = QStringLiteral("&nbsp;");
const QString kTopo = QStringLiteral(" valign=\"top\" ");
// The receiver's rows take the four columns right of their label.
const QString kLinhaToda = QStringLiteral(" colspan=\"4\" valign=\"top\" ");
const QString kLinhaMunicipio = QStringLiteral(" colspan=4  valign=\"top\" ");

// The four destination groups, in the order they print under a waste.
struct Grupo {
    const char* fragmento;  // resource under fragments/
    const char* tabela;     // its table marker
    bool armazenamento;     // else treatment or disposal
    bool fora;              // at outside receivers: the receiver's rows follow
};
const Grupo kArmazenaDentro{"tmp_residuo", "loop arm_pro2", true, false};
const Grupo kArmazenaFora{"tmp_residu_armFora", "loop fora", true, true};
const Grupo kTrataDentro{"tmp_residuo3", "loop tra_pro2", false, false};
const Grupo kTrataFora{"tmp_residuo4", "Loop tra_for2", false, true};

enum class Destino { Nenhum, Armazenamento, Tratamento };

// The first letter of the code, whatever its case.
Destino destino(const QVariant& codigo)
{
    const QString c = codigo.toString();
    const char16_t first = c.isEmpty() ? u'\0' : c.at(0).toUpper().unicode();
    switch (first) {
    case u'Z':
    case u'S':
    case u'E':
        return Destino::Armazenamento;
    case u'B':
    case u'M':
    case u'R':
    case u'T':
        return Destino::Tratamento;
    default:
        return Destino::Nenhum;
    }
}

// The fragment's text, read once.
QString fragmento(const Grupo& g)
{
    static QHash<const Grupo*, QString> lidos;
    const auto found = lidos.constFind(&g);
    if (found != lidos.cend())
        return *found;
    QFile f(QStringLiteral(":/templates/report/fragments/") + QString::fromLatin1(g.fragmento)
            + QStringLiteral(".html"));
    if (!f.open(QIODevice::ReadOnly))
        throw core::ProgramError(53, QStringLiteral("Arquivo não encontrado: ") + f.fileName());
    return *lidos.insert(&g, QString::fromUtf8(f.readAll()));
}

// Digits stored as a number lose their leading zeros; they come back here.
QString cnpj(const QVariant& v)
{
    if (v.isNull())
        return {};
    QString x = valueText(v);
    x = x.size() >= 14 ? x.right(14) : x.rightJustified(14, u'0');
    return x.mid(0, 2) + u'.' + x.mid(2, 3) + u'.' + x.mid(5, 3) + u'/' + x.mid(8, 4) + u'-' + x.mid(12, 2);
}

Html rotulo(const QString& texto)
{
    return Html::markup(QStringLiteral("<p align=\"right\"><b>") + texto + QStringLiteral("</b></p>"));
}

class Residuos {
public:
    explicit Residuos(UnitBuild& u) : u_(u), eng_(u.b.eng) {}

    // The waste's block and its destination groups, ready for the page.
    void bloco(const platform::Row& r)
    {
        confere(kResiduoFalta, at(r, RESDU::CRESDU), at(r, kResiduo));
        confere(kEstadoFalta, at(r, RESDU::CESTDOFISCO), at(r, kEstado));
        confere(kUnidadeFalta, at(r, RESDU::CUNIDDMEDDA), at(r, kUnidade));
        eng_.imp_campo(QStringLiteral("cod"), at(r, RESDU::CRESDU));
        eng_.imp_campo(QStringLiteral("id"), at(r, RESDU::NRESDUIDENT));
        eng_.imp_campo(QStringLiteral("descrição"), at(r, DICNRRESDU::DRESDU));
        eng_.imp_campo(QStringLiteral("estado fisico"), at(r, DICNRESTDOFISCO::DESTDOFISCORESMD));
        eng_.imp_campo(QStringLiteral("classe"), at(r, RESDU::ICLASSRESDU));
        eng_.imp_campo(QStringLiteral("quantidade"),
                       com_unidade(at(r, RESDU::QRESDU), at(r, DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA).toString()));
        eng_.imp_campo(QStringLiteral("origem"), quebra_celula(at(r, RESDU::KRESDUORIGN).toString(), 80));
        eng_.imp_campo(QStringLiteral("Composição"), quebra_celula(at(r, RESDU::KCOMPS).toString(), 80));
        eng_.imp_campo(QStringLiteral("Utilizado"), quebra_celula(at(r, RESDU::KMETDO).toString(), 80));
        eng_.imp_campo(QStringLiteral("Cor"), quebra_celula(at(r, RESDU::KASPCT).toString(), 80));

        QVariantList chave = u_.chave();
        chave << at(r, RESDU::CRESDU) << at(r, RESDU::NRESDUIDENT);
        platform::Rows armazenaDentro, trataDentro, armazenaFora, trataFora;
        for (const platform::Row& d : u_.b.db.query(kDestinos, chave))
            separa(d, armazenaDentro, trataDentro);
        for (const platform::Row& d : u_.b.db.query(kDestinosFora, chave))
            separa(d, armazenaFora, trataFora);

        fragmentos_.clear();
        grupo(kArmazenaDentro, armazenaDentro);
        grupo(kArmazenaFora, armazenaFora);
        grupo(kTrataDentro, trataDentro);
        grupo(kTrataFora, trataFora);
        eng_.imp_campo(QStringLiteral("loops"), Html::markup(fragmentos_));
    }

private:
    // One box for each code a dictionary lacks; a code not given is no fault.
    void confere(const QString& texto, const QVariant& codigo, const QVariant& achado)
    {
        if (codigo.isNull() || !achado.isNull())
            return;
        const QString chave = texto + u'\n' + codigo.toString();
        if (faltas_.contains(chave))
            return;
        faltas_.insert(chave);
        u_.b.falta(texto, codigo);
    }

    static void separa(const platform::Row& d, platform::Rows& armazena, platform::Rows& trata)
    {
        switch (destino(at(d, RESDUDESTN::CDESTNRESDU))) {
        case Destino::Armazenamento:
            armazena << d;
            break;
        case Destino::Tratamento:
            trata << d;
            break;
        case Destino::Nenhum:
            break;
        }
    }

    void grupo(const Grupo& g, const platform::Rows& destinos)
    {
        if (destinos.isEmpty())
            return;
        const QString tabela = QString::fromLatin1(g.tabela);
        // Only the inside storage cuts the name and prints the unit's symbol.
        const bool dentro = g.armazenamento && !g.fora;
        fragmentos_ += fragmento(g);
        eng_.imp_tabela(tabela, 5);
        int linha = 0;
        for (const platform::Row& d : destinos) {
            confere(kDestinoFalta, at(d, RESDUDESTN::CDESTNRESDU), at(d, kDestino));
            if (g.fora)
                confere(kMunicipioFalta, at(d, RESDUDESTNFORA::NMUNCPRESDU), at(d, kMunicipio));
            if (dentro)
                confere(kUnidadeFalta, at(d, RESDUDESTN::CUNIDDMEDDA), at(d, kUnidade));

            const QString nome = com_unidade(at(d, DICNRDESTNRESDU::DDESTNRESDU), QString());
            eng_.imp_celula(tabela, com_unidade(at(d, RESDUDESTN::CDESTNRESDU), QString()), 1, linha);
            if (dentro)
                eng_.imp_celula(tabela, quebra_celula(nome, 40), 2, linha);
            else
                eng_.imp_celula(tabela, nome, 2, linha);
            eng_.imp_celula(tabela, com_unidade(at(d, RESDUDESTN::QUTMN), QStringLiteral(" m")), 3, linha);
            eng_.imp_celula(tabela, com_unidade(at(d, RESDUDESTN::QUTME), QStringLiteral(" m")), 4, linha);
            const QString unidade = dentro ? at(d, DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA).toString()
                : g.armazenamento          ? QStringLiteral(" t")
                                           : QString();
            eng_.imp_celula(tabela, com_unidade(at(d, RESDUDESTN::QRESDU), unidade), 5, linha);
            for (int c = 1; c <= 5; ++c)
                eng_.imp_atributo(tabela, kTopo, c, linha);
            ++linha;
            if (g.fora)
                linha = recebedor(tabela, linha, d, g.armazenamento);
        }
    }

    // The receiver's name, address and municipality rows, and the spacer
    // under an outside storage; the next free row.
    int recebedor(const QString& tabela, int linha, const platform::Row& d, bool armazenamento)
    {
        eng_.imp_celula(tabela, rotulo(QStringLiteral("Local: ")), 1, linha);
        eng_.imp_celula(tabela, at(d, RESDUDESTNFORA::DRAZAOSOCIL), 2, linha);
        eng_.imp_atributo(tabela, kLinhaToda, 2, linha);
        ++linha;

        eng_.imp_celula(tabela, rotulo(QStringLiteral("End.:")), 1, linha);
        eng_.imp_celula(tabela,
                        valueText(at(d, RESDUDESTNFORA::DLOGRD)) + QStringLiteral("  N°:")
                            + valueText(at(d, RESDUDESTNFORA::NLOGRD)),
                        2, linha);
        eng_.imp_atributo(tabela, kLinhaToda, 2, linha);
        ++linha;

        eng_.imp_celula(tabela, rotulo(armazenamento ? QStringLiteral("Município:") : QStringLiteral("Municipio:")),
                        1, linha);
        const QVariant licenca = at(d, RESDUDESTNFORA::NDOCMN);
        const QString cinco = kNbsp.repeated(5);
        Html municipio = Html(valueText(at(d, MUNCP::DMUNCP))) + Html::markup(cinco + QStringLiteral(" <b>CNPJ:</b>"))
            + Html(cnpj(at(d, RESDUDESTNFORA::CCNPJ))) + Html::markup(cinco);
        municipio += licenca.isNull() ? Html::markup(kNbsp)
                                      : Html::markup(QStringLiteral("<b>LO/LI:</b> ")) + Html(valueText(licenca));
        eng_.imp_celula(tabela, municipio, 2, linha);
        eng_.imp_atributo(tabela, kLinhaMunicipio, 2, linha);
        ++linha;

        if (armazenamento) {
            eng_.imp_celula(tabela, Html::markup(kNbsp), 1, linha);
            ++linha;
        }
        return linha;
    }

    UnitBuild& u_;
    mdu_imprime& eng_;
    QSet<QString> faltas_;
    QString fragmentos_;
};

}  // namespace

void secao_residuos(UnitBuild& u)
{
    ReportBuild& b = u.b;
    b.loading();
    const platform::Rows residuos = b.db.query(kResiduos, u.chave());
    // No waste, no page, and no long table left behind in the engine.
    if (residuos.isEmpty())
        return;
    const QString cabecalho = QStringLiteral("\\cab.html");
    const QString corpo = QStringLiteral("\\residuos.html");
    b.eng.inicia_tabela_longa(QStringLiteral("inicio"), QStringLiteral("fim"), kContinuacao, 35);
    Residuos secao(u);
    for (const platform::Row& r : residuos) {
        u.temDados(7);
        secao.bloco(r);
        b.eng.monta_pagina(cabecalho, corpo, QString());
    }
    b.eng.fim_tabela_longa();
    u.cabecalho();
    b.eng.monta_pagina(cabecalho, corpo, QString());
    // Empty when the cut pages took every row: they are listed already.
    if (!b.out.arquivo_pagina.isEmpty())
        b.lista();
    b.yieldNow();
}

}  // namespace report

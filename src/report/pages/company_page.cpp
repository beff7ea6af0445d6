/*
 * Fills and writes the report's company page and its cover. secao_empresa loads the company row
 * and the rows that hang on it, turns their values into printable text with the small formatters
 * above it, sets the page's fields by name and then writes the page. It also leaves the
 * declaration date in b.data and the company name in b.rs; the cover prints that name, so
 * secao_capa has to run after it. Lookups that find no row are mostly reported through b.falta and
 * do not stop the page.
 */
#include "report/pages/company_page.h"

#include "core/row_values.h"
#include "core/tables/all.h"
#include "platform/database.h"
#include "report/pages/declaration_pages.h"
#include "report/pages/report_build.h"

#include <QDateTime>
#include <QTime>

#include <cmath>
#include <optional>

namespace report {

namespace {

using namespace core::tables;

// The declaration's header rows are found by the company key alone: a
// company has one declaration at a time.
constexpr auto kEmpresa = R"(SELECT * FROM EMPRS WHERE NMUNCP = ? AND NSEQNC = ?)";
constexpr auto kMunicipio = R"(SELECT * FROM MUNCP WHERE NMUNCP = ?)";
constexpr auto kAtividade = R"(SELECT * FROM CNAE WHERE NNIVEL = 4 AND NSEQNC = ? AND CCNAE = ?)";
constexpr auto kInventario = R"(SELECT * FROM EMPRSINVNT WHERE NMUNCP = ? AND NSEQNC = ?)";
constexpr auto kEsgoto = R"(SELECT * FROM AGUA WHERE NPROCS = ? AND NMUNCP = ? AND NSEQNC = ?)";
constexpr auto kDisposicao = R"(SELECT * FROM DICNRDISPSFINAL WHERE NDISPSFINAL = ?)";
constexpr auto kPedido = R"(SELECT * FROM EMPRSQUEST WHERE NMUNCP = ? AND NSEQNC = ?)";

// The sanitary effluent's process code.
constexpr int kEsgotoSanitario = 999901;

const Html kNbsp = Html::markup(QStringLiteral("&nbsp;"));

QString sql(const char* text)
{
    return QString::fromUtf8(text);
}

// The registration's code as the boxes for a missing header row name it.
QString codigoEmpresa(const ReportBuild& b)
{
    return QString::number(b.nmuncp) + QStringLiteral(" / ") + seqText(b.nseqnc);
}

// Null and text that is no number are not zero, so callers can tell a missing value from a stored
// 0; the text "0" does count as zero.
bool isZero(const QVariant& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return !v.isNull() && ok && d == 0;
}

// Digits stored as a number lose their leading zeros; they come back here.
QString digitos(const QVariant& v, int largura)
{
    // With a width of 8, 1234567 becomes 01234567; a longer value keeps only its last digits, so
    // the result has exactly largura characters.
    const QString d = valueText(v);
    return d.size() >= largura ? d.right(largura) : d.rightJustified(largura, u'0');
}

// Pads to 14 digits before cutting, since the cuts are by position: 1234567000195 becomes
// 01234567000195 and prints as 01.234.567/0001-95. A null stays null instead of turning into a row
// of zeros.
QVariant cnpj(const QVariant& v)
{
    if (v.isNull())
        return {};
    const QString x = digitos(v, 14);
    return QString(x.mid(0, 2) + u'.' + x.mid(2, 3) + u'.' + x.mid(5, 3) + u'/' + x.mid(8, 4) + u'-' + x.mid(12, 2));
}

// Works on eight digits in the same way: 1234567 prints as 01234-567.
QVariant cep(const QVariant& v)
{
    if (v.isNull())
        return {};
    const QString y = digitos(v, 8);
    return QString(y.left(5) + u'-' + y.right(3));
}

// Area code "00", two blanks, then the number with its hyphen before the
// last four digits; every digit is kept, whatever the number's length.
Html telefone(const QVariant& ddd, const QVariant& numero)
{
    // The sign is taken off before padding so that it does not count as a digit: 5 gives "05" and
    // -5 gives "-05". An area code that is no number prints as stored, and a null one leaves only
    // the blanks before the number.
    QString area;
    bool ok = false;
    const qlonglong n = ddd.toLongLong(&ok);
    if (!ddd.isNull())
        area = ok ? (n < 0 ? QStringLiteral("-") : QString()) + QString::number(qAbs(n)).rightJustified(2, u'0')
                  : valueText(ddd);
    const QString d = valueText(numero);
    // The clamp covers numbers shorter than four digits: 5551234 gives head 3 and "555-1234",
    // while 123 gives head 0 and "-123".
    const qsizetype head = qMax<qsizetype>(0, d.size() - 4);
    return Html(area) + kNbsp + kNbsp + Html(d.left(head) + u'-' + d.mid(head));
}

// A blank for zero, else the value (null stays null).
QVariant brancoSeZero(const QVariant& v)
{
    return isZero(v) ? QVariant(QStringLiteral(" ")) : v;
}

// A blank for zero, else the value and " m" (a missing value gives " m").
QString metros(const QVariant& v)
{
    return isZero(v) ? QStringLiteral(" ") : valueText(v) + QStringLiteral(" m");
}

// A blank for an empty altitude, else the value and " m", so 0 gives "0 m".
QString altitude(const QVariant& v)
{
    return !v.isNull() && valueText(v).isEmpty() ? QStringLiteral(" ") : valueText(v) + QStringLiteral(" m");
}

// Brings a time, a date with time, or a text to hours and minutes, so "07:30:00" prints as
// "07:30". Whatever cannot be read as a time goes back unchanged: odd text prints as stored and a
// null stays null.
QVariant hora(const QVariant& v)
{
    QTime t;
    if (v.typeId() == QMetaType::QTime)
        t = v.toTime();
    else if (v.typeId() == QMetaType::QDateTime)
        t = v.toDateTime().time();
    else if (!v.isNull()) {
        t = QTime::fromString(v.toString(), QStringLiteral("HH:mm:ss"));
        // fromString needs the whole text to match its format, so a text without seconds fails the
        // first attempt and needs this second one.
        if (!t.isValid())
            t = QTime::fromString(v.toString(), QStringLiteral("HH:mm"));
    }
    if (!t.isValid())
        return v;
    return t.toString(QStringLiteral("HH:mm"));
}

// Each count is cut to a whole number before adding, so 2.7 and 3.6 give 2 + 3 = 5, not 6. If
// either count is null the total is null, rather than a sum that passes one part off as the whole.
QVariant totalFuncionarios(const QVariant& adm, const QVariant& prod)
{
    if (adm.isNull() || prod.isNull())
        return {};
    return qlonglong(std::floor(adm.toDouble()) + std::floor(prod.toDouble()));
}

// The activity of the company's CIBGE: ten digits, the activity code then
// its sequence, stored as a number that may have lost a leading zero.
std::optional<platform::Row> atividade(ReportBuild& b, const QVariant& cibge)
{
    // Two zeros go in front and the last ten characters are kept: 123456789 becomes 0123456789,
    // split below into activity 0123456 and sequence 789. A ten-digit code comes through
    // unchanged, and one of eight digits regains both zeros.
    const QString dez = cibge.isNull() ? QString() : (QStringLiteral("00") + valueText(cibge)).right(10);
    bool codeOk = false, seqOk = false;
    const qlonglong codigo = dez.left(7).toLongLong(&codeOk);
    const qlonglong sequencia = dez.right(3).toLongLong(&seqOk);
    std::optional<platform::Row> row;
    // A code still shorter than ten characters, or with something other than digits in either
    // part, is not looked up; it is reported as missing just like a code the table lacks. The
    // sequence is bound first, as kAtividade has NSEQNC before CCNAE.
    if (dez.size() == 10 && codeOk && seqOk)
        row = b.db.first(sql(kAtividade), {sequencia, codigo});
    if (!row)
        b.falta(QStringLiteral("Atividade não cadastrada"), dez);
    return row;
}

}  // namespace

QString dic_DOBJTO(const QVariant& code)
{
    if (code.isNull())
        return {};
    const QString c = code.toString();
    if (c == QStringLiteral("LP"))
        return QStringLiteral("Licença Prévia");
    if (c == QStringLiteral("LI"))
        return QStringLiteral("Licença de Instalação");
    if (c == QStringLiteral("LO"))
        return QStringLiteral("Licença de Operação");
    if (c == QStringLiteral("LP/LI"))
        return QStringLiteral("Licença Prévia e Licença de Instalação");
    if (c == QStringLiteral("RENOVAÇÃO"))
        return QStringLiteral("Renovação da Licença de Operação");
    return {};
}

// A missing header row is told once and its values print blank; the page is
// written all the same.
void secao_empresa(ReportBuild& b)
{
    const platform::Row emp = b.db.current(sql(kEmpresa), b.chave());

    const std::optional<platform::Row> mun = b.db.first(sql(kMunicipio), {b.nmuncp});
    if (!mun)
        b.falta(QStringLiteral("Município não cadastrado"), b.nmuncp);
    const std::optional<platform::Row> atv = atividade(b, at(emp, EMPRS::CIBGE));
    // This lookup cannot use the declaration date, because b.data is only set further down, from
    // this very row's AINFRM.
    const std::optional<platform::Row> inv = b.db.first(sql(kInventario), b.chave());
    if (!inv)
        b.falta(QStringLiteral("Inventário não cadastrado"), codigoEmpresa(b));
    const std::optional<platform::Row> esg = b.db.first(sql(kEsgoto), {kEsgotoSanitario, b.nmuncp, b.nseqnc});

    Html disposicao;
    QString complemento = QStringLiteral(" ");
    // A company without a sanitary effluent row is not reported: the disposal stays empty and the
    // complement a blank. Once there is a row, a null or unknown disposal code is reported and
    // prints as a non-breaking space, while the complement still comes from the row.
    if (esg) {
        complemento = at(esg, AGUA::DDISPSFINALCOMPM).toString();
        const QVariant codigo = at(esg, AGUA::NDISPSFINAL);
        const std::optional<platform::Row> disp =
            codigo.isNull() ? std::nullopt : b.db.first(sql(kDisposicao), {codigo});
        if (disp) {
            disposicao = Html(valueText(at(disp, DICNRDISPSFINAL::DDISPSFINAL)));
        } else {
            b.falta(QStringLiteral("Disposição final não cadastrada"), codigo);
            disposicao = kNbsp;
        }
    }

    const auto e = [&](const core::ColumnDef& column) { return at(emp, column); };
    const auto i = [&](const core::ColumnDef& column) { return at(inv, column); };
    auto& eng = b.eng;

    // The fields are set by name for the page that grava writes at the end, so each one has to be
    // set before that call.
    eng.imp_campo(QStringLiteral("NMUNCP"), QString::number(b.nmuncp));
    eng.imp_campo(QStringLiteral("NSEQNC"), seqText(b.nseqnc));
    // Set before it is printed on the next line; the later sections select their rows by this
    // date.
    b.data = i(EMPRSINVNT::AINFRM).toDate();
    eng.imp_campo(QStringLiteral("data"), dateText(b.data));
    eng.imp_campo(QStringLiteral("Razao Social"), e(EMPRS::DRAZAOSOCIL));
    // Kept for the cover, which prints the name in this form, while this page shows it as stored.
    b.rs = primeira_maiuscula(e(EMPRS::DRAZAOSOCIL).toString());
    eng.imp_campo(QStringLiteral("Logradouro"), e(EMPRS::DLOGRD));
    eng.imp_campo(QStringLiteral("Complemento"), e(EMPRS::DLOGRDCOMPM));
    eng.imp_campo(QStringLiteral("Município"), at(mun, MUNCP::DMUNCP));
    eng.imp_campo(QStringLiteral("E-mail"), e(EMPRS::DEMAIL));
    eng.imp_campo(QStringLiteral("n"), e(EMPRS::NLOGRD));
    eng.imp_campo(QStringLiteral("Bairro"), e(EMPRS::DBAIRR));
    eng.imp_campo(QStringLiteral("Tel"), telefone(e(EMPRS::NDDD), e(EMPRS::NTELFN)));
    eng.imp_campo(QStringLiteral("Fax"), e(EMPRS::NTELEX));
    eng.imp_campo(QStringLiteral("CNPJ"), cnpj(e(EMPRS::CCGC)));
    eng.imp_campo(QStringLiteral("cep"), cep(e(EMPRS::CCEP)));
    eng.imp_campo(QStringLiteral("Principal"), e(EMPRS::DATIVD));
    eng.imp_campo(QStringLiteral("w"), at(atv, CNAE::W));
    eng.imp_campo(QStringLiteral("Terreno"), brancoSeZero(i(EMPRSINVNT::QAREATERRN)));
    eng.imp_campo(QStringLiteral("Construída"), brancoSeZero(i(EMPRSINVNT::QAREACONST)));
    eng.imp_campo(QStringLiteral("Atividade ao Ar Livre"), brancoSeZero(i(EMPRSINVNT::QAREAARLIVRE)));
    eng.imp_campo(QStringLiteral("Equipamentos"), brancoSeZero(i(EMPRSINVNT::QAREAEQUPMNOVO)));
    eng.imp_campo(QStringLiteral("Lavra"), brancoSeZero(i(EMPRSINVNT::QAREALAVRA)));
    eng.imp_campo(QStringLiteral("hora inicio"), hora(i(EMPRSINVNT::HINICIPRODT)));
    eng.imp_campo(QStringLiteral("hora fim"), hora(i(EMPRSINVNT::HTERMNPRODT)));
    eng.imp_campo(QStringLiteral("mesesproddia"), i(EMPRSINVNT::NPRODTDIA));
    eng.imp_campo(QStringLiteral("mesesprodmes"), i(EMPRSINVNT::NPRODTMES));
    eng.imp_campo(QStringLiteral("periodo de prod"), i(EMPRSINVNT::DPRODCSAZNL));
    eng.imp_campo(QStringLiteral("Administrativo"), i(EMPRSINVNT::QFUNCNADMNS));
    eng.imp_campo(QStringLiteral("produtivo"), i(EMPRSINVNT::QFUNCNPRODT));
    eng.imp_campo(QStringLiteral("Total de funcionários"),
                  totalFuncionarios(i(EMPRSINVNT::QFUNCNADMNS), i(EMPRSINVNT::QFUNCNPRODT)));
    eng.imp_campo(QStringLiteral("responsavel"), i(EMPRSINVNT::DRESPN));
    eng.imp_campo(QStringLiteral("end2"), i(EMPRSINVNT::DCONTT));
    eng.imp_campo(QStringLiteral("tel2"), telefone(i(EMPRSINVNT::NDDDRESPN), i(EMPRSINVNT::NTELFNRESPN)));
    eng.imp_campo(QStringLiteral("fax2"), telefone(i(EMPRSINVNT::NDDDCONTT), i(EMPRSINVNT::NTELFNCONTT)));
    eng.imp_campo(QStringLiteral("email"), i(EMPRSINVNT::DEMAILCONTT));
    eng.imp_campo(QStringLiteral("UTM-E"), metros(e(EMPRS::QUTME)));
    eng.imp_campo(QStringLiteral("UTM-N"), metros(e(EMPRS::QUTMN)));
    eng.imp_campo(QStringLiteral("fuso"), brancoSeZero(e(EMPRS::IFUSO)));
    // Only an empty text is replaced by a blank; a null goes on as null.
    const QVariant datum = e(EMPRS::DDATUM);
    eng.imp_campo(QStringLiteral("Datum"),
                  !datum.isNull() && datum.toString().isEmpty() ? QVariant(QStringLiteral(" ")) : datum);
    eng.imp_campo(QStringLiteral("altitude"), altitude(e(EMPRS::QALTTD)));
    eng.imp_campo(QStringLiteral("disposição sanitario"),
                  disposicao + kNbsp + kNbsp + kNbsp + kNbsp + Html(complemento));

    // The two tables are offset by one: pagina_secao has the cover at index 0, so the company is
    // index 1 there but index 0 in tem_secao. The value 1 is the page's place in the list, right
    // after the cover.
    secoes().tem_secao[0][0] = true;
    secoes().pagina_secao[0][1] = 1;
    b.grava(QStringLiteral("\\emprs.html"));
    b.yieldNow();
}

// The cover takes entry 0 of the page list, kept for it before the company
// page was listed.
void secao_capa(ReportBuild& b)
{
    b.loading();
    const std::optional<platform::Row> pedido = b.db.first(sql(kPedido), b.chave());
    if (!pedido)
        b.falta(QStringLiteral("Solicitação não cadastrada"), codigoEmpresa(b));

    b.eng.imp_campo(QStringLiteral("NMUNCP"), QString::number(b.nmuncp));
    b.eng.imp_campo(QStringLiteral("NSEQNC"), seqText(b.nseqnc));
    // The cover bears b.hoje, not the declaration date in b.data that the company page shows.
    b.eng.imp_campo(QStringLiteral("data"), dateText(b.hoje));
    b.eng.imp_campo(QStringLiteral("versão"), b.versao);
    b.eng.imp_campo(QStringLiteral("nome"), b.rs);
    // Without a request row, or with a code dic_DOBJTO does not know, the licence type prints
    // empty.
    b.eng.imp_campo(QStringLiteral("tipo"), dic_DOBJTO(at(pedido, EMPRSQUEST::DOBJTO)));

    secoes().pagina_secao[0][0] = 0;
    b.eng.monta_pagina(QString(), QStringLiteral("\\capa.html"), QString());
    // The list is optional. When there is one, arquivo_pagina is read only after monta_pagina has
    // built the cover, and entry 0 is then selected.
    if (b.out.ord) {
        b.out.ord->setList(0, b.out.arquivo_pagina);
        b.out.ord->setListIndex(0);
    }
    b.yieldNow();
}

}  // namespace report

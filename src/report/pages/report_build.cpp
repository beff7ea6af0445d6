#include "report/pages/report_build.h"

#include "core/context.h"
#include "core/errors.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/read_transaction.h"
#include "report/pages/declaration_pages.h"
#include "report/pages/unit_pages.h"

#include <utility>

namespace report {

platform::Answer BuildDialogs::msgBox(const QString& text, platform::Buttons buttons, platform::Icon icon,
                                      const QString& title, std::optional<platform::Answer> defaultButton)
{
    platform::Answer answer{};
    b_.foraDaLeitura([&] { answer = dialogs_.msgBox(text, buttons, icon, title, defaultButton); });
    return answer;
}

QString BuildDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    QString text;
    b_.foraDaLeitura([&] { text = dialogs_.inputBox(prompt, title, defaultText); });
    return text;
}

ReportBuild::ReportBuild(core::Context& c, platform::Database& d, PageOutput& o, platform::Dialogs& dl)
    : ctx(c), db(d), out(o), boxes_(dl, *this), dialogs(boxes_), eng(o, boxes_), unidade(carrega_imp_r)
{
}

namespace {

// Sets the build's reads open or paused for one call, then as they were.
void comLeitura(platform::ReadTransaction* leitura, bool aberta, const std::function<void()>& f)
{
    if (!leitura || leitura->open() == aberta) {
        f();
        return;
    }
    const auto muda = [leitura](bool abre) { abre ? leitura->resume() : leitura->pause(); };
    muda(aberta);
    try {
        f();
    } catch (...) {
        muda(!aberta);
        throw;
    }
    muda(!aberta);
}

}  // namespace

void ReportBuild::foraDaLeitura(const std::function<void()>& f) const
{
    comLeitura(leitura, false, f);
}

void ReportBuild::naLeitura(const std::function<void()>& f) const
{
    comLeitura(leitura, true, f);
}

void ReportBuild::cabecalho()
{
    eng.imp_campo(QStringLiteral("NMUNCP"), QString::number(nmuncp));
    eng.imp_campo(QStringLiteral("NSEQNC"), seqText(nseqnc));
    eng.imp_campo(QStringLiteral("data"), dateText(data));
    eng.imp_campo(QStringLiteral("rs"), rs);
}

void ReportBuild::grava(const QString& corpo)
{
    eng.monta_pagina(QStringLiteral("\\cab.html"), corpo, QString());
    lista();
}

void ReportBuild::lista()
{
    if (!out.ord)
        return;
    out.ord->AddItem(out.arquivo_pagina);
    out.ord->setListIndex(out.ord->ListCount() - 1);
}

void ReportBuild::falta(const QString& texto, const QVariant& codigo)
{
    dialogs.msgBox(texto + QStringLiteral(" = ") + codigo.toString(), platform::Buttons::Ok, platform::Icon::None,
                   QString());
}

QString seqText(qint64 nseqnc)
{
    const QString d = QString::number(qAbs(nseqnc)).rightJustified(7, u'0');
    return (nseqnc < 0 ? QStringLiteral("-") : QString()) + d.left(d.size() - 1) + u'-' + d.right(1);
}

QString dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

namespace {

// The runtime's failures that a stored value can cause: an invalid call
// (the square root of a negative number), an overflow, a subscript out of
// range, a division by zero, a type mismatch, an invalid use of Null.
bool deUmValor(int numero)
{
    switch (numero) {
    case 5:
    case 6:
    case 9:
    case 11:
    case 13:
    case 94:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool secao_protegida(ReportBuild& b, const QString& nome, const std::function<void()>& secao)
{
    try {
        secao();
        return true;
    } catch (const core::ProgramError& e) {
        if (!deUmValor(e.number()))
            throw;
        b.eng.descarta_pagina();
        b.dialogs.msgBox(QStringLiteral("Não foi possível montar toda a seção ") + nome +
                             QStringLiteral(".\r\n\r\n") + QString::number(e.number()) + u':' + e.description(),
                         platform::Buttons::Ok, platform::Icon::Exclamation, QString());
        return false;
    }
}

bool constroi_relatorio(ReportBuild& b)
{
    // One shared lock for the whole build, let go whenever control goes
    // back to the user, and always at the end, however the build ends.
    platform::ReadTransaction leitura(b.db);
    struct Fim {
        ReportBuild& b;
        ~Fim() { b.leitura = nullptr; }
    } fim{b};
    b.leitura = &leitura;
    if (!b.db.first(QStringLiteral("SELECT NMUNCP FROM EMPRS WHERE NMUNCP=? AND NSEQNC=?"), b.chave()))
        return false;
    secao_protegida(b, QStringLiteral("Informações Cadastrais"), [&] { secao_empresa(b); });
    secao_protegida(b, QStringLiteral("Capa"), [&] { secao_capa(b); });
    // Each later section starts at the next page file, also one that writes
    // nothing: the print ranges end where the next section starts.
    auto& inicio = secoes().pagina_secao[0];
    const struct {
        int s;
        void (*secao)(ReportBuild&);
        const char* nome;
    } secoesSeguintes[] = {
        {1, secao_chamines, "Chaminés"},
        {2, secao_unidades, "Unidades"},
        {3, secao_balanco, "Balanço Hídrico"},
        {4, secao_captacoes, "Captações e Lançamentos - Resumo"},
        {5, secao_poluentes_chamine, "Fontes de Poluição do Ar Chaminés"},
        {6, secao_monitoramento, "Monitoramento"},
        {7, secao_monit_emissoes, "Monitoram. de Emissões de Poluentes"},
        {8, secao_entrega, "Entrega do QDX"},
    };
    for (const auto& seguinte : secoesSeguintes) {
        const int s = seguinte.s;
        inicio[s + 1] = qint16(b.out.num_pagina);
        // A section stopped before its first page has none to show.
        if (!secao_protegida(b, QString::fromUtf8(seguinte.nome), [&] { seguinte.secao(b); }) &&
            b.out.num_pagina == inicio[s + 1])
            secoes().tem_secao[0][s] = false;
    }
    return true;
}

}  // namespace report

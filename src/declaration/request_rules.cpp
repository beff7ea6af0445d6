/*
 * Turns the request screen's answers into a verdict and into column values, without touching a
 * widget or the database. A RequestDraft goes through firstProblem, then codeProblem, and is
 * mapped by requestValues at the end. The order matters, because codeProblem relies on
 * firstProblem having turned away empty and zero numbers. The small text helpers convert between
 * typed text, padded sequences and the ten-digit activity key.
 */
#include "declaration/request_rules.h"

#include "core/declaration_key.h"

namespace declaration::rules {

namespace {

const QString kEscolha = QStringLiteral("Selecionar uma das opções para este campo");
// The old prompt of the result box; a box still showing it holds no activity.
const QString kOldActivityPrompt = QStringLiteral("(Digite a Atividade da sua Empresa e tecle <ENTER>)");

core::CheckFailure problem(const char* control, const QString& message)
{
    return {QString::fromLatin1(control), message, platform::Icon::Exclamation};
}

}  // namespace

int objectiveIndex(const QString& dobjto)
{
    return int(kObjectiveTags.indexOf(dobjto));
}

// Text that is no number, or too large for 64 bits, also gives 0, so callers read 0 as missing.
qint64 numberOf(const QString& text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

bool municipalityValid(qint64 nmuncp)
{
    return nmuncp == core::kTemporaryCode.nmuncp || (nmuncp >= 150 && nmuncp <= 794);
}

// Puts six zeros in front and keeps the last seven characters, so "123" becomes "0000123". Longer
// text loses its leading characters.
QString sevenDigits(const QString& text)
{
    return (QStringLiteral("000000") + text).right(7);
}

// "123" is taken as 0000123: 4·1 + 5·2 = 14, and 14 modulo 11 is 3, the seventh digit, so it
// passes. "20" gives the sum 10, which counts as 0, and passes too.
bool checkDigitValid(const QString& sequence)
{
    const QString s = sevenDigits(sequence.trimmed());
    static const int weights[] = {6, 1, 2, 3, 4, 5};
    int sum = 0;
    for (int i = 0; i < 6; ++i) {
        if (!s[i].isDigit())
            return false;
        sum += weights[i] * s[i].digitValue();
    }
    const int r = sum % 11 == 10 ? 0 : sum % 11;
    return s[6].isDigit() && r == s[6].digitValue();
}

// The sequence must stay below 1000, or it would carry into the code. Code 111301 with sequence 2
// gives 111301002, padded to "0111301002".
QString activityKey(qint64 ccnae, qint64 nseqnc)
{
    return QStringLiteral("%1").arg(ccnae * 1000 + nseqnc, 10, 10, QChar(u'0'));
}

QString activityCode(const QString& key)
{
    return key.left(7);
}

QString activitySequence(const QString& key)
{
    return key.right(3);
}

QString typedActivityCode(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += c;
        else if (c != u'.' && c != u'-' && c != u'/' && c != u' ')
            return {};
    }
    return digits;
}

bool numberRequired(const RequestDraft& d)
{
    return !d.novoEstabelecimento || d.objective == kLI || d.objective == kLO;
}

core::CheckResult firstProblem(const RequestDraft& d)
{
    // A selected key is enough whatever the box shows; without one, typed text other than the old
    // prompt passes as well.
    const QString activity = d.activityText.trimmed();
    if ((activity.isEmpty() || activity.contains(kOldActivityPrompt)) && !d.activityChosen)
        return problem("txtCNAEbusca", QStringLiteral("Preencher a atividade da empresa"));
    if (d.objective < 0)
        return problem(d.lpEnabled ? "optobjto(0)" : "optobjto(1)", QStringLiteral("Selecionar esta opção"));
    // Only a renewal may come without any of these four answers.
    if (!d.novoEstabelecimento && !d.ampliacao && !d.novosEquipamentos && !d.reformaModificacao &&
        d.objective != kRenovacao)
        return problem("chknovoestbl", kEscolha);
    if (d.novoEstabelecimento && !d.edificioExistente && !d.edificioAConstruir)
        return problem("optEdifcExistS", QStringLiteral("Selecionar uma das opções para Novo Estabelecimento"));
    if (d.ampliacao && !d.ampliacaoSim && !d.ampliacaoNao)
        return problem("optProcsIndstS", kEscolha);
    if (d.ampliacao && d.ampliacaoNao && d.situationText.isEmpty())
        return problem("cmbProcsIndstN", kEscolha);
    if (numberRequired(d)) {
        // 100 passes as the temporary municipality and 101 to 149 do not; the upper limit of 794
        // is left to codeProblem.
        const qint64 m = numberOf(d.nmuncp);
        if (d.nmuncp.trimmed().isEmpty() || m < 100 || (m > 100 && m < 150))
            return problem("txtnmuncp", kNumeroObrigatorio);
        if (numberOf(d.nseqnc) == 0)
            return problem("txtnseqnc", kNumeroObrigatorio);
    }
    if (!d.microEppSim && !d.microEppNao)
        return problem("optMEEPPS", kEscolha);
    if (!d.alteracaoSim && !d.alteracaoNao)
        return problem("optAltrcS", kEscolha);
    return std::nullopt;
}

std::optional<CodeProblem> codeProblem(const RequestDraft& d)
{
    if (d.novoEstabelecimento)
        return std::nullopt;
    const QString invalid = QStringLiteral("Código de Cadastro Inválido");
    const qint64 m = numberOf(d.nmuncp);
    if (m < 100 || m > 794)
        return CodeProblem{problem("txtnmuncp", invalid), false};
    if (!checkDigitValid(d.nseqnc))
        return CodeProblem{problem("txtnseqnc", invalid), true};
    return std::nullopt;
}

RequestValues requestValues(const RequestDraft& d, int nsitca)
{
    RequestValues v;
    v.dobjto = d.objective >= 0 ? kObjectiveTags.value(d.objective) : QString();
    // nestblnovo follows the building to construct, not novoEstabelecimento: a new establishment
    // in an existing building stores 0 here and 2 in nedifcexist.
    v.nestblnovo = d.edificioAConstruir ? 1 : 0;
    v.nedifcexist = d.edificioExistente ? 2 : 0;
    v.namplc = d.ampliacao ? 3 : 0;
    v.nrefrmmodfc = d.reformaModificacao ? 4 : 0;
    v.nequpmnovo = d.novosEquipamentos ? 5 : 0;
    v.nsitca = nsitca;
    v.smicroepp = d.microEppSim;
    v.sendrcaltrd = d.alteracaoSim;
    return v;
}

}  // namespace declaration::rules

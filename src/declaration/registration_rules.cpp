/*
 * Decides whether the registration screen may be saved and prepares some values for the writers.
 * Consistir_Dados runs an ordered list of checks over one shared State and stops at the first that
 * fails; on the way, checks leave the CNPJ and the production hours in the verdict. The smaller
 * checks for area codes, telephones, hours, limits and staff judge a single field and return
 * either nothing or a refusal. Number reading comes in several strengths, from the lenient
 * leadingNumber to plainNumber, which raises an error, so the choice of reader is part of each
 * rule.
 */
#include "declaration/registration_rules.h"

#include "core/cgc.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/text_cleanup.h"
#include "declaration/telephone_rules.h"
#include "platform/number_text.h"

#include <vector>

namespace declaration::registration_rules {

using platform::Icon;

namespace {

// A field's own refusal: the focus stays in the field.
core::CheckFailure fieldRefusal(const QString& message, platform::Icon icon)
{
    return {QString(), message, icon};
}

// What an hour box shows while nothing is typed. Comparisons use the whole mask, so a half-typed
// hour such as "08:__" counts as filled in for the save's checks; hourCheck is the one that
// refuses it.
const QString kUntouchedHour = QStringLiteral("__:__");
// Both limits belong to the range: 1000000 and 1499999 count as mining, 1500000 does not.
constexpr qint64 kFirstMining = 1000000;
constexpr qint64 kLastMining = 1499999;

// What the checks read and what they leave for the writers.
struct State {
    // The inputs are references, so a State must not outlive the call of Consistir_Dados that
    // builds it. The verdict is the only part the checks change.
    const Boxes& b;
    const Request& request;
    const PostalLookup& cepBelongs;
    Verdict verdict;
};

// One rule of the save. The function returns true to refuse, and it may also write to the verdict,
// so running it can have an effect even when it passes. The focus names the control to return to
// and is empty when there is none.
struct Check {
    std::function<bool(State&)> fails;
    QString message;
    Icon icon;
    QString focus;
    bool emptiesField = false;
};

bool blank(const QString& text)
{
    return core::trimBlanks(text).isEmpty();
}

// A new company's name and street hold a no-break space until typed in.
bool unfilled(QString text)
{
    // The text is taken by value because remove() changes it in place. A box holding just the
    // no-break space becomes empty and is refused as not filled in.
    return blank(text.remove(QChar(0x00A0)));
}

// By value, so that the cleaning cannot alter the box text the other checks still have to read.
double limpar(QString text)
{
    return core::Limpar_Numero(text);
}

// A number as the runtime's CDbl read it; anything else is a type mismatch.
double plainNumber(const QString& text)
{
    // Failure here is an error that leaves Consistir_Dados, not a refusal with a message and a
    // focus.
    const auto value = platform::parseRegional(text);
    if (!value)
        core::typeMismatch();
    return *value;
}

int separators(const QString& text)
{
    return core::Contar_Separadores(text);
}

// True for one to five digits. An empty text is not short, so each caller decides for itself
// whether a missing number is allowed.
bool shortNumber(const QString& digits)
{
    return !digits.isEmpty() && digits.size() <= 5;
}

bool mining(const Request& r)
{
    return r.activity >= kFirstMining && r.activity <= kLastMining;
}

// The two parts are joined by a carriage return, which breaks the message into two lines.
QString twoLines(const char* first, const char* second)
{
    return QString::fromUtf8(first) + QChar(13) + QString::fromUtf8(second);
}

// The checks in the order the save makes them.
const std::vector<Check>& checks()
{
    // The order carries meaning beyond which message comes first. The postal lookup runs only once
    // the CEP has eight digits, the check-digit test relies on the CNPJ cut out by the check
    // before it, and the hours are handed over only after the missing ones were refused. Insert
    // new checks with this in mind. The list is built once, so nothing from a particular call may
    // be kept in it.
    const Icon stop = Icon::Critical;
    const Icon none = Icon::None;
    const Icon warn = Icon::Exclamation;
    static const std::vector<Check> list = {
        {[](State& s) { return unfilled(s.b.txtdRazaoSocil); }, "Preenchimento Obrigatório da Razão Social", stop,
         "txtdRazaoSocil"},
        {[](State& s) { return unfilled(s.b.txtdLogrd); }, "Preenchimento Obrigatório do Nome do Logradouro", stop,
         "txtdLogrd"},
        {[](State& s) { return blank(s.b.txtnlogrd) && blank(s.b.txtdlogrdcompm); },
         "Preenchimento Obrigatório do Número do Logradouro ou do Complemento", stop, "txtnlogrd"},
        {[](State& s) { return s.b.txtccepDigits.size() != 8; }, "Preenchimento Incorreto do CEP", stop, "txtccep"},
        {[](State& s) { return !s.b.txtdmuncp.isEmpty() && !s.cepBelongs(s.b.txtccep); },
         "Preenchimento Incorreto do CEP para este Município", none, "txtccep"},
        {[](State& s) { return blank(s.b.txtdmuncp); }, "Preenchimento Obrigatório do Município", stop, "txtdmuncp"},
        {[](State& s) {
             // Refuses one to five digits, and also an area code without a number. With both boxes
             // empty the company simply has no telephone, which passes; the next check covers a
             // number without its area code.
             const QString& d = s.b.txtntelfnemprsDigits;
             return shortNumber(d) || (d.isEmpty() && !s.b.txtndddemprs.isEmpty());
         },
         "Preenchimento Incorreto do Nº do Telefone", stop, "txtntelfnemprs"},
        {[](State& s) { return !s.b.txtntelfnemprsDigits.isEmpty() && s.b.txtndddemprs.isEmpty(); },
         "Preenchimento Obrigatório do Nº de DDD", stop, "txtndddemprs"},
        {[](State& s) { return shortNumber(s.b.txtnfaxDigits); }, "Preenchimento Incorreto do Nº do Fax", stop,
         "txtnfax"},
        {[](State& s) {
             // A blank CNPJ is not judged here; the third CNPJ check decides whether the request
             // may do without one.
             if (blank(s.b.txtcCnpj))
                 return false;
             // Stored in the verdict before it is tested, because the next check and later the
             // company row read it from there.
             s.verdict.gCNPJ = cnpjDigits(s.b.txtcCnpj);
             if (core::Contar_Pontos(*s.verdict.gCNPJ) == 0)
                 return false;
             // Replaces the digits just stored, so a refused CNPJ does not remain in the verdict.
             s.verdict.gCNPJ = QStringLiteral("null");
             return true;
         },
         "Preenchimento Incorreto do Código de CNPJ", stop, "txtcCnpj"},
        {[](State& s) {
             // The blank test must come first: for a blank box the previous check stored nothing,
             // and the verdict's value would be read while unset.
             if (blank(s.b.txtcCnpj) || core::Validar_CGC(*s.verdict.gCNPJ))
                 return false;
             s.verdict.gCNPJ = QStringLiteral("null");
             return true;
         },
         "Preenchimento Incorreto do Código de CNPJ", stop, "txtcCnpj"},
        {[](State& s) {
             if (!blank(s.b.txtcCnpj))
                 return false;
             // For these two objectives the CNPJ is compulsory. Any other request may leave it
             // blank.
             const QString& o = s.request.objective;
             if (o == QStringLiteral("RENOVAÇÃO") || o == QLatin1String("LO"))
                 return true;
             // The text "null" is what the company row's conversion recognises and stores as a
             // null CNPJ.
             s.verdict.gCNPJ = QStringLiteral("null");
             return false;
         },
         "Preenchimento Obrigatório do Código de CNPJ", stop, "txtcCnpj"},
        {[](State& s) { return blank(s.b.txtdativd); }, "Preenchimento Obrigatório da Atividade Principal", stop,
         "txtdativd", true},
        {[](State& s) { return limpar(s.b.txtqareaterrn) <= 0; }, "Preenchimento Obrigatório da Área do Terreno", stop,
         "txtqareaterrn"},
        {[](State& s) { return separators(s.b.txtqareaterrn) > 1; }, "Preenchimento Incorreto da Área do Terreno",
         stop, "txtqareaterrn"},
        {[](State& s) { return !s.b.txtqareaconst.isEmpty() && separators(s.b.txtqareaconst) > 1; },
         "Preenchimento Incorreto da Área Construída", stop, "txtqareaterrn"},
        {[](State& s) { return !s.b.txtqareaarlivre.isEmpty() && separators(s.b.txtqareaarlivre) > 1; },
         "Preenchimento Incorreto da Área Livre", stop, "txtqareaterrn"},
        {[](State& s) { return limpar(s.b.txtqareaarlivre) > limpar(s.b.txtqareaterrn); },
         "Preenchimento Incorreto da Área Livre - Não pode ser maior que a Área do Terreno", stop, "txtqareaarlivre"},
        {[](State& s) { return !s.b.txtqareaequpm.isEmpty() && separators(s.b.txtqareaequpm) > 1; },
         "Preenchimento Incorreto da Área de Equipamentos", stop, "txtqareaterrn"},
        {[](State& s) {
             // Separators are counted only for mining activities. For the others, the next check
             // refuses whatever the box holds.
             return !s.b.txtqarealavra.isEmpty() && mining(s.request) && separators(s.b.txtqarealavra) > 1;
         },
         "Preenchimento Incorreto da Área da Lavra", stop, "txtqareaterrn"},
        {[](State& s) { return !s.b.txtqarealavra.isEmpty() && !mining(s.request); },
         "Preenchimento Indevido da Área da Lavra Para Atividade Diferente de Minerária", stop, "txtqareaterrn"},
        {[](State& s) {
             // Refuses only when the four areas all read as zero, so a single non-zero one among
             // them is enough.
             return limpar(s.b.txtqareaconst) == 0 && limpar(s.b.txtqareaarlivre) == 0 &&
                    limpar(s.b.txtqareaequpm) == 0 && limpar(s.b.txtqarealavra) == 0;
         },
         twoLines("Preenchimento Obrigatório de pelo menos uma das Áreas, além da Área do Terreno ",
                  "(Construída, Livre ou Lavra)"),
         stop, "txtqareaconst"},
        {[](State& s) { return s.b.mskhInicProdc == kUntouchedHour && s.b.mskhFimProdc == kUntouchedHour; },
         "Preenchimento Obrigatório dos Horários de Início e Término do Setor Produtivo", stop, "mskhInicProdc"},
        {[](State& s) { return s.b.mskhInicProdc != kUntouchedHour && s.b.mskhFimProdc == kUntouchedHour; },
         "Preenchimento Obrigatório do Horário de Término do Setor Produtivo", stop, "mskhFimProdc"},
        {[](State& s) {
             // The two checks before this one have refused both hours missing and the end missing,
             // which leaves only the start to test.
             if (s.b.mskhInicProdc == kUntouchedHour && s.b.mskhFimProdc != kUntouchedHour)
                 return true;
             // Reached only with both hours typed, so the writers never receive the untouched mask
             // as an hour.
             s.verdict.hours = {s.b.mskhInicProdc, s.b.mskhFimProdc};
             return false;
         },
         "Preenchimento Obrigatório do Horário de Início do Setor Produtivo", stop, "mskhInicProdc"},
        {[](State& s) { return blank(s.b.txtnprodtmes); },
         twoLines("Preenchimento Obrigatório da ", "Qtde. de Meses de Produção por Ano"), stop, "txtnprodtmes"},
        {[](State& s) { return limpar(s.b.txtnprodtmes) > 12; },
         "Preenchimento Incorreto da Quantidade de Meses Produtivos por Ano", stop, "txtnprodtmes"},
        {[](State& s) { return leadingNumber(s.b.txtnprodtmes) == 0; },
         "Preenchimento Obrigatório da Quantidade de Meses Produtivos por Ano", stop, "txtnprodtmes"},
        {[](State& s) { return blank(s.b.txtnprodtdia); },
         twoLines("Preenchimento Obrigatório da ", "Qtde. de Dias de Produção por Mês"), stop, "txtnprodtdia"},
        {[](State& s) { return limpar(s.b.txtnprodtdia) > 31; },
         "Preenchimento Incorreto da Quantidade de Dias Produtivos por Mês", stop, "txtnprodtdia"},
        {[](State& s) { return leadingNumber(s.b.txtnprodtdia) == 0; },
         "Preenchimento Obrigatório da Quantidade de Dias Produtivos por Mês", stop, "txtnprodtdia"},
        {[](State& s) { return !s.b.chkSaznlSim && !s.b.chkSaznlNao; }, "Seleção Obrigatória da situação de sazonal",
         stop, "chkSaznl(0)"},
        {[](State& s) { return s.b.chkSaznlSim && blank(s.b.txtProdcSznl); },
         "Ao assinalar a opção de Período de Produção Sazonal, o preenchimento deste campo é obrigatório", stop,
         "txtProdcSznl"},
        {[](State& s) { return blank(s.b.txtqfuncnadmns); },
         twoLines("Preenchimento Obrigatório da ", "Qtde. de Funcionários do Setor Administrativo"), stop,
         "txtqfuncnadmns"},
        {[](State& s) { return leadingNumber(s.b.txtqfuncnadmns) == 0; },
         "Preenchimento Obrigatório da Quantidade de Funcionários do Setor Administrativo", stop, "txtqfuncnadmns"},
        {[](State& s) { return blank(s.b.txtqfuncnprodt); },
         twoLines("Preenchimento Obrigatório da ", "Qtde. de Funcionários do Setor Produtivo"), stop,
         "txtqfuncnprodt"},
        {[](State& s) { return leadingNumber(s.b.txtqfuncnprodt) == 0; },
         "Preenchimento Obrigatório da Quantidade de Funcionários do Setor Produtivo", stop, "txtqfuncnprodt"},
        {[](State& s) { return blank(s.b.txtdrespn); }, "Preenchimento Obrigatório do Nome do Responsável", stop,
         "txtdrespn"},
        {[](State& s) { return blank(s.b.txtnDDDResps); }, "Preenchimento Obrigatório do Nº de DDD do Responsável",
         stop, "txtnDDDResps"},
        {[](State& s) { return s.b.txtntelfnRespsDigits.size() < 6; },
         "Preenchimento Incorreto do Nº do Telefone do Responsável", stop, "txtntelfnResps"},
        {[](State& s) { return blank(s.b.txtdcontt); }, "Preenchimento Obrigatório do Endereço do Responsável", stop,
         "txtdcontt"},
        {[](State& s) {
             // The same rule as for the company's telephone: both boxes empty pass, while one to
             // five digits or a lone area code are refused.
             const QString& d = s.b.txtnTelfnConttDigits;
             return shortNumber(d) || (d.isEmpty() && !s.b.txtnDDDContt.isEmpty());
         },
         "Preenchimento Incorreto do Nº do Fax do Contato", stop, "txtnTelfnContt"},
        {[](State& s) { return !s.b.txtnTelfnConttDigits.isEmpty() && s.b.txtnDDDContt.isEmpty(); },
         "Preenchimento Obrigatório do Nº de DDD do Contato", stop, "txtnDDDContt"},
        {[](State& s) {
             // An empty box passes here because a later check asks for it with a milder icon; this
             // one judges only a typed value.
             if (s.b.Txtqutmn.isEmpty())
                 return false;
             // A text that is no number ends the whole check with a type mismatch. A number
             // outside the range, such as 7000000, gives the message.
             const double v = plainNumber(s.b.Txtqutmn);
             return v < 7190000 || v > 7850000;
         },
         "Quantidade de UTM-N Inválida. Valor deve ser superior a 7190000 e inferior a 7850000", stop, "Txtqutmn"},
        {[](State& s) {
             // As for UTM-N, an empty box is left to the later check; 900000 would be refused for
             // lying above the range.
             if (s.b.Txtqutme.isEmpty())
                 return false;
             const double v = plainNumber(s.b.Txtqutme);
             return v < 50000 || v > 850000;
         },
         "Quantidade de UTM-E Inválida. Valor deve ser superior a 50000 e inferior a 850000", stop, "Txtqutme"},
        {[](State& s) { return s.b.Txtqutmn.isEmpty(); }, "Preenchimento Obrigatório da posição geográfica UTM-N",
         warn, "Txtqutmn"},
        {[](State& s) { return s.b.Txtqutme.isEmpty(); }, "Preenchimento Obrigatório da posição geográfica UTM-E",
         warn, "Txtqutme"},
        {[](State& s) { return s.b.txtqalttd.isEmpty(); }, "Preenchimento Obrigatório da Altitude", warn, "txtqalttd"},
        {[](State& s) { return s.b.cmbIFuso.isEmpty(); }, "Preenchimento Obrigatório do Fuso Geográfico", warn,
         "cmbIFuso"},
        {[](State& s) { return s.b.cmbDDatum.isEmpty(); },
         "Preenchimento Incompleto dos campos de Posições Geográficas", warn, "cmbDDatum"},
        {[](State& s) { return !s.b.optEsgtoPublc && !s.b.cboOutraDispsSelected && s.b.cboOutraDisps.isEmpty(); },
         "Se a região não é atendida por rede pública coletora de esgotos, selecione a forma de disposição "
         "utilizada",
         stop, QString()},
        {[](State& s) { return s.b.txtcomplementoShown && s.b.txtcomplemento.isEmpty(); },
         "Preenchimento Obrigatório do Complemento de ", none, "txtcomplemento"},
        // The cost is asked only of the activities that show its frame.
        {[](State& s) { return s.b.costShown && !s.b.txtvcusto.isEmpty() && separators(s.b.txtvcusto) > 1; },
         "Preenchimento Incorreto do Custo do Empreendimento", stop, "txtvcusto"},
        {[](State& s) { return s.b.costShown && s.b.txtvcusto.isEmpty(); },
         "Preenchimento Obrigatório do Custo do Empreendimento", stop, "txtvcusto"},
    };
    return list;
}

}  // namespace

// Reports only the first failure, so the user meets the refusals one at a time. Without a refusal
// the whole list has run, and the verdict then holds a CNPJ (digits or the text "null") and both
// hours. With a refusal these may be unset or only partly filled, so look at the refusal first.
Verdict Consistir_Dados(const Boxes& b, const Request& request, const PostalLookup& cepBelongs)
{
    State s{b, request, cepBelongs, {}};
    for (const Check& c : checks()) {
        if (!c.fails(s))
            continue;
        // A copy, because the list is shared between calls and its texts must stay unchanged.
        QString message = c.message;
        // The stored message ends in "Complemento de " and is completed with the chosen disposal,
        // for example "Outros".
        if (c.focus == QLatin1String("txtcomplemento"))
            message += b.cboOutraDisps;
        // A message without an icon also goes out without the program's title.
        s.verdict.refusal = core::CheckFailure{c.focus, message, c.icon,
                                               c.icon == Icon::None ? QString() : platform::kProgramTitle,
                                               c.emptiesField};
        break;
    }
    return s.verdict;
}

// Cuts by position and does not look at the separators: "12.345.678/9012-34" gives
// "12345678901234". The text must therefore carry its mask. The same fourteen digits without it
// would give "12456890234", three digits short.
QString cnpjDigits(const QString& text)
{
    return text.mid(0, 2) + text.mid(3, 3) + text.mid(7, 3) + text.mid(11, 4) + text.mid(16, 2);
}

// Reads as far as the text looks like a number and gives 0 when nothing usable stands at the
// front. The point is the decimal sign whatever the regional format, and a comma ends the number:
// "12,5" gives 12, "1.5" gives 1.5, "abc" gives 0. A result of 0 can thus mean a typed zero or no
// number at all.
double leadingNumber(const QString& text)
{
    QString number;
    bool point = false;
    for (const QChar c : text) {
        // Blanks are skipped between digits too, so "1 2" reads as 12.
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        // A sign counts only before the first digit or point; later it ends the number, so "5-3"
        // gives 5.
        if ((c == u'-' || c == u'+') && number.isEmpty()) {
            number += c;
        } else if (c.isDigit() && c.unicode() < 128) {
            number += c;
        } else if (c == u'.' && !point) {
            // Only one point is taken: "1.2.3" stops at the second and gives 1.2.
            point = true;
            number += c;
        } else {
            break;
        }
    }
    // Stays false for an empty text, a lone sign or a lone point, and the result is then 0.
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0;
}

// Drops the fraction towards zero, so 2.7 gives 2 and -2.7 gives -2. Out-of-range values give
// nothing.
std::optional<qint64> wholePart(double value)
{
    // 2^63 is exact as a double; the test also refuses NaN.
    constexpr double kLimit = 9223372036854775808.0;
    // The range is tested before the cast because converting a double that does not fit is
    // undefined in C++. The lower limit is included, as -2^63 fits; the upper is not, as the
    // largest 64-bit integer is 2^63 - 1.
    if (!(value >= -kLimit && value < kLimit))
        return std::nullopt;
    return qint64(value);
}

// For callers that have no answer to a number too large: the empty result becomes runtime error 6,
// overflow.
qint64 wholeOrOverflow(double value)
{
    const std::optional<qint64> n = wholePart(value);
    if (!n)
        throw core::ProgramError(6, QStringLiteral("Estouro"));
    return *n;
}

// Numbers run from 1 to 14. No earlier row (null) gives 1, a highest of 13 gives 14, and from 14
// on there is no free number, which the caller must handle.
std::optional<qint32> creationSequence(const QVariant& highestBelow15)
{
    if (highestBelow15.isNull())
        return 1;
    const qint32 highest = highestBelow15.toInt();
    if (highest >= 14)
        return std::nullopt;
    return highest + 1;
}

// Starts at 1 like creationSequence but has no upper limit of its own: 14 gives 15.
qint32 recodingSequence(const QVariant& highest)
{
    return highest.isNull() ? 1 : highest.toInt() + 1;
}

// Gives three forms of five characters, from the CEP's first digits: "12345678" gives "1234*",
// "123**" and "12345". The list is not ordered by precision, as the full five digits come last.
QStringList postalPatterns(const QString& cep)
{
    return {cep.left(4) + QStringLiteral("*"), cep.left(3) + QStringLiteral("**"), cep.left(5)};
}

// The limit itself does not count: 25 and 15 give false, 25 and 16 give true. An empty box adds 0.
bool moreThan40(const QString& txtqfuncnadmns, const QString& txtqfuncnprodt)
{
    return leadingNumber(txtqfuncnadmns) + leadingNumber(txtqfuncnprodt) > 40;
}

// An empty box passes, since whether the code is required is decided at saving. "05" fails as a
// value below ten, "5" as a single character, and "11" passes.
core::CheckResult areaCodeCheck(AreaCode box, const QString& text)
{
    // Both message tables are indexed by the AreaCode value, so their order must follow that
    // enumeration.
    static const char* const belowTen[] = {"Preenchimento Incorreto do Nº de DDD da Empreendimento.",
                                           "Preenchimento Incorreto do Nº de DDD do Responsável.",
                                           "Preenchimento Incorreto do Nº de DDD."};
    static const char* const oneCharacter[] = {"Preenchimento Incorreto do Nº de DDD do Empreendimento.",
                                               "Preenchimento Incorreto do Nº de DDD do Responsável.",
                                               "Preenchimento Incorreto do Nº de DDD do Contato."};
    const int i = int(box);
    if (text.size() > 1 && leadingNumber(text) < 10)
        return fieldRefusal(QString::fromUtf8(belowTen[i]), Icon::Critical);
    if (text.size() == 1)
        return fieldRefusal(QString::fromUtf8(oneCharacter[i]), Icon::Critical);
    return std::nullopt;
}

// Judges the value, not the length, so leading zeros do not help: "0123456" is 123456 and is
// refused, while "1234567" passes. An empty text passes.
core::CheckResult telephoneCheck(const QString& digits, bool fax)
{
    if (digits.isEmpty() || digits.toLongLong() > 999999)
        return std::nullopt;
    return fieldRefusal(fax ? QStringLiteral("Preenchimento Incorreto do Nº do Fax")
                       : QStringLiteral("Preenchimento Incorreto do Nº do Telefone"),
                   Icon::Critical);
}

// Takes the text twice: as shown, to recognise the untouched mask, and as bare digits, to count
// and split them. The end may be exactly 24:00, the start at most 23:59, which matches what the
// inventory row's hour conversion can store.
core::CheckResult hourCheck(const QString& shown, const QString& digits, bool end)
{
    if (shown == kUntouchedHour)
        return std::nullopt;
    const QString which = end ? QStringLiteral("Término") : QStringLiteral("Início");
    if (digits.size() < 4)
        return fieldRefusal(QStringLiteral("Preenchimento Incompleto do Horário de %1 do Setor Produtivo ").arg(which),
                       Icon::Critical);
    const int h = digits.left(2).toInt();
    const int m = digits.right(2).toInt();
    // With "2400" an end passes and a start fails; "2401" fails for both, as do "2500" and "1260".
    const bool wrong = (end ? (h == 24 && m >= 1) : h == 24) || h >= 25 || m >= 60;
    if (!wrong)
        return std::nullopt;
    return fieldRefusal(QStringLiteral("Preenchimento Incorreto do Horário de %1 do Setor Produtivo ").arg(which),
                   Icon::Critical);
}

// The messages are indexed by the Limit value, so a new limit needs its text at the same position.
// The highest amount itself is accepted.
core::CheckResult limitCheck(Limit box, double value)
{
    static const char* const messages[] = {
        "Área do Terreno Inválida. Deve ser inferior a 100000000",
        "Área Construída Inválida. Deve ser inferior a 100000000",
        "Área Livre Inválida. Deve ser inferior a 100000000",
        "Área de Equipamento Inválida. Deve ser inferior a 100000000",
        "Área de Lavra Inválida. Deve ser inferior a 100000000",
        "Custo do Empeendimento Deve ser inferior a 100000000000",
    };
    const double highest = box == Limit::Custo ? 9999999999.99 : 99999999.99;
    if (value <= highest)
        return std::nullopt;
    return fieldRefusal(QString::fromUtf8(messages[int(box)]), Icon::Information);
}

// Does nothing while the company name is blank. Otherwise 99999 passes and 100000 is refused; the
// flag only chooses the message.
core::CheckResult staffCheck(bool productive, const QString& text, const QString& companyName)
{
    if (blank(companyName) || leadingNumber(text) <= 99999)
        return std::nullopt;
    return fieldRefusal(productive
                       ? QStringLiteral("Nº de funcionários do Setor Produtivo Inválido. Deve ser inferior a 100000")
                       : QStringLiteral(
                             "Nº de funcionários do Setor Administrativo Inválido. Deve ser inferior a 100000"),
                   Icon::Information);
}

QString telephoneLayout(const QString& digits)
{
    return telephone_rules::packedLeft(digits);
}

// The loader sends stored numbers through here, at most nine digits, because a number column has
// lost its leading zeros and the digits must stand at the right of the mask.
QString telephoneAligned(const QString& digits)
{
    return telephone_rules::packedRight(digits);
}

}  // namespace declaration::registration_rules

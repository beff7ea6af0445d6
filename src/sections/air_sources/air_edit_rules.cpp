/*
 * Judges what was entered for steps, sources, materials, pollutants and control equipment, and
 * converts it into the values of edit_store. The checks read a draft's text alone and return the
 * first failure or nothing, while the duplicate checks ask the database through edit_store. The
 * values functions do not check again: text without a number becomes 0 there, so the checks have
 * to come first. The same small readers serve both sides, which keeps the number tested and the
 * number stored alike. Nothing is kept between calls.
 */
#include "sections/air_sources/air_edit_rules.h"

#include "core/input_filters.h"
#include "platform/number_text.h"

#include <QRegularExpression>

namespace air_sources::edit_rules {

namespace {

// A refusal tied to a control; icon and title stay at the defaults of CheckFailure, unlike in
// plain below.
core::CheckFailure failure(const QString& control, const QString& message)
{
    return core::CheckFailure{control, message};
}

// A duplicate's refusal: no icon, the program's name as title.
core::CheckFailure plain(const QString& control, const QString& message)
{
    return core::CheckFailure{control, message, platform::Icon::None, QString()};
}

// The leading digits of a text, 0 for none (a sign or letter reads as 0).
qint64 wholePart(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        // isDigit also accepts the digits of other scripts; the comparison with 128 keeps the text
        // to 0 to 9. Leading blanks end the loop at once, which is why callers trim first.
        if (!(c.isDigit() && c.unicode() < 128))
            break;
        digits += c;
    }
    // Eighteen digits always fit in a qint64, so the conversion cannot overflow; further digits
    // are dropped.
    return digits.isEmpty() ? 0 : digits.left(18).toLongLong();
}

// The leading number of a text with the comma as decimal separator.
double leadingDecimal(const QString& text)
{
    QString number;
    bool comma = false;
    for (const QChar c : text.trimmed()) {
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
        } else if ((c == u',' || c == u'.') && !comma) {
            comma = true;
            number += u'.';
        } else {
            break;
        }
    }
    // An empty text or a lone separator does not convert and counts as 0.
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok ? v : 0;
}

// A value box with nothing in it: blank, or a lone separator.
bool blankValue(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == QLatin1String(",") || t == QLatin1String(".");
}

// Reads the text by the regional rules, where leadingDecimal takes only a leading part. No number
// and a typed zero both give 0, so a check that must tell them apart asks blankValue first.
double typedValue(const QString& text)
{
    return platform::parseRegional(text).value_or(0);
}

// Counts the characters after the first comma or point: "12,345" gives 3 and "12" gives 0.
// Trailing blanks would count too, so callers pass trimmed text.
int decimals(const QString& text)
{
    const int at = text.indexOf(QRegularExpression(QStringLiteral("[,.]")));
    return at < 0 ? 0 : int(text.size() - at - 1);
}

}  // namespace

QString stepItem(qint32 nprocsident, const QString& dprocs)
{
    return QString::number(nprocsident) + QStringLiteral(" - ") + dprocs;
}

// Undoes stepItem: in "12 - Corte" the digits end at the blank and give 12. A text that does not
// begin with a number gives 0.
qint32 stepNumber(const QString& stepText)
{
    return qint32(wholePart(stepText.trimmed()));
}

// The first source of a description shows no number; from 2 on the number follows in braces, as in
// "Forno {3}". sourceIdent relies on this form.
QString sourceName(const QString& description, qint32 nfonteident)
{
    if (nfonteident < 2)
        return description;
    return description + QStringLiteral(" {") + QString::number(nfonteident) + QStringLiteral("}");
}

// Undoes sourceName: "Forno {3}" gives 3, and a text without a brace gives 1, the number that
// sourceName leaves out.
qint32 sourceIdent(const QString& sourceText)
{
    const int brace = sourceText.indexOf(u'{');
    if (brace < 0)
        return 1;
    return qint32(wholePart(sourceText.mid(brace + 1).trimmed()));
}

// An empty box becomes kNoChimney, and chimneyShown turns that value back into an empty box. Other
// text is read by its leading digits, 0 when there are none.
qint32 chimneyValue(const QString& chimneyText)
{
    if (chimneyText.trimmed().isEmpty())
        return edit_store::kNoChimney;
    return qint32(wholePart(chimneyText.trimmed()));
}

QString chimneyShown(qint32 nchamnident)
{
    return nchamnident == edit_store::kNoChimney ? QString() : QString::number(nchamnident);
}

// The code of a method is its position here plus 1, so reordering the entries would change what
// existing codes mean. The limits in methodIndex and methodCode follow from the four entries.
const QStringList& methods()
{
    static const QStringList list{QStringLiteral("Amostrado"),
                                  QStringLiteral("Estimado utilizando os Padrões de Emissão do AP 42"),
                                  QStringLiteral("Estimado utilizando outros Padrões de Emissão"),
                                  QStringLiteral("Utilizados valores de emissão de Fontes Semelhantes")};
    return list;
}

// Turns a code of 1 to 4 into a list position of 0 to 3. Null, unreadable or other codes give -1,
// which methodCode maps to 0.
int methodIndex(const QVariant& code)
{
    bool ok = false;
    const int c = code.toInt(&ok);
    if (code.isNull() || !ok || c < 1 || c > 4)
        return -1;
    return c - 1;
}

// The reverse of methodIndex, with 0 for no choice; pollutantCheck refuses that 0.
qint32 methodCode(int index)
{
    return index < 0 || index > 3 ? 0 : index + 1;
}

QString numberShown(const QVariant& value)
{
    if (value.isNull())
        return {};
    return platform::regionalText(platform::doubleText(value.toDouble()));
}

void hoursKey(qint16& KeyAscii)
{
    KeyAscii = core::typedKey(core::Typing::Code, KeyAscii);
}

// Passes the box's present text along with the key, where hoursKey judges the key alone. Both
// write the answer back into KeyAscii.
void decimalKey(qint16& KeyAscii, const QString& text)
{
    KeyAscii = core::typedKey(core::Typing::Decimal, KeyAscii, text);
}

QString repetitionShown(const QString& text)
{
    return text.toUpper();
}

// ---- Steps

core::CheckResult stepCheck(const QString& stepText)
{
    if (stepText.isEmpty())
        return failure(QStringLiteral("txtdetapa"), QStringLiteral("Preenchimento Obrigatório do Processo"));
    return std::nullopt;
}

core::CheckResult stepDuplicate(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                qint32 nprocsident)
{
    if (edit_store::stepExists(db, key, unit, nprocsident))
        return plain(QString(), QStringLiteral("Etapa já cadastrada"));
    return std::nullopt;
}

// ---- Sources

core::CheckResult sourceCheck(const SourceDraft& d, bool include)
{
    const QString hours = QStringLiteral("txtqPerdoFuncmHora");
    const QString days = QStringLiteral("txtqPerdoFuncmDia");
    // The source has to be chosen only when include is set; hours and days are checked either way.
    if (include && !d.sourceChosen)
        return failure(QStringLiteral("cmbdfonte"), QStringLiteral("Seleção Obrigatória da Fonte"));
    if (d.hours.trimmed().isEmpty())
        return failure(hours, QStringLiteral("Preenchimento Obrigatório das Horas/Dia de Funcionamento"));
    // Only the whole part is compared: "24" passes and "25" is refused, while "24,5" counts as 24.
    if (wholePart(d.hours.trimmed()) > 24)
        return failure(hours, QStringLiteral("Preenchimento Incorreto das Horas/Dia de Funcionamento"));
    if (d.days.trimmed().isEmpty())
        return failure(days, QStringLiteral("Preenchimento Obrigatório dos Dias/Ano de Funcionamento"));
    // The limit of 366 admits every day of a leap year.
    if (wholePart(d.days.trimmed()) > 366)
        return failure(days, QStringLiteral("Preenchimento Incorreto dos Dias/Ano de Funcionamento"));
    return std::nullopt;
}

core::CheckResult sourceDuplicate(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                  qint32 nprocsident, const SourceKey& source)
{
    if (edit_store::sourceExists(db, key, unit, nprocsident, source))
        return plain(QString(), QStringLiteral("Fonte já cadastrada"));
    return std::nullopt;
}

// Reads hours and days with the same wholePart as sourceCheck, so the stored numbers are the ones
// compared with 24 and 366.
edit_store::SourceValues sourceValues(const SourceDraft& d)
{
    return {qint32(wholePart(d.hours.trimmed())), qint32(wholePart(d.days.trimmed())), chimneyValue(d.chimney)};
}

// ---- Materials

core::CheckResult materialQuantityLeave(const QString& quantity)
{
    // An empty quantity passes here, as materialCheck is the one to refuse it. 99999999 is still
    // accepted, 100000000 is not.
    if (!quantity.isEmpty() && wholePart(quantity.trimmed()) > 99999999)
        return failure(QStringLiteral("txtqMatriPrima"),
                       QStringLiteral("Quantidade de Matéria Prima Inválida. Valor tem de ser inferior a 100000000"));
    return std::nullopt;
}

core::CheckResult materialCheck(const MaterialDraft& d, bool include)
{
    const QString missing = QStringLiteral("Seleção Obrigatória do Material");
    // The code is required only when include is set, but the description below always is. Both
    // share one message and differ in the control named.
    if (include && d.code.trimmed().isEmpty())
        return failure(QStringLiteral("txtPesquisa"), missing);
    if (d.description.trimmed().isEmpty())
        return failure(QStringLiteral("txtdMatriPrima"), missing);
    // Refuses a missing quantity only: a typed 0 passes, unlike a pollutant's concentration and
    // rate, which must be above zero.
    if (blankValue(d.quantity))
        return failure(QStringLiteral("txtqMatriPrima"),
                       QStringLiteral("Preenchimento Obrigatório da Quantidade de Material"));
    // A symbol without its code is no unit picked: a row stored with unit 0
    // is lost to every list that joins the unit.
    if (d.unitSymbol.isEmpty() || d.unitCode <= 0)
        return failure(d.unitSearchVisible ? QStringLiteral("txtPesquisa_Medidas") : QString(),
                       QStringLiteral("Seleção Obrigatória da Unidade da Quantidade de Material"));
    return std::nullopt;
}

core::CheckResult materialDuplicate(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                    const StepKey& step, const SourceKey& source, qint64 cmatriprima)
{
    if (edit_store::materialExists(db, key, unit, step, source, cmatriprima))
        return plain(QString(), QStringLiteral("Material já cadastrado"));
    return std::nullopt;
}

// Makes the same lookup as materialDuplicate, but the refusal names txtPesquisa and is worded by
// type: "P" gives the product's message, any other value the raw material's.
core::CheckResult materialPickDuplicate(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                        const StepKey& step, const SourceKey& source, qint64 cmatriprima,
                                        const QString& tipoMatriPrima)
{
    if (!edit_store::materialExists(db, key, unit, step, source, cmatriprima))
        return std::nullopt;
    core::CheckFailure f = failure(QStringLiteral("txtPesquisa"),
                                   tipoMatriPrima == QLatin1String("P") ? QStringLiteral("Produto já Cadastrado")
                                                                        : QStringLiteral("Matéria Prima já Cadastrada"));
    // Set for this refusal alone among these rules; pollutantPickDuplicate leaves it at its
    // default.
    f.emptiesControl = true;
    return f;
}

// Converts without judging: a code with no leading digits, or a quantity that parseRegional cannot
// read, becomes 0. The description is stored trimmed, the form in which materialCheck tests it.
edit_store::MaterialValues materialValues(const MaterialDraft& d)
{
    edit_store::MaterialValues v;
    v.code = wholePart(d.code.trimmed());
    v.quantity = typedValue(d.quantity);
    v.unitCode = d.unitCode;
    v.description = d.description.trimmed();
    return v;
}

// ---- Potential emissions

core::CheckResult pollutantCheck(const PollutantDraft& d, bool include)
{
    const QString conc = QStringLiteral("txtnconcn");
    const QString rate = QStringLiteral("txtnEmiss");
    const QString method = QStringLiteral("txtdFormaObtnc");
    if (include && d.code.trimmed().isEmpty())
        return failure(QStringLiteral("txtdPolntConsl"), QStringLiteral("Seleção Obrigatória do Poluente"));
    // Blank is tested before the value, because typedValue reads an empty box as 0 and the user
    // would be told of a wrong number instead of a missing one.
    if (blankValue(d.concentration))
        return failure(conc, QStringLiteral("Preenchimento Obrigatório da Concentração do Poluente"));
    // Text that is no number ends here as well, as typedValue gives 0 for it.
    if (typedValue(d.concentration) <= 0)
        return failure(conc, QStringLiteral("Preenchimento Incorreto da Concentração do Poluente. Tem de ser maior que zero."));
    // Compares the digits before the separator: "9999,999" has the whole part 9999 and passes,
    // "10000" is refused.
    if (wholePart(d.concentration.trimmed()) >= 10000)
        return failure(conc, QStringLiteral("Preenchimento Incorreto da Concentração do Poluente. Tem de ser menor que 10000."));
    // "12,345" has three decimals and passes; "12,3456" has four and is refused.
    if (decimals(d.concentration.trimmed()) > 3)
        return failure(conc, QStringLiteral("Preenchimento Incorreto da Concentração do Poluente. Tem de ter no máximo 3 casas decimais."));
    // With nothing chosen the index is negative and the code 0.
    if (methodCode(d.methodIndex) == 0)
        return failure(method, QStringLiteral("Preenchimento Obrigatório da Forma de Obtenção da Concentração do Poluente."));
    // The rate goes through the same order of tests as the concentration: blank, not above zero,
    // too large, too many decimals.
    if (blankValue(d.rate))
        return failure(rate, QStringLiteral("Preenchimento Obrigatório da Taxa de Emissão do Poluente"));
    if (typedValue(d.rate) <= 0)
        return failure(rate, QStringLiteral("Preenchimento Incorreto da Taxa de Emissão do Poluente. Tem de ser maior que zero."));
    if (wholePart(d.rate.trimmed()) >= 10000)
        return failure(rate, QStringLiteral("Preenchimento Incorreto da Taxa de Emissão do Poluente. Tem de ser menor que 10000."));
    if (decimals(d.rate.trimmed()) > 3)
        return failure(rate, QStringLiteral("Preenchimento Incorreto da Taxa de Emissão do Poluente. Tem de ter no máximo 3 casas decimais."));
    // The rate's own list is never shown: its refusal goes to the one shown.
    if (!include && methodCode(d.rateMethodIndex) == 0)
        return failure(method, QStringLiteral("Preenchimento Obrigatório da Forma de Obtenção da Taxa de Emissão do Poluente."));
    return std::nullopt;
}

core::CheckResult pollutantDuplicate(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                     const StepKey& step, const SourceKey& source, qint32 npolnt)
{
    if (edit_store::pollutantExists(db, key, unit, step, source, npolnt))
        return plain(QString(), QStringLiteral("Poluente já cadastrado"));
    return std::nullopt;
}

// Makes the same lookup as pollutantDuplicate, but the refusal names the pollutant's control and
// keeps the default icon and title.
core::CheckResult pollutantPickDuplicate(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                         const StepKey& step, const SourceKey& source, qint32 npolnt)
{
    if (edit_store::pollutantExists(db, key, unit, step, source, npolnt))
        return failure(QStringLiteral("txtdPolntConsl"), QStringLiteral("Poluente já Cadastrado"));
    return std::nullopt;
}

// The values are given by position: code, concentration, the concentration's method, rate. The
// rate's method is read by pollutantCheck but not passed on here.
edit_store::PollutantValues pollutantValues(const PollutantDraft& d)
{
    return {qint32(wholePart(d.code.trimmed())), typedValue(d.concentration), methodCode(d.methodIndex),
            typedValue(d.rate)};
}

// ---- Control equipment

core::CheckResult equipmentCheck(const EquipmentDraft& d)
{
    const QString seq = QStringLiteral("txtnSeqncECP");
    const QString qty = QStringLiteral("txtqECP");
    if (d.code.trimmed().isEmpty())
        return failure(QStringLiteral("txtdECPConsl"), QStringLiteral("Seleção Obrigatória do ECP"));
    if (d.sequence.trimmed().isEmpty())
        return failure(seq, QStringLiteral("Preenchimento Obrigatório da Seqüência do ECP"));
    // A sequence that does not begin with a digit, such as "-1", reads as 0 and is refused
    // together with zero.
    if (wholePart(d.sequence.trimmed()) <= 0)
        return failure(seq, QStringLiteral("Preenchimento Incorreto da Seqüência do ECP. Tem de ser maior que zero."));
    if (d.quantity.trimmed().isEmpty())
        return failure(qty, QStringLiteral("Preenchimento Obrigatório da Quantidade de ECP"));
    // Uses leadingDecimal because a fraction is allowed: "0,5" gives 0.5 and passes, where
    // wholePart would make it 0.
    if (leadingDecimal(d.quantity) <= 0)
        return failure(qty, QStringLiteral("Preenchimento Incorreto da Quantidade de ECP. Tem de ser maior que zero."));
    const QString mark = d.repetition.trimmed();
    // A small "r" is accepted too, since equipmentValues stores the mark in capitals.
    if (!mark.isEmpty() && mark.toUpper() != QLatin1String("R"))
        return failure(QStringLiteral("txtsRecptECP"),
                       QStringLiteral("Preenchimento Incorreto de Repetição. Repetição do ECP deve ser 'R' ou deixada em branco."));
    return std::nullopt;
}

// Both the equipment's code and its sequence number must be free. The code is looked up first, so
// when both are taken the user is told of the equipment.
core::CheckResult equipmentDuplicates(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                      const StepKey& step, const SourceKey& source, const EquipmentDraft& d)
{
    if (edit_store::equipmentExists(db, key, unit, step, source, qint32(wholePart(d.code.trimmed()))))
        return plain(QString(), QStringLiteral("ECP já cadastrado"));
    if (edit_store::sequenceExists(db, key, unit, step, source, qint32(wholePart(d.sequence.trimmed()))))
        return plain(QStringLiteral("txtnSeqncECP"), QStringLiteral("Seqüência do ECP já cadastrado"));
    return std::nullopt;
}

// The opposite of the sequence test in equipmentDuplicates: here the refusal comes when the
// sequence number does not exist yet.
core::CheckResult equipmentPresent(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                   const StepKey& step, const SourceKey& source, const EquipmentDraft& d)
{
    if (!edit_store::sequenceExists(db, key, unit, step, source, qint32(wholePart(d.sequence.trimmed()))))
        return plain(QStringLiteral("txtnSeqncECP"), QStringLiteral("Seqüência do ECP não cadastrado"));
    return std::nullopt;
}

// Reads each number with the function equipmentCheck used for it, so a quantity of "2,5" is tested
// and stored as 2.5.
edit_store::EquipmentValues equipmentValues(const EquipmentDraft& d)
{
    return {qint32(wholePart(d.code.trimmed())), qint32(wholePart(d.sequence.trimmed())),
            leadingDecimal(d.quantity), d.repetition.toUpper()};
}

}  // namespace air_sources::edit_rules

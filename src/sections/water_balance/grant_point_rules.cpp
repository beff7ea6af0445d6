/*
 * Decides what a grant point operation edits, checks the typed fields and converts them into the
 * values to store. The fields arrive as text in a Draft, the date still in its mask. leaveDate()
 * judges the date alone when its field is left; check() goes through the whole draft and stops at
 * the first failure. valuesOf() converts without reporting errors, so it must run only on a draft
 * that check() has passed.
 */
#include "sections/water_balance/grant_point_rules.h"

#include "sections/water_balance/grant_kinds.h"

namespace water_balance::grant_point_rules {

namespace {

using core::CheckFailure;
using platform::Icon;

const QString kDataInvalida = QStringLiteral("Data Inválida");

// Sets only the control and the message; the other members of CheckFailure keep their defaults.
CheckFailure fails(const char* control, const QString& message)
{
    return CheckFailure{QString::fromLatin1(control), message};
}

// A zero typed in any number of digits ("0", "00") is still zero.
bool isZero(const QString& text)
{
    // Empty text does not parse, so it is not zero. That is why check() can call this on optional
    // fields and let blank ones through.
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    return ok && v == 0;
}

// The leading digits read as a number, 0 when there are none ("__", "_1").
int leadingValue(const QString& text)
{
    int v = 0;
    for (const QChar c : text) {
        if (!c.isDigit())
            break;
        // "1_" gives 1 and "12" gives 12; the first character that is not a digit ends the number.
        v = v * 10 + c.digitValue();
    }
    return v;
}

bool monthOutOfRange(const QString& shown)
{
    // In "25/13/2020" positions 3 and 4 hold "13", which is out of range. "_1" reads as 0 and is
    // refused as well.
    const int month = leadingValue(shown.mid(3, 2));
    return month == 0 || month > 12;
}

// "dd/mm/yyyy" with every position typed and a day the month has.
std::optional<QDate> calendarDate(const QString& shown)
{
    const QDate d = QDate::fromString(shown, QStringLiteral("dd/MM/yyyy"));
    // Qt accepts a year such as 0024 as valid; here any year below 100 counts as not being a date.
    if (!d.isValid() || d.year() < 100)
        return std::nullopt;
    return d;
}

// Empty text becomes a null QVariant, which is stored as NULL, so a blank field stays distinct
// from a number.
QVariant optionalNumber(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text.toLongLong());
}

}  // namespace

std::optional<Operation> operationOf(GrantOperation operation)
{
    switch (operation) {
    case GrantOperation::IncludeSurface: return Operation{kSup, true};
    case GrantOperation::IncludeGround: return Operation{kSub, true};
    case GrantOperation::IncludeEffluent: return Operation{kEfl, true};
    case GrantOperation::AlterSurface: return Operation{kSup, false};
    case GrantOperation::AlterGround: return Operation{kSub, false};
    case GrantOperation::AlterEffluent: return Operation{kEfl, false};
    case GrantOperation::None: break;
    }
    return std::nullopt;
}

std::optional<Operation> operationOf(const QString& operation)
{
    // The name is resolved to its enum value first, so both overloads share the one switch.
    return operationOf(GrantTaskOperation(operation).value());
}

core::CheckResult leaveDate(const QString& shown)
{
    if (shown == kEmptyDate)
        return std::nullopt;
    // The month is tested before the full date because the two failures differ in message and
    // icon. "10/13/2020" stops here, while "30/02/2020" passes and fails at the calendar test.
    if (monthOutOfRange(shown))
        return CheckFailure{QStringLiteral("mskaoutrg"), kDataInvalida, Icon::Critical, QString()};
    if (!calendarDate(shown))
        return CheckFailure{QStringLiteral("mskaoutrg"), kDataInvalida + u' ', Icon::None, QString()};
    return std::nullopt;
}

core::CheckResult check(const Draft& d)
{
    if (d.nlocal.isEmpty())
        return fails("Txtnlocal", QStringLiteral("Preenchimento Obrigatório do nº do ponto de captação ou lançamento"));
    if (isZero(d.nlocal))
        return fails("Txtnlocal", QStringLiteral("Preenchimento Incorreto do nº do ponto de captação ou lançamento"));
    // Grant number and expiry date go together: both blank is accepted, and either one without the
    // other fails on the field that is missing.
    const bool noDate = d.aoutrgvaldd == kEmptyDate;
    if (d.noutrg.isEmpty()) {
        if (!noDate)
            return fails("Txtnoutrg", QStringLiteral("Número da Outorga deve estar preenchido se existe a Data de "
                                                     "Validade da Outorga"));
    } else {
        if (isZero(d.noutrg))
            return fails("Txtnoutrg", QStringLiteral("Preenchimento Inválido do nº da Outorga"));
        if (noDate)
            return fails("mskaoutrg", QStringLiteral("Data de Validade da Outorga deve estar preenchida se existe o "
                                                     "Número da Outorga"));
        // The date is checked again here, so the result does not depend on leaveDate() having run.
        if (monthOutOfRange(d.aoutrgvaldd) || !calendarDate(d.aoutrgvaldd))
            return fails("mskaoutrg", kDataInvalida);
    }
    if (isZero(d.qvazao))
        return fails("txtqVazao", QStringLiteral("Preenchimento Inválido da Vazão"));
    if (d.qutmn.isEmpty())
        return fails("Txtqutmn", QStringLiteral("Preenchimento Obrigatório da Quantidade UTM-N"));
    // Both limits are themselves accepted. Text that is not a number converts to 0 and fails the
    // lower limit.
    if (const qlonglong n = d.qutmn.toLongLong(); n < 7190000 || n > 7850000)
        return fails("Txtqutmn", QStringLiteral("Quantidade de UTM-N Inválida. Valor deve ser superior a 7190000 e "
                                                "inferior a 7850000"));
    if (d.qutme.isEmpty())
        return fails("Txtqutme", QStringLiteral("Preenchimento Obrigatório da Quantidade UTM-E"));
    if (const qlonglong e = d.qutme.toLongLong(); e < 50000 || e > 850000)
        return fails("Txtqutme", QStringLiteral("Quantidade de UTM-E Inválida. Valor deve ser superior a 50000 e "
                                                "inferior a 850000"));
    if (d.qalttd.isEmpty())
        return fails("TxtAlttd", QStringLiteral("Preenchimento Obrigatório da Altitude"));
    // The levels and the depth are optional: blank passes, zero does not. The kind is not known
    // here, so they are checked for all three.
    if (isZero(d.dinmc))
        return fails("TxtQDinmc", QStringLiteral("Preenchimento Inválido do Nível d'Água Dinâmico"));
    if (isZero(d.esttc))
        return fails("TxtQEsttc", QStringLiteral("Preenchimento Inválido do Nível d'Água Estático"));
    if (isZero(d.profn))
        return fails("TxtQProfn", QStringLiteral("Preenchimento Inválido da Profundidade"));
    return std::nullopt;
}

Values valuesOf(const Draft& d, const QString& kind)
{
    Values v;
    v.nlocal = d.nlocal.toInt();
    v.noutrg = optionalNumber(d.noutrg);
    // The empty mask is not a calendar date, so the value stays null and the column receives NULL.
    if (const auto date = calendarDate(d.aoutrgvaldd))
        v.aoutrgvaldd = *date;
    v.qvazao = optionalNumber(d.qvazao);
    v.qutmn = d.qutmn.toLongLong();
    v.qutme = d.qutme.toLongLong();
    v.qalttd = d.qalttd.toInt();
    // For the other kinds these three stay null whatever the draft holds, so text left in the
    // fields is not stored.
    if (kind == kSub) {
        v.dinmc = optionalNumber(d.dinmc);
        v.esttc = optionalNumber(d.esttc);
        v.profn = optionalNumber(d.profn);
    }
    return v;
}

// Gives empty text, not the "__/__/____" mask, when the stored value is null or does not convert
// to a valid date.
QString dateShown(const QVariant& stored)
{
    if (stored.isNull())
        return QString();
    const QDate d = stored.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace water_balance::grant_point_rules

/*
 * Checks the texts of the pollutant editor and converts them into the values of a save. A check
 * returns its first failure, naming a box and a message, or nothing when the texts pass. include
 * and alter share the unit and monitoring checks, and include adds the required fields and the
 * question whether the pollutant is already recorded. saveOf only converts and reports no failure,
 * so the checks have to run before it. No state is kept between calls.
 */
#include "sections/effluents/pollutant_rules.h"

#include "core/input_filters.h"
#include "core/sql_number.h"
#include "core/text_cleanup.h"
#include "loads/load_rules.h"

namespace effluents::pollutant_rules {

namespace {

using core::CheckFailure;
using platform::Icon;

bool blank(const QString& text) { return core::trimBlanks(text).isEmpty(); }

// The check's numbers as the old Val read them: the integer part of a
// comma-typed value counts.
double valueOf(const QString& text) { return loads::leadingNumber(text); }

// A decimal typed in the regional format, as the statement takes it.
double decimalOf(const QString& text)
{
    return blank(text) ? 0 : core::Troca_Virgula(text).toDouble();
}

// Keeps an unfilled box apart from a typed zero: an empty text gives a null value, "0" gives 0.
// decimalOf merges the two cases into 0.
QVariant decimalOrNull(const QString& text)
{
    return blank(text) ? QVariant() : QVariant(core::Troca_Virgula(text).toDouble());
}

QVariant textOrNull(const QString& text)
{
    return blank(text) ? QVariant() : QVariant(text);
}

qint32 wholeOf(const QString& text)
{
    return blank(text) ? 0 : qint32(valueOf(text));
}

// Code 0 stands for no unit, so an empty box and a typed 0 both end as null.
QVariant unitOrNull(const QString& text)
{
    const qint32 code = wholeOf(text);
    return code == 0 ? QVariant() : QVariant(code);
}

// Checks 6 to 10: a raw value and a raw unit go together; the final value
// and its unit are required.
core::CheckResult unitChecks(const Draft& d)
{
    // The first two tests leave the raw value and its unit both filled or both empty. A raw "12"
    // without a unit stops here and points the user to txtUnid.
    if (d.txtcuniddmedda.isEmpty() && !d.txtqconcnbruta.isEmpty())
        return CheckFailure{QStringLiteral("txtUnid"), kUnidadeBruta};
    if (d.txtqconcnbruta.isEmpty() && !d.txtcuniddmedda.isEmpty())
        return CheckFailure{QStringLiteral("txtqconcnbruta"), kConcentracaoBruta};
    if (d.TXTQCONCNFINAL.isEmpty() && !d.txtcuniddmedda1.isEmpty())
        return CheckFailure{QStringLiteral("TXTQCONCNFINAL"), kConcentracaoFinal};
    if (d.txtcuniddmedda1.isEmpty() && !d.TXTQCONCNFINAL.isEmpty())
        return CheckFailure{QStringLiteral("txtUnid"), kUnidadeFinal};
    // After the two tests above, the final value and its unit are both filled or both empty, so
    // only the empty pair is caught here. This is what makes the final concentration mandatory.
    if (d.TXTQCONCNFINAL.isEmpty() && d.txtcuniddmedda1.isEmpty())
        return CheckFailure{QStringLiteral("TXTQCONCNFINAL"), kConcentracaoFinal};
    return std::nullopt;
}

core::CheckResult monitoringChecks(const Draft& d)
{
    if (!d.sim && !d.nao)
        return CheckFailure{QStringLiteral("optMontr"), kCondicao};
    // A periodicity is demanded only with sim; an answer of nao passes without one.
    if (d.sim && !d.periodicidade)
        return CheckFailure{QStringLiteral("cmbPerdc"), kPeriodicidade};
    return std::nullopt;
}

}  // namespace

bool userPollutant(const QString& txtnPolnt)
{
    // The bound is exclusive: 900 is still a dictionary code and 901 the first user one. The store
    // repeats the same 900 in its SQL and in alter, so the places have to change together.
    return valueOf(txtnPolnt) > 900;
}

core::CheckResult concentration(const QString& text, bool raw)
{
    const QString box = raw ? QStringLiteral("txtqconcnbruta") : QStringLiteral("TXTQCONCNFINAL");
    // An empty box passes, since required values are the business of include and unitChecks.
    if (text.isEmpty())
        return std::nullopt;
    if (core::Contar_Separadores(text) > 1)
        return CheckFailure{box, QStringLiteral("Preenchimento Incorreto"), Icon::None, QString()};
    // "9999" passes and "10000" fails; the message differs for the raw and the final box.
    if (valueOf(text) > 9999.999)
        return CheckFailure{box, raw ? QStringLiteral("Concentração Bruta Inválida. Valor tem de ser inferior a 10000")
                                     : QStringLiteral("Concentração Final Inválida. Valor tem de ser inferior a 10000")};
    return std::nullopt;
}

core::CheckResult include(const Draft& d, const std::function<bool()>& recorded)
{
    if (d.txtnPolnt.isEmpty())
        return CheckFailure{QStringLiteral("txtPol"), QStringLiteral("Preenchimento obrigatório do poluente")};
    if (userPollutant(d.txtnPolnt) && blank(d.txtdpolntresmd))
        return CheckFailure{QStringLiteral("txtdpolntresmd"),
                            QStringLiteral("Preenchimento obrigatório da descrição do poluente"), Icon::Exclamation};
    if (d.cboiformaobtnc.isEmpty())
        return CheckFailure{QStringLiteral("cboiformaobtnc"),
                            QStringLiteral("Preenchimento obrigatório da forma de Obtenção") + QChar(13) +
                                QStringLiteral("da concentração do poluente")};
    // One of the two concentrations is enough here; unitChecks below then insists on the final
    // one.
    if (d.TXTQCONCNFINAL.isEmpty() && d.txtqconcnbruta.isEmpty())
        return CheckFailure{QStringLiteral("txtqconcnbruta"),
                            QStringLiteral("Preenchimento obrigatório da concentração bruta ou final")};
    if (!d.txtqconcnbruta.isEmpty() && valueOf(d.txtqconcnbruta) > 10000)
        return CheckFailure{QStringLiteral("txtqconcnbruta"),
                            QStringLiteral("Preenchimento incorreto da concentração bruta ")};
    if (auto failure = unitChecks(d))
        return failure;
    // The callback runs after the field checks but before the monitoring ones, so a duplicate is
    // reported ahead of a missing monitoring answer.
    if (recorded())
        return CheckFailure{QStringLiteral("txtPol"), kPoluenteCadastrado};
    return monitoringChecks(d);
}

core::CheckResult alter(const Draft& d)
{
    if (auto failure = unitChecks(d))
        return failure;
    return monitoringChecks(d);
}

core::CheckResult newCodeDescription(const Draft& d, bool novoCodigo)
{
    if (novoCodigo && d.txtdpolntresmd.isEmpty())
        return CheckFailure{QStringLiteral("txtdpolntresmd"),
                            QStringLiteral("Preechimento Obrigatório da Descrição do Parâmetro.")};
    return std::nullopt;
}

// Leaves s.effluent at its default; the caller has to fill it before the store uses the save,
// because it is part of every row key there.
pollutant_store::Save saveOf(const Draft& d)
{
    pollutant_store::Save s;
    s.npolnt = qint32(valueOf(d.txtnPolnt));
    // For a dictionary pollutant the description on the screen is dropped and null is saved, as
    // its name comes from the dictionary.
    s.dpolnt = userPollutant(d.txtnPolnt) ? QVariant(d.txtdpolntresmd) : QVariant();
    s.iformaobtnc = d.cboiformaobtnc.left(1);
    s.qconcnbruta = decimalOf(d.txtqconcnbruta);
    s.isinalconcnbruta = textOrNull(d.TXTISINALCONCNBRUTA);
    s.qexpntconcnbruta = wholeOf(d.TXTQEXPNTCONCNBRUTA);
    s.cuniddmedda = unitOrNull(d.txtcuniddmedda);
    s.qconcnfinal = decimalOf(d.TXTQCONCNFINAL);
    s.isinalconcnfinal = textOrNull(d.TXTISINALCONCNFINAL);
    s.qexpntconcnfinal = wholeOf(d.TXTQEXPNTCONCNFINAL);
    s.cuniddmedda1 = unitOrNull(d.txtcuniddmedda1);
    s.peficntratm = decimalOrNull(d.txttotalefici);
    s.qcargabruta = decimalOrNull(d.TXTQCARGABRUTA);
    s.isinalcargabruta = textOrNull(d.TXTISINALCARGABRUTA);
    s.qexpntcargabruta = wholeOf(d.TXTQEXPNTCARGABRUTA);
    s.qcargafinal = decimalOrNull(d.TXTQCARGAFINAL);
    s.isinalcargafinal = textOrNull(d.TXTISINALCARGAFINAL);
    s.qexpntcargafinal = wholeOf(d.TXTQEXPNTCARGAFINAL);
    s.monitorado = d.sim;
    // With no periodicity chosen nperdc stays null, which the store treats as not monitored even
    // when monitorado is true.
    if (!d.cmbPerdc.isEmpty())
        s.nperdc = d.cmbPerdc.toInt();
    return s;
}

}  // namespace effluents::pollutant_rules

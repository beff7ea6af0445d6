/*
 * Checks what was typed on the pollutant edit screen and turns the emission's text into a number.
 * emission() judges that one field as the focus leaves it, answer() comes before either save, and
 * include() or alter() then makes the checks of its own save. Each returns the first failure it
 * meets, with the control and message to show, or nothing when the draft passes, so the order of
 * the tests decides which message the user sees.
 */
#include "sections/chimney_pollutants/chimney_pollutants_rules.h"

#include "core/input_filters.h"
#include "sections/chimney_pollutants/chimney_pollutants_store.h"

namespace chimney_pollutants::rules {

namespace {

core::CheckFailure critical(const QString& control, const QString& message)
{
    return core::CheckFailure{control, message};
}

core::CheckResult emptyEmission(const Draft& d)
{
    if (d.qemiss.trimmed().isEmpty())
        return critical(QStringLiteral("txtqEmiss"), QStringLiteral("Preenchimento Obrigatório da Emissão"));
    return std::nullopt;
}

core::CheckResult unit(platform::Database& db, const Draft& d)
{
    bool ok = false;
    // The number is parsed first but judged after the blank test, so a blank code gets the
    // "obrigatório" message, while "abc" or a code outside the dictionary gets "não cadastrada".
    const qint32 code = d.cuniddmedda.trimmed().toInt(&ok);
    if (d.cuniddmedda.trimmed().isEmpty())
        return critical(QString(), QStringLiteral("Preenchimento Obrigatório da Unidade de Medida"));
    if (!ok || !store::unitExists(db, code))
        return critical(QString(), QStringLiteral("Unidade não Cadastrada"));
    return std::nullopt;
}

}  // namespace

double emissionValue(const QString& text)
{
    // The field's one separator is its decimal comma; a lone separator or
    // pasted letters have no value and count as zero.
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0;
}

core::CheckResult emission(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QString control = QStringLiteral("txtqEmiss");
    if (core::Contar_Separadores(text) > 1)
        return critical(control, QStringLiteral("Preenchimento Incorreto"));
    QString whole;
    // Collects the leading digits, up to the separator. "10000000,5" gives "10000000", eight
    // digits and above 9999999, so it is refused; "00000012" also has eight but is worth 12 and
    // passes the limit.
    for (const QChar c : text) {
        if (!c.isDigit())
            break;
        whole += c;
    }
    if (whole.size() > 7 && whole.toLongLong() > 9999999)
        return critical(control, QStringLiteral("Emissão Amostrada Não Pode Ser Superior a 9999999,99"));
    if (emissionValue(text) == 0)
        return critical(control, QStringLiteral("Emissão Amostrada Não Deve Ser Zero"));
    return std::nullopt;
}

core::CheckResult answer(const Draft& d)
{
    if (!d.sim && !d.nao)
        return critical(QStringLiteral("optMontr"),
                        QStringLiteral("Seleção Obrigatória da Existência do Monitoramento"));
    if (d.sim && d.nperdc < 0)
        return critical(QStringLiteral("cmbPerdc"), QStringLiteral("Seleção Obrigatória da Periodicidade"));
    return std::nullopt;
}

core::CheckResult include(platform::Database& db, const core::DeclarationKey& declaration, const Draft& d)
{
    const QString search = QStringLiteral("txtdPolntConsl");
    if (d.npolnt.trimmed().isEmpty())
        return critical(search, QStringLiteral("Preenchimento Obrigatório do Poluente"));
    if (auto failure = emptyEmission(d))
        return failure;
    if (d.cuniddmedda.trimmed().isEmpty())
        return critical(QString(), QStringLiteral("Preenchimento Obrigatório da Unidade de Medida"));
    bool ok = false;
    const qint32 npolnt = d.npolnt.trimmed().toInt(&ok);
    if (!ok || !store::pollutantExists(db, npolnt))
        return critical(QString(), QStringLiteral("Poluente Inválido"));
    if (auto failure = unit(db, d))
        return failure;
    // Comes last because it needs the pollutant's number parsed and known to the dictionary. An
    // alteration has no such test, as its own row is already recorded.
    if (store::recorded(db, declaration, d.nchamnident.toInt(), npolnt))
        return critical(search, QStringLiteral("Poluente já cadastrado"));
    return std::nullopt;
}

core::CheckResult alter(platform::Database& db, const Draft& d)
{
    if (auto failure = emptyEmission(d))
        return failure;
    return unit(db, d);
}

}  // namespace chimney_pollutants::rules

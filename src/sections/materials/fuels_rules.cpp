/*
 * Checks the text typed for a fuel and for its storage, and turns the fuel's text into the values
 * a save stores. Checks of a whole entry stop at the first failure and return it with the control
 * it concerns; an empty result means the entry passed. Only the duplicate check and the search for
 * a fuel without storage read the database, through the stores; the rest work on their arguments
 * alone.
 */
#include "sections/materials/fuels_rules.h"

#include "core/input_filters.h"
#include "platform/number_text.h"
#include "sections/materials/storage_rules.h"
#include "sections/materials/storage_store.h"

namespace materials::fuel_rules {

namespace {

core::CheckFailure failure(const char* control, const char* message)
{
    return {QString::fromLatin1(control), QString::fromUtf8(message)};
}

}  // namespace

QString numberShown(const QVariant& value)
{
    // A null variant would convert to 0, so it is caught here and shown as blank instead.
    if (value.isNull())
        return {};
    return platform::regionalText(platform::doubleText(value.toDouble()));
}

qint32 leadingNumber(const QString& text)
{
    return qint32(storage_rules::wholePart(text.trimmed()));
}

Sulphur sulphurLeave(const QString& text)
{
    // The size is tested before the separators, so a text that breaks both rules counts as
    // TooHigh. Only the whole part is compared: 9,99 passes and 10 does not.
    if (storage_rules::wholePart(text) > 9)
        return Sulphur::TooHigh;
    if (core::Contar_Separadores(text) > 1)
        return Sulphur::Incorrect;
    return Sulphur::Valid;
}

core::CheckFailure sulphurFailure(Sulphur s)
{
    if (s == Sulphur::TooHigh)
        return failure("txtpTeorEnxfr", "Teor de Enxofre Inválido. Valor tem de ser inferior a 10");
    return failure("txtpTeorEnxfr", "Preenchimento Incorreto");
}

core::CheckResult quantityLeave(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    if (core::Contar_Separadores(text) > 1)
        return failure("txtqCombs", "Preenchimento Incorreto");
    // Comparing the whole part lets 99999999,99 through, while 100000000 is refused.
    if (storage_rules::wholePart(text) > 99999999)
        return failure("txtqCombs", "Quantidade de Combustível Não Pode Ser Superior a 99999999,99");
    return std::nullopt;
}

core::CheckResult fuelCheck(const Draft& d)
{
    if (d.code.isEmpty())
        return failure("txtPesquisa", "Preenchimento Obrigatório do Combustível");
    // A typed zero counts as no quantity, so it gets the same message as an empty box.
    if (d.quantity.isEmpty() || storage_rules::typedValue(d.quantity) == 0)
        return failure("txtqCombs", "Preenchimento Obrigatório da Quantidade");
    if (d.unit.isEmpty())
        return failure("txtqCombs", "Preenchimento Obrigatório da Unidade");
    return std::nullopt;
}

core::CheckResult duplicates(platform::Database& db, const core::DeclarationKey& key, const Draft& d)
{
    const qint32 code = leadingNumber(d.code);
    const QVariant sulphur = sulphurValue(d.sulphur);
    // Asked before the identifier, so a fuel that matches on both is reported for its sulphur
    // content, the one failure here that also sets emptiesControl.
    if (fuels::sameSulphur(db, key, code, sulphur.isNull() ? 0.0 : sulphur.toDouble())) {
        core::CheckFailure f = failure("txtpTeorEnxfr", "Combustível já Cadastrado com mesmo Teor de Enxofre");
        f.emptiesControl = true;
        return f;
    }
    if (fuels::exists(db, key, code, leadingNumber(d.ident)))
        return failure("lstdCombs", "Combustível já Cadastrado");
    return std::nullopt;
}

QVariant sulphurValue(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QVariant();
    return storage_rules::typedValue(text);
}

double quantityValue(const QString& text)
{
    return storage_rules::typedValue(text);
}

fuels::Values values(const Draft& d)
{
    fuels::Values v;
    v.code = leadingNumber(d.code);
    v.ident = leadingNumber(d.ident);
    v.quantity = quantityValue(d.quantity);
    v.unit = leadingNumber(d.unit);
    v.sulphur = sulphurValue(d.sulphur);
    v.description = d.description;
    return v;
}

core::CheckResult storageCheck(const QString& capacity, bool tank, const QString& positionText,
                               const QString& unitSymbol)
{
    if (capacity.isEmpty())
        return failure("txtqCapcdNomnl", "Preenchimento Obrigatório da Capacidade");
    // Only a tank needs a position, and a combo text of spaces counts as none.
    if (tank && positionText.trimmed().isEmpty())
        return failure("cboiPoscaEstcg", "Preenchimento Obrigatório da Posição de Estocagem");
    if (unitSymbol.isEmpty())
        return failure("txtdUniddMedda", "Preenchimento Obrigatório da Unidade de Medida");
    return std::nullopt;
}

std::optional<int> firstWithoutStorage(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                       const QList<fuels::Fuel>& list)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].code == fuels::kNaturalGas)
            continue;
        // The unit passed in must be the one the list was read for; the fuel's own unit field is
        // its unit of measure. With codes 42, 7 and 905, where only 7 has a storage, the result is
        // index 2.
        if (storage::storages(db, storage::Owner::fuel(key, unit, list[i].code, list[i].ident)).isEmpty())
            return i;
    }
    return std::nullopt;
}

}  // namespace materials::fuel_rules

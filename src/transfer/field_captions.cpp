/*
 * Tells which screen and field a stored column is typed in, so that a refused value can be
 * reported in words the user knows. A constant table pairs table and column names with captions,
 * and fieldCaption() gives the first entry that fits. Where one column is filled from two screens,
 * a small test on the row's other values picks between them, reading those values through the
 * function the caller passes.
 */
#include "transfer/field_captions.h"

#include "core/status_store.h"

#include <array>

namespace transfer {

namespace {

// The screens by their titles, blanks at the ends and doubled inside left out.
constexpr const char* kRegistration = "Informações Cadastrais";
constexpr const char* kDelivery = "Entrega do Plavendo";
constexpr const char* kUnit = "Unidade Produtiva";
constexpr const char* kSteps = "Etapas do Processo";
constexpr const char* kMachines = "Máquinas e Equipamentos";
constexpr const char* kFuel = "Combustível";
constexpr const char* kMaterial = "Matéria Prima";
constexpr const char* kProducts = "Produtos";
constexpr const char* kAir = "Fontes de Poluição do Ar";
constexpr const char* kEffluents = "Fontes de Poluição da Água - Efluentes Líquidos (Despejos)";
constexpr const char* kParameters = "Fontes de Poluição da Água - Efluentes Líquidos (Parâmetros)";
constexpr const char* kTreatments = "Fontes de Poluição da Água - Efluentes Líquidos (Tratamentos)";
constexpr const char* kBalance = "Balanço Hídrico";
constexpr const char* kWasteComplement = "Resíduo - Complemento";
constexpr const char* kStoredOutside = "Armazenamento de Resíduos Fora da Indústria";
constexpr const char* kDisposedOutside = "Tratamento / Disposição Fora da Indústria";
// The suggestions have no title: the home screen's entry opens them.
constexpr const char* kSuggestions = "Sugestões";

// Raw materials and products share one table, told apart by this column. Blanks around the value
// are ignored; with anything but "M", Null included, the row falls to the products entry.
bool rawMaterial(const RowValue& row)
{
    return row(QStringLiteral("IMATRIPRIMAPRODT")).toString().trimmed() == QLatin1String("M");
}

// The sanitary effluent's disposal is chosen on the registration screen;
// the effluent screen alters it only while it goes to the public sewer.
bool sanitary(const RowValue& row)
{
    return row(QStringLiteral("NPROCS")).toLongLong() == core::status_store::kProcessoSanitario;
}

// The storage places' codes begin with S, Z or E; the other codes are disposals.
bool storedOutside(const RowValue& row)
{
    const QString code = row(QStringLiteral("CDESTNRESDU")).toString().trimmed();
    // The empty test comes first because front() needs at least one character. The match is
    // case-sensitive: "S01" counts as storage, while "01" or "s01" counts as a disposal.
    return !code.isEmpty() && QStringLiteral("SZE").contains(code.front());
}

// Order matters where a column appears twice: the entry with a condition must stand before the one
// without, which takes the remaining rows. Swapped, the conditional entry would never be reached.
const auto kColumns = std::to_array<CaptionedColumn>({
    {"EMPRS", "DRAZAOSOCIL", kRegistration, "Razão Social"},
    {"EMPRS", "DLOGRD", kRegistration, "Logradouro"},
    {"EMPRS", "NLOGRD", kRegistration, "Número"},
    {"EMPRS", "DLOGRDCOMPM", kRegistration, "Complemento"},
    {"EMPRS", "DBAIRR", kRegistration, "Bairro"},
    {"EMPRS", "DEMAIL", kRegistration, "E-mail"},
    {"EMPRSINVNT", "DPRODCSAZNL", kRegistration, "Período"},
    {"EMPRSINVNT", "DRESPN", kRegistration, "Responsável"},
    {"EMPRSINVNT", "DCONTT", kRegistration, "Endereço"},
    {"EMPRSINVNT", "DEMAILCONTT", kRegistration, "E-mail"},

    {"EMPRSUNIDD", "DUNIDD", kUnit, "Descrição"},
    {"EMPRSPROCS", "DPROCS", kSteps, "Nome da Etapa"},
    {"EMPRSPROCS", "DPROCSCOMPL", kSteps, "Descrição Completa"},
    {"MATRIPRIMAPRODT", "DMATRIPRIMA", kMaterial, "Descrição", rawMaterial},
    {"MATRIPRIMAPRODT", "DMATRIPRIMA", kProducts, "Descrição"},
    {"MAQNAEQUPM", "DFONTE", kMachines, "Descrição"},
    {"COMBS", "DCOMBS", kFuel, "Descrição"},

    {"ARFONTEMATRIPRIMA", "DMATRIPRIMA", kAir, "Descrição"},
    {"ARECP", "SREPTCECP", kAir, "R"},

    {"AGUABALNCHIDRC", "DEPOCAMAXMA", kBalance, "Época"},
    {"AGUABALNCHIDRC", "DEPOCAMINMA", kBalance, "Época"},
    {"AGUABALNCCOMPM", "DHIDRCCOMPM", kBalance, "Descrição"},
    {"AGUA", "DDESPJ", kEffluents, "Descrição"},
    {"AGUA", "IMETDOVAZAO", kEffluents, "met"},
    {"AGUA", "DDISPSFINALCOMPM", kRegistration, "Outros (especificar)", sanitary},
    {"AGUA", "DDISPSFINALCOMPM", kEffluents, "Complemento"},
    {"AGUAPOLNT", "DPOLNT", kParameters, "Descrição"},
    {"AGUATRATM", "DTRATM", kTreatments, "Descrição"},
    {"AGUATRATM", "SREPTCTRATM", kTreatments, "R"},

    {"RESDU", "KRESDUORIGN", kWasteComplement, "Descrição / Origem do Resíduo"},
    {"RESDU", "CIO", kWasteComplement, "I/O"},
    {"RESDU", "KCOMPS", kWasteComplement, "Composição"},
    {"RESDU", "KMETDO", kWasteComplement, "Método Utilizado"},
    {"RESDU", "KASPCT", kWasteComplement, "Cor, Cheiro, Aspecto"},
    {"RESDUDESTNFORA", "DRAZAOSOCIL", kStoredOutside, "Razão Social do Local de Armazenamento", storedOutside},
    {"RESDUDESTNFORA", "DRAZAOSOCIL", kDisposedOutside, "Razão Social do Local de Destino"},
    {"RESDUDESTNFORA", "DLOGRD", kStoredOutside, "Logradouro", storedOutside},
    {"RESDUDESTNFORA", "DLOGRD", kDisposedOutside, "Logradouro"},
    {"RESDUDESTNFORA", "NLOGRD", kStoredOutside, "Nº", storedOutside},
    {"RESDUDESTNFORA", "NLOGRD", kDisposedOutside, "Nº"},
    {"RESDUDESTNFORA", "DMUNCPRESDU", kStoredOutside, "Município", storedOutside},
    {"RESDUDESTNFORA", "DMUNCPRESDU", kDisposedOutside, "Município"},

    {"ENTRG", "DNOME", kDelivery, "Nome"},
    {"ENTRG", "DCARGO", kDelivery, "Cargo"},
    {"ENTRG", "NRG", kDelivery, "RG"},
    // Typed in a box without a caption of its own.
    {"SUGESTOES", "SUGESTAO", kSuggestions, "Sugestão"},
});

}  // namespace

// A view of the constant table itself, not a copy, so it stays valid for as long as the program
// runs.
std::span<const CaptionedColumn> captionedColumns()
{
    return kColumns;
}

// For example, DDISPSFINALCOMPM of AGUA gives the registration screen's "Outros (especificar)"
// when the row's NPROCS is the sanitary process, and otherwise goes on to the effluent screen's
// "Complemento". The row is read only for entries that carry a condition.
std::optional<FieldCaption> fieldCaption(const QString& table, const QString& column, const RowValue& row)
{
    for (const CaptionedColumn& c : kColumns) {
        // The table name must match exactly, the column name in any case.
        if (table != QLatin1String(c.table) || column.compare(QLatin1String(c.column), Qt::CaseInsensitive) != 0)
            continue;
        // A failed condition passes to the next entry instead of ending the search, which lets the
        // unconditional entry below serve as the fallback.
        if (c.when && !c.when(row))
            continue;
        // The captions hold accented letters, so they are decoded as UTF-8; the Latin-1 reading
        // that does for the plain table and column names would garble them.
        return FieldCaption{QString::fromUtf8(c.screen), QString::fromUtf8(c.field)};
    }
    // Without a caption the export still refuses the value, but names the column and table instead
    // of a screen and field.
    return std::nullopt;
}

}  // namespace transfer

#pragma once

#include "core/declaration_key.h"
#include "core/field_columns.h"
#include "platform/database.h"
#include "sections/air_sources/air_keys.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// Every statement of the air-source edit screen: the lists it fills, what it
// reads of the row it is handed, the duplicate look-ups and the writes of the
// five levels (the steps and sources in air_edit_store.cpp, the levels below
// in air_item_store.cpp). Each function takes the open declaration and the current
// production unit (gNUnidd); the writes throw on failure, and an update that
// finds no row raises "no current record".
namespace air_sources::edit_store {

// Codes above these are the user's own; the codes themselves belong to
// neither half.
inline constexpr qint64 kOwnEquipment = 999000;
inline constexpr qint64 kOwnMaterials = 99990000;
// A source without chimney.
inline constexpr qint32 kNoChimney = 999;
// The fixed units of a potential emission: mg/Nm³ and g/s.
inline constexpr qint32 kConcentrationUnit = 9107;
inline constexpr qint32 kRateUnit = 2412;

// An entry of a pick list: its text and the code it carries.
struct Item {
    QString text;
    qint64 code = 0;
};

// ---- Steps -------------------------------------------------------------

// A step of the unit's step register.
struct Step {
    qint32 nprocsident = 0;
    qint64 nprocs = 0;
    QString dprocs;
};

// The unit's steps, by step number (the step choice and its process codes).
QList<Step> unitSteps(platform::Database& db, const core::DeclarationKey& key, qint32 unit);
// Whether the unit already has an air step of that number (NPROCS aside).
bool stepExists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, qint32 nprocsident);
void insertStep(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step);

// The handed-over step with its description from the step register; none
// when the air step or its register row is not there.
std::optional<Step> stepRow(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                            const StepKey& step);

// ---- Sources -----------------------------------------------------------

// A machine of the unit as the source level shows it. unitSymbol is the
// capacity unit's symbol as stored ("N/A" included), empty when the machine
// has no capacity unit or one the dictionary lacks.
struct Machine {
    qint64 cfonte = 0;
    qint32 nfonteident = 0;
    QString description;
    QVariant quantity;  // QFONTE
    QVariant capacity;  // QCAPCD, null when not given
    QString unitSymbol;
};

// The machines of a step, by description and then identifier: user
// equipment under its own description, dictionary equipment under the
// dictionary's (one the dictionary lacks is not offered). No unit symbol.
QList<Machine> stepMachines(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                            qint32 nprocsident);
// The chosen machine, found by code and identifier within the unit.
std::optional<Machine> machine(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                               const SourceKey& source);
// The chimney numbers of the whole declaration, ascending.
QList<qint32> chimneys(platform::Database& db, const core::DeclarationKey& key);

// Whether the step already has that machine as source (NPROCS aside).
bool sourceExists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, qint32 nprocsident,
                  const SourceKey& source);

// What a source's save writes; the chimney is kNoChimney for none.
struct SourceValues {
    qint32 hoursPerDay = 0;
    qint32 daysPerYear = 0;
    qint32 chimney = kNoChimney;
};
void insertSource(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                  const SourceKey& source, const SourceValues& v);
void updateSource(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                  const SourceKey& source, const SourceValues& v);

// The handed-over source with its machine. The capacity unit is joined as
// optional; unitSymbol is empty for none and for "N/A".
struct SourceRow {
    Machine machine;
    QVariant hoursPerDay;
    QVariant daysPerYear;
    qint32 chimney = kNoChimney;
};
std::optional<SourceRow> sourceRow(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                   const StepKey& step, const SourceKey& source);

// ---- Materials ---------------------------------------------------------

// The quick list: the dictionary and the user materials of the air section
// of every declaration, by description.
QList<Item> materialChoices(platform::Database& db);
// The units a material's quantity may have (1201-1299, 2101-2199,
// 7450-7455), by name.
QList<Item> materialUnits(platform::Database& db);
std::optional<QString> unitSymbol(platform::Database& db, qint64 unitCode);
// A new user material is numbered by the shared keyword search
// (core::Pesquisar_Dicionario with gTipoPesquisa "MatriPrimaAr"), from the
// highest user code of ARFONTEMATRIPRIMA over every declaration.

// Whether the source already processes the material (NPROCS aside).
bool materialExists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                    const SourceKey& source, qint64 cmatriprima);

// What a material's save writes. The description is written only for a
// user material (code above kOwnMaterials); a dictionary material keeps Null.
struct MaterialValues {
    qint64 code = 0;
    double quantity = 0;
    qint32 unitCode = 0;
    QString description;
};
void insertMaterial(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                    const SourceKey& source, const MaterialValues& v);
// Quantity and unit, and the description of a user material.
void updateMaterial(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                    const SourceKey& source, const MaterialValues& v);

// The handed-over material: a user material with its own description, a
// dictionary material with the dictionary's name.
struct MaterialRow {
    qint64 code = 0;
    QString description;
    QVariant quantity;
    qint32 unitCode = 0;
    QString unitSymbol;
    bool own() const { return code > kOwnMaterials; }
};
std::optional<MaterialRow> materialRow(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                       const StepKey& step, const SourceKey& source, qint64 cmatriprima);

// ---- Potential emissions -----------------------------------------------

// The air pollutants of the dictionary (IINVNT = 1), by name.
QList<Item> pollutants(platform::Database& db);
// Whether the source already has the pollutant (NPROCS aside).
bool pollutantExists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                     const SourceKey& source, qint32 npolnt);

// What a pollutant's save writes: one method for both values, and always
// the fixed units.
struct PollutantValues {
    qint32 code = 0;
    double concentration = 0;
    qint32 method = 0;
    double rate = 0;
};
// The fields are the columns written as their fields hold them, by column.
void insertPollutant(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                     const SourceKey& source, const PollutantValues& v, const core::FieldValues& fields = {});
// Concentration, rate and the method of both, and the fields; code and units stay.
void updatePollutant(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                     const SourceKey& source, const PollutantValues& v, const core::FieldValues& fields = {});

// The handed-over pollutant, its symbol from the dictionary.
struct PollutantRow {
    qint32 code = 0;
    QString symbol;
    QVariant concentration;
    QVariant method;      // IFORMAOBTNC
    QVariant rate;
    QVariant rateMethod;  // IFORMAOBTNC1
    core::FieldValues fields;  // the columns its fields take as they are stored
};
std::optional<PollutantRow> pollutantRow(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                         const StepKey& step, const SourceKey& source, qint32 npolnt);

// ---- Control equipment -------------------------------------------------

// The control equipment dictionary, by name.
QList<Item> equipmentChoices(platform::Database& db);
// Whether the source already has the equipment, or the sequence position.
bool equipmentExists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                     const SourceKey& source, qint32 necp);
bool sequenceExists(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                    const SourceKey& source, qint32 sequence);

// What an equipment's save writes; the repetition mark is "R", "" or " ".
struct EquipmentValues {
    qint32 code = 0;
    qint32 sequence = 0;
    double quantity = 0;
    QString repetition;
};
void insertEquipment(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                     const SourceKey& source, const EquipmentValues& v);
// Sequence, quantity and repetition mark of the equipment v.code.
void updateEquipment(platform::Database& db, const core::DeclarationKey& key, qint32 unit, const StepKey& step,
                     const SourceKey& source, const EquipmentValues& v);

// The handed-over equipment; a Null repetition mark reads as "".
struct EquipmentRow {
    qint32 code = 0;
    QString name;
    qint32 sequence = 0;
    QVariant quantity;
    QString repetition;
};
std::optional<EquipmentRow> equipmentRow(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                         const StepKey& step, const SourceKey& source, qint32 necp);

// ---- The rows by column ------------------------------------------------

// A row read or handed over, by its columns' names: what the edit screen's
// fields, bound to the same columns, load. A source gives its own columns;
// its machine gives the machine's.
QVariantMap byColumn(const Step& row);
QVariantMap byColumn(const Machine& row);
QVariantMap byColumn(const SourceRow& row);
QVariantMap byColumn(const MaterialRow& row);
QVariantMap byColumn(const PollutantRow& row);
QVariantMap byColumn(const EquipmentRow& row);

}  // namespace air_sources::edit_store

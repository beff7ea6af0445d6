#pragma once

#include "core/check.h"
#include "core/declaration_key.h"
#include "platform/database.h"
#include "sections/air_sources/air_edit_store.h"
#include "sections/air_sources/air_keys.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The checks of the air-source edit screen's five levels, in the order the
// screen makes them, with what each save writes from the screen's texts.
namespace air_sources::edit_rules {

// ---- Names and choices -------------------------------------------------

// A step choice's item: "7 - Pintura".
QString stepItem(qint32 nprocsident, const QString& dprocs);
// The step number of a step choice's text: its leading digits, 0 for none.
qint32 stepNumber(const QString& stepText);

// A source choice's item: the description alone for identifier 1 (and
// below), "DESC {n}" from 2 on.
QString sourceName(const QString& description, qint32 nfonteident);
// The identifier read back from a source choice's text: 1 without "{",
// else the digits after the first "{".
qint32 sourceIdent(const QString& sourceText);

// The chimney a save writes for the chimney choice's text (999 for the
// empty item), and the text a stored chimney selects ("" for 999).
qint32 chimneyValue(const QString& chimneyText);
QString chimneyShown(qint32 nchamnident);

// The four ways a pollutant's values were obtained, in list order; a
// method's code is its position plus one.
const QStringList& methods();
// The position a stored method selects, -1 for a code outside 1 to 4.
int methodIndex(const QVariant& code);
// The code of a chosen position, 0 for none.
qint32 methodCode(int index);

// A stored number as a box shows it, with the regional comma; "" for null.
QString numberShown(const QVariant& value);

// ---- Typing ------------------------------------------------------------

// Hours and days: digits, Backspace and Enter.
void hoursKey(qint16& KeyAscii);
// The decimal boxes (quantities, concentration, rate): a point becomes a
// comma, a second separator is dropped, only digits, the comma and
// Backspace pass.
void decimalKey(qint16& KeyAscii, const QString& text);
// The repetition mark shows in upper case.
QString repetitionShown(const QString& text);

// Decimals each box takes while typing (core::decimalEntry), and
// the boxes' lengths.
inline constexpr qint16 kMaterialDecimals = 2;
inline constexpr qint16 kConcentrationDecimals = 3;
inline constexpr qint16 kRateDecimals = 2;
inline constexpr qint16 kEquipmentDecimals = 2;
inline constexpr int kHoursLength = 2;
inline constexpr int kDaysLength = 3;
inline constexpr int kMaterialQuantityLength = 11;
inline constexpr int kMaterialDescriptionLength = 240;
inline constexpr int kPollutantValueLength = 8;
inline constexpr int kSequenceLength = 1;
inline constexpr int kRepetitionLength = 1;
inline constexpr int kEquipmentQuantityLength = 4;

// ---- Steps -------------------------------------------------------------

core::CheckResult stepCheck(const QString& stepText);
// "Etapa já cadastrada": no icon, no title, the focus stays.
core::CheckResult stepDuplicate(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                qint32 nprocsident);

// ---- Sources -----------------------------------------------------------

struct SourceDraft {
    bool sourceChosen = false;  // cmbdfonte has a chosen item
    QString hours;              // txtqPerdoFuncmHora
    QString days;               // txtqPerdoFuncmDia
    QString chimney;            // cmbChamn's text
};

// The inclusion checks the chosen source first; the alteration does not.
core::CheckResult sourceCheck(const SourceDraft& d, bool include);
core::CheckResult sourceDuplicate(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                  qint32 nprocsident, const SourceKey& source);
edit_store::SourceValues sourceValues(const SourceDraft& d);

// ---- Materials ---------------------------------------------------------

struct MaterialDraft {
    QString code;                      // txtcmatriprima
    QString description;               // txtdMatriPrima
    QString quantity;                  // txtqMatriPrima
    QString unitSymbol;                // txtcSiglaUnidd's text
    qint32 unitCode = 0;               // its tag
    bool unitSearchVisible = false;    // txtPesquisa_Medidas is shown
};

// Leaving the quantity box.
core::CheckResult materialQuantityLeave(const QString& quantity);
// The inclusion refuses a missing material in hand (focus on the search
// box); the alteration an emptied description.
core::CheckResult materialCheck(const MaterialDraft& d, bool include);
// The inclusion's "Material já cadastrado" (no icon, no title).
core::CheckResult materialDuplicate(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                    const StepKey& step, const SourceKey& source, qint64 cmatriprima);
// A pick of a material the source has: worded by gTipoMatriPrima ("P":
// products); the search box is emptied and focused.
core::CheckResult materialPickDuplicate(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                        const StepKey& step, const SourceKey& source, qint64 cmatriprima,
                                        const QString& tipoMatriPrima);
edit_store::MaterialValues materialValues(const MaterialDraft& d);

// ---- Potential emissions -----------------------------------------------

struct PollutantDraft {
    QString code;             // txtcPolnt
    QString concentration;    // txtnconcn
    int methodIndex = -1;     // txtdFormaObtnc, -1 for none
    QString rate;             // txtnEmiss
    int rateMethodIndex = -1; // txtdFormaObtncEmiss (alteration only)
};

// The inclusion checks the pollutant and not the rate's method; the
// alteration the other way round.
core::CheckResult pollutantCheck(const PollutantDraft& d, bool include);
core::CheckResult pollutantDuplicate(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                     const StepKey& step, const SourceKey& source, qint32 npolnt);
// The pick's own refusal, before any value is typed.
core::CheckResult pollutantPickDuplicate(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                         const StepKey& step, const SourceKey& source, qint32 npolnt);
edit_store::PollutantValues pollutantValues(const PollutantDraft& d);

// ---- Control equipment -------------------------------------------------

struct EquipmentDraft {
    QString code;        // txtnECP
    QString sequence;    // txtnSeqncECP
    QString quantity;    // txtqECP
    QString repetition;  // txtsRecptECP
};

core::CheckResult equipmentCheck(const EquipmentDraft& d);
// The inclusion's duplicates: the equipment, then the sequence position.
core::CheckResult equipmentDuplicates(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                      const StepKey& step, const SourceKey& source, const EquipmentDraft& d);
// The alteration's look-up of the row by its sequence.
core::CheckResult equipmentPresent(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                                   const StepKey& step, const SourceKey& source, const EquipmentDraft& d);
edit_store::EquipmentValues equipmentValues(const EquipmentDraft& d);

}  // namespace air_sources::edit_rules

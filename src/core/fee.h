#pragma once

#include "platform/database.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

// The price the agency charges for analysing a licence request, worked out
// from the company's activity, areas or cost, the objective of the request
// and the micro-enterprise flag. The delivery screen and the printed
// delivery page work it with the same steps, each with its own rule set for
// the amount, and say the same of it: one unit and one note for a category.
// Never stored.
namespace core::fee {

// The activity of EMPRS.CIBGE: the 7-digit code and the 3-digit sequence,
// both as text (a code stored as a number that lost its leading zeros
// still gives seven digits).
struct Activity {
    QString code;
    QString sequence;
};
Activity activityOf(const QVariant& cibge);
// The code and sequence as the numbers the dictionary is keyed by, or
// nothing when either is no number (the activity cannot be in it).
std::optional<std::pair<qint64, int>> dictionaryKey(const Activity& activity);

// Chooses the formula, the reductions and the unit; never shown.
enum class Category { Industria, Mineraria, Loteamento, SistemaPublico, Cemiterio, Agrotoxico, ServicoColeta };

// Where the two places differ.
struct Rules {
    // A collection service's renewal is halved like any other.
    bool halveCollectionRenewal = false;
    // A null area counts as 0; otherwise it fails as the runtime did.
    bool nullAreaIsZero = false;
    // The price passes from stage to stage as its 15-digit text; otherwise
    // it stays a double throughout.
    bool stagesAsText = false;
};
// The delivery screen.
inline constexpr Rules kDeliveryScreen{false, false, true};
// The printed delivery page.
inline constexpr Rules kPrintedPage{true, true, false};

// The weight is the activity's W, 0 when it has none; it decides the
// category only for codes 9000000 to 9099999. The same for both places: the
// category decides the unit the amount is stated in.
Category categoryOf(const Activity& activity, double weight);

// The inventory values the fee reads, as stored (areas in m², mining area
// in ha, cost in Reais).
struct Inventory {
    QVariant qareaconst;
    QVariant qareaarlivre;
    QVariant qareaequpmnovo;
    QVariant qarealavra;
    QVariant qareaterrn;
    QVariant vcusto;
};

// What the fee is worked from; a row that is missing stays empty.
struct Inputs {
    struct Company {
        Activity activity;
        QVariant smicroemprs;
    };
    std::optional<Company> company;      // EMPRS
    std::optional<QVariant> weight;      // CNAE.W of the activity (the row's value may be null)
    std::optional<Inventory> inventory;  // EMPRSINVNT
    std::optional<QVariant> dobjto;      // EMPRSQUEST.DOBJTO
};

// Reads the four rows of a company code (no date: one row per company).
Inputs readInputs(platform::Database& db, qint32 nmuncp, qint32 nseqnc);

struct Price {
    Category category = Category::Industria;
    double amount = 0;
    QString amountText;  // "370,00" with the regional separators
};

// Either the price or the message that says why it cannot be worked out.
struct Outcome {
    std::optional<Price> price;
    QString refusal;
};

// Works the price out step by step, refusing at the first missing row or a
// public system without its cost. An area that is no number, or a negative
// one, throws the runtime's error (13 or 5); a null one 94 unless the rules
// count it as 0; areas whose sum overflows, 6.
Outcome compute(const Inputs& inputs, const Rules& rules);

// The same steps, but an area the formula cannot use (one that throws in
// compute) refuses as a missing row does, at its step, naming the area:
// "Preenchimento Incorreto da Área da Lavra em Informações Cadastrais". An
// imported declaration may hold any value its columns allow.
Outcome workOut(const Inputs& inputs, const Rules& rules);

// What the price says besides its amount, as plain text: its unit ("UFESP",
// or "Reais" for a public system) and how it is paid.
struct Wording {
    QString unit;
    QString note;
};
Wording wordingOf(Category category);
// The note the delivery screen shows before any price is worked out.
QString initialNote();

// The amount with thousands grouping and two decimals in the regional
// separators; halves of a cent go up.
QString amountText(double amount);

}  // namespace core::fee

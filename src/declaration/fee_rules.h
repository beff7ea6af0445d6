#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// The price the agency charges for analysing a licence request, worked out
// from the company's activity, areas or cost, the objective of the request
// and the micro-enterprise flag. Shown on the delivery screen and the
// printed delivery page; never stored.
namespace declaration::fee {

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
// The weight is the activity's W, 0 when it has none; it decides the
// category only for codes 9000000 to 9099999.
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
    std::optional<Company> company;   // EMPRS
    std::optional<QVariant> weight;   // CNAE.W of the activity (the row's value may be null)
    std::optional<Inventory> inventory;  // EMPRSINVNT
    std::optional<QVariant> dobjto;   // EMPRSQUEST.DOBJTO
};

struct Fee {
    Category category = Category::Industria;
    double amount = 0;
    QString amountText;  // "370,00" with the regional separators
    QString unit;        // "UFESP" or "Reais"
    QString note;        // how the amount is paid
};

// Either the fee or the message that says why it cannot be worked out.
struct Outcome {
    std::optional<Fee> fee;
    QString refusal;
};

// Works the fee out step by step, refusing at the first missing row or a
// public system without its cost. An area that is null or no number, or a
// negative one, throws the runtime's error (94, 13 or 5).
Outcome compute(const Inputs& inputs);

// The amount with thousands grouping and two decimals in the regional
// separators; halves of a cent go up.
QString amountText(double amount);

// The payment notes for an amount in UFESP and in Reais, and the one the
// delivery screen shows before any fee is worked out.
QString ufespNote();
QString reaisNote();
QString initialNote();

}  // namespace declaration::fee

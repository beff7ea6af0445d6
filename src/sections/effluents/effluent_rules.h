#pragma once

#include "core/check.h"
#include "sections/effluents/effluent_operation.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// The effluent editor's field rules, its validation before saving and the
// discharged flow, over the texts of its boxes.
namespace effluents::effluent_rules {

// The boxes the rules read, as typed.
struct Draft {
    EffluentOperation operation = EffluentOperation::None;  // an include or an alteration of an effluent
    QString txtnprocs;
    QString txtnProcsIdent;  // the step the alteration keys the row by
    QString txtdProcs;
    QString txtqVazao;
    QString txtimetdovazao;
    QString txtnperdclancmdia;
    QString txtqdesct;
    QString txtqdescthora;
    QString txtndispsfinal;
    QString txtddispsfinalcompm;
    QString txtqvazaorecrc;
    QString txtqvazaolancm;
    QString txtq710;
    QString txtqexpntq710;
};

// The validation before saving; duplicate is asked only of an include, after the
// code is known to be there.
core::CheckResult VerificarDadosDoDespejos(const Draft& d, const std::function<bool()>& duplicate);

// The upper limit of a quantity box as it is left (txtqVazao, txtqdesct,
// txtqdescthora, txtqvazaorecrc); none for an empty box.
core::CheckResult upperLimit(const QString& box, const QString& text);

// Leaving the periodicity box: the refusal, or the text as it is to show
// (2/7 shows 02/007). An empty box passes as it is.
struct PeriodLeave {
    core::CheckResult failure;
    QString shown;
};
PeriodLeave periodicityLeave(const QString& text);

inline const QString kBadPeriod = QStringLiteral("Periodicidade de descarte inválido. Formato tem de ser nn/ddd");
// The save takes only "nn/ddd" (nn 1 to 99, ddd 1 to 365), or an empty box.
core::CheckResult periodicityForSave(const QString& text);
// nn x 1000 + ddd of a valid periodicity, 0 for an empty box.
qint32 periodicityValue(const QString& text);

// What the flows' columns store, from their boxes' drafts: a decimal, 0
// when blank (a text that is no number throws a type mismatch); a text,
// Null when blank; the periodicity as periodicityValue gives it; the final
// disposal's leading code, Null for an empty box.
QVariant decimalOrZero(const QVariant& draft);
QVariant textOrNull(const QVariant& draft);
QVariant periodicityStored(const QVariant& draft);
QVariant disposalStored(const QVariant& draft);

// The discharged flow: continuous + volume x nn / ddd - recirculated.
struct Flow {
    double total = 0;        // continuous plus discontinuous
    double recirculated = 0;
    bool tooMuchRecirculated() const { return recirculated != 0 && recirculated > total; }
    double discharged() const { return total - recirculated; }
};
// Throws a type mismatch for a box that is no number, and a division by
// zero for a day part of 0 (the save checks the periodicity first).
Flow flow(const QString& txtqVazao, const QString& txtqdesct, const QString& txtnperdclancmdia,
          const QString& txtqvazaorecrc);
// The flow as the discharged-flow box shows it.
QString flowText(double value);

inline const QString kRecirculationSave =
    QStringLiteral("Vazão de Recirculação deve ser menor ou igual a soma da Vazão Contínua com a Vazão Descontínua");
inline const QString kRecirculationVolume = QStringLiteral("Vazão Recirc. > Q.Contínuo + Q.Descontínuo");

// The Q7,10 the list carried in, against the final disposal.
core::CheckResult q710(const Draft& d);

// An alteration needs the effluent's description.
core::CheckResult alteredDescription(const Draft& d);

// The flow-measurement letters.
bool validMethod(const QString& letter);
inline const QString kBadMethod = QStringLiteral("Preenchimento inválido. Utilize: R, V, E, C, O, L ou T");

// The code "Ca&dastrar Despejo" gives after the highest one stored; none
// when the user codes are used up.
std::optional<qint64> nextOwnCode(std::optional<qint64> highest);
inline const QString kOwnCodesUsedUp = QStringLiteral("Não há mais códigos disponíveis para Despejo");

}  // namespace effluents::effluent_rules

#pragma once

#include "core/check.h"
#include "core/declaration_key.h"
#include "sections/machines/machines_store.h"

#include <QString>
#include <QtGlobal>

// The checks and values of the machine screens.
namespace machines::rules {

inline const QString kPotencia = QStringLiteral("Potencia");
inline const QString kCapacidade = QStringLiteral("Capacidade");

// What the edit screen holds, as its boxes show it.
struct Draft {
    QString cfonte;
    QString ident;
    QString dfonte;
    QString qfonte;
    QString power;
    QString powerSymbol;
    QString powerTag;
    QString capacity;
    QString capacitySymbol;
    QString capacityTag;
    QString step;  // the text the step choice shows
};

// The first check of the save that fails, and the unit list it opens
// (kPotencia, kCapacidade or none).
struct SaveCheck {
    core::CheckResult failure;
    QString unitList;
};
SaveCheck check(const Draft& d);

// A unit symbol that stands for no unit.
bool isNoUnit(const QString& symbol);

// What an include writes, and what an alter writes (a missing power unit
// is stored as 3406 there, as the missing capacity unit always is).
store::Values includeValues(const Draft& d);
store::Values alterValues(const Draft& d);
// Whether an alter writes the description: an own code whose description
// is no longer the one shown when the screen opened.
bool writesDescription(const Draft& d, const QString& shownAtActivation);
bool isOwnCode(const QString& cfonte);

// The step number that begins a step item ("3 - Pintura" is 3).
qint32 stepNumber(const QString& text);
QString stepItem(const store::Step& step);
// The grid's step column: the number, " - " and the step's description.
QString stepShown(const store::Listed& m);

// The power or capacity as read on leaving its box: the leading number,
// with the point as the decimal separator, above 99999999.
bool tooLarge(const QString& text);
core::CheckFailure tooLargePower();
core::CheckFailure tooLargeCapacity();

// A stored number as the list shows it; empty for null.
QString numberShown(const QVariant& value);
// The unit beside an empty value shows nothing where it reads "N/A".
QString unitShown(const QString& symbol, const QString& valueShown);


}  // namespace machines::rules

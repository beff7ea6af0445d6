#pragma once

#include "core/check.h"
#include "sections/waste/outside_store.h"

#include <QString>

#include <functional>

// The checks of the outside receiver screens and the values their save writes.
namespace waste::outside_rules {

// What the "&Ok" command reads from the screen.
struct Draft {
    bool storage = true;      // storage screen; false: treatment or disposal
    bool inState = true;      // "SP"; false: "Outrs"
    QString narmzn;
    QString drazaosocil;
    QString ndocmn;           // treatment or disposal only
    QString cnpj;             // as the box shows it, masked
    QString dlogrd;
    QString nlogrd;
    QString cepShown;         // "#####-###" with prompts
    QString cepDigits;        // the typed digits alone
    QString nmuncp;
    QString dmuncp;
    QString dmuncpoutrs;
    QString qutmn, qutme;
    QString qresdu;           // regional comma
    QString lblMuncpEst;      // "Município" or "Estado"
};

// The first failed check in the screen's order, and the CNPJ digits tested
// ("null" when none was given or it was refused).
struct Outcome {
    core::CheckResult failure;
    QString gCNPJ = QStringLiteral("null");
};

// cepMessage is the postal-code lookup: "" when the code lies in the municipality.
using CepLookup = std::function<QString(const QString& cepShown, qint32 nmuncp)>;
Outcome check(const Draft& d, const CepLookup& cepMessage);

// The number a text begins with (0 when it begins with none).
qint64 leadingNumber(const QString& text);

// The row the save writes, from a draft that passed and its CNPJ digits.
outside_store::OutsideRow row(const Draft& d, const QString& gCNPJ);

}  // namespace waste::outside_rules

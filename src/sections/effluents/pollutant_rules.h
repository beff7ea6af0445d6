#pragma once

#include "core/check.h"
#include "sections/effluents/pollutant_store.h"

#include <QString>

#include <functional>
#include <optional>

// The checks of the effluent pollutant editor and the values its save takes
// from the screen's texts.
namespace effluents::pollutant_rules {

// Messages whose checks also guide the user on the screen.
inline const QString kUnidadeBruta = QStringLiteral("Informe a Unidade de Medida da concentração bruta");
inline const QString kUnidadeFinal = QStringLiteral("Informe a Unidade de Medida da concentração final");
inline const QString kConcentracaoBruta = QStringLiteral("Preechimento obrigatório da concentração bruta");
inline const QString kConcentracaoFinal = QStringLiteral("Preechimento obrigatório da concentração final");
inline const QString kPoluenteCadastrado = QStringLiteral("Poluente já Cadastrado");
inline const QString kCondicao = QStringLiteral("Seleção Obrigatória da Condição de Monitoramento do Poluente");
inline const QString kPeriodicidade = QStringLiteral("Seleção Obrigatória da Periodicidade de Monitoramento");

// The screen's texts as the checks and the save read them.
struct Draft {
    QString txtnPolnt;
    QString txtdpolntresmd;
    QString cboiformaobtnc;  // the chosen form, read by its first letter; empty for none
    QString txtqconcnbruta, TXTISINALCONCNBRUTA, TXTQEXPNTCONCNBRUTA, txtcuniddmedda;
    QString TXTQCONCNFINAL, TXTISINALCONCNFINAL, TXTQEXPNTCONCNFINAL, txtcuniddmedda1;
    QString txttotalefici;
    QString TXTQCARGABRUTA, TXTISINALCARGABRUTA, TXTQEXPNTCARGABRUTA;
    QString TXTQCARGAFINAL, TXTISINALCARGAFINAL, TXTQEXPNTCARGAFINAL;
    std::optional<bool> monitored;  // the answer, none before one is chosen
    QString cmbPerdc;               // the chosen periodicity's code, empty for none
    bool sim = false;
    bool nao = false;
    bool periodicidade = false;  // an entry of cmbPerdc chosen
};

// A user pollutant: a code above 900.
bool userPollutant(const QString& txtnPolnt);

// Leaving a concentration: one separator at most, then a whole part below
// 10000. raw tells the raw box from the final one.
core::CheckResult concentration(const QString& text, bool raw);

// The include's checks in their order; recorded tells whether the effluent
// already has the pollutant (asked only when the earlier checks pass).
core::CheckResult include(const Draft& d, const std::function<bool()>& recorded);
// The alteration's checks in their order.
core::CheckResult alter(const Draft& d);
// A just registered code needs its description.
core::CheckResult newCodeDescription(const Draft& d, bool novoCodigo);

// The values of a save from the screen's boxes: concentrations 0 when
// empty, loads and efficiency null, exponents 0, signs and units null for
// none. Numbers are read in the regional format.
pollutant_store::Save saveOf(const Draft& d);

}  // namespace effluents::pollutant_rules

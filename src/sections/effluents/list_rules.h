#pragma once

#include "sections/effluents/effluent_operation.h"
#include "sections/effluents/list_store.h"

#include <QString>
#include <QVariant>

// What the effluent list shows and allows, apart from the store.
namespace effluents::list_rules {

// The options of the list, by the index of their button.
enum Option { Despejos = 0, Parametros = 1, Tratamentos = 2, Processos = 3 };

// The option an edit's operation acts on: its effluents, pollutants or
// treatments, else the steps.
Option optionOf(EffluentOperation operation);

// A stored value in its default text form, with the regional decimal comma;
// empty for none.
QString cellText(const QVariant& value);
// The discontinuous flow: released less continuous plus recirculated, in
// four fixed decimals; a missing flow counts as 0, empty when all three are.
QString discontinuousShown(const QVariant& released, const QVariant& continuous, const QVariant& recirculated);
// The form of obtaining as the pollutant grid shows it.
QString methodShown(const QVariant& method);
// Sign and power of ten as one text ("+3", "-2"); a missing part is left out.
QString exponentShown(const QVariant& sign, const QVariant& exponent);

// The DBO/DQO ratios of the loads (DBO 106, DQO 107), raw and final, as
// "#0.00"; empty when either load is missing or zero.
struct Ratios {
    QString raw;
    QString final;
};
Ratios dboDqo(const QList<list_store::Pollutant>& pollutants);

// Whether "&Alterar" and "&Excluir" act on the effluent grid: a listed row
// selected, and the sanitary effluent only while it goes to 831.
bool effluentCommands(int effluentCount, const list_store::Effluent* selected);

}  // namespace effluents::list_rules

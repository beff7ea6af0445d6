#pragma once

#include "core/check.h"

#include "platform/dialogs.h"

#include <QString>
#include <QStringList>

#include <optional>

// Rules of the request screen that need no widget.
namespace declaration::rules {

// The objective options in their order; each one's stored DOBJTO value.
inline const QStringList kObjectiveTags = {QStringLiteral("LP"), QStringLiteral("LP/LI"), QStringLiteral("LI"),
                                           QStringLiteral("LO"), QStringLiteral("RENOVAÇÃO")};
enum Objective { kLP = 0, kLPLI = 1, kLI = 2, kLO = 3, kRenovacao = 4 };
// The option of a stored DOBJTO, or -1 for any other value.
int objectiveIndex(const QString& dobjto);

// The number a box's digits stand for, 0 for an empty box.
qint64 numberOf(const QString& text);

// Municipality part of a registration number: 100, or 150 to 794.
bool municipalityValid(qint64 nmuncp);
// The sequence part as the box keeps it: seven digits, leading zeros added.
QString sevenDigits(const QString& text);
// The seventh digit is 6·d1 + d2 + 2·d3 + 3·d4 + 4·d5 + 5·d6 modulo 11,
// 10 counting as 0. The text is taken with leading zeros up to seven digits.
bool checkDigitValid(const QString& sequence);

// The activity key: the seven-digit code followed by the three-digit
// sequence. Shorter codes are padded so that the split still holds.
QString activityKey(qint64 ccnae, qint64 nseqnc);
QString activityCode(const QString& key);
QString activitySequence(const QString& key);
// The digits of an activity code as a user types it ("2222-6/00", "2222600",
// or the start of one; the ten digits of a key too), or empty when the text
// is no code: a code holds digits and only the code's punctuation (".", "-",
// "/", blanks).
QString typedActivityCode(const QString& text);

// What the save reads from the request screen.
struct RequestDraft {
    QString activityText;     // the result box's text
    bool activityChosen = false;  // the key list has a selected entry
    int objective = -1;           // the selected objective option, -1 none
    bool lpEnabled = true;        // "Licença Prévia" can take the focus
    bool novoEstabelecimento = false;
    bool ampliacao = false;
    bool novosEquipamentos = false;
    bool reformaModificacao = false;
    bool edificioExistente = false;  // "Edifício Existente"
    bool edificioAConstruir = false; // "Edifício a Construir"
    bool ampliacaoSim = false;
    bool ampliacaoNao = false;
    QString situationText;  // the situation list's text, empty when none is chosen
    QString nmuncp;         // the registration boxes' texts
    QString nseqnc;
    bool microEppSim = false;
    bool microEppNao = false;
    bool alteracaoSim = false;
    bool alteracaoNao = false;
};


inline const QString kNumeroObrigatorio = QStringLiteral("Preenchimento Obrigatório do Número do Cadastro na ORVALE");

// A new establishment asking for "Licença Prévia" or "Licença Prévia e
// Instalação" has no number yet; every other request needs one.
bool numberRequired(const RequestDraft& d);

// The checks of "OK", in the order the user meets them; the first failure.
core::CheckResult firstProblem(const RequestDraft& d);

// The number check of a request that is not a new establishment. A wrong
// check digit in a box the user cannot change is only a warning.
struct CodeProblem {
    core::CheckFailure problem;
    bool checkDigit = false;  // the check digit failed (not the municipality)
};
std::optional<CodeProblem> codeProblem(const RequestDraft& d);

// The request's columns as the screen's answers give them.
struct RequestValues {
    QString dobjto;
    int nestblnovo = 0;
    int nedifcexist = 0;
    int namplc = 0;
    int nrefrmmodfc = 0;
    int nequpmnovo = 0;
    int nsitca = 0;
    bool smicroepp = false;
    bool sendrcaltrd = false;
};
RequestValues requestValues(const RequestDraft& d, int nsitca);

}  // namespace declaration::rules

#pragma once

#include "core/check.h"

#include "platform/dialogs.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

// Rules of the company registration that need no widget.
namespace declaration::registration_rules {

// The registration's boxes as the checks and the record writers read them.
// A masked box gives its shown text (prompts and literals included) and
// its digits.
struct Boxes {
    QString txtdRazaoSocil, txtdLogrd, txtnlogrd, txtdlogrdcompm, txtdbairr;
    QString txtccep, txtccepDigits;
    QString txtdmuncp, txtnmuncp;
    QString txtndddemprs, txtntelfnemprsDigits, txtnfaxDigits, txtdemail;
    QString txtcCnpj, txtnBacia, txtnUGRHI, txtcibge, txtdativd;
    QString Txtqutmn, Txtqutme, txtqalttd, cmbIFuso, cmbDDatum;
    QString txtqareaterrn, txtqareaconst, txtqareaarlivre, txtqareaequpm, txtqarealavra;
    QString txtqfuncnadmns, txtqfuncnprodt;
    QString mskhInicProdc, mskhFimProdc;
    QString txtnprodtmes, txtnprodtdia;
    bool chkSaznlSim = false;
    bool chkSaznlNao = false;
    QString txtProdcSznl;
    QString txtdrespn, txtnDDDResps, txtntelfnRespsDigits;
    QString txtdcontt, txtnDDDContt, txtnTelfnConttDigits, txtdemailcontt;
    bool optEsgtoPublc = false;
    bool cboOutraDispsSelected = false;
    QString cboOutraDisps;
    bool txtcomplementoShown = false;
    QString txtcomplemento;
    bool costShown = false;  // the cost frame is on the screen
    QString txtvcusto;
    QVariant storedCost;  // the cost as loaded, which a hidden frame leaves as it is
};

// The declaration's request as the checks need it.
struct Request {
    QString objective;  // gObjeto
    qint64 activity = 0;  // gCodAtividade, seven digits
};


struct Verdict {
    core::CheckResult refusal;
    std::optional<QString> gCNPJ;  // set when the CNPJ checks were reached
    std::optional<QPair<QString, QString>> hours;  // start and end, once both are filled
};

// Whether the postal code belongs to the registration's municipality; the
// screen also takes the municipality code into gNMUNCP first.
using PostalLookup = std::function<bool(const QString& cep)>;

// The save's checks, in their fixed order; the first that fails stops the
// rest. Numbers that cannot be read throw a type mismatch.
Verdict Consistir_Dados(const Boxes& b, const Request& request, const PostalLookup& cepBelongs);

// The CNPJ digits taken from the formatted box (positions 1-2, 4-6, 8-10,
// 12-15 and 17-18 of its text).
QString cnpjDigits(const QString& text);

// The number a text starts with, as the old Val read it: blanks skipped,
// "." as the decimal point, 0 when it starts with no number.
double leadingNumber(const QString& text);

// A number with its fraction dropped, as a 64-bit whole number; none when
// it lies outside that range.
std::optional<qint64> wholePart(double value);

// The same, failing outside the range with the runtime's overflow (6).
qint64 wholeOrOverflow(double value);

// The sequence number a temporary declaration takes in its municipality:
// creating, one more than the highest below 15 (1 with none), none when 14
// is taken; re-coding, one more than the highest, 1 with none.
std::optional<qint32> creationSequence(const QVariant& highestBelow15);
qint32 recodingSequence(const QVariant& highest);

// The three CEP prefixes a postal code (as shown, "#####-###") is looked up
// by: four digits and "*", three digits and "**", five digits.
QStringList postalPatterns(const QString& cep);

// SQUEST01: more than 40 people on the staff.
bool moreThan40(const QString& txtqfuncnadmns, const QString& txtqfuncnprodt);

// Field checks made before the focus leaves a box; each gives the refusal
// or none.
enum class AreaCode { Empresa, Responsavel, Contato };
core::CheckResult areaCodeCheck(AreaCode box, const QString& text);
// digits: the masked box's digits; fax: the fax message instead of the telephone's.
core::CheckResult telephoneCheck(const QString& digits, bool fax);
core::CheckResult hourCheck(const QString& shown, const QString& digits, bool end);
enum class Limit { TerrenoArea, ConstruidaArea, LivreArea, EquipamentoArea, LavraArea, Custo };
// value: the box's text read with the regional decimal comma.
core::CheckResult limitCheck(Limit box, double value);
core::CheckResult staffCheck(bool productive, const QString& text, const QString& companyName);

// A telephone box's digits packed to the left, the rest prompts: "@@@@-@@@@",
// nine digits "@@@@@-@@@@".
QString telephoneLayout(const QString& digits);
// The loader's form: the digits packed to the right.
QString telephoneAligned(const QString& digits);

}  // namespace declaration::registration_rules

#pragma once

#include "core/check.h"

#include "core/home.h"
#include "platform/dialogs.h"

#include <QString>
#include <QVariant>

#include <optional>

// Rules of the delivery screen that need no widget.
namespace declaration::delivery_rules {

// The telephone's digits right-aligned in "####-####": seven digits show
// as "_323-4567"; nine fill "#####-####".
QString telephoneShown(const QString& digits);

// Stored values as the boxes show them: the area code with two digits, the
// quantity empty for 0, the telephone's digits; null shows empty.
QString dddShown(const QVariant& nddd);
QString quantityShown(const QVariant& nquant);
QString telephoneDigits(const QVariant& ntelfn);

// What leaving the area code or the telephone does: refused, or accepted
// with the text the box then shows.
struct Leave {
    bool accepted = true;
    QString text;
};
// Two digits from 10 up are written back as they are; one digit or a value
// below 10 is refused; an empty box is accepted.
Leave leaveDdd(const QString& text);
// Digits worth 999999 or less are refused; none are accepted; accepted
// digits are right-aligned.
Leave leaveTelephone(const QString& digits);

inline const QString kDddRefused = QStringLiteral("Preenchimento Incorreto do Nº de DDD ");
inline const QString kTelephoneRefused = QStringLiteral("Preenchimento Incorreto do Nº do Telefone");

// The delivery data as typed.
struct Draft {
    QString dnome;
    QString dcargo;
    QString nrg;
    QString nddd;
    QString telephoneDigits;
    std::optional<bool> anexo;  // "Sim" true, "Não" false, neither none
    QString quantity;
};

// The first check the draft fails: the control that gets the focus and the box.
core::CheckResult check(const Draft& draft);

// What the area code, telephone and quantity store, from their drafts:
// a whole number, the quantity 0 when blank; a draft that is no whole
// number throws a type mismatch (13).
QVariant wholeStored(const QVariant& draft);
QVariant quantityStored(const QVariant& draft);

}  // namespace declaration::delivery_rules

#pragma once

#include "core/check.h"
#include "sections/water_balance/grant_kinds.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

// The grant point's operation, its checks and the values it writes.
namespace water_balance::grant_point_rules {

// What an operation edits: the kind and whether the point is included or altered.
struct Operation {
    QString kind;  // "SUP", "SUB", "EFL"
    bool include = true;
};
// None for GrantOperation::None.
std::optional<Operation> operationOf(GrantOperation operation);
// By the operation's name ("SUP_I" and the like); none for any other text.
std::optional<Operation> operationOf(const QString& operation);

// The date field as it shows when empty.
inline const QString kEmptyDate = QStringLiteral("__/__/____");

// The ten fields as shown; the date with its mask.
struct Draft {
    QString nlocal;
    QString noutrg;
    QString aoutrgvaldd = kEmptyDate;
    QString qvazao;
    QString qutmn;
    QString qutme;
    QString qalttd;
    QString dinmc;
    QString esttc;
    QString profn;
};

// Leaving the date field: a month outside 1 to 12, or a day the calendar
// lacks, keeps the focus there. The empty date passes.
core::CheckResult leaveDate(const QString& shown);

// The checks of "&Ok", in their order; the first that fails.
core::CheckResult check(const Draft& d);

// What the row receives: empty optional fields are NULL, the levels and the
// depth only for "SUB".
struct Values {
    qint32 nlocal = 0;
    QVariant noutrg;
    QVariant aoutrgvaldd;
    QVariant qvazao;
    qint64 qutmn = 0;
    qint64 qutme = 0;
    qint32 qalttd = 0;
    QVariant dinmc;
    QVariant esttc;
    QVariant profn;
};
// Of a draft that passed the checks.
Values valuesOf(const Draft& d, const QString& kind);

// A stored date as the date field takes it; empty for NULL.
QString dateShown(const QVariant& stored);

}  // namespace water_balance::grant_point_rules

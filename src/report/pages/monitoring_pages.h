#pragma once

#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace report {

// The parameters monitored at one point of the emission monitoring page:
// rows of DPOLNT (the pollutant's name, a company's own pollutant above 900
// named by its row of that very effluent), DPERDC (the periodicity, null
// when the dictionary lacks it) and NPOLNT, each combination once, in the
// order the parameters were stored. tipo is "Despejo" (an effluent: unit,
// code and step identify it) or "Chaminé" (a chimney: its code alone).
platform::Rows mondedpParametro(platform::Database& db, qint32 nmuncp, qint32 nseqnc, const QDate& data,
                                const QString& tipo, const QVariant& nunidd, const QVariant& nmontr,
                                const QVariant& nmontrident);

// The delivery page's telephone: the area code as "00", a blank and the
// number with a hyphen before its last four digits ("0000-0000" at least,
// every digit kept); a missing part prints nothing of its own.
QString telefoneEntrega(const QVariant& ddd, const QVariant& numero);

}  // namespace report

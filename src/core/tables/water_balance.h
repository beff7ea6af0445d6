/*
 * Declares three tables keyed by the declaration without a unit number, so their rows belong to
 * the declaration as a whole. The balance and its descriptions share one key ending in
 * NRECRSHIDRC, so a row of one matches at most one of the other; the grant points are keyed by
 * IOUTRG and NLOCAL instead.
 */
#pragma once

#include "core/table_def.h"

// The water balance, its descriptions and the water-use grant points.

namespace core::tables {

#define TAV_AGUABALNCHIDRC(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NRECRSHIDRC, SmallInt, Key) \
    C(QCONSMMEDIA, Double) \
    C(QCONSMMAXMA, Double) \
    C(QCONSMMINMA, Double) \
    C(DEPOCAMAXMA, Varchar(5)) \
    C(DEPOCAMINMA, Varchar(5)) \

TAV_TABLE(AGUABALNCHIDRC)

#define TAV_AGUABALNCCOMPM(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NRECRSHIDRC, SmallInt, Key) \
    C(DHIDRCCOMPM, Varchar(30)) \
    C(NCLASS, SmallInt) \

TAV_TABLE(AGUABALNCCOMPM)

#define TAV_AGUAOUTRG(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(IOUTRG, Varchar(3), Key) \
    C(NLOCAL, SmallInt, Key) \
    C(NOUTRG, Int) \
    C(AOUTRGVALDD, Date) \
    C(QVAZAO, Int) \
    C(QUTMN, Int) \
    C(QUTME, Int) \
    C(QALTTD, SmallInt) \
    C(QNIVELAGUADINMC, SmallInt) \
    C(QNIVELAGUAESTTC, SmallInt) \
    C(QPROFN, SmallInt) \
    C(ISITCA, Varchar(255)) \

TAV_TABLE(AGUAOUTRG)

}  // namespace core::tables

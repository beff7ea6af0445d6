#pragma once

#include "core/table_def.h"

// Reference tables shipped with the store: activities, company situations, places and the agency's
// offices. Only read by the program.

namespace core::tables {

// Every statement selects level 4; the activity key is CCNAE * 1000 + NSEQNC.
#define TAV_CNAE(C) \
    C(NNIVEL, TinyInt, Key) \
    C(CCNAE, Int, Key) \
    C(NSEQNC, SmallInt, Key) \
    C(DCNAE, Varchar(255)) \
    C(SPREVICONCM, YesNo) \
    C(W, Double) \

TAV_TABLE(CNAE)

#define TAV_SITCAEMPRS(C) \
    C(NSITCA, SmallInt, Key) \
    C(DSITCA, Varchar(255)) \

TAV_TABLE(SITCAEMPRS)

// 100 and above: the state's municipalities; below 98: one row per other state; 98 and 99 are
// listed nowhere.
#define TAV_MUNCP(C) \
    C(NMUNCP, SmallInt, Key) \
    C(DMUNCP, Varchar(255)) \
    C(DRESMDMUNCP, Varchar(255)) \

TAV_TABLE(MUNCP)

#define TAV_BACIA(C) \
    C(NBACIA, SmallInt, Key) \
    C(DBACIA, Varchar(255)) \

TAV_TABLE(BACIA)

#define TAV_UGRHI(C) \
    C(NUGRHI, SmallInt, Key) \
    C(DUGRHI, Varchar(255)) \

TAV_TABLE(UGRHI)

#define TAV_MUNCPBACIA(C) \
    C(NMUNCP, SmallInt, Key) \
    C(NBACIA, SmallInt, Key) \

TAV_TABLE(MUNCPBACIA)

#define TAV_MUNCPUGRHI(C) \
    C(NMUNCP, SmallInt, Key) \
    C(NUGRHI, SmallInt, Key) \

TAV_TABLE(MUNCPUGRHI)

// Postal-code prefixes "ddddd", "dddd*" or "ddd**"; the asterisks are stored characters, compared
// literally.
#define TAV_CEP(C) \
    C(NMUNCP, SmallInt, Key) \
    C(CCEP, Varchar(5), Key) \
    C(NREGNL, SmallInt) \

TAV_TABLE(CEP)

// 1 is the head office, 2 to 99 the regional agencies; any ISITCA withdraws a regional agency from
// the list.
#define TAV_REGNL(C) \
    C(NREGNL, SmallInt, Key) \
    C(DRESMDREGNL, Varchar(255)) \
    C(DLOGRD, Varchar(255)) \
    C(NLOGRD, Varchar(255)) \
    C(DBAIRR, Varchar(255)) \
    C(CCEP, Int) \
    C(NDDD, SmallInt) \
    C(NTELFN, Int) \
    C(NDDDFAX, SmallInt) \
    C(NFAX, Int) \
    C(DEMAIL, Varchar(255)) \
    C(ISITCA, Varchar(255)) \

TAV_TABLE(REGNL)

}  // namespace core::tables

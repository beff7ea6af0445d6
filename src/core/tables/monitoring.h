#pragma once

#include "core/table_def.h"

// Monitored points ("AG" an effluent discharge, "AR" a chimney on unit 0) and the parameters
// measured at each.

namespace core::tables {

#define TAV_EMPRSMONTR(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NUNIDD, SmallInt, Key) \
    C(IMONTR, Varchar(2), Key) \
    C(NMONTR, Int, Key) \
    C(NMONTRIDENT, SmallInt, Key) \

TAV_TABLE(EMPRSMONTR)

#define TAV_EMPRSMONTRPOLNT(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NUNIDD, SmallInt, Key) \
    C(IMONTR, Varchar(2), Key) \
    C(NMONTR, Int, Key) \
    C(NMONTRIDENT, SmallInt, Key) \
    C(NPOLNT, SmallInt, Key) \
    C(NPERDC, SmallInt) \

TAV_TABLE(EMPRSMONTRPOLNT)

}  // namespace core::tables

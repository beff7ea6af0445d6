#pragma once

#include "core/table_def.h"

// Chimneys and the pollutants sampled at each. Chimney 999 stands for "no chimney".

namespace core::tables {

#define TAV_ARCHAMN(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NCHAMNIDENT, SmallInt, Key) \
    C(QUTMN, Int) \
    C(QUTME, Int) \
    C(QALTTD, SmallInt) \
    C(QALTRA, SmallInt) \
    C(QDIAMT, Double) \
    C(QTEMPR, SmallInt) \
    C(QVAZAO, Int) \

TAV_TABLE(ARCHAMN)

#define TAV_ARCHAMNPOLNT(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NCHAMNIDENT, SmallInt, Key) \
    C(NPOLNT, SmallInt, Key) \
    C(QEMISS, Double) \
    C(CUNIDDMEDDA, Int) \

TAV_TABLE(ARCHAMNPOLNT)

}  // namespace core::tables

#pragma once

#include "core/table_def.h"

// Production units, their process steps and their machines.

namespace core::tables {

#define TAV_EMPRSUNIDD(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NUNIDD, SmallInt, Key) \
    C(DUNIDD, Varchar(60)) \
    C(IUNIDD, Varchar(1)) \

TAV_TABLE(EMPRSUNIDD)

#define TAV_EMPRSPROCS(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NUNIDD, SmallInt, Key) \
    C(NPROCSIDENT, SmallInt, Key) \
    C(NPROCS, Int) \
    C(DPROCS, Varchar(100)) \
    C(DPROCSCOMPL, LongText) \

TAV_TABLE(EMPRSPROCS)

// The next own process code is looked for over the whole store.
inline constexpr IndexDef EMPRSPROCS_NPROCS{"EMPRSPROCS_NPROCS", EMPRSPROCS::table, {&EMPRSPROCS::NPROCS}};

#define TAV_MAQNAEQUPM(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NUNIDD, SmallInt, Key) \
    C(CFONTE, Int, Key) \
    C(NFONTEIDENT, SmallInt, Key) \
    C(QFONTE, Int) \
    C(QPOTNC, Double) \
    C(CUNIDDMEDDA, Int) \
    C(QCAPCD, Double) \
    C(CUNIDDMEDDA1, Int) \
    C(DFONTE, Varchar(60)) \
    C(NPROCSIDENT, SmallInt) \
    C(ISITCA, Varchar(255)) \

TAV_TABLE(MAQNAEQUPM)

// Own equipment codes are numbered over the whole store.
inline constexpr IndexDef MAQNAEQUPM_CFONTE{"MAQNAEQUPM_CFONTE", MAQNAEQUPM::table, {&MAQNAEQUPM::CFONTE}};

}  // namespace core::tables

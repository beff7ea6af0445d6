#pragma once

#include "core/table_def.h"

// The effluents of the process steps, their pollutants and their treatment chains. The sanitary
// effluent (NPROCS 999901) waits on unit 999 while the declaration has no unit for it, so NUNIDD is
// never null.

namespace core::tables {

#define TAV_AGUA(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NUNIDD, SmallInt, Key) \
    C(NPROCSIDENT, SmallInt, Key) \
    C(NPROCS, Int, Key) \
    C(DDESPJ, Varchar(255)) \
    C(QVAZAO, Double) \
    C(IMETDOVAZAO, Varchar(1)) \
    /* nn x 1000 + ddd: nn discharges every ddd days. */ \
    C(NPERDCLANCMDIA, Int) \
    C(QDESCT, Double) \
    C(QDESCTHORA, Double) \
    C(NDISPSFINAL, SmallInt) \
    C(DDISPSFINALCOMPM, Varchar(255)) \
    C(QQ710, Double) \
    C(QEXPNTQ710, SmallInt) \
    C(QVAZAORECRC, Double) \
    C(QVAZAOLANCM, Double) \

TAV_TABLE(AGUA)

// The next user effluent code is looked for over the whole store.
inline constexpr IndexDef AGUA_NPROCS{"AGUA_NPROCS", AGUA::table, {&AGUA::NPROCS}};

#define TAV_AGUAPOLNT(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NUNIDD, SmallInt, Key) \
    C(NPROCS, Int, Key) \
    C(NPROCSIDENT, SmallInt, Key) \
    C(NPOLNT, SmallInt, Key) \
    C(DPOLNT, Varchar(255)) \
    C(IFORMAOBTNC, Varchar(1)) \
    C(QCONCNBRUTA, Double) \
    C(ISINALCONCNBRUTA, Varchar(1)) \
    C(QEXPNTCONCNBRUTA, SmallInt) \
    C(CUNIDDMEDDA, Int) \
    C(QCONCNFINAL, Double) \
    C(ISINALCONCNFINAL, Varchar(1)) \
    C(QEXPNTCONCNFINAL, SmallInt) \
    C(CUNIDDMEDDA1, Int) \
    C(PEFICNTRATM, Double) \
    C(QCARGABRUTA, Double) \
    C(ISINALCARGABRUTA, Varchar(1)) \
    C(QEXPNTCARGABRUTA, SmallInt) \
    C(QCARGAFINAL, Double) \
    C(ISINALCARGAFINAL, Varchar(1)) \
    C(QEXPNTCARGAFINAL, SmallInt) \

TAV_TABLE(AGUAPOLNT)

// User pollutants take the first code from 901 free in the whole store.
inline constexpr IndexDef AGUAPOLNT_NPOLNT{"AGUAPOLNT_NPOLNT", AGUAPOLNT::table, {&AGUAPOLNT::NPOLNT}};

#define TAV_AGUATRATM(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NUNIDD, SmallInt, Key) \
    C(NPROCS, Int, Key) \
    C(NPROCSIDENT, SmallInt, Key) \
    C(NTRATM, SmallInt, Key) \
    C(DTRATM, Varchar(255)) \
    C(NSEQNCTRATM, TinyInt, Key) \
    C(SREPTCTRATM, Varchar(1)) \

TAV_TABLE(AGUATRATM)

// User treatments take the first code from 901 free in the whole store.
inline constexpr IndexDef AGUATRATM_NTRATM{"AGUATRATM_NTRATM", AGUATRATM::table, {&AGUATRATM::NTRATM}};

}  // namespace core::tables

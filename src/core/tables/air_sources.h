#pragma once

#include "core/table_def.h"

// The air-source tree under a process step: the step, its sources and, per source, its materials,
// potential emissions and control equipment. Every row starts with the step's six columns, NPROCS
// included.

namespace core::tables {

#define TAV_AR(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NUNIDD, SmallInt, Key) \
    C(NPROCSIDENT, SmallInt, Key) \
    C(NPROCS, Int, Key) \

TAV_TABLE(AR)

#define TAV_ARFONTE(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NUNIDD, SmallInt, Key) \
    C(NPROCSIDENT, SmallInt, Key) \
    C(NPROCS, Int, Key) \
    C(CFONTE, Int, Key) \
    C(NFONTEIDENT, SmallInt, Key) \
    C(QHORADIA, TinyInt) \
    C(QDIAANO, SmallInt) \
    C(NCHAMNIDENT, SmallInt) \

TAV_TABLE(ARFONTE)

#define TAV_ARFONTEMATRIPRIMA(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NUNIDD, SmallInt, Key) \
    C(NPROCSIDENT, SmallInt, Key) \
    C(NPROCS, Int, Key) \
    C(CFONTE, Int, Key) \
    C(NFONTEIDENT, SmallInt, Key) \
    C(CMATRIPRIMA, Int, Key) \
    C(QMATRIPRIMA, Double) \
    C(CUNIDDMEDDA, Int) \
    C(DMATRIPRIMA, Varchar(240)) \

TAV_TABLE(ARFONTEMATRIPRIMA)

// New air materials are numbered from the highest user code store-wide.
inline constexpr IndexDef ARFONTEMATRIPRIMA_CMATRIPRIMA{"ARFONTEMATRIPRIMA_CMATRIPRIMA", ARFONTEMATRIPRIMA::table, {&ARFONTEMATRIPRIMA::CMATRIPRIMA}};

#define TAV_ARPOLNT(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NUNIDD, SmallInt, Key) \
    C(NPROCSIDENT, SmallInt, Key) \
    C(NPROCS, Int, Key) \
    C(CFONTE, Int, Key) \
    C(NFONTEIDENT, SmallInt, Key) \
    C(NPOLNT, SmallInt, Key) \
    C(QCONCN, Double) \
    C(CUNIDDMEDDA, Int) \
    C(IFORMAOBTNC, TinyInt) \
    C(QEMISSPOTNC, Double) \
    C(CUNIDDMEDDA1, Int) \
    C(IFORMAOBTNC1, TinyInt) \

TAV_TABLE(ARPOLNT)

#define TAV_ARECP(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NUNIDD, SmallInt, Key) \
    C(NPROCSIDENT, SmallInt, Key) \
    C(NPROCS, Int, Key) \
    C(CFONTE, Int, Key) \
    C(NFONTEIDENT, SmallInt, Key) \
    C(NECP, SmallInt, Key) \
    C(NSEQNCECP, TinyInt, NotNull) \
    C(QECP, Double) \
    C(SREPTCECP, Varchar(255)) \

TAV_TABLE(ARECP)

// A source holds each position of its equipment sequence once.
inline constexpr IndexDef ARECP_NSEQNCECP{"ARECP_NSEQNCECP", ARECP::table, {&ARECP::NMUNCP, &ARECP::NSEQNC, &ARECP::AINFRM, &ARECP::NUNIDD, &ARECP::NPROCSIDENT, &ARECP::NPROCS, &ARECP::CFONTE, &ARECP::NFONTEIDENT, &ARECP::NSEQNCECP}, true};

}  // namespace core::tables

#pragma once

#include "core/table_def.h"

// The agency's dictionaries, shipped with the store and only read by the program. Items a
// dictionary lacks get user codes in the declaration rows, never rows here.

namespace core::tables {

// Effluent types: NNNNSS, a code ending in 00 heads its group.
#define TAV_DICNRDESPJ(C) \
    C(NDESPJ, Int, Key) \
    C(DDESPJ, Varchar(255)) \

TAV_TABLE(DICNRDESPJ)

#define TAV_DICNRTRATM(C) \
    C(NTRATM, SmallInt, Key) \
    C(DTRATM, Varchar(255)) \

TAV_TABLE(DICNRTRATM)

// The sewage list reads the first two columns by position.
#define TAV_DICNRDISPSFINAL(C) \
    C(NDISPSFINAL, SmallInt, Key) \
    C(DDISPSFINAL, Varchar(255)) \
    C(DDISPSFINALRESMD, Varchar(255)) \

TAV_TABLE(DICNRDISPSFINAL)

#define TAV_DICNRMATRIPRIMA(C) \
    C(CMATRIPRIMA, Int, Key) \
    C(DMATRIPRIMA, Varchar(255)) \

TAV_TABLE(DICNRMATRIPRIMA)

#define TAV_DICNRCOMBS(C) \
    C(NCOMBS, SmallInt, Key) \
    C(DCOMBS, Varchar(255)) \

TAV_TABLE(DICNRCOMBS)

// SFONTE "E" marks the entries offered as machines and equipment.
#define TAV_DICNRFONTE(C) \
    C(CFONTE, Int, Key) \
    C(DFONTE, Varchar(255)) \
    C(SFONTE, Varchar(1)) \

TAV_TABLE(DICNRFONTE)

// NDESPJ: the effluent type proposed for the process.
#define TAV_DICNRPROCS(C) \
    C(NPROCS, Int, Key) \
    C(DPROCS, Varchar(255)) \
    C(NDESPJ, Int) \

TAV_TABLE(DICNRPROCS)

// A unit converts to the load's kg/m3 by NCONVRMULTP and ten to the NEXPNT, multiplied when
// ISINALOPERC is "+" (or empty), divided otherwise.
#define TAV_DICNRUNIDDMEDDA(C) \
    C(CUNIDDMEDDA, Int, Key) \
    C(CSIGLAUNIDDMEDDA, Varchar(255)) \
    C(DUNIDDMEDDA, Varchar(255)) \
    C(DUNIDDMEDDARESMD, Varchar(255)) \
    C(NCONVRMULTP, Double) \
    C(ISINALOPERC, Varchar(1)) \
    C(NEXPNT, Double) \

TAV_TABLE(DICNRUNIDDMEDDA)

// NESTCGTIPO 1 is a tank.
#define TAV_DICNRESTCG(C) \
    C(CESTCG, SmallInt, Key) \
    C(DESTCG, Varchar(255)) \
    C(NESTCGTIPO, TinyInt) \

TAV_TABLE(DICNRESTCG)

#define TAV_DICNRECP(C) \
    C(NECP, SmallInt, Key) \
    C(DECP, Varchar(255)) \

TAV_TABLE(DICNRECP)

// IINVNT 1: air lists; 2: effluent list.
#define TAV_DICNRPOLNT(C) \
    C(NPOLNT, SmallInt, Key) \
    C(DPOLNT, Varchar(255)) \
    C(DPOLNTRESMD, Varchar(255)) \
    C(CSIGLAPOLNT, Varchar(255)) \
    C(IINVNT, TinyInt) \

TAV_TABLE(DICNRPOLNT)

// Only codes whose IMATRLRESDU is not null are offered.
#define TAV_DICNRRESDU(C) \
    C(CRESDU, Varchar(4), Key) \
    C(DRESDU, Varchar(255)) \
    C(DRESDURESMD, Varchar(255)) \
    C(IMATRLRESDU, Varchar(255)) \

TAV_TABLE(DICNRRESDU)

#define TAV_DICNRESTDOFISCO(C) \
    C(CESTDOFISCO, Varchar(2), Key) \
    C(DESTDOFISCORESMD, Varchar(255)) \

TAV_TABLE(DICNRESTDOFISCO)

// The first letter is the kind: S, Z, E storage; B, M, R, T treatment or disposal.
#define TAV_DICNRDESTNRESDU(C) \
    C(CDESTNRESDU, Varchar(4), Key) \
    C(DDESTNRESDU, Varchar(255)) \

TAV_TABLE(DICNRDESTNRESDU)

// Groups 2, 3 and 14 decide the surface, ground and effluent grants.
#define TAV_DICNRRECRSHIDRC(C) \
    C(NRECRSHIDRC, SmallInt, Key) \
    C(NGRUPOHIDRC, SmallInt) \

TAV_TABLE(DICNRRECRSHIDRC)

// Screens pick entry NPERDC - 1 of a list in code order: codes run 1, 2, 3...
#define TAV_DICNRPERDC(C) \
    C(NPERDC, SmallInt, Key) \
    C(DPERDC, Varchar(255)) \

TAV_TABLE(DICNRPERDC)

// Questions 2 to 20 pair by position with SQUEST02 to SQUEST20.
#define TAV_DICNRQUEST(C) \
    C(NQUEST, SmallInt, Key) \
    C(DQUEST, Varchar(255)) \
    C(SCO, YesNo) \
    C(SAR, YesNo) \
    C(SAG, YesNo) \

TAV_TABLE(DICNRQUEST)

}  // namespace core::tables

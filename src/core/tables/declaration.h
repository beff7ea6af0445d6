#pragma once

#include "core/table_def.h"

// The company header, the inventory header, the request and the delivery of a declaration. Column
// order is part of the transfer file: do not reorder.

namespace core::tables {

// One row per company code, and so per declaration. NMUNCP, NSEQNC and DRAZAOSOCIL come before
// CCGC: the import reads a file's first row up to it.
#define TAV_EMPRS(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(DRAZAOSOCIL, Varchar(70)) \
    C(DLOGRD, Varchar(45)) \
    C(NLOGRD, Varchar(5)) \
    C(DLOGRDCOMPM, Varchar(17)) \
    C(DBAIRR, Varchar(17)) \
    C(CCEP, Int) \
    C(NDDD, SmallInt) \
    C(NTELFN, Int) \
    C(NTELEX, Int) \
    C(CCGC, BigInt) \
    C(NBACIA, SmallInt) \
    C(NUGRHI, SmallInt) \
    C(CIBGE, BigInt) \
    C(DATIVD, Varchar(255)) \
    /* The declaration date that every detail row repeats as AINFRM. */ \
    C(ACADST, Date, NotNull) \
    C(QUTMN, Int) \
    C(QUTME, Int) \
    C(QALTTD, SmallInt) \
    C(IFUSO, SmallInt) \
    C(DDATUM, Varchar(255)) \
    C(DEMAIL, Varchar(50)) \
    /* A new declaration starts incomplete, so that its first complete check marks it 1. */ \
    C(CSITCA, SmallInt, DefaultZero) \
    C(SMICROEMPRS, Varchar(255)) \
    C(NINSCRESTDL, BigInt) \
    C(NRCQA, Int) \

TAV_TABLE(EMPRS)

// One row per declaration. AINFRM is written by every insert: the sections select and update the
// row by it.
#define TAV_EMPRSINVNT(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(QAREATERRN, Double) \
    C(QAREACONST, Double) \
    C(QAREAARLIVRE, Double) \
    C(QAREAEQUPMNOVO, Double) \
    C(QAREALAVRA, Double) \
    C(QFUNCNADMNS, Int) \
    C(QFUNCNPRODT, Int) \
    C(HINICIPRODT, Time) \
    C(HTERMNPRODT, Time) \
    C(NPRODTMES, TinyInt) \
    C(NPRODTDIA, TinyInt) \
    C(DPRODCSAZNL, Varchar(50)) \
    C(DRESPN, Varchar(30)) \
    C(NDDDRESPN, SmallInt) \
    C(NTELFNRESPN, Int) \
    C(DCONTT, Varchar(70)) \
    C(NDDDCONTT, SmallInt) \
    C(NTELFNCONTT, Int) \
    C(DEMAILCONTT, Varchar(50)) \
    C(VCUSTO, Double) \
    C(AINFRM, Date, NotNull) \
    C(CCLASFORVALE, SmallInt) \
    C(SINVNTAR, YesNo) \
    C(SINVNTAGUA, YesNo) \
    C(SINVNTRESDU, YesNo) \
    C(IMONTR, Varchar(2)) \
    C(ISGA, TinyInt) \

TAV_TABLE(EMPRSINVNT)

// The request of a declaration and its questionnaire answers.
#define TAV_EMPRSQUEST(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(IPOTNCPOLDR, SmallInt) \
    C(DOBJTO, Varchar(255)) \
    C(NESTBLNOVO, SmallInt) \
    C(NEDIFCEXIST, SmallInt) \
    C(NAMPLC, SmallInt) \
    C(NREFRMMODFC, SmallInt) \
    C(NEQUPMNOVO, SmallInt) \
    C(NSITCA, SmallInt) \
    C(SMICROEPP, YesNo) \
    C(SENDRCALTRD, YesNo) \
    C(ISITCA, Varchar(255)) \
    C(AINFRM, Date, Key) \
    C(SQUEST01, YesNo) \
    C(SQUEST02, YesNo) \
    C(SQUEST03, YesNo) \
    C(SQUEST04, YesNo) \
    C(SQUEST05, YesNo) \
    C(SQUEST06, YesNo) \
    C(SQUEST07, YesNo) \
    C(SQUEST08, YesNo) \
    C(SQUEST09, YesNo) \
    C(SQUEST10, YesNo) \
    C(SQUEST11, YesNo) \
    C(SQUEST12, YesNo) \
    C(SQUEST13, YesNo) \
    C(SQUEST14, YesNo) \
    C(SQUEST15, YesNo) \
    C(SQUEST16, YesNo) \
    C(SQUEST17, YesNo) \
    C(SQUEST18, YesNo) \
    C(SQUEST19, YesNo) \
    C(SQUEST20, YesNo) \

TAV_TABLE(EMPRSQUEST)

// The delivery data, one row per declaration.
#define TAV_ENTRG(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(DNOME, Varchar(50)) \
    C(DCARGO, Varchar(50)) \
    C(NRG, Varchar(10)) \
    C(NDDD, TinyInt) \
    C(NTELFN, Int) \
    C(IANEXO, YesNo) \
    C(NQUANT, SmallInt) \

TAV_TABLE(ENTRG)

}  // namespace core::tables

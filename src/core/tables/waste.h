/*
 * Declares three tables on two levels: a waste, and below it its destinations. Both destination
 * tables extend the waste's whole key with CDESTNRESDU, so each holds a given destination code at
 * most once per waste row. The outside table adds the receiver's name, address and documents, with
 * CCNPJ a BigInt because fourteen digits do not fit in 32 bits.
 */
#pragma once

#include "core/table_def.h"

// Solid wastes of a unit and where each goes, inside the establishment or at an outside receiver.

namespace core::tables {

// NRESDUIDENT lets a unit hold several rows of one CRESDU, so a lookup by CRESDU alone can match
// more than one.
#define TAV_RESDU(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NUNIDD, SmallInt, Key) \
    C(CRESDU, Varchar(4), Key) \
    C(NRESDUIDENT, SmallInt, Key) \
    C(QRESDU, Double) \
    C(ICLASSRESDU, TinyInt) \
    C(CESTDOFISCO, Varchar(2)) \
    C(CUNIDDMEDDA, Int) \
    C(CIO, Varchar(255)) \
    C(KRESDUORIGN, LongText) \
    C(KCOMPS, LongText) \
    C(KMETDO, LongText) \
    C(KASPCT, LongText) \

TAV_TABLE(RESDU)

#define TAV_RESDUDESTN(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NUNIDD, SmallInt, Key) \
    C(CRESDU, Varchar(4), Key) \
    C(NRESDUIDENT, SmallInt, Key) \
    C(CDESTNRESDU, Varchar(4), Key) \
    C(QUTMN, Int) \
    C(QUTME, Int) \
    C(QRESDU, Double) \
    C(CUNIDDMEDDA, Int) \

TAV_TABLE(RESDUDESTN)

#define TAV_RESDUDESTNFORA(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NUNIDD, SmallInt, Key) \
    C(CRESDU, Varchar(4), Key) \
    C(NRESDUIDENT, SmallInt, Key) \
    C(CDESTNRESDU, Varchar(4), Key) \
    C(QRESDU, Double) \
    C(CUNIDDMEDDA, Int) \
    C(QUTMN, Int) \
    C(QUTME, Int) \
    C(DRAZAOSOCIL, Varchar(70)) \
    C(DLOGRD, Varchar(45)) \
    C(NLOGRD, Varchar(5)) \
    C(NMUNCPRESDU, SmallInt) \
    C(DMUNCPRESDU, Varchar(30)) \
    C(CCEP, Int) \
    C(CCNPJ, BigInt) \
    C(IDOCMN, TinyInt) \
    C(NDOCMN, Int) \
    C(ISITCA, Varchar(255)) \

TAV_TABLE(RESDUDESTNFORA)

}  // namespace core::tables

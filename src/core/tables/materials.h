/*
 * Declares four tables as column lists that TAV_TABLE turns into types; the index definitions name
 * those types' members, so an index must follow its table. The two storage tables repeat the whole
 * key of their material or fuel and add CESTCG and CESTCGIDENT, so one material or fuel can have
 * several storage rows, even under the same CESTCG.
 */
#pragma once

#include "core/table_def.h"

// Raw materials, products and fuels of a unit, with their storage.

namespace core::tables {

// IMATRIPRIMAPRODT is part of the key, so a unit can hold the same CMATRIPRIMA once for each of
// its values.
#define TAV_MATRIPRIMAPRODT(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NUNIDD, SmallInt, Key) \
    C(CMATRIPRIMA, Int, Key) \
    C(IMATRIPRIMAPRODT, Varchar(1), Key) \
    C(DMATRIPRIMA, Varchar(255)) \
    C(QMATRIPRIMA, Double) \
    C(CUNIDDMEDDA, Int) \

// The last column's backslash runs on into the blank line above, which ends the macro; without
// that line this call would be swallowed by it.
TAV_TABLE(MATRIPRIMAPRODT)

// User materials of every declaration are offered and numbered store-wide.
inline constexpr IndexDef MATRIPRIMAPRODT_CMATRIPRIMA{"MATRIPRIMAPRODT_CMATRIPRIMA", MATRIPRIMAPRODT::table, {&MATRIPRIMAPRODT::CMATRIPRIMA}};

#define TAV_MATRIPRIMAPRODTESTCG(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NUNIDD, SmallInt, Key) \
    C(CMATRIPRIMA, Int, Key) \
    C(IMATRIPRIMAPRODT, Varchar(1), Key) \
    C(CESTCG, SmallInt, Key) \
    C(CESTCGIDENT, SmallInt, Key) \
    C(QCAPCDNOMNL, Double) \
    C(CUNIDDMEDDA, Int) \
    C(IPOSCAESTCG, Varchar(1)) \

TAV_TABLE(MATRIPRIMAPRODTESTCG)

#define TAV_COMBS(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NUNIDD, SmallInt, Key) \
    C(NCOMBS, SmallInt, Key) \
    C(NCOMBSIDENT, SmallInt, Key) \
    C(QCOMBS, Double) \
    C(CUNIDDMEDDA, Int) \
    C(PTEORENXFR, Double) \
    C(DCOMBS, Varchar(255)) \

TAV_TABLE(COMBS)

// Own fuels of every declaration are offered and numbered store-wide.
inline constexpr IndexDef COMBS_NCOMBS{"COMBS_NCOMBS", COMBS::table, {&COMBS::NCOMBS}};

#define TAV_COMBSESTCG(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(AINFRM, Date, Key) \
    C(NUNIDD, SmallInt, Key) \
    C(NCOMBS, SmallInt, Key) \
    C(NCOMBSIDENT, SmallInt, Key) \
    C(CESTCG, SmallInt, Key) \
    C(CESTCGIDENT, SmallInt, Key) \
    C(QCAPCDNOMNL, Double) \
    C(CUNIDDMEDDA, Int) \
    C(IPOSCAESTCG, Varchar(1)) \

TAV_TABLE(COMBSESTCG)

}  // namespace core::tables

#pragma once

#include "core/table_def.h"

namespace core::tables {

// The suggestions of the home screen, one per company. No declaration date: a company holds one
// declaration at a time.
#define TAV_SUGESTOES(C) \
    C(NMUNCP, Int, Key) \
    C(NSEQNC, Int, Key) \
    C(DRAZAOSOCIL, Varchar(255)) \
    C(SUGESTAO, LongText) \
    C(COD, SmallInt) \

TAV_TABLE(SUGESTOES)

}  // namespace core::tables

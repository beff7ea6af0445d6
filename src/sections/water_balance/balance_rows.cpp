/*
 * Maps the fixed row numbers of the balance to captions, stored codes and totals. The functions
 * keep no state and answer a row or code outside their ranges with an empty or sentinel value, so
 * callers can pass any number.
 */
#include "sections/water_balance/balance_rows.h"

#include <algorithm>

namespace water_balance {

namespace {

// Indexed by row. Captions repeat ("Outros" stands at 3, 6, 10 and 15), so a caption cannot
// identify a row.
const char* const kCaptions[kRows] = {
    "Rede Pública", "Rio", "Lagoa", "Outros", "Poço Profundo", "Poço Freático", "Outros", "Total Captado",
    "Sanitário", "Industrial", "Outros", "Incorporação de Água ao Produto", "Perdas (evaporação, irrigação etc)",
    "Sanitário", "Industrial", "Outros", "Total de Efluentes", "Total de Uso",
};

}  // namespace

QString rowCaption(int row)
{
    return row >= 0 && row < kRows ? QString::fromUtf8(kCaptions[row]) : QString();
}

// Each group has its own offset: row 10 gives 33, row 13 gives 61. rowOfCode() undoes these
// offsets, so both must change together.
int codeOfRow(int row)
{
    if (row >= 0 && row <= 6)
        return row + 1;
    if (row >= 8 && row <= 10)
        return row + 23;
    if (row == 11 || row == 12)
        return row + 40;
    if (row >= 13 && row <= 15)
        return row + 48;
    return 0;
}

int rowOfCode(int code)
{
    if (code >= 1 && code <= 7)
        return code - 1;
    if (code >= 31 && code <= 33)
        return code - 23;
    if (code == 51 || code == 52)
        return code - 40;
    if (code >= 61 && code <= 63)
        return code - 48;
    return -1;
}

bool isTotal(int row)
{
    return row == kTotalCaptado || row == kTotalEfluentes || row == kTotalUso;
}

bool hasPeriods(int row)
{
    return row >= 0 && row < kRows && !isTotal(row);
}

bool hasDescription(int row)
{
    return std::find(kDescriptionRows.begin(), kDescriptionRows.end(), row) != kDescriptionRows.end();
}

int totalOf(int row)
{
    if (row >= 0 && row <= 6)
        return kTotalCaptado;
    if (row >= 8 && row <= 10)
        return kTotalUso;
    if (row >= 13 && row <= 15)
        return kTotalEfluentes;
    return -1;
}

std::pair<int, int> rowsOfTotal(int total)
{
    switch (total) {
    case kTotalCaptado: return {0, 6};
    case kTotalUso: return {8, 10};
    case kTotalEfluentes: return {13, 15};
    // An empty range: a loop from first to last does not run.
    default: return {0, -1};
    }
}

}  // namespace water_balance

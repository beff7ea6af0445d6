#pragma once

#include <QString>

#include <array>

// The eighteen fixed rows of the water balance: fifteen kinds of intake,
// use, incorporation, loss and effluent, and three totals that are shown
// and never stored.
namespace water_balance {

inline constexpr int kRows = 18;
inline constexpr int kTotalCaptado = 7;
inline constexpr int kTotalEfluentes = 16;
inline constexpr int kTotalUso = 17;
inline constexpr int kUsoSanitario = 8;
inline constexpr int kEfluenteSanitario = 13;

// The rows with a free description, in the order every walk over them takes;
// the first is the river.
inline constexpr std::array<int, 6> kDescriptionRows{1, 2, 3, 6, 10, 15};

// The caption of a row as the screen shows it.
QString rowCaption(int row);
// The balance code NRECRSHIDRC of a row; 0 for the totals.
int codeOfRow(int row);
// The row of a balance code; -1 for a code that has none.
int rowOfCode(int code);
bool isTotal(int row);
// Whether a row has the two period boxes (every row but the totals).
bool hasPeriods(int row);
bool hasDescription(int row);
// The total a row counts into (7, 16 or 17), or -1 (rows 11, 12, totals).
int totalOf(int row);
// The first and last row a total sums.
std::pair<int, int> rowsOfTotal(int total);

}  // namespace water_balance

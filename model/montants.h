// The game's fixed amounts and squares, each written once.
#pragma once

#include "model/state.h"

namespace cadastra {

// Paid by the bank for passing or landing on the start square.
inline constexpr Long SALAIRE = 20000;
// What it costs to leave prison by paying.
inline constexpr Long CAUTION = 5000;
// The two tax squares, paid into the free-parking pot.
inline constexpr Long IMPOT_REVENU = 20000;
inline constexpr Long TAXE_LUXE = 10000;

// Squares of the board.
inline constexpr Integer CASE_DEPART = 1;
inline constexpr Integer CASE_PRISON = 11;
inline constexpr Integer CASE_ALLEZ_EN_PRISON = 31;
inline constexpr int NB_CASES = 40;

}  // namespace cadastra

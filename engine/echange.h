// Trades between two players: lots and money change hands at once, with the
// partner's consent.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/partie.h"

namespace cadastra {

// What the current player proposes to a partner.
struct Proposition {
    int partenaire = 0;       // seat 1..6
    std::vector<Lot> donnes;  // lots the current player gives
    std::vector<Lot> recus;   // lots the partner gives
    std::string sommeGauche;  // paid by the current player, as typed
    std::string sommeDroite;  // paid by the partner, as typed
};

// Reads an amount box: whole euros in digits only, an empty box being 0.
// Blanks, signs, separators or a currency sign give nothing; digits above
// 2 147 483 647 read as that amount, the largest there is (more than anyone
// holds).
std::optional<Long> lireSomme(const std::string& texte);

// Checks the proposal against the game as it stands now, asks the partner and,
// when he says yes, hands the lots and the money over and writes both seats'
// lists and money again. Returns whether the trade took place; a refusal shows
// why and leaves the game untouched.
bool proposerEchange(Partie& p, const Proposition& proposition);

}  // namespace cadastra

// The players going out of a game, as they were when they went out: the
// results rank them from the last one out to the first, with the money and
// the worth they had then.
#pragma once

#include "model/state.h"

namespace cadastra {

// A player out of the game, as he was when he went out (in debt, his lots
// not yet back with the bank). His worth as he leaves is his money alone:
// `valeur`, his lots counted just before they go, is not shown.
struct Sortant {
    int siege = 0;
    Long argent = 0;
    Long valeur = 0;
    bool operator==(const Sortant&) const = default;
};

// The seat as the rules tell he goes out.
Sortant sortantDe(const Etat& e, int siege);

// How many seats took part, read from the game alone (for a screen that did
// not see it begin): up to the last seat with a name.
int siegesEnJeu(const Etat& e);

}  // namespace cadastra

// Where the board shows the game: each pawn's place on the painted board, in
// twips, and the rows of a seat's property list.
#pragma once

#include "engine/evenements.h"
#include "engine/vue.h"

namespace cadastra {

struct Place {
    int top;
    int left;
};

// Where the pawn of a seat stands on a square 1..40, in twips; the seats
// stand side by side. Square 0 is the start corner, where every pawn waits
// before its first move.
Place placePion(int caseNumero, int siege);

// Rows of a seat's property list: the name at the top, the titles in board
// order (1..28), the two "libéré de prison" cards below them.
inline constexpr int LIGNE_NOM = 0;
inline constexpr int LIGNE_CARTE_CAISSE = 32;
inline constexpr int LIGNE_CARTE_CHANCE = 33;
int ligneGrille(int categorie, int terrain);
inline int ligneGrille(Lot lot) { return ligneGrille(lot.categorie, lot.terrain); }
inline int ligneLiberation(Pioche pioche) {
    return pioche == Pioche::Caisse ? LIGNE_CARTE_CAISSE : LIGNE_CARTE_CHANCE;
}

}  // namespace cadastra

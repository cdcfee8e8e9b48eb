// Square resolution: what the square under the current player's
// pawn does.
#pragma once

#include "engine/partie.h"

namespace cadastra {

// Resolves the current player's square with the dice of the throw (they
// matter only on a utility). A card that moves the pawn is carried out here:
// the pawn goes to the card's square and CASES(1, 1) resolves it.
void CASES(Partie& p, Integer& de1, Integer& de2);

// The rent owed on a title to its owner, by the board's rules; 0 when the title
// belongs to the bank or is mortgaged. The dice count only on a utility.
Long loyerDu(const Etat& e, int categorie, int terrain, int de1, int de2);

}  // namespace cadastra

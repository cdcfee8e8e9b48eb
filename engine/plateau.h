// The shared procedures that write the game onto the board window, and the
// load of the board window, which sets up the game.
#pragma once

#include "engine/partie.h"

namespace cadastra {

struct Place {
    int top;
    int left;
};

// Where the pawn of a seat stands on a square, in twips.
Place placePion(int position, int siege);

// The current player's pawn onto his square.
void PION(Partie& p);
// The six money labels.
void AFFICHESOUS(Partie& p);
// The 22 house labels.
void AFFICHEMAISONS(Partie& p);
// The title's row of the current player's grid.
void ECRITTITRE(Partie& p, int categorie, int terrain);
void EFFACETITRE(Partie& p, int categorie, int terrain);
// Empties rows 0..33 of the current player's grid.
void VIDEGRILLE(Partie& p);
// Turn label, grid headers and pawns at the start of a game.
void INTRO(Partie& p);

// The whole board written again from the state, as the rules left it: money
// and house labels, every seat's grid, pawns, dice and turn label. For a
// game taken up again; `pions` are the pawns' places when known (a pawn that
// never moved stands in the start corner).
void REAFFICHER(Partie& p, const Place* pions = nullptr);

// Asks how many play and their names, fills the state and lays out the board.
// Returns false when the player cancelled the count: there is no game then.
bool CHARGEMENT(Partie& p);

// Row texts.
inline constexpr const char* LIBERE_DE_PRISON = "Libéré de prison";
inline constexpr int LIGNE_CARTE_CAISSE = 32;
inline constexpr int LIGNE_CARTE_CHANCE = 33;

}  // namespace cadastra

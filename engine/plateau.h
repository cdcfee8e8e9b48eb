// The shared procedures that write the game onto the board, and the setting
// up of a game.
#pragma once

#include "engine/partie.h"

namespace cadastra {

// The current player's pawn onto his square.
void PION(Partie& p);
// The six money labels.
void AFFICHESOUS(Partie& p);
// The 22 house labels.
void AFFICHEMAISONS(Partie& p);
// The title in the current player's list, or taken out of it.
void ECRITTITRE(Partie& p, int categorie, int terrain);
void EFFACETITRE(Partie& p, int categorie, int terrain);
// Empties the current player's list: name, lots and cards.
void VIDEGRILLE(Partie& p);
// Turn label, the names heading the lists and pawns at the start of a game.
void INTRO(Partie& p);

// The whole board written again from the state, as the rules left it: money
// and house labels, every seat's list, pawns, dice and turn label. For a
// game taken up again; `pions` are the squares the pawns stand on when known
// (0 for a pawn still in the start corner); otherwise each stands on its
// player's square.
void REAFFICHER(Partie& p, const int* pions = nullptr);

// Asks how many play and their names, fills the state and lays out the board.
// Returns false when the player cancelled the count: there is no game then.
bool CHARGEMENT(Partie& p);

// The words of a "libéré de prison" card kept in a seat's list.
inline constexpr const char* LIBERE_DE_PRISON = "Libéré de prison";

// Under "Nombre de joueurs" when it is asked again.
inline constexpr const char* RAISON_NOMBRE_JOUEURS =
    "Le nombre de joueurs doit être compris entre 2 et 6.";

}  // namespace cadastra

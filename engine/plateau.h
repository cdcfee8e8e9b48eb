// The shared procedures that write the game onto the board, and the setting
// up of a game.
#pragma once

#include "engine/partie.h"

namespace cadastra {

// The current player's pawn is drawn on his square from now on.
void PION(Partie& p);
// Every pawn back in the start corner, at the start of a game.
void INTRO(Partie& p);

// Asks how many play and their names, fills the state and lays out the board.
// Returns false when the player cancelled the count: there is no game then.
bool CHARGEMENT(Partie& p);

// The words of a "libéré de prison" card kept in a seat's list.
inline constexpr const char* LIBERE_DE_PRISON = "Libéré de prison";

// Under "Nombre de joueurs" when it is asked again.
inline constexpr const char* RAISON_NOMBRE_JOUEURS =
    "Le nombre de joueurs doit être compris entre 2 et 6.";

}  // namespace cadastra

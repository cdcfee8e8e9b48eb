// Turn control: the two buttons that drive a turn, and what runs
// behind them.
#pragma once

#include "engine/partie.h"

namespace cadastra {

// "DE": throw the dice for the current player. Nothing once the game is over.
void clicDE(Partie& p);
// "Joueur Suivant": hand the turn on. Nothing once the game is over.
void clicSuivant(Partie& p);

// The next seat still in the game becomes the current player.
void TOUR(Partie& p);
// -1 when the current player owns at least one entry of the title deeds
// (group records included), else 0.
Integer SURVIE(const Partie& p);
// Puts the current player out of the game and passes the turn; with one
// player left, congratulates him and ends the game. `auLancer`: he threw the
// dice in debt (the journal says so).
void PERDU(Partie& p, bool auLancer = false);

// The start of a new current player's turn when he is in prison: at a count
// of 3 he pays 5000 € to the bank and is free, without message; at any other
// count the board waits for him to choose how he tries to leave.
void controlePrison(Partie& p);

}  // namespace cadastra

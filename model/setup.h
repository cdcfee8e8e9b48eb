// Start values of a game.
#pragma once

#include "model/state.h"

#include <optional>
#include <string>

namespace cadastra {

// 400000 shared between the players, to the nearest euro (halves to even).
Long argentDepart(int nbJoueurs);

// Reads an answer to "Nombre de joueurs" as a 16-bit Integer: digits with an
// optional sign and decimal part ("2.5" or "2,5" gives 2, halves to even),
// blanks around it allowed. Anything else, or a number that does not fit,
// gives nothing.
std::optional<Integer> lireEntier(const std::string& texte);

// Seats 1..nbJoueurs in the game with their starting money; the others out.
void INITJOUEURS(Etat& e);

// Turn values and both decks full, in order.
void INITRESTE(Etat& e);

// Rounds to the nearest whole number, halves to even.
double arrondiPair(double x);

}  // namespace cadastra

// The dice throw.
#pragma once

#include "engine/partie.h"

namespace cadastra {

// One throw of the two dice for the current player: faces shown, doubles
// counted (three send him to prison), a prisoner's try for a double, the move
// with 20000 for passing the start square, then the square resolved.
void LANCER(Partie& p);

// 1..6 from a random number 0 <= r < 1.
Integer face(double r);

}  // namespace cadastra

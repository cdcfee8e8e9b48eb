// The two buttons that drive a turn, and what runs behind them.
#pragma once

#include "engine/partie.h"

namespace cadastra {

// "DE": throw the dice for the current player.
void clicDE(Partie& p);
// "Joueur Suivant": hand the turn on.
void clicSuivant(Partie& p);

}  // namespace cadastra

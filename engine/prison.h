// The choice of a player who starts his turn in prison.
#pragma once

#include <string>

#include "engine/partie.h"

namespace cadastra {

enum class ChoixPrison { Aucun, Double, Carte, Payer };

// The caption of Label1: "Vous êtes en prison depuis 2 tours, que voulais vous faire?"
std::string questionPrison(const Etat& e);

// The prisoner confirms the option chosen. Returns true when his choice is
// over and the game goes on. A refusal shows its message and leaves
// everything as it was; no option chosen does nothing.
bool clicOKPrison(Partie& p, ChoixPrison choix);

// The prisoner puts his choice off: as "Tenter le double", nothing changes
// and the game goes on.
void remettreChoixPrison(Partie& p);

}  // namespace cadastra

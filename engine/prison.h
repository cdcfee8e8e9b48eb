// The rules behind the prison window frmprison.
#pragma once

#include <string>

#include "engine/partie.h"

namespace cadastra {

enum class ChoixPrison { Aucun, Double, Carte, Payer };

// The caption of Label1: "Vous êtes en prison depuis 2 tours, que voulais vous faire?"
std::string questionPrison(const Etat& e);

// Click of cmdOK with the option chosen. Returns true when the window closes:
// the prison window is unloaded and the board shown again. A refusal shows its
// message and leaves everything as it was; no option chosen does nothing.
bool clicOKPrison(Partie& p, ChoixPrison choix);

// The window closed through its title bar: as "Tenter le double", nothing
// changes and the board comes back.
void fermeturePrisonParTitre(Partie& p);

}  // namespace cadastra

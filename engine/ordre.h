// A player's command as data: what a seat asks of the game, whatever carries
// it (a window here, a message from a remote player).
#pragma once

#include "engine/echange.h"
#include "engine/maison.h"
#include "engine/partie.h"
#include "engine/prison.h"

namespace cadastra {

struct Ordre {
    Commande commande = Commande::Lancer;
    Lot lot;                                  // acheter, hypothequer, vendre, choisirMaisons
    ModeMaison mode = ModeMaison::Aucun;      // acheterMaisons, vendreMaisons
    int nombre = 0;                           // the houses asked for
    ChoixPrison choix = ChoixPrison::Aucun;   // sortirDePrison
    Proposition proposition;                  // proposer
};

// Where the commands of a game are carried out when the game is not held
// here: the copy a remote player sees sends them to the table that holds it,
// and gets the table's answer.
class Poste {
public:
    virtual ~Poste() = default;
    virtual Resultat transmettre(int siege, const Ordre& ordre) = 0;
};

// The command given to the game, as its own method would.
Resultat donner(Partie& p, int siege, const Ordre& ordre);

}  // namespace cadastra

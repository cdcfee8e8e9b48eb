#include "engine/sortants.h"

#include "engine/ordinateur.h"

namespace cadastra {

Sortant sortantDe(const Etat& e, int siege) {
    return {siege, e.joueurs[siege].argent, valeurTotale(e, siege)};
}

int siegesEnJeu(const Etat& e) {
    int n = 0;
    for (int s = 1; s <= NB_SIEGES; ++s)
        if (!e.joueurs[s].nom.empty()) n = s;
    return n;
}

}  // namespace cadastra

// Who holds what. The owner written on each lot is the only record of it:
// what a seat holds, and who holds a whole group, are read from the lots.
#pragma once

#include "model/catalogue.h"
#include "model/state.h"

namespace cadastra {

// The seat holding every lot of the category (a whole colour group, every
// club, both utilities), 0 when no seat holds them all.
inline int detenteurGroupe(const Etat& e, int categorie) {
    const int n = nbTitres(categorie);
    if (n == 0) return 0;
    const int siege = e.terrains[categorie][1].proprietaire;
    if (siege < 1 || siege > NB_SIEGES) return 0;
    for (int t = 2; t <= n; ++t)
        if (e.terrains[categorie][t].proprietaire != siege) return 0;
    return siege;
}

// The seat holds this lot.
inline bool possede(const Etat& e, int siege, int categorie, int terrain) {
    return siege >= 1 && siege <= NB_SIEGES && terrain >= 1 && terrain <= nbTitres(categorie) &&
           e.terrains[categorie][terrain].proprietaire == siege;
}

}  // namespace cadastra

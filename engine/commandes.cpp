// The player's commands of the game object, each through its rule.
#include "engine/echange.h"
#include "engine/maison.h"
#include "engine/partie.h"
#include "engine/prison.h"
#include "engine/terrain.h"
#include "engine/tour.h"

namespace cadastra {

void Partie::lancer() { clicDE(*this); }
void Partie::passer() { clicSuivant(*this); }
bool Partie::acheter(Lot lot) { return acheterTerrain(*this, lot.categorie, lot.terrain); }
bool Partie::hypothequer(Lot lot) { return hypothequerTerrain(*this, lot.categorie, lot.terrain); }
bool Partie::vendre(Lot lot) { return vendreTerrain(*this, lot.categorie, lot.terrain); }
bool Partie::choisirMaisons(Lot lot) { return choisirMaison(*this, lot.categorie, lot.terrain); }
bool Partie::acheterMaisons(ModeMaison mode, int n) {
    return cadastra::acheterMaisons(*this, mode, n);
}
bool Partie::vendreMaisons(ModeMaison mode, int n) {
    return cadastra::vendreMaisons(*this, mode, n);
}
bool Partie::sortirDePrison(ChoixPrison choix) { return clicOKPrison(*this, choix); }
void Partie::remettreSortie() { remettreChoixPrison(*this); }
bool Partie::proposer(const Proposition& proposition) {
    return proposerEchange(*this, proposition);
}

}  // namespace cadastra

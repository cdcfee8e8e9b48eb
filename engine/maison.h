// The houses window's rules: choosing the lot from the title-deed window,
// and buying or selling houses and hotels on a colour group held whole,
// evenly when it is done lot by lot. They always act for the current player.
#pragma once

#include <string>

#include "engine/partie.h"

namespace cadastra {

// Whole group (C1), the chosen lot only (C2), or neither chosen yet.
enum class ModeMaison { Aucun, Groupe, Lot };

// "Acheter Vendre Maison" with (categorie, terrain) chosen in the title-deed
// window: remembers the lot and offers its houses to the player, or refuses
// for the clubs and the utilities. Returns true when they were offered.
bool choisirMaison(Partie& p, int categorie, int terrain);

// The fewest and the most houses on a lot of category c, and whether one of
// its lots is mortgaged.
int maisonsMin(const Etat& e, int c);
int maisonsMax(const Etat& e, int c);
bool hypothequeDansGroupe(const Etat& e, int c);

// "Acheter": the group, or the chosen lot, ends with n houses (0..4, 5 for a
// hotel). Returns true when houses were bought (reported as houses built).
bool acheterMaisons(Partie& p, ModeMaison mode, int n);

// "Vendre": the group, or the chosen lot, keeps n houses; the bank pays back
// half their price. Returns true when houses were sold (reported as houses
// sold).
bool vendreMaisons(Partie& p, ModeMaison mode, int n);

// What is said of the lot chosen for houses (categorieMaison,
// terrainMaison) and of its group, when its houses are offered.
struct TextesMaison {
    std::string couleur;       // the group's name
    std::string groupeEntier;  // houses on the whole group
    std::string unLot;         // houses on the one lot chosen
    std::string propriete;     // the lot and its group
    std::string maisons;       // the houses standing on the group
};
TextesMaison textesMaison(const Etat& e);

// What the player is offered for the mode chosen (the whole group or the one
// lot); empty while none is.
std::string introMaison(const Etat& e, ModeMaison mode);

// What the choice would cost or bring in, before "Acheter" or "Vendre":
// "Coût de l'achat : 10000 €", "La vente rapporte 5000 €", or empty when the
// choice changes nothing or cannot be carried out in one go (some lots up,
// others down). With no mode chosen, "Acheter" builds on the whole group.
std::string coutMaisons(const Etat& e, ModeMaison mode, int n);

}  // namespace cadastra

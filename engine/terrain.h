// The title-deed window's rules: what it shows for a title, and its three
// buttons on land: buying the lot landed on, mortgaging or freeing a lot, and
// selling a lot back to the bank. They always act for the current player.
#pragma once

#include <string>

#include "engine/partie.h"

namespace cadastra {

// A real title deed: category 1..10 and a title within its size.
bool estTitre(int categorie, int terrain);

// "Acheter Terrain": buys from the bank the title (categorie, terrain) shown
// in the window, which must be the one the player's move ended on. Returns
// true when it was bought (reported as a purchase).
bool acheterTerrain(Partie& p, int categorie, int terrain);

// "Hypothéquer Terrain": mortgages the current player's title for half its
// price, or frees it for half its price plus ten per cent. Returns true when
// the mortgage was taken or lifted (reported as such).
bool hypothequerTerrain(Partie& p, int categorie, int terrain);

// "Vendre terrain à la banque": sells the current player's title to the bank
// for three quarters of its price, a quarter when mortgaged. Returns true when
// sold (reported as a sale).
bool vendreTerrain(Partie& p, int categorie, int terrain);

// Amounts, in euros.
Long creditHypotheque(const Titre& t);       // prix / 2, halves to even
double coutLeveeHypotheque(const Titre& t);  // prix * 1.1 / 2, not rounded
Long prixVenteBanque(const Titre& t);        // 3/4 of prix, 1/4 when mortgaged

// What a club's deed and a utility's deed say of their rents.
inline constexpr const char* CLUBS[5] = {"", "1 Club", "2 clubs", "3 clubs", "4 clubs"};
inline constexpr const char* LOYERS_CLUBS[5] = {"", "2500 €", "5000 €", "10000 €", "20000 €"};
inline constexpr const char* TEXTE_EAU =
    "Si quelqu'un tombe sur ce terrain, il versera au propriétaire 400 fois le total des dés "
    "(si vous faites 10, il vous donnera 4000). Si vous possédez l'autre propriété, il vous "
    "versera 1000 fois le total des dés";

// What the deed of one title says (ACTUALISE), as the title-deed window shows it.
struct VueTitre {
    std::string mentionHypotheque;  // empty unless the lot is mortgaged
    std::string titres[5];          // the group's lots, 1..4 (index 0 unused)
    bool troisiemeTitre = false;    // the group has a third lot
    bool quatriemeTitre = false;    // and a fourth
    std::string prixMaison;
    std::string proprietaire;
    std::string nom;
    std::string prixTerrain;
    // Which rents the deed lists: by houses (colour groups), by clubs owned,
    // or by the dice (the utilities).
    bool loyersMaisons = false;
    bool loyersClubs = false;
    bool loyersEau = false;
    // The six rents, written for colour groups only; otherwise the rent
    // labels keep what they showed before.
    bool loyersEcrits = false;
    std::string loyers[6];
};
VueTitre vueTitre(const Etat& e, int categorie, int terrain);

// The title the window opens on: the one last landed on, else Gard.
struct ChoixTitre {
    int categorie;
    int terrain;
};
ChoixTitre titreOuverture(const Etat& e);

// Whose information it is ("Info <name>") and the current player's money
// ("Vous avez … €"), shown when the title deeds are opened.
std::string libelleInfo(const Etat& e);
std::string libelleArgent(const Etat& e);

}  // namespace cadastra

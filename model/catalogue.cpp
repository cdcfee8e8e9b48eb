/*
 * Holds the board's fixed data and writes it into a game. One table lists the titles with their
 * prices and rents, another says what lies on each square; the two are tied by the category and
 * title numbers, which also index the deeds in the state. INITCARTES clears the deeds, then copies
 * the first table over them, so a state filled here carries its own names, prices and rents.
 */
#include "model/catalogue.h"

namespace cadastra {

// categorie, terrain, square, name, price, house price, rents: bare, 1..4 houses, hotel
const std::array<FicheTitre, 28> CATALOGUE = {{
    {1, 1, 2, "Gard", 6000, 5000, {200, 1000, 3000, 9000, 16000, 25000}},
    {1, 2, 4, "Lozère", 8000, 5000, {400, 2000, 6000, 18000, 32000, 45000}},
    {2, 1, 7, "Tarn", 10000, 5000, {600, 3000, 9000, 27000, 40000, 55000}},
    {2, 2, 9, "Ariège", 10000, 5000, {600, 3000, 9000, 27000, 40000, 55000}},
    {2, 3, 10, "Gers", 12000, 5000, {800, 4000, 10000, 30000, 45000, 60000}},
    {3, 1, 12, "Landes", 14000, 10000, {1000, 5000, 15000, 45000, 62500, 75000}},
    {3, 2, 14, "Gironde", 14000, 10000, {1000, 5000, 15000, 45000, 62500, 75000}},
    {3, 3, 15, "Dordogne", 16000, 10000, {1200, 6000, 18000, 50000, 70000, 90000}},
    {4, 1, 17, "Morbihan", 18000, 10000, {1400, 7000, 20000, 55000, 75000, 95000}},
    {4, 2, 19, "Cotes d'Armor", 18000, 10000, {1400, 7000, 20000, 55000, 75000, 95000}},
    {4, 3, 20, "Finistère", 20000, 10000, {1600, 8000, 22000, 60000, 80000, 100000}},
    {5, 1, 22, "Somme", 22000, 15000, {1800, 9000, 25000, 70000, 87500, 105000}},
    {5, 2, 24, "Aisne", 22000, 15000, {1800, 9000, 25000, 70000, 87500, 105000}},
    {5, 3, 25, "Oise", 24000, 15000, {2000, 10000, 30000, 75000, 92500, 110000}},
    {6, 1, 27, "Ardennes", 26000, 15000, {2200, 11000, 33000, 80000, 97500, 115000}},
    {6, 2, 28, "Aube", 26000, 15000, {2200, 11000, 33000, 80000, 97500, 115000}},
    // Marne's bare rent really is the same as its neighbours'.
    {6, 3, 30, "Marne", 28000, 15000, {2200, 12000, 36000, 85000, 102500, 120000}},
    {7, 1, 32, "Moselle", 30000, 20000, {2600, 13000, 39000, 90000, 110000, 127500}},
    {7, 2, 33, "Meuse", 30000, 20000, {2600, 13000, 39000, 90000, 110000, 127500}},
    {7, 3, 35, "Vosges", 32000, 20000, {2800, 15000, 45000, 100000, 120000, 140000}},
    {8, 1, 38, "Savoie", 35000, 20000, {3500, 17500, 50000, 110000, 130000, 150000}},
    {8, 2, 40, "Isère", 40000, 20000, {5000, 20000, 60000, 140000, 170000, 200000}},
    // Clubs: rent by the number of clubs the owner holds.
    {9, 1, 6, "Olympique de Marseille", 20000, 0, {0, 2500, 5000, 10000, 20000, 0}},
    {9, 2, 16, "FC Nantes", 20000, 0, {0, 2500, 5000, 10000, 20000, 0}},
    {9, 3, 26, "AJ Auxerre", 20000, 0, {0, 2500, 5000, 10000, 20000, 0}},
    {9, 4, 36, "AS Saint Etienne", 20000, 0, {0, 2500, 5000, 10000, 20000, 0}},
    // Utilities: the rent follows from the dice.
    {10, 1, 13, "EDF", 15000, 0, {0, 0, 0, 0, 0, 0}},
    {10, 2, 29, "Général des Eaux", 15000, 0, {0, 0, 0, 0, 0, 0}},
}};

// A number outside 1 to 10 gives an empty string, not a null pointer, so the result can be read as
// text without a test. The blank entry 0 lets the category number index the table directly.
const char* nomCategorie(int categorie) {
    static constexpr const char* NOMS[NB_CATEGORIES + 1] = {
        "",      "Violet", "Bleu clair", "Rose",       "Orange", "Rouge",
        "Jaune", "Vert",   "Bleu foncé", "Club",      "Eau et Electricité"};
    return categorie >= 1 && categorie <= NB_CATEGORIES ? NOMS[categorie] : "";
}

namespace {
constexpr CasePlateau titre(int c, int t, const char* nom) { return {GenreCase::Titre, c, t, nom}; }
constexpr CasePlateau CAISSE_{GenreCase::Caisse, 0, 0, "Caisse de communauté"};
constexpr CasePlateau CHANCE_{GenreCase::Chance, 0, 0, "Chance"};
}  // namespace

// The position in this list is the square number, so a row moved or dropped shifts those after it:
// Gard, at index 2, is square 2, as its caseNumero says, and prison falls on 11. A title's two
// numbers here must stay equal to those of its row in CATALOGUE.
const std::array<CasePlateau, 41> PLATEAU = {{
    {GenreCase::Depart, 0, 0, ""},  // unused
    {GenreCase::Depart, 0, 0, ""},
    titre(1, 1, "Gard"),
    CAISSE_,
    titre(1, 2, "Lozère"),
    {GenreCase::ImpotRevenu, 0, 0, "Impot sur le revenu"},
    titre(9, 1, "Olympique de Marseille"),
    titre(2, 1, "Tarn"),
    CHANCE_,
    titre(2, 2, "Ariège"),
    titre(2, 3, "Gers"),
    {GenreCase::Prison, 0, 0, ""},
    titre(3, 1, "Landes"),
    titre(10, 1, "EDF"),
    titre(3, 2, "Gironde"),
    titre(3, 3, "Dordogne"),
    titre(9, 2, "FC Nantes"),
    titre(4, 1, "Morbihan"),
    CAISSE_,
    titre(4, 2, "Cotes d'Armor"),
    titre(4, 3, "Finistère"),
    {GenreCase::ParcGratuit, 0, 0, "Parc Gratuit"},
    titre(5, 1, "Somme"),
    CHANCE_,
    titre(5, 2, "Aisne"),
    titre(5, 3, "Oise"),
    titre(9, 3, "AJ Auxerre"),
    titre(6, 1, "Ardennes"),
    titre(6, 2, "Aube"),
    titre(10, 2, "Général des Eaux"),
    titre(6, 3, "Marne"),
    {GenreCase::AllezPrison, 0, 0, ""},
    titre(7, 1, "Moselle"),
    titre(7, 2, "Meuse"),
    CAISSE_,
    titre(7, 3, "Vosges"),
    titre(9, 4, "AS Saint Etienne"),
    CHANCE_,
    titre(8, 1, "Savoie"),
    {GenreCase::TaxeLuxe, 0, 0, "Taxe de luxe"},
    titre(8, 2, "Isère"),
}};

void INITCARTES(Etat& e) {
    for (int c = 1; c <= NB_CATEGORIES; ++c) {
        // Runs to 5 whatever the category's size, so the group record and the entries without a
        // title, such as 3 and 4 of Violet, are cleared too.
        for (int t = 1; t <= 5; ++t) {
            Titre& d = e.terrains[c][t];
            // The house price rises by 5000 every two categories, through whole division: category
            // 2 gives 3 / 2 = 1, so 5000, and category 8 gives 9 / 2 = 4, so 20000. This equals
            // the catalogue's prixMaison, which is not copied below, so a new price has to be
            // changed in both places.
            if (c <= 8) d.prixMaison = static_cast<Integer>(5000 * ((c + 1) / 2));
            d.hypotheque = 0;
            d.maisons = 0;
            d.proprietaire = 0;
        }
    }
    for (const FicheTitre& f : CATALOGUE) {
        Titre& d = e.terrains[f.categorie][f.terrain];
        d.prix = f.prix;
        d.nom = f.nom;
        // The utilities' rents are left as they are; their catalogue rows hold only zeros.
        if (f.categorie <= 9)
            for (int i = 0; i < 6; ++i) d.loyers[i] = f.loyers[i];
    }
}

}  // namespace cadastra

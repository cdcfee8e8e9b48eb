// The 28 title deeds of the board, the category names and the board squares.
#pragma once

#include <array>

#include "model/state.h"

namespace cadastra {

struct FicheTitre {
    int categorie;
    int terrain;
    int caseNumero;  // the board square carrying the title
    const char* nom;
    Long prix;
    Integer prixMaison;
    Long loyers[6];
};

extern const std::array<FicheTitre, 28> CATALOGUE;

// Number of titles in a category (2, 3, 3, 3, 3, 3, 3, 2, 4, 2).
constexpr int nbTitres(int categorie) {
    constexpr int TAILLES[NB_CATEGORIES + 1] = {0, 2, 3, 3, 3, 3, 3, 3, 2, 4, 2};
    return categorie >= 1 && categorie <= NB_CATEGORIES ? TAILLES[categorie] : 0;
}

// "Violet", "Bleu clair", ... "Eau et Electricité".
const char* nomCategorie(int categorie);

enum class GenreCase {
    Depart,
    Titre,
    Caisse,
    Chance,
    ImpotRevenu,
    TaxeLuxe,
    ParcGratuit,
    Prison,
    AllezPrison
};

struct CasePlateau {
    GenreCase genre;
    int categorie;  // 0 when the square is no title
    int terrain;
    const char* nom;  // "" for the corners without a name
};

// Squares 1..40; index 0 unused.
extern const std::array<CasePlateau, 41> PLATEAU;

// Writes the catalogue into the title-deed table.
void INITCARTES(Etat& e);

}  // namespace cadastra

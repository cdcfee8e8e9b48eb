/*
 * Checks the game's fixed data: what each title costs and earns, and which square of the board it
 * stands on. INITCARTES copies the titles into a fresh Etat, which the first two tests compare
 * with a table kept here and with the entries that must stay blank. The last test needs no Etat:
 * it reads PLATEAU and CATALOGUE directly and checks that they agree on each title's category, lot
 * and name. A change to a price, a rent or a square therefore has to be made in the expected
 * values here too.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/catalogue.h"

namespace cadastra {
namespace {

// One expected title, where c and t are its indexes in the terrains array.
struct LigneCatalogue {
    int c, t;
    const char* nom;
    Long prix;
    Integer prixMaison;
    // For the lots of categories 1 to 8 the index is the number of houses: 0 is bare, 5 the hotel.
    // For the clubs it is the number of clubs held, 1 to 4, so both ends are 0. The utilities have
    // no printed rent, as theirs depends on the dice.
    Long loyers[6];
};

// The printed title deeds, copied by hand.
const LigneCatalogue ATTENDU[] = {
    {1, 1, "Gard", 6000, 5000, {200, 1000, 3000, 9000, 16000, 25000}},
    {1, 2, "Lozère", 8000, 5000, {400, 2000, 6000, 18000, 32000, 45000}},
    {2, 1, "Tarn", 10000, 5000, {600, 3000, 9000, 27000, 40000, 55000}},
    {2, 2, "Ariège", 10000, 5000, {600, 3000, 9000, 27000, 40000, 55000}},
    {2, 3, "Gers", 12000, 5000, {800, 4000, 10000, 30000, 45000, 60000}},
    {3, 1, "Landes", 14000, 10000, {1000, 5000, 15000, 45000, 62500, 75000}},
    {3, 2, "Gironde", 14000, 10000, {1000, 5000, 15000, 45000, 62500, 75000}},
    {3, 3, "Dordogne", 16000, 10000, {1200, 6000, 18000, 50000, 70000, 90000}},
    {4, 1, "Morbihan", 18000, 10000, {1400, 7000, 20000, 55000, 75000, 95000}},
    {4, 2, "Cotes d'Armor", 18000, 10000, {1400, 7000, 20000, 55000, 75000, 95000}},
    {4, 3, "Finistère", 20000, 10000, {1600, 8000, 22000, 60000, 80000, 100000}},
    {5, 1, "Somme", 22000, 15000, {1800, 9000, 25000, 70000, 87500, 105000}},
    {5, 2, "Aisne", 22000, 15000, {1800, 9000, 25000, 70000, 87500, 105000}},
    {5, 3, "Oise", 24000, 15000, {2000, 10000, 30000, 75000, 92500, 110000}},
    {6, 1, "Ardennes", 26000, 15000, {2200, 11000, 33000, 80000, 97500, 115000}},
    {6, 2, "Aube", 26000, 15000, {2200, 11000, 33000, 80000, 97500, 115000}},
    {6, 3, "Marne", 28000, 15000, {2200, 12000, 36000, 85000, 102500, 120000}},
    {7, 1, "Moselle", 30000, 20000, {2600, 13000, 39000, 90000, 110000, 127500}},
    {7, 2, "Meuse", 30000, 20000, {2600, 13000, 39000, 90000, 110000, 127500}},
    {7, 3, "Vosges", 32000, 20000, {2800, 15000, 45000, 100000, 120000, 140000}},
    {8, 1, "Savoie", 35000, 20000, {3500, 17500, 50000, 110000, 130000, 150000}},
    {8, 2, "Isère", 40000, 20000, {5000, 20000, 60000, 140000, 170000, 200000}},
    {9, 1, "Olympique de Marseille", 20000, 0, {0, 2500, 5000, 10000, 20000, 0}},
    {9, 2, "FC Nantes", 20000, 0, {0, 2500, 5000, 10000, 20000, 0}},
    {9, 3, "AJ Auxerre", 20000, 0, {0, 2500, 5000, 10000, 20000, 0}},
    {9, 4, "AS Saint Etienne", 20000, 0, {0, 2500, 5000, 10000, 20000, 0}},
    {10, 1, "EDF", 15000, 0, {0, 0, 0, 0, 0, 0}},
    {10, 2, "Général des Eaux", 15000, 0, {0, 0, 0, 0, 0, 0}},
};

// INITCARTES has to run before any lot is read, since it puts the titles into the state.
TEST(Catalogue, EveryTitleAsPrinted) {
    Etat e;
    INITCARTES(e);
    for (const LigneCatalogue& l : ATTENDU) {
        SCOPED_TRACE(l.nom);
        const Titre& d = e.terrains[l.c][l.t];
        EXPECT_EQ(d.nom, l.nom);
        EXPECT_EQ(d.prix, l.prix);
        EXPECT_EQ(d.prixMaison, l.prixMaison);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(d.loyers[i], l.loyers[i]) << "loyers(" << i << ")";
        // A new game starts with each title at the bank (owner 0), free of mortgage and without
        // houses.
        EXPECT_EQ(d.proprietaire, 0);
        EXPECT_EQ(d.hypotheque, 0);
        EXPECT_EQ(d.maisons, 0);
    }
}

TEST(Catalogue, EmptyEntriesAndGroupRecords) {
    Etat e;
    INITCARTES(e);
    // Entries past the last title of a category and the group records carry
    // only the category's house price.
    const std::pair<int, int> vides[] = {{1, 3}, {1, 4}, {8, 3}, {8, 4}, {10, 3}, {10, 4},
                                         {2, 4}, {7, 4}, {9, 5}, {1, 5}, {10, 5}};
    for (auto [c, t] : vides) {
        SCOPED_TRACE(std::to_string(c) + "," + std::to_string(t));
        const Titre& d = e.terrains[c][t];
        EXPECT_EQ(d.nom, "");
        EXPECT_EQ(d.prix, 0);
        // The integer division gives two neighbouring categories the same house price: 1 and 2
        // give 5000, 3 and 4 give 10000, up to 20000 for 7 and 8. Clubs and utilities cannot be
        // built on, so theirs is 0.
        EXPECT_EQ(d.prixMaison, c <= 8 ? 5000 * ((c + 1) / 2) : 0);
        for (Long l : d.loyers) EXPECT_EQ(l, 0);
        EXPECT_EQ(d.proprietaire, 0);
    }
}

// Goes from the board to the catalogue: each title square must have a sheet with the same
// category, lot and name. Squares are numbered from 1.
TEST(Catalogue, BoardSquaresMatchTheTitles) {
    int titres = 0;
    for (int n = 1; n <= 40; ++n) {
        const CasePlateau& k = PLATEAU[n];
        if (k.genre != GenreCase::Titre) continue;
        ++titres;
        bool trouve = false;
        for (const FicheTitre& f : CATALOGUE)
            if (f.caseNumero == n) {
                trouve = true;
                EXPECT_EQ(f.categorie, k.categorie);
                EXPECT_EQ(f.terrain, k.terrain);
                // Compares the text of the names; comparing the pointers would tell nothing about
                // their content.
                EXPECT_STREQ(f.nom, k.nom);
            }
        EXPECT_TRUE(trouve) << "square " << n;
    }
    // 22 lots, 4 clubs and 2 utilities. Without this count, a title square given another kind by
    // mistake would be skipped above and go unnoticed.
    EXPECT_EQ(titres, 28);
    EXPECT_EQ(PLATEAU[11].genre, GenreCase::Prison);
    EXPECT_EQ(PLATEAU[31].genre, GenreCase::AllezPrison);
    EXPECT_EQ(PLATEAU[21].genre, GenreCase::ParcGratuit);
    for (int n : {3, 18, 34}) EXPECT_EQ(PLATEAU[n].genre, GenreCase::Caisse);
    for (int n : {8, 23, 37}) EXPECT_EQ(PLATEAU[n].genre, GenreCase::Chance);
}

}  // namespace
}  // namespace cadastra

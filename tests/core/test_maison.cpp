// Building and selling houses and hotels from the houses window.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "alice_bruno.h"
#include "common/scripted.h"
#include "engine/maison.h"
#include "engine/plateau.h"
#include "model/catalogue.h"

namespace cadastra {
namespace {

using test::AffichageEnregistre;
using test::Boite;
using test::ServicesScriptes;

// A game between Alice (seat 1, to play) and Bruno, 200000 € each.
struct Jeu : test::AliceEtBruno {
    // Seat s holds the whole group c, bought from the bank, with these
    // houses; lot t of it is chosen in the houses window.
    void groupe(int s, int c, const std::vector<int>& maisons, int t = 1) {
        // Owners and houses are written straight into the state, past the evenness rule, so a test
        // may start from a layout such as 3, 1, 1. The list needs a count for each lot of the
        // group, or at() throws.
        for (int k = 1; k <= nbTitres(c); ++k) {
            arranger([&](Etat& e) {
                e.terrains[c][k].proprietaire = static_cast<Integer>(s);
                e.terrains[c][k].maisons = static_cast<Integer>(maisons.at(k - 1));
            });
        }
        test::arranger(p, [&](Etat& e) {
            e.categorieMaison = static_cast<Integer>(c);
            e.terrainMaison = static_cast<Integer>(t);
        });
        // Opens the window by hand and redraws the display, so the labels match the arranged state
        // before the click. A test can then tell a success, which closes the window, from a
        // refusal, which leaves it open with the labels unchanged.
        aff.maisonOuverte = true;
        aff.voir(p);
    }
    std::vector<int> maisons(int c) {
        std::vector<int> r;
        for (int k = 1; k <= nbTitres(c); ++k) r.push_back(titre(c, k).maisons);
        return r;
    }
};

using V = std::vector<int>;
using Regle = bool (*)(Partie&, ModeMaison, int);

const char* nomMode(ModeMaison m) {
    return m == ModeMaison::Groupe ? "group" : m == ModeMaison::Lot ? "one lot" : "no mode";
}

// --- Opening from the title-deed window -------------------------------------

TEST(ChoixMaison, ClubsAndUtilitiesAreRefused) {
    struct Cas {
        int c;
        const char* refus;
    };
    // The refusal depends on the group alone: lots 1 to 4 get the same text, no window is loaded
    // and the chosen group stays 0.
    const Cas cas[] = {{9, "Pas de maison sur un club"}, {10, "Pas de maison sur ces propriétés"}};
    for (const Cas& c : cas) {
        for (int t = 1; t <= 4; ++t) {
            Jeu j;
            EXPECT_FALSE(j.p.choisirMaisons(courant(j.p), Lot{c.c, t}));
            EXPECT_EQ(j.svc.prompts(), std::vector<std::string>{c.refus});
            EXPECT_EQ(j.aff.chargementsMaison, 0);
            EXPECT_EQ(j.e().categorieMaison, 0);
        }
    }
}

// No lot is given to Alice beforehand; ownership is tested later, when she clicks to buy or sell.
TEST(ChoixMaison, AnyColouredLotOpensTheWindowWithoutAskingWhoOwnsIt) {
    Jeu j;
    EXPECT_TRUE(j.p.choisirMaisons(courant(j.p), Lot{3, 2}));
    EXPECT_TRUE(j.svc.boites.empty());
    EXPECT_EQ(j.aff.chargementsMaison, 1);
    EXPECT_EQ(j.e().categorieMaison, 3);
    EXPECT_EQ(j.e().terrainMaison, 2);
    // Choosing again rebuilds it for the new lot.
    EXPECT_TRUE(j.p.choisirMaisons(courant(j.p), Lot{8, 1}));
    EXPECT_EQ(j.aff.chargementsMaison, 2);
    EXPECT_EQ(j.e().categorieMaison, 8);
    EXPECT_EQ(j.e().terrainMaison, 1);
}

TEST(ChoixMaison, NoLotBeyondTheGroupIsEverChosen) {
    Jeu j;
    // Groups 1 and 8 have two lots and group 2 has three, so the first three pairs point past the
    // end. The others have a group or a lot number out of range. Unlike clubs, these are refused
    // in silence, with no box.
    for (auto [c, t] : {std::pair{1, 3}, {8, 4}, {2, 4}, {0, 1}, {11, 1}, {5, 0}, {5, 5}}) {
        EXPECT_FALSE(j.p.choisirMaisons(courant(j.p), Lot{c, t})) << c << "," << t;
        EXPECT_EQ(j.e().categorieMaison, 0);
    }
    EXPECT_EQ(j.aff.chargementsMaison, 0);
    EXPECT_TRUE(j.svc.boites.empty());
}

// --- Ownership --------------------------------------------------------------

TEST(Maisons, OnlyTheHolderOfTheWholeGroupBuildsOrSells) {
    // The three modes give the same two refusals, which shows that ownership is tested before the
    // mode: selling with no mode is silent once the group is the player's own.
    const ModeMaison modes[] = {ModeMaison::Aucun, ModeMaison::Groupe, ModeMaison::Lot};
    for (const int detenteur : {0, 2}) {
        for (const ModeMaison mode : modes) {
            SCOPED_TRACE(std::string(nomMode(mode)) + (detenteur ? ", Bruno's" : ", nobody's"));
            Jeu j;
            j.groupe(2, 4, {1, 1, 1}, 2);
            // Nobody's: one lot of the group is Alice's, not enough for her.
            if (detenteur == 0) j.arranger([&](Etat& e) { e.terrains[4][3].proprietaire = 1; });
            const Long argent = j.alice().argent;
            EXPECT_FALSE(j.p.acheterMaisons(courant(j.p), mode, 2));
            EXPECT_FALSE(j.p.vendreMaisons(courant(j.p), mode, 0));
            EXPECT_EQ(j.svc.prompts(),
                      (std::vector<std::string>{"Vous n'avez pas tous les terrains sur les Orange",
                                                "Vous n'avez pas tous les Orange"}));
            EXPECT_EQ(j.maisons(4), (V{1, 1, 1}));
            EXPECT_EQ(j.alice().argent, argent);
            EXPECT_TRUE(j.aff.maisonOuverte);
            EXPECT_EQ(j.aff.argent[1], "200000 €") << "money labels refreshed after every click";
        }
    }
}

// --- One lot ----------------------------------------------------------------

struct CasLot {
    const char* situation;
    int c, t;
    V avant;
    // The number of houses wanted on the lot in all, not the number to add, with 5 for a hotel.
    // Asking to buy 1 where 3 stand is therefore refused.
    int n;
    Long argent;
    std::string refus;  // empty: done
    V apres;
    Long paye;  // money taken (negative: paid back)
};

// Plays one click on a fresh game, then compares the houses, the money, the labels, the boxes and
// the window. The rule gets no lot: in Lot mode it works on the one that groupe() chose.
void jouerLot(Regle regle, const CasLot& c) {
    SCOPED_TRACE(c.situation);
    Jeu j;
    j.groupe(1, c.c, c.avant, c.t);
    j.fixerArgent(1, c.argent);
    const bool fait = regle(j.p, ModeMaison::Lot, c.n);
    EXPECT_EQ(j.maisons(c.c), c.apres);
    EXPECT_EQ(j.alice().argent, c.argent - c.paye);
    EXPECT_EQ(j.aff.argent[1], std::to_string(c.argent - c.paye) + " €");
    j.verifierCaisse();
    if (c.refus.empty()) {
        EXPECT_TRUE(fait);
        EXPECT_TRUE(j.svc.boites.empty());
        EXPECT_FALSE(j.aff.maisonOuverte);
        for (int k = 1; k <= nbTitres(c.c); ++k) {
            const int m = c.apres[static_cast<std::size_t>(k - 1)];
            // A lot without houses has an empty label, not "0".
            EXPECT_EQ(j.aff.maisons[c.c][k], m == 0 ? "" : std::to_string(m));
        }
    } else {
        EXPECT_FALSE(fait);
        EXPECT_EQ(j.svc.boites, (std::vector<Boite>{{c.refus, BOUTONS_OK, ""}}));
        EXPECT_TRUE(j.aff.maisonOuverte);
        for (int k = 1; k <= nbTitres(c.c); ++k) {
            const int m = c.avant[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(j.aff.maisons[c.c][k], m == 0 ? "" : std::to_string(m))
                << "house labels as they were";
        }
    }
}

TEST(MaisonsLot, Buying) {
    const std::string ecart = "Vous ne pouvez pas avoir plus d'une maison d'écart avec les autres.";
    // A house costs 5000 on group 1, 10000 on group 3 and 20000 on group 7, and a hotel is one
    // step above 4 houses: from 3 to 5 on group 3 is two steps, 20000. Evenness is judged on the
    // number wanted: on 4, 4, 3 a hotel on the first lot would leave a gap of 5 - 3 = 2. The last
    // case, with no money at all, fixes the order of the checks.
    const CasLot cas[] = {
        {"2 houses on Gard while Lozère has none", 1, 1, {0, 0}, 2, 200000, ecart, {0, 0}, 0},
        {"1 house on Gard", 1, 1, {0, 0}, 1, 200000, "", {1, 0}, 5000},
        {"a hotel on Landes, the others at 4", 3, 1, {4, 4, 4}, 5, 200000, "", {5, 4, 4}, 10000},
        {"a hotel straight from 3 houses", 3, 2, {4, 3, 4}, 5, 200000, "", {4, 5, 4}, 20000},
        {"a hotel while Dordogne has 3", 3, 1, {4, 4, 3}, 5, 200000, ecart, {4, 4, 3}, 0},
        {"fewer than he has",
         1,
         1,
         {3, 3},
         1,
         200000,
         "Vous avez 3maison(s) sur Gard, si vous en voulez 1, cliquez sur vendre",
         {3, 3},
         0},
        {"as many as he has", 1, 2, {2, 2}, 2, 200000, "Vous avez déja 2maisons", {2, 2}, 0},
        {"the price of two houses exactly", 7, 3, {1, 1, 0}, 2, 40000, "", {1, 1, 2}, 40000},
        {"one euro short",
         7,
         3,
         {1, 1, 0},
         2,
         39999,
         "Vous n'avez pas assez de sous",
         {1, 1, 0},
         0},
        {"evenness is told before money", 7, 3, {0, 0, 0}, 3, 0, ecart, {0, 0, 0}, 0},
    };
    for (const CasLot& c : cas) jouerLot(&acheterMaisons, c);
}

TEST(MaisonsLot, Selling) {
    const std::string ecart =
        "Vous ne pouvez pas avoir plus d'une maison de différence entre 2 terrains d'une même "
        "couleur";
    // The bank pays back half the price: three houses on group 3 bring 3 x 5000 = 15000. The gap
    // is measured on the result, so 3, 1, 1 may become 0, 1, 1 although it starts uneven, while 2,
    // 2 may not become 0, 2. Debt is no bar: -3000 + 7500 leaves 4500.
    const CasLot cas[] = {
        {"3 houses at 10000 each", 3, 1, {3, 1, 1}, 0, 1000, "", {0, 1, 1}, -15000},
        {"a hotel back to 4 houses", 8, 2, {4, 5}, 4, 1000, "", {4, 4}, -10000},
        {"down to 0 while Lozère keeps 2", 1, 1, {2, 2}, 0, 1000, ecart, {2, 2}, 0},
        {"more than he has",
         1,
         1,
         {1, 1},
         3,
         1000,
         "Vous avez 1 maisons sur Gard. Cliquez sur Acheter",
         {1, 1},
         0},
        {"as many as he has", 1, 2, {2, 2}, 2, 1000, "Vous avez déja 2 maisons", {2, 2}, 0},
        {"in debt, the bank still pays back", 5, 3, {2, 2, 2}, 1, -3000, "", {2, 2, 1}, -7500},
    };
    for (const CasLot& c : cas) jouerLot(&vendreMaisons, c);
}

// --- Whole group ------------------------------------------------------------

struct CasGroupe {
    const char* situation;
    int c;
    V avant;
    int n;
    Long argent;
    std::string refus;
    V apres;
    Long paye;
};

// Lot 2 is the chosen one, yet the whole group has to change, so a rule that touched the chosen
// lot alone would miss the expected houses. An empty refus stands for success: true returned, no
// box and the window closed.
void jouerGroupe(Regle regle, ModeMaison mode, const CasGroupe& c) {
    SCOPED_TRACE(std::string(c.situation) + ", " + nomMode(mode));
    Jeu j;
    j.groupe(1, c.c, c.avant, 2);
    j.fixerArgent(1, c.argent);
    const bool fait = regle(j.p, mode, c.n);
    EXPECT_EQ(fait, c.refus.empty());
    EXPECT_EQ(j.maisons(c.c), c.apres);
    EXPECT_EQ(j.alice().argent, c.argent - c.paye);
    EXPECT_EQ(j.aff.argent[1], std::to_string(c.argent - c.paye) + " €");
    EXPECT_EQ(j.aff.maisonOuverte, !fait);
    if (c.refus.empty())
        EXPECT_TRUE(j.svc.boites.empty());
    else
        EXPECT_EQ(j.svc.boites, (std::vector<Boite>{{c.refus, BOUTONS_OK, ""}}));
    j.verifierCaisse();
}

TEST(MaisonsGroupe, Buying) {
    // Each lot is raised to the number wanted and the missing houses alone are paid for: 0, 1, 1
    // to 2 needs 2 + 1 + 1 = 4 houses at 15000, so 60000. Two lots from 0 to 5 on group 8 make 10
    // steps at 20000. Lots that already have more than the number wanted, as in 1, 2, 2 to 1, stop
    // the whole purchase.
    const CasGroupe cas[] = {
        {"1, 2, 2 to 2 raises the first lot only", 2, {1, 2, 2}, 2, 200000, "", {2, 2, 2}, 5000},
        {"1, 2, 2 to 1",
         2,
         {1, 2, 2},
         1,
         200000,
         "Vous avez plus de 1 maisons, cliquez sur vendre",
         {1, 2, 2},
         0},
        {"everywhere already",
         2,
         {2, 2, 2},
         2,
         200000,
         "Vous avez déja 2 maison(s) partout",
         {2, 2, 2},
         0},
        {"hotels everywhere on Bleu foncé", 8, {0, 0}, 5, 200000, "", {5, 5}, 200000},
        {"costing exactly his money", 6, {0, 1, 1}, 2, 60000, "", {2, 2, 2}, 60000},
        {"one euro short", 6, {0, 1, 1}, 2, 59999, "Pas assez de sous", {0, 1, 1}, 0},
        {"nothing to 0 everywhere",
         1,
         {0, 0},
         0,
         100,
         "Vous avez déja 0 maison(s) partout",
         {0, 0},
         0},
    };
    // Buying with no mode chosen works as for the whole group, with the same prices and texts;
    // selling with no mode does not.
    for (const ModeMaison mode : {ModeMaison::Groupe, ModeMaison::Aucun})
        for (const CasGroupe& c : cas) jouerGroupe(&acheterMaisons, mode, c);
}

TEST(MaisonsGroupe, Selling) {
    // From 3, 3, 2 to 0, 8 houses go back at 5000 each. To 3, nothing can be sold and the third
    // lot would have to gain a house, so the click is refused. To 2, the first two lots lose one
    // each, for 10000.
    const CasGroupe cas[] = {
        {"3, 3, 2 to 0", 3, {3, 3, 2}, 0, 1000, "", {0, 0, 0}, -40000},
        {"3, 3, 2 to 3",
         3,
         {3, 3, 2},
         3,
         1000,
         "Cliquez sur acheter si vous voulez plus de maisons que vous en avez maintenant",
         {3, 3, 2},
         0},
        {"3, 3, 2 to 2", 3, {3, 3, 2}, 2, 1000, "", {2, 2, 2}, -10000},
        {"hotels back to 4", 7, {5, 5, 5}, 4, 1000, "", {4, 4, 4}, -30000},
        {"everywhere already", 4, {1, 1, 1}, 1, 1000, "Vous avez déja 1 maison(s)", {1, 1, 1}, 0},
    };
    for (const CasGroupe& c : cas) jouerGroupe(&vendreMaisons, ModeMaison::Groupe, c);
}

TEST(MaisonsGroupe, SellingWithNoModeChosenDoesNothing) {
    Jeu j;
    j.groupe(1, 3, {3, 3, 2});
    // Alice holds the whole group, so the silence comes from the missing mode and not from
    // ownership. It covers numbers such as 0 and 2, which Groupe mode would accept for this
    // layout.
    for (int n = 0; n <= 5; ++n)
        EXPECT_FALSE(j.p.vendreMaisons(courant(j.p), ModeMaison::Aucun, n));
    EXPECT_TRUE(j.svc.boites.empty());
    EXPECT_EQ(j.maisons(3), (V{3, 3, 2}));
    EXPECT_EQ(j.alice().argent, 200000);
    EXPECT_TRUE(j.aff.maisonOuverte);
    EXPECT_EQ(j.aff.maisons[3][1], "3");
    EXPECT_EQ(j.aff.maisons[3][3], "2");
    EXPECT_EQ(j.aff.argent[1], "200000 €");
}

TEST(Maisons, BuildingOnAGroupThenSellingItBack) {
    Jeu j;
    j.groupe(1, 5, {0, 0, 0}, 2);  // Rouge, 15000 a house, Aisne chosen
    ASSERT_TRUE(j.p.acheterMaisons(courant(j.p), ModeMaison::Groupe, 2));
    EXPECT_EQ(j.alice().argent, 200000 - 6 * 15000);
    EXPECT_EQ(j.aff.maisons[5][1], "2");
    EXPECT_EQ(j.aff.maisons[5][2], "2");
    EXPECT_EQ(j.aff.maisons[5][3], "2");
    EXPECT_EQ(j.aff.argent[1], "110000 €");
    // The successful purchase closed the window, so it is opened again by hand before the next
    // click.
    j.aff.maisonOuverte = true;
    ASSERT_TRUE(j.p.acheterMaisons(courant(j.p), ModeMaison::Lot, 3));
    EXPECT_EQ(j.maisons(5), (V{2, 3, 2}));
    j.aff.maisonOuverte = true;
    ASSERT_TRUE(j.p.vendreMaisons(courant(j.p), ModeMaison::Groupe, 0));
    // One more house leaves 95000; the 2 + 3 + 2 = 7 houses sold at 7500 bring 52500, so Alice
    // ends with 147500.
    EXPECT_EQ(j.alice().argent, 110000 - 15000 + 7 * 7500);
    for (int t = 1; t <= 3; ++t) EXPECT_EQ(j.aff.maisons[5][t], "");
    j.verifierCaisse();
}

// --- The window's texts -----------------------------------------------------

TEST(TextesMaison, CaptionsAndHousesStanding) {
    Jeu j;
    j.arranger([&](Etat& e) {
        e.categorieMaison = 3;
        e.terrainMaison = 2;
    });
    TextesMaison x = textesMaison(j.e());
    EXPECT_EQ(x.couleur, "Rose");
    EXPECT_EQ(x.groupeEntier, "Pour toute la famille des Rose");
    EXPECT_EQ(x.unLot, "Pour Gironde");
    EXPECT_EQ(x.propriete, "Département Gironde, catégorie Rose");
    EXPECT_EQ(x.maisons, "Vous n'avez pas de maison");
    EXPECT_EQ(introMaison(j.e(), ModeMaison::Aucun), "");
    EXPECT_EQ(introMaison(j.e(), ModeMaison::Groupe),
              "Combien de maisons voudriez vous avoir sur les Rose");
    EXPECT_EQ(introMaison(j.e(), ModeMaison::Lot),
              "Combien de maisons voudriez vous avoir sur Gironde");

    j.arranger([&](Etat& e) {
        e.terrains[3][1].maisons = 1;
        e.terrains[3][2].maisons = 1;
    });
    // The short "pas de maison" text is for a group with no house at all. Once one lot has a
    // house, each lot of the group is listed, those with 0 included, and a hotel counts as 5.
    EXPECT_EQ(textesMaison(j.e()).maisons,
              "Vous avez 1 maison(s) sur Landes et 1 maison(s) sur Gironde et 0 maison(s) sur "
              "Dordogne");
    j.arranger([&](Etat& e) {
        e.categorieMaison = 8;
        e.terrainMaison = 2;
        e.terrains[8][2].maisons = 5;
    });
    x = textesMaison(j.e());
    EXPECT_EQ(x.couleur, "Bleu foncé");
    EXPECT_EQ(x.maisons, "Vous avez 0 maison(s) sur Savoie et 5 maison(s) sur Isère");
}

TEST(TextesMaison, NoLotChosenGivesEmptyTexts) {
    Jeu j;
    // These values are written straight into the state, going round choisirMaisons, which refuses
    // groups such as 0, 9 and 10. The texts must cope with a group number outside the coloured
    // ones, even a negative one, and the opening sentence then ends without a name.
    for (auto [c, t] : {std::pair{0, 0}, {9, 1}, {10, 2}, {-3, 1}, {12, 1}}) {
        j.arranger([&](Etat& e) {
            e.categorieMaison = static_cast<Integer>(c);
            e.terrainMaison = static_cast<Integer>(t);
        });
        const TextesMaison x = textesMaison(j.e());
        EXPECT_EQ(x.couleur, "");
        EXPECT_EQ(x.maisons, "");
        EXPECT_EQ(introMaison(j.e(), ModeMaison::Lot),
                  "Combien de maisons voudriez vous avoir sur ");
    }
}

// --- Any click at any moment ------------------------------------------------

TEST(MaisonsAuHasard, RandomClicksKeepTheGameConsistent) {
    Jeu j;
    // Alice holds groups 1 and 7 and Bruno group 3, so these are the groups that can be built on.
    // They start level at 0 houses, which the evenness check at the end of each step relies on.
    j.groupe(1, 1, {0, 0});
    j.groupe(2, 3, {0, 0, 0});
    j.groupe(1, 7, {0, 0, 0});
    std::mt19937 hasard(77);
    auto tirer = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(hasard); };
    const ModeMaison modes[] = {ModeMaison::Aucun, ModeMaison::Groupe, ModeMaison::Lot};
    for (int pas = 0; pas < 4000; ++pas) {
        const Etat& e = j.e();
        // Either player may be the one to click, so the chosen group is often the other's and the
        // ownership refusal gets its share of the steps.
        j.arranger([&](Etat& scene) { scene.joueurCourant = static_cast<Integer>(tirer(1, 2)); });
        if (tirer(0, 3) == 0) j.fixerArgent(e.joueurCourant, tirer(-10000, 300000));
        if (tirer(0, 1) == 0) {
            // Both ranges run past the lots that can be built on: groups 0, 9, 10 and 11 and lots
            // 0 and 5 are drawn too.
            j.p.choisirMaisons(courant(j.p), Lot{tirer(0, 11), tirer(0, 5)});
        } else {
            const ModeMaison mode = modes[tirer(0, 2)];
            // -1 and 6 lie just outside the 0 to 5 houses a lot can have.
            const int n = tirer(-1, 6);
            if (tirer(0, 1) == 0)
                j.p.acheterMaisons(courant(j.p), mode, n);
            else
                j.p.vendreMaisons(courant(j.p), mode, n);
        }
        j.verifierCaisse();
        for (int c = 1; c <= NB_CATEGORIES; ++c) {
            for (int t = 1; t <= 5; ++t) {
                const Integer m = e.terrains[c][t].maisons;
                EXPECT_TRUE(m >= 0 && m <= 5);
                // The scan takes in groups above 8 and the slots after a group's last lot, where a
                // house would mean that a refused choice had been built on all the same.
                if (c > 8 || t > nbTitres(c)) {
                    EXPECT_EQ(m, 0) << c << "," << t;
                }
            }
        }
        // Building lot by lot keeps the lots within one house of each other.
        for (const int c : {1, 3, 7}) {
            int bas = 5, haut = 0;
            for (int t = 1; t <= nbTitres(c); ++t) {
                bas = std::min<int>(bas, e.terrains[c][t].maisons);
                haut = std::max<int>(haut, e.terrains[c][t].maisons);
            }
            EXPECT_LE(haut - bas, 1);
        }
        // Stops at the first bad step; the later ones would start from a broken state and could
        // repeat the failure thousands of times.
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace cadastra

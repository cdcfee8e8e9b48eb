// Who holds a whole group follows the lots' owners through purchases, sales,
// trades and eliminations: it doubles the bare rent and allows building.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/cases.h"
#include "engine/echange.h"
#include "engine/terrain.h"
#include "partie_test.h"

namespace cadastra {
namespace {

using test::PartieTest;

struct CasGroupe {
    const char* quoi;
    // The owners of Bleu clair's three lots (category 2) and of Violet's two
    // (category 1) before the move, 0 for the bank.
    std::vector<int> bleuClair, violet;
    std::function<bool(PartieTest&)> coup;  // played by seat 1
    bool fait;
    int detenteurBleuClair, detenteurViolet;
};

// Seat 1 lands on the lot and buys it.
bool achat(PartieTest& t, int c, int r) {
    t.arranger([&](Etat& e) {
        e.aJoue = VRAI;
        e.categorieCase = static_cast<Integer>(c);
        e.terrainCase = static_cast<Integer>(r);
    });
    return acheterTerrain(t.p, c, r);
}

bool echange(PartieTest& t, int avec, std::vector<Lot> donnes, std::vector<Lot> recus) {
    return proposerEchange(t.p, Proposition{avec, std::move(donnes), std::move(recus), "", ""});
}

TEST(Possessions, TheWholeGroupsHolderFollowsTheLots) {
    const CasGroupe cas[] = {
        {"buying the last lot of a group",
         {1, 1, 0},
         {0, 0},
         [](PartieTest& t) { return achat(t, 2, 3); },
         true,
         1,
         0},
        {"buying a lot of a group another seat shares",
         {2, 2, 0},
         {0, 0},
         [](PartieTest& t) { return achat(t, 2, 3); },
         true,
         0,
         0},
        {"buying the first lot",
         {0, 0, 0},
         {0, 0},
         [](PartieTest& t) { return achat(t, 2, 1); },
         true,
         0,
         0},
        {"a refused purchase",
         {1, 1, 2},
         {0, 0},
         [](PartieTest& t) { return achat(t, 2, 3); },
         false,
         0,
         0},
        {"selling back a lot of a whole group",
         {1, 1, 1},
         {0, 0},
         [](PartieTest& t) { return vendreTerrain(t.p, 2, 2); },
         true,
         0,
         0},
        {"selling back a lot of a split group",
         {1, 2, 1},
         {1, 1},
         [](PartieTest& t) { return vendreTerrain(t.p, 2, 1); },
         true,
         0,
         1},
        {"selling a lot that is not his",
         {2, 2, 2},
         {0, 0},
         [](PartieTest& t) { return vendreTerrain(t.p, 2, 2); },
         false,
         2,
         0},
        {"a trade bringing the missing lot",
         {1, 1, 2},
         {0, 0},
         [](PartieTest& t) {
             return echange(t, 2, {}, {{2, 3}});
         },
         true,
         1,
         0},
        {"a trade giving one lot away",
         {1, 1, 1},
         {0, 0},
         [](PartieTest& t) {
             return echange(t, 2, {{2, 1}}, {});
         },
         true,
         0,
         0},
        {"a trade handing the whole group over",
         {1, 1, 1},
         {0, 0},
         [](PartieTest& t) {
             return echange(t, 3, {{2, 1}, {2, 2}, {2, 3}}, {});
         },
         true,
         3,
         0},
        {"a swap completing a group on each side",
         {1, 1, 2},
         {2, 1},
         [](PartieTest& t) {
             return echange(t, 2, {{1, 2}}, {{2, 3}});
         },
         true,
         1,
         2},
        {"a trade with a third seat leaves the others' groups",
         {2, 2, 2},
         {1, 3},
         [](PartieTest& t) {
             return echange(t, 3, {}, {{1, 2}});
         },
         true,
         2,
         1},
        {"a trade refused by the partner",
         {1, 1, 2},
         {0, 0},
         [](PartieTest& t) {
             t.svc.reponses = {REPONSE_NON};
             return echange(t, 2, {}, {{2, 3}});
         },
         false,
         0,
         0},
    };
    for (const CasGroupe& c : cas) {
        SCOPED_TRACE(c.quoi);
        PartieTest t(3);
        t.aLaMain(1);
        for (int r = 1; r <= 3; ++r)
            if (c.bleuClair[r - 1] != 0) t.acheter(c.bleuClair[r - 1], 2, r);
        for (int r = 1; r <= 2; ++r)
            if (c.violet[r - 1] != 0) t.acheter(c.violet[r - 1], 1, r);
        EXPECT_EQ(c.coup(t), c.fait);
        EXPECT_EQ(detenteurGroupe(t.e(), 2), c.detenteurBleuClair);
        EXPECT_EQ(detenteurGroupe(t.e(), 1), c.detenteurViolet);
        // The group record names nobody, whatever happened.
        EXPECT_EQ(t.titre(2, 5).proprietaire, 0);
        EXPECT_EQ(t.titre(1, 5).proprietaire, 0);
        // A bare lot of a whole group pays double.
        for (int r = 1; r <= 3; ++r) {
            if (t.titre(2, r).proprietaire == 0) continue;
            EXPECT_EQ(loyerDu(t.e(), 2, r, 1, 2),
                      (c.detenteurBleuClair != 0 ? 2 : 1) * t.titre(2, r).loyers[0]);
        }
        EXPECT_TRUE(t.argentConserve());
    }
}

// A player out of the game leaves nothing in his name: no lot, no whole
// group, and the next holder of his lots is whoever buys them.
TEST(Possessions, AnEliminationLeavesNothingBehind) {
    PartieTest t(3);
    t.aLaMain(2);
    t.acheterGroupe(2, 6);
    t.arranger([&](Etat& e) {
        for (int r = 1; r <= 3; ++r) e.terrains[6][r].maisons = 2;
        e.terrains[9][2].hypotheque = VRAI;
    });
    t.acheter(2, 9, 2);
    t.acheter(2, 1, 1);
    t.acheter(3, 1, 2);
    t.argent(2, -1);
    clicDE(t.p);  // in debt at "DE": he is out
    ASSERT_EQ(t.j(2).elimine, VRAI);
    for (int c = 1; c <= NB_CATEGORIES; ++c) {
        EXPECT_NE(detenteurGroupe(t.e(), c), 2) << c;
        for (int r = 1; r <= 5; ++r) EXPECT_FALSE(possede(t.e(), 2, c, r)) << c << "," << r;
    }
    EXPECT_EQ(t.titre(1, 2).proprietaire, 3) << "the others keep theirs";
    // Chloé buys his Ardennes, Aube and Marne from the bank: the group is hers.
    t.aLaMain(3);
    for (int r = 1; r <= 3; ++r) {
        t.arranger([&](Etat& e) {
            e.aJoue = VRAI;
            e.categorieCase = 6;
            e.terrainCase = static_cast<Integer>(r);
        });
        ASSERT_TRUE(acheterTerrain(t.p, 6, r));
    }
    EXPECT_EQ(detenteurGroupe(t.e(), 6), 3);
}

}  // namespace
}  // namespace cadastra

// What the square under the pawn does.
#include <gtest/gtest.h>

#include "engine/cases.h"
#include "partie_test.h"

namespace cadastra {
namespace {

using namespace test;

// Calls CASES directly on one game that is never reset, so each title has to overwrite the record
// left by the one before it.
TEST(Cases, EveryTitleSquareIsRecorded) {
    PartieTest t(2);
    for (const FicheTitre& f : CATALOGUE) {
        t.sur(1, f.caseNumero);
        Integer a = 1, b = 2;
        CASES(t.p, a, b);
        EXPECT_EQ(t.e().categorieCase, f.categorie) << f.nom;
        EXPECT_EQ(t.e().terrainCase, f.terrain) << f.nom;
    }
    // The boxes pile up over the whole loop, so this one check covers every title.
    EXPECT_TRUE(t.boites().empty()) << "unowned titles cost nothing";
    // Square 11 is the prison, not a title. The last title left its own category and lot behind,
    // and both must go back to 0, or the square would still read as that title.
    t.sur(1, 11);
    Integer a = 1, b = 2;
    CASES(t.p, a, b);
    EXPECT_EQ(t.e().categorieCase, 0);
    EXPECT_EQ(t.e().terrainCase, 0);
}

// Each throw adds up to 4: 1 + 4 lands on square 5 and 35 + 4 on square 39. Both players start
// with 200000, and both taxes go into the same pot: 20000 + 10000 = 30000.
TEST(Cases, Taxes) {
    PartieTest t(2);
    t.sur(1, 1);
    t.jeter(1, 3);  // 5
    t.aJoue(2);
    t.sur(2, 35);
    t.aLaMain(2);
    t.jeter(1, 3);  // 39
    EXPECT_EQ(t.boites(),
              (Boites{msg("-20000 €", "Impot sur le revenu"), msg("-10000 €", "Taxe de luxe")}));
    EXPECT_EQ(t.j(1).argent, 180000);
    EXPECT_EQ(t.j(2).argent, 190000);
    EXPECT_EQ(t.e().cagnotte, 30000);
    EXPECT_EQ(t.aff.argent[2], "190000 €");
}

TEST(Cases, FreeParkingPaysThePotOut) {
    PartieTest t(2);
    // Empties the pot by hand, so that the square has nothing to give and the box with no gain is
    // the one shown.
    t.arranger([&](Etat& e) { e.cagnotte = 0; });
    t.sur(1, 17);
    t.jeter(1, 3);
    EXPECT_EQ(t.boites(), (Boites{msg("Pas de sous sur le parc", "Parc Gratuit")}));
    EXPECT_EQ(t.j(1).argent, 200000);

    PartieTest u(2);
    u.sur(1, 1);
    u.jeter(1, 3);  // income tax: 20000 into the pot
    u.aLaMain(2);
    u.sur(2, 17);
    u.jeter(1, 3);
    // Only the last box is compared, since the income tax has already shown one.
    EXPECT_EQ(u.boites().back(), msg("Vous gagnez 20000 €", "Parc Gratuit"));
    EXPECT_EQ(u.j(2).argent, 220000);
    EXPECT_EQ(u.e().cagnotte, 0);
    // The pot was filled by a real tax rather than set by hand, so the books still balance: 180000
    // + 220000 with nothing left in the pot.
    EXPECT_TRUE(u.argentConserve());
}

// 27 + 4 reaches square 31, which moves the pawn to 11. The prison counter goes to 0 on entry (a
// free player has -1), and the throw counts as played.
TEST(Cases, GoToPrisonWithoutADouble) {
    PartieTest t(2);
    t.sur(1, 27);
    t.jeter(1, 3);
    EXPECT_EQ(t.boites(), (Boites{msg("Vous allez en prison")}));
    EXPECT_EQ(t.j(1).position, 11);
    EXPECT_EQ(t.j(1).prison, 0);
    EXPECT_EQ(t.e().aJoue, -1);
}

struct CasLoyer {
    const char* quoi;
    // The start square plus the two dice must land on the title: 27 + 1 + 2 = 30 for Marne, 6 + 4
    // + 3 = 13 for EDF.
    int depuis, de1, de2;
    Long loyer;
    const char* titre;
};

// Rents paid by Anne to Bruno, who owns what each case sets up.
TEST(Cases, Rents) {
    struct Plan {
        CasLoyer cas;
        void (*preparer)(PartieTest&);
    };
    // A complete group doubles the bare rent only: 2200 becomes 4400, while one house gives the
    // printed 12000. A utility charges 400 times the throw, or 1000 times when both are held: 12
    // gives 4800 or 12000, and 7 gives 2800.
    const Plan plans[] = {
        {{"Marne, bare", 27, 1, 2, 2200, "Marne"}, [](PartieTest& t) { t.acheter(2, 6, 3); }},
        {{"Marne, complete group", 27, 1, 2, 4400, "Marne"},
         [](PartieTest& t) { t.acheterGroupe(2, 6); }},
        {{"Marne, one house", 27, 1, 2, 12000, "Marne"},
         [](PartieTest& t) {
             t.acheterGroupe(2, 6);
             t.arranger([&](Etat& e) { e.terrains[6][3].maisons = 1; });
         }},
        {{"Marne, hotel", 27, 1, 2, 120000, "Marne"},
         [](PartieTest& t) {
             t.acheterGroupe(2, 6);
             // Five houses stand for the hotel, which reads the last of the six printed rents.
             t.arranger([&](Etat& e) { e.terrains[6][3].maisons = 5; });
         }},
        {{"EDF alone, 6 and 6", 1, 6, 6, 4800, "EDF"}, [](PartieTest& t) { t.acheter(2, 10, 1); }},
        {{"both utilities, 6 and 6", 1, 6, 6, 12000, "EDF"},
         [](PartieTest& t) { t.acheterGroupe(2, 10); }},
        {{"EDF alone, 4 and 3", 6, 4, 3, 2800, "EDF"}, [](PartieTest& t) { t.acheter(2, 10, 1); }},
        {{"one club", 4, 1, 1, 2500, "Olympique de Marseille"},
         [](PartieTest& t) { t.acheter(2, 9, 1); }},
        {{"three clubs", 4, 1, 1, 10000, "Olympique de Marseille"},
         [](PartieTest& t) {
             t.acheter(2, 9, 1);
             t.acheter(2, 9, 2);
             t.acheter(2, 9, 4);
         }},
        // Only the lot's owner's clubs count, not Anne's.
        {{"two clubs of Bruno's, one of Anne's", 4, 1, 1, 5000, "Olympique de Marseille"},
         [](PartieTest& t) {
             t.acheter(2, 9, 1);
             t.acheter(2, 9, 4);
             // With this club counted, the rent would be 10000 instead of 5000.
             t.acheter(1, 9, 2);
         }},
        {{"four clubs", 30, 3, 3, 20000, "AS Saint Etienne"},
         [](PartieTest& t) { t.acheterGroupe(2, 9); }},
    };
    for (const Plan& plan : plans) {
        const CasLoyer& c = plan.cas;
        SCOPED_TRACE(c.quoi);
        PartieTest t(2);
        plan.preparer(t);
        t.sur(1, c.depuis);
        t.jeter(c.de1, c.de2);
        EXPECT_EQ(t.boites(),
                  (Boites{msg("Vous donnez " + decimal(c.loyer) + " € à Bruno", c.titre)}));
        EXPECT_EQ(t.j(1).argent, 200000 - c.loyer);
        EXPECT_EQ(t.j(2).argent, 200000 + c.loyer);
        EXPECT_EQ(t.aff.argent[2], decimal(200000 + c.loyer) + " €");
        EXPECT_TRUE(t.argentConserve());
    }
}

TEST(Cases, NoRentOnOwnMortgagedOrUnownedTitles) {
    // Case 0 leaves the title unowned; the other three are set up below.
    for (int cas = 0; cas < 4; ++cas) {
        PartieTest t(2);
        if (cas == 1) t.acheter(1, 6, 3);  // his own
        if (cas == 2) {
            t.acheter(2, 6, 3);
            t.arranger([&](Etat& e) { e.terrains[6][3].hypotheque = VRAI; });
        }
        if (cas == 3) t.acheterGroupe(1, 10);  // his own utility
        t.sur(1, cas == 3 ? 7 : 27);
        t.jeter(cas == 3 ? 2 : 1, cas == 3 ? 4 : 2);
        EXPECT_TRUE(t.boites().empty()) << cas;
        EXPECT_EQ(t.j(1).argent, 200000) << cas;
        EXPECT_EQ(t.j(2).argent, 200000) << cas;
        // Proves that the pawn did land on a title; without it, a wrong start square would also
        // show no box and pass.
        EXPECT_NE(t.e().categorieCase, 0);
    }
}

// The rent is paid in full even when the payer lacks the money: 1000 - 5000 = -4000.
TEST(Cases, AnOwnerInPrisonIsPaidAndDebtIsAllowed) {
    PartieTest t(2);
    t.acheter(2, 8, 2);
    t.enPrison(2, 1);
    t.argent(1, 1000);
    t.sur(1, 36);
    t.jeter(1, 3);  // Isère: 5000
    EXPECT_EQ(t.j(1).argent, -4000);
    EXPECT_EQ(t.j(2).argent, 205000);
}

TEST(Cases, LoyerDuFollowsTheWholeGroup) {
    PartieTest t(2);
    t.acheterGroupe(2, 3);
    EXPECT_EQ(loyerDu(t.e(), 3, 1, 1, 1), 2000);
    // One lot sold to the bank: the group is split, the bare rent single again.
    t.arranger([&](Etat& e) { e.terrains[3][2].proprietaire = 0; });
    EXPECT_EQ(loyerDu(t.e(), 3, 1, 1, 1), 1000);
    // The lot that went back to the bank charges nothing.
    EXPECT_EQ(loyerDu(t.e(), 3, 2, 1, 1), 0);
}

}  // namespace
}  // namespace cadastra

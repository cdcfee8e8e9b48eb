// The dice throw, through the button "DE".
#include <gtest/gtest.h>

#include "engine/des.h"
#include "partie_test.h"

namespace cadastra {
namespace {

using namespace test;

TEST(Des, FaceFromRandomNumber) {
    EXPECT_EQ(face(0.0), 1);
    EXPECT_EQ(face(0.1666), 1);
    EXPECT_EQ(face(1.0 / 6), 2);
    EXPECT_EQ(face(0.5), 4);
    EXPECT_EQ(face(0.99999), 6);
    // A scripted value made for a face must come back as that same face, otherwise a test asking
    // for given dice would get others.
    for (int f = 1; f <= 6; ++f) EXPECT_EQ(face(ServicesScriptes::pourFace(f)), f);
}

// gain is counted from the 200000 each player starts with in a game of two.
struct CasDepart {
    int depuis, de1, de2;
    int arrivee;
    Long gain;
};

// Passing the start square pays 20000; landing on it pays 20000 more.
TEST(Des, PassingAndLandingOnTheStartSquare) {
    // Squares run from 1 to 40, so 38 + 3 = 41 wraps to 1 and 36 + 11 = 47 wraps to 7.
    const CasDepart cas[] = {
        {38, 1, 1, 40, 0},     // Isère, belongs to the bank: no pass
        {38, 1, 2, 1, 40000},  // passes and lands on the start square
        {29, 5, 6, 40, 0},     // exactly 40 is not a pass
        {36, 5, 6, 7, 20000},  // passes, lands on Tarn
        {30, 5, 6, 1, 40000},  // exactly on square 1
        {1, 3, 3, 7, 0},       // leaving the start square earns nothing
    };
    for (const CasDepart& c : cas) {
        SCOPED_TRACE(testing::Message() << c.depuis << " + " << c.de1 << " + " << c.de2);
        // A new game for each row keeps money, position and doubles of one case out of the next.
        PartieTest t(2);
        t.sur(1, c.depuis);
        t.jeter(c.de1, c.de2);
        EXPECT_EQ(t.j(1).position, c.arrivee);
        EXPECT_EQ(t.j(1).argent, 200000 + c.gain);
        EXPECT_EQ(t.aff.argent[1], decimal(200000 + c.gain) + " €");
        EXPECT_TRUE(t.boites().empty());
        EXPECT_EQ(t.aff.pions[1], c.arrivee);
        EXPECT_EQ(t.aff.de1, c.de1);
        EXPECT_EQ(t.aff.de2, c.de2);
        EXPECT_EQ(t.e().valeurDe1, c.de1);
        EXPECT_EQ(t.e().valeurDe2, c.de2);
        // aJoue stays 0 after a double, because the player still owes a throw, and becomes -1 once
        // the throwing is over.
        EXPECT_EQ(t.e().aJoue, c.de1 == c.de2 ? 0 : -1);
        EXPECT_TRUE(t.argentConserve());
    }
}

TEST(Des, ADoubleMustBeFollowedByAnotherThrow) {
    PartieTest t(2);
    t.jeter(3, 3);  // Tarn
    EXPECT_EQ(t.e().nbDoubles, 1);
    EXPECT_EQ(t.e().aJoue, 0);
    // With aJoue at 0 the turn can't be passed: the button answers with a box and seat 1 keeps the
    // turn.
    t.p.passer(courant(t.p));
    EXPECT_EQ(t.boites(), (Boites{msg("Vous devez encore lancer les dés")}));
    EXPECT_EQ(t.e().joueurCourant, 1);
    t.oublierBoites();
    t.jeter(1, 2);  // Gers
    EXPECT_EQ(t.j(1).position, 10);
    EXPECT_EQ(t.e().nbDoubles, 0);
    EXPECT_EQ(t.e().aJoue, -1);
    t.jeter(1, 2);
    EXPECT_EQ(t.boites(), (Boites{msg("Vous avez déja joué")}));
    EXPECT_EQ(t.j(1).position, 10) << "no second throw";
    // The two scripted numbers are still queued, so the refusal comes before the random source is
    // read.
    EXPECT_EQ(t.svc.aleas.size(), 2u) << "the dice were not drawn";
}

TEST(Des, ThreeDoublesSendToPrison) {
    PartieTest t(2);
    t.jeter(3, 3);  // 7, Tarn
    t.jeter(1, 1);  // 9, Ariège
    EXPECT_EQ(t.e().nbDoubles, 2);
    t.jeter(2, 2);
    EXPECT_EQ(t.boites(), (Boites{msg("Vous avez fait trois double, vous allez en prison")}));
    // The third double isn't played as a move: from 9 it would reach 13, but the pawn goes
    // straight to 11.
    EXPECT_EQ(t.j(1).position, 11);
    EXPECT_EQ(t.j(1).prison, 1);
    EXPECT_EQ(t.e().aJoue, -1);
    EXPECT_EQ(t.e().nbDoubles, 0);
    EXPECT_EQ(t.aff.pions[1], 11);
    EXPECT_EQ(t.j(1).argent, 200000);
}

TEST(Des, PrisonerThrowsADouble) {
    PartieTest t(2);
    t.enPrison(1, 0);
    t.jeter(3, 3);
    // -1 means free. The double both releases him and moves him, from 11 to 11 + 6 = 17.
    EXPECT_EQ(t.j(1).prison, -1);
    EXPECT_EQ(t.j(1).position, 17);
    EXPECT_EQ(t.e().aJoue, 0) << "he throws again";
    // The double that frees him counts as the first of a new series.
    EXPECT_EQ(t.e().nbDoubles, 1);
    EXPECT_EQ(t.j(1).argent, 200000);
    EXPECT_TRUE(t.boites().empty());
}

TEST(Des, PrisonerFailsTheDouble) {
    PartieTest t(2);
    t.enPrison(1, 0);
    t.jeter(3, 4);
    // The failed try raises prison from 0 to 1 and ends the turn without a move.
    EXPECT_EQ(t.j(1).prison, 1);
    EXPECT_EQ(t.j(1).position, 11);
    EXPECT_EQ(t.e().aJoue, -1);
    EXPECT_EQ(t.e().nbDoubles, 0);
    EXPECT_TRUE(t.boites().empty());
}

TEST(Des, SentToPrisonOnADoubleThenThrowsFromPrison) {
    PartieTest t(2);
    t.sur(1, 27);
    t.jeter(2, 2);  // square 31
    EXPECT_EQ(t.boites(),
              (Boites{msg("Vous allez en prison"),
                      msg("Vous n'avez pas le droit de payez 5000 ou d'utiliser votre "
                          "carte au tour ou vous allez en prison. Tentez le double.")}));
    EXPECT_EQ(t.j(1).position, 11);
    // Unlike after three doubles, where prison is 1 and the turn is over, the count stays 0 here
    // because a try is still due in this turn.
    EXPECT_EQ(t.j(1).prison, 0);
    EXPECT_EQ(t.e().nbDoubles, 0);
    EXPECT_EQ(t.e().aJoue, 0) << "his next throw is a try for a double";
    EXPECT_EQ(t.aff.pions[1], 11) << "redrawn by the button";
    t.jeter(5, 6);
    EXPECT_EQ(t.j(1).position, 11);
    EXPECT_EQ(t.j(1).prison, 1);
    EXPECT_EQ(t.e().aJoue, -1);
}

}  // namespace
}  // namespace cadastra

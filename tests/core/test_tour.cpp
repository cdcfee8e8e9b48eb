// Turn control — "DE", "Joueur Suivant", TOUR, SURVIE, PERDU and the
// prisoner at the start of his turn.
#include <gtest/gtest.h>

#include "partie_test.h"

namespace cadastra {
namespace {

using namespace test;

// Checks how the turn moves from seat to seat and what happens to a player who cannot pay. Tests
// arrange a game through PartieTest, then call passer, lancer, TOUR, SURVIE or PERDU and read back
// state, message boxes and display. Debt is judged when the player acts: passer refuses a debtor
// who still holds a lot and eliminates one who holds none, while lancer eliminates even an owner.
// Elimination hands the turn on, which may end the game or meet a prisoner.
const char* const DETTE = "Vous devez avoir de l'argent pour passer la main, vendez ou hypothéquer";
const char* const PERDU_MSG = "Vous avez perdu, vous êtes éliminé du jeu.";

TEST(Tour, TurnsSkipSeatsThatAreOut) {
    PartieTest t(4);
    t.arranger([&](Etat& e) {
        e.joueurs[2].elimine = VRAI;
        // nbJoueurs counts the players still in, not the highest seat. With 3 left, seat 4 must
        // still get its turn, so the wrap cannot go by this number: from seat 1 the order is 3, 4,
        // 1, 3.
        e.nbJoueurs = 3;
    });
    std::vector<int> ordre;
    for (int i = 0; i < 4; ++i) {
        TOUR(t.p);
        ordre.push_back(t.e().joueurCourant);
    }
    EXPECT_EQ(ordre, (std::vector<int>{3, 4, 1, 3}));
}

TEST(Tour, ThreePlayersWrapToSeatOne) {
    PartieTest t(3);
    t.aLaMain(3);
    TOUR(t.p);
    EXPECT_EQ(t.e().joueurCourant, 1);
}

// An ordinary handover changes the turn label and clears aJoue without a box, unlike a handover
// after an elimination, which announces the next player in one.
TEST(Tour, NextPlayerIsAnnounced) {
    PartieTest t(3);
    t.jeter(1, 2);  // Lozère
    t.p.passer(courant(t.p));
    EXPECT_EQ(t.e().joueurCourant, 2);
    EXPECT_EQ(t.e().aJoue, 0);
    EXPECT_EQ(t.aff.tour, "Au tour de Bruno");
    EXPECT_TRUE(t.boites().empty());
}

// The limit lies between 0 and -1. At -1 one lot, even mortgaged, is enough to get the DETTE
// refusal instead of elimination, and the turn stays at seat 2.
TEST(Tour, ZeroEurosMayPassMinusOneMayNot) {
    PartieTest t(2);
    t.aJoue(1);
    t.argent(1, 0);
    t.p.passer(courant(t.p));
    EXPECT_EQ(t.e().joueurCourant, 2);

    t.aJoue(2);
    t.argent(2, -1);
    t.acheter(2, 3, 1);
    t.arranger([&](Etat& e) { e.terrains[3][1].hypotheque = VRAI; });  // mortgaged: still his
    t.p.passer(courant(t.p));
    EXPECT_EQ(t.boites(), (Boites{msg(DETTE)}));
    EXPECT_EQ(t.e().joueurCourant, 2);
    EXPECT_EQ(t.j(2).elimine, 0);
}

// SURVIE answers for the current player, seat 1 here: 0 when he holds nothing, -1 as soon as he
// holds a lot.
TEST(Tour, SurvieCountsEveryLotHeld) {
    PartieTest t(2);
    EXPECT_EQ(SURVIE(t.p), 0);
    t.acheter(1, 4, 2);
    EXPECT_EQ(SURVIE(t.p), -1);
    t.acheterGroupe(2, 4);
    EXPECT_EQ(SURVIE(t.p), 0) << "the whole group went to the other seat";
}

TEST(Tour, InDebtWithNothingToSellAtJoueurSuivant) {
    PartieTest t(3);
    t.aJoue(1);
    t.argent(1, -500);
    t.p.passer(courant(t.p));
    EXPECT_EQ(t.boites(), (Boites{msg(PERDU_MSG), msg("C'est à votre tour de jouer Bruno")}));
    EXPECT_EQ(t.j(1).elimine, -1);
    EXPECT_EQ(t.j(1).argent, 0);
    EXPECT_EQ(t.e().nbJoueurs, 2);
    EXPECT_EQ(t.e().joueurCourant, 2);
    EXPECT_EQ(t.aff.tour, "Au tour de Bruno");
    EXPECT_FALSE(t.p.finie());
    EXPECT_TRUE(t.argentConserve());
}

// Unlike passer, lancer gives no chance to sell: owning all of group 1 does not save seat 2 at -1.
// The pass with nbDoubles at 1 shows that a pending extra throw changes nothing and is not
// inherited by seat 3.
TEST(Tour, InDebtAtDEIsOutEvenWithTitles) {
    for (bool apresDouble : {false, true}) {
        PartieTest t(3);
        t.aLaMain(2);
        if (apresDouble) t.arranger([](Etat& e) { e.nbDoubles = 1; });
        t.acheterGroupe(2, 1);
        t.argent(2, -1);
        t.p.lancer(courant(t.p));
        EXPECT_EQ(t.boites(), (Boites{msg(PERDU_MSG), msg("C'est à votre tour de jouer Chloé")}));
        EXPECT_EQ(t.j(2).elimine, -1);
        EXPECT_EQ(t.titre(1, 1).proprietaire, 0);
        EXPECT_EQ(detenteurGroupe(t.e(), 1), 0);
        EXPECT_EQ(t.e().joueurCourant, 3);
        EXPECT_EQ(t.e().nbDoubles, 0);
        EXPECT_EQ(t.e().aJoue, 0);
        EXPECT_TRUE(t.svc.aleas.empty()) << "no dice drawn";
    }
}

TEST(Tour, PerduGivesEverythingBack) {
    PartieTest t(3);
    // PERDU is called directly below and acts on the current player, so seat 2 must have the turn
    // first.
    t.aLaMain(2);
    t.acheterGroupe(2, 6);
    t.arranger([&](Etat& e) {
        e.terrains[6][1].maisons = 4;
        e.terrains[6][2].maisons = 5;
        e.terrains[6][3].hypotheque = VRAI;
    });
    t.acheter(2, 9, 2);
    t.acheter(2, 10, 1);
    t.acheter(3, 7, 1);
    t.arranger([&](Etat& e) {
        e.joueurs[2].liberationCaisse = VRAI;
        e.joueurs[2].liberationChance = VRAI;
    });
    // The labels are filled by hand so that finding them empty later proves PERDU cleared them.
    t.aff.maisons[6][1] = "4";
    t.aff.maisons[6][2] = "5";
    t.aff.remplirListe(2, "x");
    t.argent(2, -3000);

    PERDU(t.p);

    for (int c = 1; c <= 10; ++c)
        for (int r = 1; r <= 5; ++r) {
            EXPECT_NE(t.titre(c, r).proprietaire, 2) << c << "," << r;
            // Group 7 contains seat 3's lot, which PERDU has to leave alone, so the reset is not
            // asserted there.
            if (c != 7) {
                EXPECT_EQ(t.titre(c, r).maisons, 0);
                EXPECT_EQ(t.titre(c, r).hypotheque, 0);
            }
        }
    EXPECT_EQ(t.titre(7, 1).proprietaire, 3) << "other players keep theirs";
    for (int c = 1; c <= 10; ++c)
        EXPECT_NE(detenteurGroupe(t.e(), c), 2) << "nothing left in his name";
    EXPECT_EQ(t.j(2).liberationCaisse, 0);
    EXPECT_EQ(t.j(2).liberationChance, 0);
    EXPECT_EQ(t.j(2).argent, 0);
    EXPECT_EQ(t.j(2).elimine, -1);
    EXPECT_FALSE(t.aff.pionVisible[2]);
    EXPECT_EQ(t.aff.argent[2], "");
    for (const std::string& texte : t.aff.liste(2)) EXPECT_EQ(texte, "");
    EXPECT_EQ(t.aff.maisons[6][1], "");
    EXPECT_EQ(t.aff.maisons[6][2], "");
    EXPECT_EQ(t.e().joueurCourant, 3);
    EXPECT_TRUE(t.argentConserve());
}

TEST(Tour, LastTwoPlayersAndTheFinalMessage) {
    PartieTest t(2);
    t.aJoue(1);
    t.argent(1, -100);
    t.p.passer(courant(t.p));
    // The order matters: the turn passes to Bruno and is announced before the end of the game is
    // noticed.
    EXPECT_EQ(t.boites(),
              (Boites{msg(PERDU_MSG), msg("C'est à votre tour de jouer Bruno"),
                      msg("Finalement, ne jouez pas Bruno, la partie est finie et vous avez "
                          "gagné. Bravo")}));
    EXPECT_TRUE(t.p.finie());
    EXPECT_TRUE(t.aff.fini);
    EXPECT_EQ(t.e().nbJoueurs, 1);

    // Nothing runs after the end.
    t.oublierBoites();
    t.svc.des(1, 2);
    t.p.lancer(courant(t.p));
    t.p.passer(courant(t.p));
    PERDU(t.p);
    EXPECT_TRUE(t.boites().empty());
    // Both queued dice are still there, so lancer returned before drawing.
    EXPECT_EQ(t.svc.aleas.size(), 2u);
}

// A count of 1 would normally open the prison window at the handover. The end of the game takes
// precedence: the board stays visible and the count is untouched.
TEST(Tour, TheGameEndsEvenWhenTheWinnerIsInPrison) {
    PartieTest t(2);
    t.enPrison(2, 1);
    t.aJoue(1);
    t.argent(1, -100);
    t.p.passer(courant(t.p));
    EXPECT_TRUE(t.aff.fini);
    EXPECT_FALSE(t.aff.prisonOuverte);
    EXPECT_TRUE(t.aff.plateauVisible);
    EXPECT_EQ(t.j(2).prison, 1);
}

// compte is the prison count before the turn arrives, and -1 in prisonApres means free. fenetre
// tells whether the prison window opens, in which case the board is hidden.
struct CasPrisonnier {
    int compte;
    bool fenetre;
    Long argentAvant, argentApres;
    int prisonApres;
};

// Handing the turn to a prisoner, by "Joueur Suivant" or by PERDU.
TEST(Tour, PrisonerAtTheStartOfHisTurn) {
    // Counts 0 to 2 open the window and change nothing. At 3 the player pays 5000 and is freed:
    // 200000 becomes 195000, and 3000 becomes -2000 without eliminating him, since debt is judged
    // when he next acts.
    const CasPrisonnier cas[] = {
        {0, true, 200000, 200000, 0},   {1, true, 200000, 200000, 1}, {2, true, 200000, 200000, 2},
        {3, false, 200000, 195000, -1}, {3, false, 3000, -2000, -1},
    };
    for (bool parPerdu : {false, true}) {
        for (const CasPrisonnier& c : cas) {
            SCOPED_TRACE(testing::Message()
                         << "count " << c.compte << (parPerdu ? " after PERDU" : ""));
            PartieTest t(3);
            t.enPrison(2, c.compte);
            t.argent(2, c.argentAvant);
            t.aJoue(1);
            // Seat 1 owns nothing, so -1 is enough to send passer through PERDU.
            if (parPerdu) t.argent(1, -1);
            t.p.passer(courant(t.p));
            EXPECT_EQ(t.e().joueurCourant, 2);
            EXPECT_EQ(t.j(2).argent, c.argentApres);
            EXPECT_EQ(t.j(2).prison, c.prisonApres);
            EXPECT_EQ(t.aff.prisonOuverte, c.fenetre);
            EXPECT_EQ(t.aff.plateauVisible, !c.fenetre);
            // Only PERDU's own boxes: the payment has no message.
            EXPECT_EQ(t.boites().size(), parPerdu ? 2u : 0u);
            // The bail paid at the third turn shows on his label at once.
            EXPECT_EQ(t.aff.argent[2], decimal(c.argentApres) + " €");
            EXPECT_TRUE(t.argentConserve());
        }
    }
}

TEST(Tour, PerduResetsTheDoublesOfTheLoser) {
    PartieTest t(3);
    t.jeter(3, 3);  // Tarn, a double
    // The debt is set after the double, because a debtor would be eliminated before his first
    // throw.
    t.argent(1, -10);
    t.p.lancer(courant(t.p));  // in debt: out before throwing
    EXPECT_EQ(t.e().joueurCourant, 2);
    EXPECT_EQ(t.e().nbDoubles, 0);
    EXPECT_EQ(t.e().aJoue, 0);
}

// A short game from the first throw to the final message.
TEST(Tour, AWholeShortGame) {
    PartieTest t(2);
    t.acheter(2, 8, 2);  // Bruno owns Isère
    t.arranger([&](Etat& e) { e.terrains[8][2].maisons = 5; });
    // From 36, a throw of 1 and 3 lands on 40. The rent takes 150000 down to -50000, yet Anne
    // stays in until she tries to pass.
    t.sur(1, 36);
    t.argent(1, 150000);
    t.jeter(1, 3);  // Anne: 40, Isère with a hotel: 200000
    EXPECT_EQ(t.boites(), (Boites{msg("Vous donnez 200000 € à Bruno", "Isère")}));
    EXPECT_EQ(t.j(1).argent, -50000);
    EXPECT_EQ(t.aff.argent[1], "-50000 €");
    EXPECT_EQ(t.j(2).argent, 400000);
    t.oublierBoites();
    t.p.passer(courant(t.p));  // owns nothing: out
    // The elimination and turn boxes come first, so the last one is examined.
    EXPECT_EQ(t.boites().back().prompt,
              "Finalement, ne jouez pas Bruno, la partie est finie et vous avez gagné. Bravo");
    EXPECT_TRUE(t.aff.fini);
    EXPECT_TRUE(t.argentConserve());
}

}  // namespace
}  // namespace cadastra

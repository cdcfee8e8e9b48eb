// The rules of the prison window.
#include <gtest/gtest.h>

#include "engine/prison.h"
#include "partie_test.h"

namespace cadastra {
namespace {

using namespace test;

// Bruno, in prison, gets the turn: the board is hidden and the window open.
struct Prisonnier : PartieTest {
    // Count and money are set before the turn passes, because the window opens as passer hands the
    // turn to seat 2. aJoue(1) marks seat 1 as having played so that it can pass.
    explicit Prisonnier(int compte, Long argentBruno = 200000) : PartieTest(2) {
        enPrison(2, compte);
        argent(2, argentBruno);
        aJoue(1);
        p.passer(courant(p));
    }
    bool ouverte() const { return aff.prisonOuverte && !aff.plateauVisible; }
    // Not the opposite of ouverte(): a closed window with the board still hidden satisfies
    // neither.
    bool refermee() const { return !aff.prisonOuverte && aff.plateauVisible; }
};

// 0 takes the singular like 1; the plural starts at 2.
TEST(Prison, QuestionSingularAndPlural) {
    const std::pair<int, const char*> cas[] = {
        {0, "Vous êtes en prison depuis 0 tour, que voulais vous faire?"},
        {1, "Vous êtes en prison depuis 1 tour, que voulais vous faire?"},
        {2, "Vous êtes en prison depuis 2 tours, que voulais vous faire?"},
        {3, "Vous êtes en prison depuis 3 tours, que voulais vous faire?"},
    };
    for (auto [compte, texte] : cas) {
        PartieTest t(2);
        t.enPrison(1, compte);
        EXPECT_EQ(questionPrison(t.e()), texte);
    }
}

TEST(Prison, TryForADoubleChangesNothing) {
    Prisonnier t(1);
    ASSERT_TRUE(t.ouverte());
    // True means the choice was accepted and the window closed, not that he is free: his count
    // stays at 1.
    EXPECT_TRUE(t.p.sortirDePrison(courant(t.p), ChoixPrison::Double));
    EXPECT_TRUE(t.refermee());
    EXPECT_EQ(t.j(2).prison, 1);
    EXPECT_EQ(t.j(2).argent, 200000);
    EXPECT_TRUE(t.boites().empty());
    // The throw that follows is the try.
    t.jeter(2, 2);
    EXPECT_EQ(t.j(2).prison, -1);
    // From the prison square, 11 + 2 + 2 = 15: the double both frees him and moves him.
    EXPECT_EQ(t.j(2).position, 15);
}

TEST(Prison, NothingChosenKeepsTheWindowOpen) {
    Prisonnier t(0);
    EXPECT_FALSE(t.p.sortirDePrison(courant(t.p), ChoixPrison::Aucun));
    EXPECT_TRUE(t.ouverte());
    EXPECT_TRUE(t.boites().empty());
}

// The lower limit is inclusive: 5000 - 5000 leaves 0 and he is still released.
TEST(Prison, PayExactly5000) {
    Prisonnier t(2, 5000);
    EXPECT_TRUE(t.p.sortirDePrison(courant(t.p), ChoixPrison::Payer));
    EXPECT_TRUE(t.refermee());
    EXPECT_EQ(t.j(2).argent, 0);
    EXPECT_EQ(t.j(2).prison, -1);
    EXPECT_EQ(t.e().cagnotte, 0) << "the 5000 leave the game";
    EXPECT_TRUE(t.argentConserve());
}

// One short of the price: the refusal must leave money, count and window as they were.
TEST(Prison, NotEnoughToPay) {
    Prisonnier t(2, 4999);
    EXPECT_FALSE(t.p.sortirDePrison(courant(t.p), ChoixPrison::Payer));
    EXPECT_EQ(t.boites(), (Boites{msg("Vous n'avez pas assez de sous")}));
    EXPECT_TRUE(t.ouverte());
    EXPECT_EQ(t.j(2).argent, 4999);
    EXPECT_EQ(t.j(2).prison, 2);
}

TEST(Prison, NoCard) {
    Prisonnier t(1);
    EXPECT_FALSE(t.p.sortirDePrison(courant(t.p), ChoixPrison::Carte));
    EXPECT_EQ(t.boites(), (Boites{msg("Vous n'avez pas de carte")}));
    EXPECT_TRUE(t.ouverte());
    EXPECT_EQ(t.j(2).prison, 1);
    // He may choose again.
    EXPECT_TRUE(t.p.sortirDePrison(courant(t.p), ChoixPrison::Payer));
    EXPECT_EQ(t.j(2).prison, -1);
}

TEST(Prison, BothCardsTheCommunityChestOneGoesFirst) {
    Prisonnier t(0);
    t.arranger([&](Etat& e) {
        e.joueurs[2].liberationCaisse = VRAI;
        e.joueurs[2].liberationChance = VRAI;
    });
    // The flags were set directly rather than by drawing cards, so the displayed texts are filled
    // in by hand for the test to see which one is cleared.
    t.aff.carte(2, Pioche::Caisse) = "Libéré de prison";
    t.aff.carte(2, Pioche::Chance) = "Libéré de prison";
    EXPECT_TRUE(t.p.sortirDePrison(courant(t.p), ChoixPrison::Carte));
    EXPECT_TRUE(t.refermee());
    EXPECT_EQ(t.j(2).liberationCaisse, 0);
    // -1 is VRAI: the Chance card is still held.
    EXPECT_EQ(t.j(2).liberationChance, -1);
    EXPECT_EQ(t.aff.carte(2, Pioche::Caisse), "");
    EXPECT_EQ(t.aff.carte(2, Pioche::Chance), "Libéré de prison");
    EXPECT_EQ(t.j(2).prison, -1);
    EXPECT_EQ(t.j(2).argent, 200000);
    // The card is not put back into the deck.
    EXPECT_EQ(t.e().paquetCaisse.nombre, 16);

    // Next time in prison, the Chance card.
    t.arranger([&](Etat& e) { e.joueurs[2].prison = 0; });
    // The first choice closed the window, so the game is resumed from its own state, with Bruno
    // back in prison, before he chooses again.
    t.p.reprendre(t.e(), true);
    EXPECT_TRUE(t.p.sortirDePrison(courant(t.p), ChoixPrison::Carte));
    EXPECT_EQ(t.j(2).liberationChance, 0);
    EXPECT_EQ(t.aff.carte(2, Pioche::Chance), "");
}

TEST(Prison, ClosedThroughTheTitleBarCountsAsTryingForADouble) {
    Prisonnier t(2);
    t.p.remettreSortie(courant(t.p));
    // Only the board is checked, not refermee(): the recorded window flag is not cleared by this
    // call, and the random games reset it by hand.
    EXPECT_TRUE(t.aff.plateauVisible) << "the board is never left hidden";
    // As with the Double choice, the count is untouched and nothing is charged.
    EXPECT_EQ(t.j(2).prison, 2);
    EXPECT_EQ(t.j(2).argent, 200000);
    EXPECT_TRUE(t.boites().empty());
}

}  // namespace
}  // namespace cadastra

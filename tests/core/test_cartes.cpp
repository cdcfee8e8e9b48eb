// The decks and their 32 cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/cartes.h"
#include "partie_test.h"

namespace cadastra {
namespace {

using namespace test;

// Checks the Chance and community-chest decks: the printed texts, what each card does to money,
// pot and pawn, and how a deck shrinks and refills. Some tests call CHANCE or CAISSE directly, to
// see a card's own effect and the move it asks for. Others throw the dice with t.jeter, so that
// the move, the rent and any second card are resolved too. Random numbers are queued before the
// call that uses them, in the order the game will ask for them. t.carte counts on a full 16-card
// deck in first order, so later draws from the same deck use tirage with the current count.
const char* const TENTEZ =
    "Vous n'avez pas le droit de payez 5000 ou d'utiliser votre carte au "
    "tour ou vous allez en prison. Tentez le double.";
// Second box of community-chest card 6, a Yes/No question. Yes pays 1000 € to the bank, No draws a
// Chance card instead.
const char* const CHOIX =
    "Vous voulez payer 1000 €? (si vous répondez non, vous tirerez une carte "
    "chance)";

// The card lists as the game prints them.
TEST(Cartes, ChanceTexts) {
    // Slot 0 is a filler so that the index is the card number, as in CARTES_CHANCE. The comparison
    // is exact, so a changed accent or space in a message fails here.
    const char* const textes[17] = {
        "",
        "Payez pour frais de scolarité : 15000 €",
        "Amende pour excès de vitesse : 1500 €",
        "Faites des réparations pour un montant de 2500F/maison+10000/hotel",
        "Avancez jusqu'aux Landes",
        "Votre immeuble et votre prêt vous rapportent 15000 €",
        "Reculez de 3 cases",
        "Vous avez gagné le prix de mots croisé : 10000 €",
        "Allez à Nantes",
        "Rendez vous en Isère",
        "La banque vous verse un dividende de 5000 €",
        "Amende pour ivresse : 2000 €",
        "Avancez jusqu'à la case départ",
        "Vous êtes imposés pour les réparations de voirie à raison de 4000/maison+11500/hôtel",
        "Rendez vous en Oise",
        "Allez en prison",
        "Vous êtes libéré de prison",
    };
    for (int c = 1; c <= 16; ++c) EXPECT_STREQ(CARTES_CHANCE[c].message, textes[c]) << c;
}

TEST(Cartes, CaisseTexts) {
    const char* const textes[17] = {
        "",
        "La vente de votre stock vous rapporte 5000 €",
        "Erreur de la banque en votre faveur de 20000 €",
        "Recevez votre intérêt sur l'emprunt à 7% : 2500 €",
        "Recevez votre revenu annuel : 10000 €",
        "Payez à l'hôpital 10000 €",
        "Payez 1000 € ou bien tirez une carte chance",
        "Retournez au Gard",
        "Payez votre police d'assurance s'élevant à 5000 €",
        "Payez la note du médecin : 5000 €",
        "Vous gagnez le 2ème prix de beauté : Recevez 1000 €",
        "Les contributions vous remboursent la somme de 2000 €",
        "Placez-vous sur la case départ",
        "C'est votre anniversaire : chaque joueur doit vous donner 1000 €",
        "Vous héritez de 10000 €",
        "Allez en prison",
        "Vous êtes libéré de prison",
    };
    for (int c = 1; c <= 16; ++c) EXPECT_STREQ(CARTES_CAISSE[c].message, textes[c]) << c;
}

// One draw and its expected result. Amounts are differences from the 200000 € each of two players
// starts with. A futurcase of 0 can stand for "no move" because squares run from 1 to 40.
struct CasCarte {
    int carte;
    int depuis;
    Long argent;    // change of the drawer's money
    Long pot;       // change of the pot
    int futurcase;  // 0: no move
};

// Each card drawn by Anne standing on `depuis`, nobody else involved.
TEST(Cartes, ChanceEffects) {
    // Moving cards appear with several starting squares, because the salary depends on where the
    // pawn stands. Card 4 leads to square 12: from 8 it pays nothing, from 23 or 37 the way passes
    // the start and pays 20000. Card 6 from square 3 wraps to 40. Cards 3 and 13 cost nothing here
    // since Anne has no houses, and card 15 has its own test below.
    const CasCarte cas[] = {
        {1, 8, -15000, 15000, 0}, {2, 8, -1500, 1500, 0},  {3, 8, 0, 0, 0},
        {4, 8, 0, 0, 12},         {4, 23, 20000, 0, 12},   {4, 37, 20000, 0, 12},
        {5, 8, 15000, 0, 0},      {6, 8, 0, 0, 5},         {6, 23, 0, 0, 20},
        {6, 37, 0, 0, 34},        {6, 18, 0, 0, 15},       {6, 34, 0, 0, 31},
        {6, 3, 0, 0, 40},         {7, 8, 10000, 0, 0},     {8, 8, 0, 0, 16},
        {8, 23, 20000, 0, 16},    {8, 37, 20000, 0, 16},   {9, 37, 0, 0, 40},
        {10, 8, 5000, 0, 0},      {11, 8, -2000, 2000, 0}, {12, 23, 20000, 0, 1},
        {13, 8, 0, 0, 0},         {14, 8, 0, 0, 25},       {14, 23, 0, 0, 25},
        {14, 37, 20000, 0, 25},   {16, 8, 0, 0, 0},
    };
    for (const CasCarte& c : cas) {
        SCOPED_TRACE(testing::Message() << "card " << c.carte << " from " << c.depuis);
        // A new game for each row keeps the deck in its first order, where position k holds card
        // k. That is what lets t.carte pick a card by its number.
        PartieTest t(2);
        t.sur(1, c.depuis);
        t.carte(c.carte);
        bool mvt = false;
        Integer futurcase = 0;
        CHANCE(t.p, mvt, futurcase);
        EXPECT_EQ(t.boites(), (Boites{msg(CARTES_CHANCE[c.carte].message, "Chance")}));
        EXPECT_EQ(t.j(1).argent, 200000 + c.argent);
        EXPECT_EQ(t.e().cagnotte, c.pot);
        // CHANCE only reports a move through mvt and futurcase. The square is compared only when a
        // move is asked for, as it has no meaning otherwise.
        EXPECT_EQ(mvt, c.futurcase != 0);
        if (mvt) {
            EXPECT_EQ(futurcase, c.futurcase);
        }
        EXPECT_EQ(t.j(1).position, c.depuis) << "the caller moves the pawn";
        // The card leaves the deck whatever its effect, so one draw from 16 leaves 15, card 16
        // included.
        EXPECT_EQ(t.e().paquetChance.nombre, 15);
        // Fines paid into the pot and sums paid by the bank both have to balance. For card 1,
        // Anne's -15000 and the pot's +15000 cancel out; for card 10, the 5000 gained is matched
        // by what the bank paid out.
        EXPECT_TRUE(t.argentConserve());
    }
}

TEST(Cartes, CaisseEffects) {
    // Card 6 costs 1000 with no gain for the pot, because the empty answer queue means Yes and
    // that money goes to the bank. Card 7 goes back to square 2 without salary, even from 34. Card
    // 13 brings 1000 as there is a single other player.
    const CasCarte cas[] = {
        {1, 3, 5000, 0, 0},      {2, 3, 20000, 0, 0},      {3, 3, 2500, 0, 0},
        {4, 3, 10000, 0, 0},     {5, 3, -10000, 10000, 0}, {6, 3, -1000, 0, 0},
        {7, 3, 0, 0, 2},         {7, 34, 0, 0, 2},         {8, 18, -5000, 5000, 0},
        {9, 18, -5000, 5000, 0}, {10, 18, 1000, 0, 0},     {11, 18, 2000, 0, 0},
        {12, 34, 20000, 0, 1},   {13, 34, 1000, 0, 0},     {14, 34, 10000, 0, 0},
        {16, 34, 0, 0, 0},
    };
    for (const CasCarte& c : cas) {
        SCOPED_TRACE(testing::Message() << "card " << c.carte << " from " << c.depuis);
        PartieTest t(2);
        t.sur(1, c.depuis);
        t.carte(c.carte);
        // tirchance starts true on purpose: CAISSE has to clear it itself, and a value left
        // untouched would fail the check below.
        bool mvt = false, tirchance = true;
        Integer futurcase = 0;
        CAISSE(t.p, mvt, futurcase, tirchance);
        // Looks at the first box only, since card 6 shows a question after its own text.
        EXPECT_EQ(t.boites().front(), msg(CARTES_CAISSE[c.carte].message, "Caisse de communauté"));
        EXPECT_FALSE(tirchance);
        EXPECT_EQ(t.j(1).argent, 200000 + c.argent);
        EXPECT_EQ(t.e().cagnotte, c.pot);
        EXPECT_EQ(mvt, c.futurcase != 0);
        if (mvt) {
            EXPECT_EQ(futurcase, c.futurcase);
        }
        EXPECT_EQ(t.e().paquetCaisse.nombre, 15);
        EXPECT_TRUE(t.argentConserve());
    }
}

TEST(Cartes, RepairsCountHousesAndHotels) {
    // Cards 3 and 13 share the same count and differ in their rates per house and per hotel.
    for (int carte : {3, 13}) {
        PartieTest t(2);
        t.acheterGroupe(1, 2);
        t.arranger([&](Etat& e) {
            e.terrains[2][1].maisons = 2;
            // Five houses stand for a hotel, so this title is charged once at the hotel rate and
            // not as five houses.
            e.terrains[2][3].maisons = 5;
            e.terrains[2][2].hypotheque = VRAI;
        });
        t.acheter(2, 3, 1);
        // Bruno's houses are not Anne's
        t.arranger([&](Etat& e) { e.terrains[3][1].maisons = 4; });
        t.sur(1, 8);
        t.carte(carte);
        bool mvt = false;
        Integer futurcase = 0;
        CHANCE(t.p, mvt, futurcase);
        // Two houses and one hotel: card 3 takes 5000 + 10000 = 15000, card 13 takes 8000 + 11500
        // = 19500. Bruno's four houses would raise the sum if owners were mixed up.
        const Long total = carte == 3 ? 2 * 2500 + 10000 : 2 * 4000 + 11500;
        EXPECT_EQ(total, carte == 3 ? 15000 : 19500);
        EXPECT_EQ(t.j(1).argent, 200000 - total);
        EXPECT_EQ(t.e().cagnotte, total);
    }
}

// Runs the card from both decks, with and without a double before it. Here the pawn is moved by
// the card itself, so mvt stays false and the caller has no square left to resolve.
TEST(Cartes, GoToPrisonCardAfterADouble) {
    for (int deck = 0; deck < 2; ++deck) {
        for (int doubles : {0, 1}) {
            PartieTest t(2);
            t.sur(1, 23);
            t.arranger([&](Etat& e) { e.nbDoubles = static_cast<Integer>(doubles); });
            t.carte(15);
            bool mvt = false, tirchance = false;
            Integer futurcase = 0;
            if (deck == 0)
                CHANCE(t.p, mvt, futurcase);
            else
                CAISSE(t.p, mvt, futurcase, tirchance);
            Boites attendu{msg("Allez en prison", deck == 0 ? "Chance" : "Caisse de communauté")};
            // The extra box, without a title, comes after the card's own and only when a double
            // was thrown.
            if (doubles) attendu.push_back(msg(TENTEZ));
            EXPECT_EQ(t.boites(), attendu);
            EXPECT_EQ(t.j(1).position, 11);
            EXPECT_EQ(t.j(1).prison, 0);
            EXPECT_EQ(t.e().nbDoubles, doubles) << "the card leaves the doubles";
            EXPECT_FALSE(mvt);
        }
    }
}

// The two freedom cards are held under separate flags, so drawing the second must not replace the
// first.
TEST(Cartes, BothFreedomCardsAreKept) {
    PartieTest t(2);
    bool mvt = false, tirchance = false;
    Integer futurcase = 0;
    t.carte(16);
    CHANCE(t.p, mvt, futurcase);
    t.carte(16);
    CAISSE(t.p, mvt, futurcase, tirchance);
    // The cards were drawn by direct calls, so the view is redrawn from the present state before
    // its texts are read.
    t.aff.voir(t.p);
    EXPECT_EQ(t.j(1).liberationChance, -1);
    EXPECT_EQ(t.j(1).liberationCaisse, -1);
    EXPECT_EQ(t.aff.carte(1, Pioche::Chance), "Libéré de prison");
    EXPECT_EQ(t.aff.carte(1, Pioche::Caisse), "Libéré de prison");
    EXPECT_TRUE(carteChanceTenue(t.e()));
    EXPECT_TRUE(carteCaisseTenue(t.e()));
}

TEST(Cartes, ChoiceCardAnsweredYes) {
    PartieTest t(2);
    t.sur(1, 18);
    t.carte(6);
    t.svc.reponses.push_back(REPONSE_OUI);
    bool mvt = false, tirchance = false;
    Integer futurcase = 0;
    CAISSE(t.p, mvt, futurcase, tirchance);
    EXPECT_EQ(t.boites(),
              (Boites{msg("Payez 1000 € ou bien tirez une carte chance", "Caisse de communauté"),
                      question(CHOIX, "Caisse de communauté")}));
    EXPECT_FALSE(tirchance);
    EXPECT_EQ(t.j(1).argent, 199000);
    EXPECT_EQ(t.e().cagnotte, 0) << "the 1000 go to the bank";
}

TEST(Cartes, ChoiceCardAnsweredNoDrawsAChanceCardInTheSameResolution) {
    PartieTest t(2);
    t.sur(1, 14);
    // The No has to be queued, since an empty queue answers Yes and no Chance card would be drawn.
    t.svc.reponses.push_back(REPONSE_NON);
    // The queue holds the two dice, then one number for each deck. Both numbers are worked out for
    // 16 cards, which holds because each deck is drawn from once.
    t.jeter(1, 3, {6, 7});  // 18: community-chest card 6, then Chance card 7
    EXPECT_EQ(t.boites(),
              (Boites{msg("Payez 1000 € ou bien tirez une carte chance", "Caisse de communauté"),
                      question(CHOIX, "Caisse de communauté"),
                      msg("Vous avez gagné le prix de mots croisé : 10000 €", "Chance")}));
    // Only the Chance prize counts: 200000 + 10000. Answering No must not take the 1000 as well.
    EXPECT_EQ(t.j(1).argent, 210000);
    EXPECT_EQ(t.j(1).position, 18);
    EXPECT_EQ(t.e().paquetCaisse.nombre, 15);
    EXPECT_EQ(t.e().paquetChance.nombre, 15);
}

// The Chance card drawn in place of the payment moves the pawn again, and the new square is
// resolved in full. Going from 18 back to 15 makes Anne pay Bruno's rent, and the state ends on
// Dordogne's category and title, not on those of square 18.
TEST(Cartes, ChoiceCardAnsweredNoThenAChanceMove) {
    PartieTest t(2);
    t.acheter(2, 3, 3);  // Bruno owns Dordogne
    t.sur(1, 14);
    t.svc.reponses.push_back(REPONSE_NON);
    t.jeter(1, 3, {6, 6});  // 18: choice card, No, "Reculez de 3 cases": 15
    EXPECT_EQ(t.boites(),
              (Boites{msg("Payez 1000 € ou bien tirez une carte chance", "Caisse de communauté"),
                      question(CHOIX, "Caisse de communauté"), msg("Reculez de 3 cases", "Chance"),
                      msg("Vous donnez 1200 € à Bruno", "Dordogne")}));
    EXPECT_EQ(t.j(1).position, 15);
    EXPECT_EQ(t.aff.pions[1], 15);
    EXPECT_EQ(t.e().categorieCase, 3);
    EXPECT_EQ(t.e().terrainCase, 3);
}

// Decided for this game: three squares back from square 3 is square 40.
TEST(Cartes, ReculezFromSquareThreeLandsOnIsere) {
    PartieTest t(2);
    t.acheter(2, 8, 2);  // Bruno owns Isère
    t.svc.reponses.push_back(REPONSE_NON);
    // A double 1 from the start square leads to 3, and three squares back wraps to 40. The card's
    // move must leave the count of doubles at 1.
    t.jeter(1, 1, {6, 6});  // 3: choice card, No, "Reculez de 3 cases"
    EXPECT_EQ(t.boites(),
              (Boites{msg("Payez 1000 € ou bien tirez une carte chance", "Caisse de communauté"),
                      question(CHOIX, "Caisse de communauté"), msg("Reculez de 3 cases", "Chance"),
                      msg("Vous donnez 5000 € à Bruno", "Isère")}));
    EXPECT_EQ(t.j(1).position, 40);
    EXPECT_EQ(t.j(1).argent, 195000) << "no salary going backwards";
    EXPECT_EQ(t.aff.pions[1], 40);
    EXPECT_EQ(t.e().nbDoubles, 1);
}

TEST(Cartes, ReculezFrom37DrawsACommunityChestCardInTheNestedResolution) {
    PartieTest t(2);
    t.sur(1, 33);
    // The first number serves the Chance deck on square 37, the second the community chest on 34.
    // Swapping them would draw other cards.
    t.jeter(1, 3, {6, 14});  // 37: "Reculez de 3 cases", then 34: "Vous héritez"
    EXPECT_EQ(t.boites(), (Boites{msg("Reculez de 3 cases", "Chance"),
                                  msg("Vous héritez de 10000 €", "Caisse de communauté")}));
    EXPECT_EQ(t.j(1).position, 34);
    EXPECT_EQ(t.j(1).argent, 210000);
    EXPECT_EQ(t.aff.argent[1], "210000 €");
}

TEST(Cartes, AdvanceCardsPaySalaryOnlyFromBeyond) {
    PartieTest t(2);
    t.sur(1, 33);
    t.jeter(1, 3, {4});  // 37: "Avancez jusqu'aux Landes"
    EXPECT_EQ(t.j(1).position, 12);
    // The salary comes once: 200000 + 20000. The card pays it on the way from 37 to 12, and moving
    // the pawn afterwards must not pay it again.
    EXPECT_EQ(t.j(1).argent, 220000);
    EXPECT_EQ(t.e().categorieCase, 3);
    EXPECT_EQ(t.e().terrainCase, 1);
}

// The card pays 20000 by itself, as the effect tables show, and landing on the start square adds
// another 20000, hence 240000.
TEST(Cartes, BothStartSquareCardsEarn40000) {
    for (int deck = 0; deck < 2; ++deck) {
        PartieTest t(2);
        t.sur(1, deck == 0 ? 19 : 14);
        t.jeter(1, 3, {12});  // 23 (Chance) or 18 (community chest)
        EXPECT_EQ(t.j(1).position, 1);
        EXPECT_EQ(t.j(1).argent, 240000);
        EXPECT_EQ(t.boites().size(), 1u);
    }
}

TEST(Cartes, RetournezAuGardPaysRentThere) {
    PartieTest t(2);
    t.acheter(2, 1, 1);
    t.sur(1, 30);
    t.jeter(1, 3, {7});  // 34
    EXPECT_EQ(t.boites(), (Boites{msg("Retournez au Gard", "Caisse de communauté"),
                                  msg("Vous donnez 200 € à Bruno", "Gard")}));
    EXPECT_EQ(t.j(1).position, 2);
    // Going back from 34 to 2 earns no salary, so only the rent of 200 leaves Anne's money.
    EXPECT_EQ(t.j(1).argent, 199800);
}

TEST(Cartes, BirthdayWithAPlayerOut) {
    PartieTest t(4);
    t.arranger([&](Etat& e) { e.joueurs[3].elimine = VRAI; });
    t.argent(3, 0);
    // The count drops to 3 while seat 4 still plays. Collecting from seats 1 to nbJoueurs would
    // miss Fabien's neighbour Denis in seat 4, so the payers have to be found by seat and by who
    // is still in.
    t.arranger([&](Etat& e) { e.nbJoueurs = 3; });
    t.argent(4, 500);
    t.sur(1, 3);
    t.carte(13);
    bool mvt = false, tirchance = false;
    Integer futurcase = 0;
    CAISSE(t.p, mvt, futurcase, tirchance);
    // Four players start with 100000 each. Two payers remain, Bruno and Denis, so Anne gets 2000;
    // Denis goes from 500 to -500.
    EXPECT_EQ(t.j(1).argent, 102000);
    EXPECT_EQ(t.j(2).argent, 99000);
    EXPECT_EQ(t.j(3).argent, 0);
    EXPECT_EQ(t.j(4).argent, -500) << "payers may fall into debt";
    EXPECT_EQ(t.boites().size(), 1u);
    EXPECT_TRUE(t.argentConserve());
}

TEST(Cartes, BirthdayWithTwoPlayers) {
    PartieTest t(2);
    t.carte(13);
    bool mvt = false, tirchance = false;
    Integer futurcase = 0;
    CAISSE(t.p, mvt, futurcase, tirchance);
    EXPECT_EQ(t.j(1).argent, 201000);
    EXPECT_EQ(t.j(2).argent, 199000);
}

TEST(Cartes, ReculerStaysOnTheBoard) {
    EXPECT_EQ(reculer(37, 3), 34);
    EXPECT_EQ(reculer(8, 3), 5);
    EXPECT_EQ(reculer(3, 3), 40);
    EXPECT_EQ(reculer(1, 3), 38);
    EXPECT_EQ(reculer(4, 3), 1);
    // Positions far off the board check the wrap for negative values too. In C++ the remainder of
    // a negative number is negative or zero, so a bare % 40 would leave the range 1 to 40.
    for (int pos = -100; pos <= 100; ++pos) {
        const int r = reculer(pos, 3);
        EXPECT_GE(r, 1);
        EXPECT_LE(r, 40);
    }
}

// --- The decks -------------------------------------------------

// A little generator for draw positions, so the cycles are not in order.
struct Positions {
    // The fixed seed gives the same draws on each run, so a failure can be repeated.
    unsigned x = 12345;
    int suivante(int n) {
        x = x * 1103515245u + 12345u;
        // Takes the upper bits, since the low bits of such a generator repeat quickly, and returns
        // 1 to n. n must not be 0.
        return static_cast<int>((x >> 16) % static_cast<unsigned>(n)) + 1;
    }
};

// Draws `combien` Chance cards for Anne (standing on square 8) and returns
// their numbers, read from the messages shown.
std::vector<int> tirerChance(PartieTest& t, int combien, Positions& pos) {
    std::vector<int> cartes;
    for (int i = 0; i < combien; ++i) {
        t.oublierBoites();
        // The count is read again before each draw because the deck shrinks by one and refills
        // when it runs out.
        t.svc.tirage(pos.suivante(t.e().paquetChance.nombre), t.e().paquetChance.nombre);
        t.sur(1, 8);
        bool mvt = false;
        Integer futurcase = 0;
        CHANCE(t.p, mvt, futurcase);
        for (int c = 1; c <= 16; ++c)
            if (t.boites().front().prompt == CARTES_CHANCE[c].message && c != 15) {
                cartes.push_back(c);
                break;
            }
        // Card 15 is left out of the loop above and added here, once.
        if (t.boites().front().prompt == "Allez en prison") cartes.push_back(15);
        // Takes Anne out of prison again, so that card 15 does not weigh on the next draws.
        t.arranger([&](Etat& e) { e.joueurs[1].prison = -1; });
    }
    return cartes;
}

std::vector<int> tirerCaisse(PartieTest& t, int combien, Positions& pos) {
    std::vector<int> cartes;
    for (int i = 0; i < combien; ++i) {
        t.oublierBoites();
        t.svc.tirage(pos.suivante(t.e().paquetCaisse.nombre), t.e().paquetCaisse.nombre);
        t.sur(1, 18);
        bool mvt = false, tirchance = false;
        Integer futurcase = 0;
        CAISSE(t.p, mvt, futurcase, tirchance);
        for (int c = 1; c <= 16; ++c)
            if (t.boites().front().prompt == CARTES_CAISSE[c].message && c != 15) {
                cartes.push_back(c);
                break;
            }
        if (t.boites().front().prompt == "Allez en prison") cartes.push_back(15);
        t.arranger([&](Etat& e) { e.joueurs[1].prison = -1; });
    }
    return cartes;
}

std::vector<int> unA(int n) {
    std::vector<int> v;
    for (int i = 1; i <= n; ++i) v.push_back(i);
    return v;
}

std::vector<int> trie(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(Paquets, AFullChanceCycleWithoutAHeldCard) {
    PartieTest t(2);
    Positions pos;
    const std::vector<int> cycle = tirerChance(t, 16, pos);
    EXPECT_EQ(trie(cycle), unA(16)) << "every card exactly once";
    EXPECT_NE(cycle, unA(16)) << "in the order of the draws";
    // Card 16 was drawn: Anne holds it, so the refill leaves it out.
    EXPECT_EQ(t.e().paquetChance.nombre, 15);
    // She uses it in prison, and a later refill finds no holder.
    t.arranger([&](Etat& e) { e.joueurs[1].liberationChance = FAUX; });
    // Clearing the flag does not put card 16 back at once: the current deck still deals its 15
    // cards, and only the refill after them has 16.
    EXPECT_EQ(trie(tirerChance(t, 15, pos)), unA(15));
    EXPECT_EQ(t.e().paquetChance.nombre, 16);
    EXPECT_EQ(trie(tirerChance(t, 16, pos)), unA(16));
}

TEST(Paquets, AFullCaisseCycleWithoutAHeldCard) {
    PartieTest t(2);
    Positions pos;
    const std::vector<int> cycle = tirerCaisse(t, 16, pos);
    EXPECT_EQ(trie(cycle), unA(16));
    EXPECT_EQ(t.e().paquetCaisse.nombre, 15);
    t.arranger([&](Etat& e) { e.joueurs[1].liberationCaisse = FAUX; });
    EXPECT_EQ(trie(tirerCaisse(t, 15, pos)), unA(15));
    EXPECT_EQ(t.e().paquetCaisse.nombre, 16);
    EXPECT_EQ(trie(tirerCaisse(t, 16, pos)), unA(16));
}

TEST(Paquets, CyclesWhileCard16IsHeld) {
    PartieTest t(3);
    t.arranger([&](Etat& e) {
        e.joueurs[2].liberationChance = VRAI;
        e.joueurs[3].liberationCaisse = VRAI;
    });
    // The holders are set first, because a refill looks at the flags to decide whether card 16
    // goes in.
    remplirPaquetChance(t.p);
    remplirPaquetCaisse(t.p);
    EXPECT_EQ(t.e().paquetChance.nombre, 15);
    EXPECT_EQ(t.e().paquetCaisse.nombre, 15);
    Positions pos;
    for (int cycle = 0; cycle < 3; ++cycle) {
        EXPECT_EQ(trie(tirerChance(t, 15, pos)), unA(15));
        EXPECT_EQ(trie(tirerCaisse(t, 15, pos)), unA(15));
    }
    // A holder who is out holds nothing.
    t.arranger([&](Etat& e) { e.joueurs[2].elimine = VRAI; });
    EXPECT_FALSE(carteChanceTenue(t.e()));
    // Each deck looks at its own flag only.
    t.arranger([&](Etat& e) {
        e.joueurs[3].liberationChance = FAUX;
        e.joueurs[1].liberationCaisse = FAUX;
    });
    // Bruno is out and nobody else has the Chance flag, so 16 cards return although Chloé still
    // holds the community-chest one.
    remplirPaquetChance(t.p);
    EXPECT_EQ(t.e().paquetChance.nombre, 16);
}

TEST(Paquets, Card16DrawnLastCountsAsHeldAtTheRefill) {
    PartieTest t(2);
    const Paquet& paquet = t.e().paquetChance;
    t.arranger([](Etat& e) {
        e.paquetChance.nombre = 1;
        e.paquetChance.cartes[1] = 16;
    });
    t.svc.tirage(1, 1);
    bool mvt = false;
    Integer futurcase = 0;
    // The flag must be set before the emptied deck is refilled, or card 16 would be both held and
    // in the deck.
    CHANCE(t.p, mvt, futurcase);
    EXPECT_EQ(paquet.nombre, 15);
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(paquet.cartes[i], i);
}

TEST(Paquets, RemovalShiftsTheCardsBehind) {
    PartieTest t(2);
    const Paquet& paquet = t.e().paquetCaisse;
    // First slot: every other card moves one slot down.
    t.carte(1);
    bool mvt = false, tirchance = false;
    Integer futurcase = 0;
    CAISSE(t.p, mvt, futurcase, tirchance);
    EXPECT_EQ(paquet.nombre, 15);
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(paquet.cartes[i], i + 1);
    // Last slot: nothing moves.
    t.svc.tirage(15, 15);
    CAISSE(t.p, mvt, futurcase, tirchance);
    EXPECT_EQ(paquet.nombre, 14);
    for (int i = 1; i <= 14; ++i) EXPECT_EQ(paquet.cartes[i], i + 1);
    // DECVEC on its own: positions 3..5 take the card above them.
    Integer deb = 3, fin = 5;
    DECVEC(t.p, deb, fin);
    // The slots from 3 to 5 held 4, 5, 6 and now hold 5, 6, 7. Slot 6 keeps its 7, so the shift
    // alone leaves a double and the count must be lowered separately.
    EXPECT_EQ(paquet.cartes[3], 5);
    EXPECT_EQ(paquet.cartes[5], 7);
    EXPECT_EQ(paquet.cartes[6], 7);
}

TEST(Paquets, OneCardLeftIsAlwaysDealt) {
    // Both ends of the random range and its middle must give position 1 when one card is left.
    for (double r : {0.0, 0.5, 0.999999}) {
        PartieTest t(2);
        const Paquet& paquet = t.e().paquetCaisse;
        t.arranger([](Etat& e) {
            e.paquetCaisse.nombre = 1;
            e.paquetCaisse.cartes[1] = 10;
        });
        t.svc.aleas.push_back(r);
        bool mvt = false, tirchance = false;
        Integer futurcase = 0;
        CAISSE(t.p, mvt, futurcase, tirchance);
        EXPECT_EQ(t.boites().front().prompt, CARTES_CAISSE[10].message);
        EXPECT_EQ(paquet.nombre, 16) << "refilled at once";
    }
}

TEST(Paquets, ABrokenDeckIsRefilledBeforeTheDraw) {
    PartieTest t(2);
    t.arranger([&](Etat& e) { e.paquetChance.nombre = 0; });
    t.svc.aleas.push_back(0.0);
    EXPECT_EQ(tirerCarte(t.p, Pioche::Chance), 1);
    // tirerCarte only chooses: the refilled deck still has its 16 cards.
    EXPECT_EQ(t.e().paquetChance.nombre, 16);
    t.arranger([&](Etat& e) { e.paquetCaisse.nombre = 300; });
    // With 16 cards, 0.99 gives position 16. A count of 300 taken as it stands would point far
    // past the deck.
    t.svc.aleas.push_back(0.99);
    EXPECT_EQ(tirerCarte(t.p, Pioche::Caisse), 16);
}

}  // namespace
}  // namespace cadastra

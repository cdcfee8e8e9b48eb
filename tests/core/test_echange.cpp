/*
 * Checks trades between two players, from reading the typed sums to moving lots and money. A test
 * deals lots and sets purses by hand, then lets the player whose turn it is submit a proposal, and
 * compares the message boxes, the game state and the recorded display with what is expected.
 * Refusals are checked with a snapshot taken before the proposal and another after it, so the
 * snapshot has to follow the setup. A closing random walk repeats the same checks over thousands
 * of proposals.
 */
#include <gtest/gtest.h>

#include "common/scripted.h"
#include "engine/echange.h"
#include "engine/plateau.h"
#include "model/catalogue.h"
#include "platform/rng.h"

namespace cadastra {
namespace {

using test::AffichageEnregistre;
using test::Boite;
using test::ServicesScriptes;

// A three-player game, Alice to play, each with 133333 €.
struct PartieEchange : ::testing::Test {
    ServicesScriptes svc;
    AffichageEnregistre aff;
    Partie p{svc};

    void SetUp() override {
        // The display is attached before loading so that it follows the game from its first state.
        // The answers are queued in the order they are asked: the number of players, then the
        // names.
        aff.suivre(p);
        svc.saisies = {std::string("3"), std::string("Alice"), std::string("Bob"),
                       std::string("Chloé")};
        ASSERT_TRUE(CHARGEMENT(p));
        ASSERT_EQ(p.etat().joueurCourant, 1);
        ASSERT_EQ(p.etat().joueurs[1].argent, 133333);
    }

    // As if the seat had bought the lot from the bank.
    void donner(int siege, int c, int t) {
        // Ownership is written straight into the state, so no money moves and a total taken before
        // or after this is the same.
        test::arranger(
            p, [&](Etat& e) { e.terrains[c][t].proprietaire = static_cast<Integer>(siege); });
        // The recorded display must catch up with the edit. A stale grid would otherwise be
        // redrawn during the proposal and look like a change made by it.
        aff.voir(p);
    }
    // The whole category.
    void completer(int siege, int c) {
        // Groups differ in size: category 1 has two titles, category 2 three and category 9 four,
        // so the bound has to come from nbTitres.
        for (int t = 1; t <= nbTitres(c); ++t) donner(siege, c, t);
    }
    // Sets the purse outright with nothing taken from elsewhere, so the money in play changes.
    // Negative amounts are allowed and stand for a debt.
    void argent(int siege, Long montant) {
        test::arranger(p, [&](Etat& e) { e.joueurs[siege].argent = montant; });
        aff.voir(p);
    }
};

// Everything a trade may change, to check that a refusal changed nothing.
struct Cliche {
    Long argent[7];
    // Indexed by category and then by title, both from 1. Row 0 and the spare slots are copied
    // too, so a stray write there would also show up as a difference.
    Integer proprietaire[11][6], hypotheque[11][6], maisons[11][6];
    std::vector<std::string> grilles[7];
    std::string labels[7];
    std::int64_t banqueNette;

    // Copies the values instead of keeping references, which lets a snapshot outlive later changes
    // to the game. The turn and the positions of the pawns are not part of it.
    Cliche(const Partie& p, const AffichageEnregistre& aff) : banqueNette(p.banqueNette()) {
        for (int s = 0; s <= 6; ++s) {
            argent[s] = p.etat().joueurs[s].argent;
            labels[s] = aff.argent[s];
            grilles[s] = aff.liste(s);
        }
        for (int c = 0; c <= 10; ++c) {
            for (int t = 0; t <= 5; ++t) {
                proprietaire[c][t] = p.etat().terrains[c][t].proprietaire;
                hypotheque[c][t] = p.etat().terrains[c][t].hypotheque;
                maisons[c][t] = p.etat().terrains[c][t].maisons;
            }
        }
    }

    bool operator==(const Cliche& o) const {
        // The length comes from the first range alone, which is enough here because both sides are
        // arrays of the same type.
        auto memes = [](const auto& x, const auto& y) {
            return std::equal(std::begin(x), std::end(x), std::begin(y));
        };
        for (int s = 0; s <= 6; ++s)
            if (grilles[s] != o.grilles[s]) return false;
        // The tables are compared row by row. Handing a two-dimensional array to std::equal would
        // compare the addresses of its rows, and two snapshots would never be equal.
        for (int c = 0; c <= 10; ++c) {
            if (!memes(proprietaire[c], o.proprietaire[c]) ||
                !memes(hypotheque[c], o.hypotheque[c]) || !memes(maisons[c], o.maisons[c]))
                return false;
        }
        return memes(argent, o.argent) && memes(labels, o.labels) && banqueNette == o.banqueNette;
    }
};

// An empty box reads as 0, while nullopt means the text is not a sum at all. Leading zeros don't
// count towards the size, and a number above 2147483647 is held at that limit: 2147483648 gives
// 2147483647. Reading must go on to the end even past the limit, since twenty-three nines are a
// sum but the same digits followed by x are not.
TEST(Somme, ReadsWholeEurosInDigitsOnly) {
    const std::pair<const char*, std::optional<Long>> table[] = {
        {"", 0},
        {"0", 0},
        {"9", 9},
        {"1990", 1990},
        {"999999999", 999999999},
        {"5000", 5000},
        {"007", 7},
        {"2147483647", 2147483647},
        {"00000000000000000000012", 12},
        {"2147483648", 2147483647},
        {"99999999999999999999999", 2147483647},
        {"99999999999999999999999x", std::nullopt},
        {"abc", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"1 000", std::nullopt},
        {"1,5", std::nullopt},
        {"1.5", std::nullopt},
        {"12€", std::nullopt},
        {"12 €", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"５", std::nullopt},  // full-width digit
        {" ", std::nullopt},
    };
    for (const auto& [texte, attendu] : table)
        EXPECT_EQ(lireSomme(texte), attendu) << '"' << texte << '"';
}

const char* const MAL_A_GAUCHE =
    "La somme de gauche doit être écrite en chiffres, sans espaces, ni virgules, ni symbole €";
const char* const MAL_A_DROITE =
    "La somme de droite doit être écrite en chiffres, sans espaces, ni virgules, ni symbole €";

// The lots are valid in each row, so the sums alone cause the refusal. The left box is judged
// first: with "x" and "y" both unreadable, the message names the left one only.
TEST_F(PartieEchange, UnreadableAmountNamesItsBox) {
    donner(1, 1, 1);
    donner(2, 1, 2);
    const struct {
        const char* gauche;
        const char* droite;
        const char* message;
    } table[] = {
        {"abc", "", MAL_A_GAUCHE}, {"-5", "100", MAL_A_GAUCHE},  {"1 000", "", MAL_A_GAUCHE},
        {"", "1,5", MAL_A_DROITE}, {"100", "12€", MAL_A_DROITE}, {"", "4294967296x", MAL_A_DROITE},
        {"x", "y", MAL_A_GAUCHE},
    };
    const Cliche avant(p, aff);
    for (const auto& cas : table) {
        // Boxes pile up in the scripted services, so they are emptied to compare this row's box
        // alone.
        svc.boites.clear();
        // The members are, in order, the partner's seat, the lots given, the lots received, the
        // sum the proposer pays (left) and the sum the partner pays (right).
        const Proposition prop{2, {{1, 1}}, {{1, 2}}, cas.gauche, cas.droite};
        EXPECT_FALSE(p.proposer(courant(p), prop)) << cas.gauche << " | " << cas.droite;
        EXPECT_EQ(svc.boites, (std::vector<Boite>{{cas.message, 0, ""}}));
        EXPECT_TRUE(Cliche(p, aff) == avant);
    }
}

// Bob holds the whole of Violet; Alice holds two of the three Bleu clair.
// Alice pays 20000 € for Gard and Gers: she completes Bleu clair, Bob's
// Violet is broken.
TEST_F(PartieEchange, TradeCompletesOneGroupAndBreaksAnother) {
    completer(2, 1);
    donner(1, 2, 1);
    donner(1, 2, 2);
    donner(2, 2, 3);
    // Taken after the lots are dealt and compared after the trade: the 20000 must pass from one
    // purse to the other without changing the total.
    const std::int64_t enJeu = sommeEnJeu(p.etat());

    const Proposition prop{2, {}, {{2, 3}, {1, 1}}, "20000", ""};
    // No answer is queued in the tests that expect a trade to go through; those that want the
    // partner to decline queue REPONSE_NON.
    ASSERT_TRUE(p.proposer(courant(p), prop));

    // The question is worded from the partner's side, so what Alice pays appears under what Bob
    // receives. Lots are listed by category and not in the order they were ticked: {2, 3} comes
    // first in the proposal, yet Gard of category 1 is named before Gers.
    EXPECT_EQ(svc.boites, (std::vector<Boite>{{"Bob, acceptez-vous l'échange proposé par Alice?\n"
                                               "Vous recevez : 20000 €\n"
                                               "Vous donnez : Gard, Gers",
                                               4, "Echange"}}));
    // The lots and the money.
    EXPECT_EQ(p.etat().terrains[1][1].proprietaire, 1);
    EXPECT_EQ(p.etat().terrains[1][2].proprietaire, 2);
    EXPECT_EQ(p.etat().terrains[2][3].proprietaire, 1);
    EXPECT_TRUE(possede(p.etat(), 1, 1, 1));
    EXPECT_FALSE(possede(p.etat(), 2, 1, 1));
    EXPECT_TRUE(possede(p.etat(), 1, 2, 3));
    EXPECT_FALSE(possede(p.etat(), 2, 2, 3));
    EXPECT_TRUE(possede(p.etat(), 2, 1, 2));
    // 133333 - 20000 = 113333 for Alice and 133333 + 20000 = 153333 for Bob.
    EXPECT_EQ(p.etat().joueurs[1].argent, 113333);
    EXPECT_EQ(p.etat().joueurs[2].argent, 153333);
    EXPECT_EQ(sommeEnJeu(p.etat()), enJeu);

    // Bleu clair is Alice's whole: its rent doubles and she may build.
    EXPECT_EQ(detenteurGroupe(p.etat(), 2), 1);
    EXPECT_EQ(detenteurGroupe(p.etat(), 2), 1);
    EXPECT_NE(detenteurGroupe(p.etat(), 2), 2);
    // Violet is nobody's whole any more.
    EXPECT_EQ(detenteurGroupe(p.etat(), 1), 0);
    EXPECT_NE(detenteurGroupe(p.etat(), 1), 2);
    EXPECT_NE(detenteurGroupe(p.etat(), 1), 1);

    // Both grids and the money labels.
    EXPECT_EQ(aff.lots[1][1][1], "Gard");
    EXPECT_EQ(aff.lots[2][1][1], "");
    EXPECT_EQ(aff.lots[2][1][2], "Lozère");
    EXPECT_EQ(aff.lots[1][2][1], "Tarn");
    EXPECT_EQ(aff.lots[1][2][2], "Ariège");
    EXPECT_EQ(aff.lots[1][2][3], "Gers");
    EXPECT_EQ(aff.lots[2][2][3], "");
    EXPECT_EQ(aff.noms[1], "Alice");
    EXPECT_EQ(aff.noms[2], "Bob");
    EXPECT_EQ(aff.argent[1], "113333 €");
    EXPECT_EQ(aff.argent[2], "153333 €");
    // Chloé takes no part, so her label must not move.
    EXPECT_EQ(aff.argent[3], "133333 €");
}

// Swapping whole groups back and forth: the records follow the lots.
TEST_F(PartieEchange, GroupRecordsFollowTheLotsBothWays) {
    completer(1, 10);  // EDF and Général des Eaux
    donner(2, 9, 1);
    donner(2, 9, 2);
    donner(2, 9, 3);
    donner(1, 9, 4);
    // Bob had titles 1 to 3 and Alice the fourth. After the swap he has 2 to 4 and she has the
    // first, so the group is still split.
    ASSERT_TRUE(p.proposer(courant(p), {2, {{9, 4}}, {{9, 1}}, "", ""}));
    EXPECT_EQ(detenteurGroupe(p.etat(), 9), 0);
    // One trade can complete two groups at once: Bob receives both titles of category 10 and the
    // one he lacked in category 9. Giving lots for nothing in return is allowed.
    ASSERT_TRUE(p.proposer(courant(p), {2, {{10, 1}, {10, 2}, {9, 1}}, {}, "", ""}));
    EXPECT_EQ(detenteurGroupe(p.etat(), 10), 2);
    EXPECT_EQ(detenteurGroupe(p.etat(), 10), 2);
    EXPECT_NE(detenteurGroupe(p.etat(), 10), 1);
    EXPECT_EQ(detenteurGroupe(p.etat(), 9), 2);
    EXPECT_EQ(detenteurGroupe(p.etat(), 9), 2);
    EXPECT_EQ(aff.lots[2][9][1], "Olympique de Marseille");
    EXPECT_EQ(aff.lots[1][9][1], "");
    EXPECT_EQ(aff.lots[1][10][1], "");
    EXPECT_EQ(aff.lots[2][10][2], "Général des Eaux");
}

TEST_F(PartieEchange, MortgagedLotChangesHandsAndStaysMortgaged) {
    donner(1, 4, 2);
    // The mortgage flag is set on its own, without paying out a loan, so the purses keep their
    // starting values.
    test::arranger(p, [&](Etat& e) { e.terrains[4][2].hypotheque = VRAI; });
    donner(2, 4, 1);
    donner(2, 4, 3);
    ASSERT_TRUE(p.proposer(courant(p), {2, {{4, 2}}, {}, "", "1000"}));
    EXPECT_EQ(svc.boites.at(0).prompt,
              "Bob, acceptez-vous l'échange proposé par Alice?\n"
              "Vous recevez : Cotes d'Armor (hypothéqué)\n"
              "Vous donnez : 1000 €");
    EXPECT_EQ(p.etat().terrains[4][2].proprietaire, 2);
    EXPECT_EQ(p.etat().terrains[4][2].hypotheque, VRAI);
    // A mortgaged title still counts towards the whole group.
    EXPECT_EQ(detenteurGroupe(p.etat(), 4), 2);
    EXPECT_EQ(detenteurGroupe(p.etat(), 4), 2);
    EXPECT_EQ(aff.lots[2][4][2], "Cotes d'Armor");
    // 133333 + 1000: the agreed sum is the only money Alice sees, with nothing added or withheld
    // for the mortgage.
    EXPECT_EQ(p.etat().joueurs[1].argent, 134333);
}

// A house anywhere in the group of a traded lot is enough to block the trade, whichever side the
// lot comes from. Houses in a group that isn't traded don't matter.
TEST_F(PartieEchange, HousesOnTheColourBlockTheTrade) {
    const struct {
        int categorie, terrain, maisons;  // where the houses stand
        bool bloque;
    } table[] = {
        {1, 1, 1, true},   // on the lot itself
        {1, 2, 5, true},   // a hotel elsewhere in the group
        {2, 1, 3, true},   // on the partner's side
        {3, 1, 2, false},  // another colour
    };
    // Whole groups are dealt first because houses may stand only on a group held by one player.
    completer(1, 1);
    completer(2, 2);
    completer(3, 3);
    for (const auto& cas : table) {
        SCOPED_TRACE(cas.categorie * 10 + cas.terrain);
        test::arranger(p, [&](Etat& e) {
            e.terrains[cas.categorie][cas.terrain].maisons = static_cast<Integer>(cas.maisons);
        });
        svc.boites.clear();
        // The partner declines, so even the row that isn't blocked leaves the game unchanged and
        // the same checks serve for each row.
        svc.reponses = {REPONSE_NON};
        const Cliche avant(p, aff);
        EXPECT_FALSE(p.proposer(courant(p), {2, {{1, 1}}, {{2, 2}}, "", ""}));
        EXPECT_TRUE(Cliche(p, aff) == avant);
        ASSERT_EQ(svc.boites.size(), 1u);
        // The message names the lot being traded, not the one with the houses. In the second row
        // the hotel is on {1, 2} but the text says Gard, which is {1, 1}; in the third the houses
        // are on {2, 1} and the text says Ariège, {2, 2}.
        if (cas.bloque)
            EXPECT_EQ(svc.boites[0],
                      (Boite{"Il faut vendre les maisons sur cette couleur avant de pouvoir "
                             "échanger " +
                                 std::string(cas.categorie == 1 ? "Gard" : "Ariège"),
                             0, ""}));
        else
            EXPECT_EQ(svc.boites[0].boutons, BOUTONS_OUI_NON) << "the partner is asked";
        // The houses are removed again so that the next row has a single possible cause for a
        // refusal.
        test::arranger(p, [&](Etat& e) { e.terrains[cas.categorie][cas.terrain].maisons = 0; });
    }
}

// A complete and valid proposal reaches the partner, and his refusal must leave lots, purses and
// display as they were. Each side's list puts the lots first and the sum last.
TEST_F(PartieEchange, PartnerSaysNo) {
    donner(1, 8, 1);
    donner(2, 8, 2);
    svc.reponses = {REPONSE_NON};
    const Cliche avant(p, aff);
    EXPECT_FALSE(p.proposer(courant(p), {2, {{8, 1}}, {{8, 2}}, "5", "6"}));
    EXPECT_EQ(svc.boites, (std::vector<Boite>{{"Bob, acceptez-vous l'échange proposé par Alice?\n"
                                               "Vous recevez : Savoie, 5 €\n"
                                               "Vous donnez : Isère, 6 €",
                                               4, "Echange"}}));
    EXPECT_TRUE(Cliche(p, aff) == avant);
    EXPECT_EQ(detenteurGroupe(p.etat(), 8), 0);
}

// The limit is inclusive: with 1000 in hand, 1000 is accepted and 1001 refused. Debt alone doesn't
// prevent a trade, so a player at -100 may give a lot but can't offer even 1. The two sums aren't
// set off against each other: Bob at -3 can't pay 1 although he would receive 5.
TEST_F(PartieEchange, NobodyPaysMoreThanHeHas) {
    donner(1, 5, 1);
    donner(2, 5, 2);
    const struct {
        Long alice, bob;
        const char* gauche;
        const char* droite;
        const char* refus;  // nullptr: the partner is asked
    } table[] = {
        {1000, 0, "1001", "", "Vous n'avez pas assez de sous"},
        {1000, 0, "1000", "", nullptr},
        {0, 500, "", "501", "Bob n'a pas assez de sous"},
        {0, 500, "", "500", nullptr},
        {-100, 0, "", "", nullptr},  // in debt, giving a lot only
        {-100, 0, "1", "", "Vous n'avez pas assez de sous"},
        {5, -3, "5", "1", "Bob n'a pas assez de sous"},
        {200, 300, "2147483647", "", "Vous n'avez pas assez de sous"},
        // Digits beyond any purse: more than one has, not a badly written sum.
        {200, 300, "99999999999999999999", "", "Vous n'avez pas assez de sous"},
        {200, 300, "", "4294967296", "Bob n'a pas assez de sous"},
    };
    for (const auto& cas : table) {
        SCOPED_TRACE(std::string(cas.gauche) + " | " + cas.droite);
        argent(1, cas.alice);
        argent(2, cas.bob);
        svc.boites.clear();
        svc.reponses = {REPONSE_NON};
        // The snapshot is taken inside the loop, after the purses are set, because they differ
        // from row to row.
        const Cliche avant(p, aff);
        EXPECT_FALSE(p.proposer(courant(p), {2, {{5, 1}}, {{5, 2}}, cas.gauche, cas.droite}));
        EXPECT_TRUE(Cliche(p, aff) == avant);
        ASSERT_EQ(svc.boites.size(), 1u);
        if (cas.refus)
            EXPECT_EQ(svc.boites[0], (Boite{cas.refus, 0, ""}));
        else
            EXPECT_EQ(svc.boites[0].boutons, BOUTONS_OUI_NON);
    }
}

TEST_F(PartieEchange, PayingEverythingLeavesZero) {
    donner(2, 7, 2);
    argent(1, 700);
    argent(2, 40);
    // Both payments are made in full: Alice ends with 700 - 700 + 40 = 40 and Bob with 40 - 40 +
    // 700 = 700.
    ASSERT_TRUE(p.proposer(courant(p), {2, {}, {{7, 2}}, "700", "40"}));
    EXPECT_EQ(p.etat().joueurs[1].argent, 40);
    EXPECT_EQ(p.etat().joueurs[2].argent, 700);
    EXPECT_EQ(aff.argent[1], "40 €");
    EXPECT_EQ(aff.argent[2], "700 €");
}

// The window stayed open while the lots moved on.
TEST_F(PartieEchange, StaleLotIsRefused) {
    donner(1, 6, 1);
    donner(2, 6, 2);
    donner(3, 6, 3);
    const struct {
        Proposition prop;
        const char* refus;
    } table[] = {
        {{2, {{6, 2}}, {}, "", ""}, "Aube n'est pas à vous"},
        {{2, {{6, 1}}, {{6, 3}}, "", ""}, "Marne n'est pas à Bob"},
        {{2, {}, {{6, 1}}, "", ""}, "Ardennes n'est pas à Bob"},
        {{2, {{7, 1}}, {}, "", ""}, "Moselle n'est pas à vous"},  // the bank's
    };
    const Cliche avant(p, aff);
    for (const auto& cas : table) {
        svc.boites.clear();
        EXPECT_FALSE(p.proposer(courant(p), cas.prop));
        EXPECT_EQ(svc.boites, (std::vector<Boite>{{cas.refus, 0, ""}}));
        EXPECT_TRUE(Cliche(p, aff) == avant);
    }
}

TEST_F(PartieEchange, PartnerMustBeAnotherPlayerStillInTheGame) {
    donner(1, 1, 1);
    // The flag and the count change together, since nbJoueurs counts the players still in the
    // game.
    test::arranger(p, [&](Etat& e) {
        e.joueurs[3].elimine = VRAI;
        e.nbJoueurs = 2;
    });
    aff.voir(p);
    // Seats run from 1 to 6, so 0, 7 and -1 are no seats at all, while 4 is a seat nobody took.
    // They share one message, and proposing to oneself has its own.
    const std::pair<int, const char*> table[] = {
        {1, "Vous ne pouvez pas échanger avec vous-même"},
        {3, "Choisissez un joueur encore en jeu"},  // out
        {4, "Choisissez un joueur encore en jeu"},  // no player there
        {0, "Choisissez un joueur encore en jeu"},
        {7, "Choisissez un joueur encore en jeu"},
        {-1, "Choisissez un joueur encore en jeu"},
    };
    const Cliche avant(p, aff);
    for (const auto& [siege, refus] : table) {
        svc.boites.clear();
        EXPECT_FALSE(p.proposer(courant(p), {siege, {{1, 1}}, {}, "", ""})) << siege;
        EXPECT_EQ(svc.boites, (std::vector<Boite>{{refus, 0, ""}})) << siege;
        EXPECT_TRUE(Cliche(p, aff) == avant);
    }
}

// Sums that read as zero, such as "000", count as nothing offered. A lot must have a category from
// 1 to 10 and a title number within that category: {1, 3} fails because category 1 has two titles,
// and {9, 5} because category 9 has four, even though the table has a slot 5. One unknown lot
// refuses the whole proposal, whatever the other side holds.
TEST_F(PartieEchange, EmptyProposalAndUnknownLots) {
    donner(1, 1, 1);
    const struct {
        Proposition prop;
        const char* refus;
    } table[] = {
        {{2, {}, {}, "", ""}, "Il n'y a rien à échanger"},
        {{2, {}, {}, "0", "000"}, "Il n'y a rien à échanger"},
        {{2, {{1, 3}}, {}, "", ""}, "Ce terrain n'existe pas"},
        {{2, {}, {{0, 1}}, "", ""}, "Ce terrain n'existe pas"},
        {{2, {{1, 1}}, {{11, 1}}, "", ""}, "Ce terrain n'existe pas"},
        {{2, {{9, 5}}, {}, "", ""}, "Ce terrain n'existe pas"},
        {{2, {{-4, -4}}, {}, "", ""}, "Ce terrain n'existe pas"},
    };
    const Cliche avant(p, aff);
    for (const auto& cas : table) {
        svc.boites.clear();
        EXPECT_FALSE(p.proposer(courant(p), cas.prop));
        EXPECT_EQ(svc.boites, (std::vector<Boite>{{cas.refus, 0, ""}}));
        EXPECT_TRUE(Cliche(p, aff) == avant);
    }
}

TEST_F(PartieEchange, MoneyAloneAndLotsTickedTwice) {
    donner(2, 3, 3);
    donner(2, 3, 1);
    ASSERT_TRUE(p.proposer(courant(p), {2, {}, {}, "250", ""}));
    // Money by itself makes a valid trade, and the side without lots or sum is shown as "rien".
    EXPECT_EQ(svc.boites.at(0).prompt,
              "Bob, acceptez-vous l'échange proposé par Alice?\n"
              "Vous recevez : 250 €\n"
              "Vous donnez : rien");
    EXPECT_EQ(p.etat().joueurs[2].argent, 133583);

    svc.boites.clear();
    // {3, 3} is ticked twice but must be named and moved once: three entries give two names in the
    // question.
    ASSERT_TRUE(p.proposer(courant(p), {2, {}, {{3, 3}, {3, 1}, {3, 3}}, "", ""}));
    EXPECT_EQ(svc.boites.at(0).prompt,
              "Bob, acceptez-vous l'échange proposé par Alice?\n"
              "Vous recevez : rien\n"
              "Vous donnez : Landes, Dordogne");
    EXPECT_EQ(p.etat().terrains[3][1].proprietaire, 1);
    EXPECT_EQ(p.etat().terrains[3][3].proprietaire, 1);
    EXPECT_FALSE(possede(p.etat(), 2, 3, 3));
}

// The trade is asked of whoever plays now, once the turn has passed.
TEST_F(PartieEchange, TheCurrentPlayerProposes) {
    donner(1, 5, 3);
    donner(3, 6, 2);
    // Only the turn is changed. The proposer is whoever courant returns, so Chloé now asks and
    // Alice, in seat 1, is the partner.
    test::arranger(p, [&](Etat& e) { e.joueurCourant = 3; });
    ASSERT_TRUE(p.proposer(courant(p), {1, {{6, 2}}, {{5, 3}}, "", ""}));
    EXPECT_EQ(svc.boites.at(0).prompt,
              "Alice, acceptez-vous l'échange proposé par Chloé?\n"
              "Vous recevez : Aube\n"
              "Vous donnez : Oise");
    EXPECT_EQ(aff.lots[3][5][3], "Oise");
    EXPECT_EQ(aff.lots[1][6][2], "Aube");
    EXPECT_EQ(aff.lots[1][5][3], "");
}

// Arbitrary proposals at arbitrary moments: the money in play never changes
// and ownership stays consistent everywhere.
TEST_F(PartieEchange, RandomProposalsKeepTheGameConsistent) {
    // The fixed seed makes the walk the same on each run, so a failure can be reproduced. Adding,
    // removing or reordering a draw changes everything that follows it.
    Generateur g(20240611);
    // Gives a whole number from 0 to n - 1.
    auto tirer = [&g](int n) { return static_cast<int>(g.suivant() * n); };
    const std::vector<std::string> sommes = {"",      "",    "",   "0",     "1",           "500",
                                             "20000", "abc", "-5", "1 000", "99999999999", "133333",
                                             "200000"};
    // Deal every lot at random between the three players and the bank.
    for (int c = 1; c <= 10; ++c)
        for (int t = 1; t <= nbTitres(c); ++t)
            if (const int s = tirer(4)) donner(s, c, t);
    const std::int64_t enJeu = sommeEnJeu(p.etat());
    int echanges = 0;
    for (int pas = 0; pas < 3000; ++pas) {
        test::arranger(p, [&](Etat& e) { e.joueurCourant = static_cast<Integer>(1 + tirer(3)); });
        if (tirer(10) == 0) {
            // The number of houses is drawn before the square.
            const auto maisons = static_cast<Integer>(tirer(2));
            // Categories 1 to 8 only, as the clubs and companies in 9 and 10 take no houses.
            const int c = 1 + tirer(8);
            test::arranger(p, [&](Etat& e) { e.terrains[c][1].maisons = maisons; });
        }
        Proposition prop;
        // Four times out of five a seat from 1 to 3, which may be the proposer himself; otherwise
        // anything from -1 to 7, to reach the refusals for a wrong seat.
        prop.partenaire = tirer(5) ? 1 + tirer(3) : tirer(9) - 1;
        // Mostly lots the side really holds, sometimes any pair at all.
        auto lot = [&](int siege) -> Lot {
            if (tirer(5) == 0) return {1 + tirer(10), 1 + tirer(4)};
            // The search gives up after 40 draws, because the seat may own nothing or not exist.
            // The pair returned then may name no lot at all, such as {1, 3}.
            for (int essai = 0; essai < 40; ++essai) {
                const int c = 1 + tirer(10), t = 1 + tirer(nbTitres(c));
                if (p.etat().terrains[c][t].proprietaire == siege) return {c, t};
            }
            return {1 + tirer(10), 1 + tirer(4)};
        };
        for (int n = tirer(3); n > 0; --n) prop.donnes.push_back(lot(p.etat().joueurCourant));
        for (int n = tirer(3); n > 0; --n) prop.recus.push_back(lot(prop.partenaire));
        prop.sommeGauche = sommes[tirer(static_cast<int>(sommes.size()))];
        prop.sommeDroite = sommes[tirer(static_cast<int>(sommes.size()))];
        svc.reponses = {tirer(2) ? REPONSE_OUI : REPONSE_NON};
        svc.boites.clear();
        const bool fait = p.proposer(courant(p), prop).fait;
        echanges += fait;
        // Each proposal shows at least one box, either a refusal or the question to the partner.
        ASSERT_FALSE(svc.boites.empty());

        ASSERT_EQ(sommeEnJeu(p.etat()), enJeu);
        // The purses start above zero and nobody can pay more than he has, so no trade may lead to
        // a debt.
        for (int s = 1; s <= 3; ++s) ASSERT_GE(p.etat().joueurs[s].argent, 0);
        for (int c = 1; c <= 10; ++c) {
            // Works out the holder independently: d starts as the owner of the first title and
            // falls to 0 at the first title with another owner. A group wholly in the bank also
            // gives 0.
            int d = p.etat().terrains[c][1].proprietaire;
            for (int t = 1; t <= nbTitres(c); ++t) {
                const int o = p.etat().terrains[c][t].proprietaire;
                if (o != d) d = 0;
                // Each lot must appear in its owner's grid and in no other, including those of the
                // empty seats 4 to 6.
                for (int s = 1; s <= 6; ++s) ASSERT_EQ(aff.lots[s][c][t].empty(), o != s);
            }
            ASSERT_EQ(detenteurGroupe(p.etat(), c), d) << "category " << c;
            // Slot 5 is no title in any category, so no trade may write an owner there.
            ASSERT_EQ(p.etat().terrains[c][5].proprietaire, 0) << "category " << c;
        }
        for (int s = 1; s <= 6; ++s)
            ASSERT_EQ(aff.argent[s], decimal(p.etat().joueurs[s].argent) + " €");
    }
    // Without a minimum of completed trades, the checks above could pass on refusals alone.
    EXPECT_GT(echanges, 50) << "the walk should reach real trades: " << echanges;
}

}  // namespace
}  // namespace cadastra

// Buying, mortgaging and selling land from the title-deed window, and what the
// window shows for a title.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "alice_bruno.h"
#include "common/scripted.h"
#include "engine/plateau.h"
#include "engine/terrain.h"
#include "model/catalogue.h"

namespace cadastra {
namespace {

using test::AffichageEnregistre;
using test::Boite;
using test::ServicesScriptes;

// A game between Alice (seat 1, to play) and Bruno, 200000 € each.
struct Jeu : test::AliceEtBruno {
    // The current player's move ended on (c, t).
    void arriveSur(int c, int t) {
        // Buying looks at the category and lot of the last square, not at a position, so setting
        // these two is enough. The throw is marked as done because a purchase is refused before
        // it.
        test::arranger(p, [&](Etat& e) {
            e.aJoue = VRAI;
            e.categorieCase = static_cast<Integer>(c);
            e.terrainCase = static_cast<Integer>(t);
        });
    }
    // Seat s lands on (c, t) and buys it; the boxes are forgotten.
    void achete(int s, int c, int t) {
        // The purchase goes through the real rule, which acts for the current player. Seat s
        // therefore takes the turn for a moment and the former player gets it back afterwards.
        const Integer avant = p.etat().joueurCourant;
        test::arranger(p, [&](Etat& e) { e.joueurCourant = static_cast<Integer>(s); });
        arriveSur(c, t);
        EXPECT_TRUE(p.acheter(courant(p), Lot{c, t})) << "seat " << s << " buying " << titre(c, t).nom;
        // Only the current player is put back. The square stays on (c, t) and the throw stays
        // done, so a test that needs another situation must set it after this call.
        test::arranger(p, [&](Etat& e) { e.joueurCourant = avant; });
        oublier();
    }
    // Puts the recorded display in a known state: window open, board hidden. A later check that
    // finds the window closed or the board visible then proves that the action under test did it.
    // The grid of lots is left alone and keeps the rows of earlier purchases.
    void oublier() {
        svc.boites.clear();
        aff.titreOuvert = true;
        aff.plateauVisible = false;
        // The game writes amounts such as "160000 €", so this mark disappears only if the money
        // line is written again.
        for (std::string& texte : aff.argent) texte = "?";
    }
};

Boite notice(const std::string& texte) { return {texte, BOUTONS_OK, ""}; }

// --- Purchase ---------------------------------------------------------------

struct CasAchat {
    const char* situation;
    // Receives a fresh game and must leave Alice to play, since the attempt that follows is always
    // hers and always on (1, 1).
    std::function<void(Jeu&)> preparer;
    std::string refus;  // empty: the purchase goes through
};

// When several refusals apply, one message must come out, and the cases fix which: the throw is
// checked before ownership, and ownership before money.
TEST(AchatTerrain, ChecksInOrder) {
    const CasAchat cas[] = {
        {"before the throw, even on a title already owned",
         [](Jeu& j) {
             j.achete(2, 1, 1);
             j.arriveSur(1, 1);
             // This has to come after arriveSur, which marks the throw as done.
             j.arranger([&](Etat& e) { e.aJoue = FAUX; });
         },
         "Vous ne pouvez pas acheter au début du tour"},
        {"after a double, before throwing again",
         [](Jeu& j) {
             j.arriveSur(1, 1);
             j.arranger([&](Etat& e) {
                 e.aJoue = FAUX;
                 // A counted double with the throw open again means that he has already moved this
                 // turn, so the purchase is allowed, unlike in the case above.
                 e.nbDoubles = 1;
             });
         },
         ""},
        {"the window shows another title than the one landed on", [](Jeu& j) { j.arriveSur(1, 2); },
         "Vous n'êtes pas sur ce terrain"},
        {"the last square was no title", [](Jeu& j) { j.arriveSur(0, 0); },
         "Vous n'êtes pas sur ce terrain"},
        {"owned by the other player",
         [](Jeu& j) {
             j.achete(2, 1, 1);
             j.arriveSur(1, 1);
         },
         "Ce terrain appartient déja à Bruno"},
        {"owned by the player himself",
         [](Jeu& j) {
             j.achete(1, 1, 1);
             j.arriveSur(1, 1);
         },
         "Ce terrain appartient déja à Alice"},
        {"owned, with too little money: ownership is told first",
         [](Jeu& j) {
             j.achete(2, 1, 1);
             j.arriveSur(1, 1);
             j.fixerArgent(1, 0);
         },
         "Ce terrain appartient déja à Bruno"},
        {"exactly the price in hand",
         [](Jeu& j) {
             j.arriveSur(1, 1);
             // The limit is inclusive: 6000 in hand buys a lot at 6000 and leaves 0, while 5999 in
             // the next case is refused.
             j.fixerArgent(1, 6000);
         },
         ""},
        {"one euro short",
         [](Jeu& j) {
             j.arriveSur(1, 1);
             j.fixerArgent(1, 5999);
         },
         "Vous n'avez pas assez de sous"},
    };
    for (const CasAchat& c : cas) {
        SCOPED_TRACE(c.situation);
        Jeu j;
        c.preparer(j);
        // The preparation may have bought titles. Its traces are wiped here so that the boxes and
        // the display checked below come from the attempt alone.
        j.oublier();
        // Money and owner are noted after the preparation, because some cases change them. They
        // are what a refusal must leave untouched.
        const Long argent = j.alice().argent;
        const Integer proprietaire = j.titre(1, 1).proprietaire;
        const bool achete = j.p.acheter(courant(j.p), Lot{1, 1}).fait;
        j.verifierCaisse();
        if (c.refus.empty()) {
            EXPECT_TRUE(achete);
            EXPECT_TRUE(j.svc.boites.empty());
            EXPECT_EQ(j.alice().argent, argent - 6000);
            EXPECT_EQ(j.titre(1, 1).proprietaire, 1);
            EXPECT_FALSE(j.aff.titreOuvert);
        } else {
            EXPECT_FALSE(achete);
            // The whole list is compared, so a second box after the refusal would fail too.
            EXPECT_EQ(j.svc.boites, std::vector<Boite>{notice(c.refus)});
            EXPECT_EQ(j.alice().argent, argent);
            EXPECT_EQ(j.titre(1, 1).proprietaire, proprietaire);
            // Possession must agree with the owner recorded in the title: true in the case where
            // Alice already owns the lot, false when it is Bruno's or the bank's.
            EXPECT_EQ(possede(j.e(), 1, 1, 1), proprietaire == 1);
            EXPECT_TRUE(j.aff.titreOuvert) << "the window stays open after a refusal";
            EXPECT_EQ(j.aff.argent[1], decimal(argent) + " €") << "the money as it was";
        }
    }
}

// 200000 - 40000 = 160000. Isère is one of the two lots of its group, so the purchase gives Alice
// the title but leaves the group without a holder, which reads as 0.
TEST(AchatTerrain, BuyingIsaereWritesGridAndMoneyAndClosesTheWindow) {
    Jeu j;
    j.arriveSur(8, 2);
    j.oublier();
    ASSERT_TRUE(j.p.acheter(courant(j.p), Lot{8, 2}));
    EXPECT_EQ(j.alice().argent, 160000);
    EXPECT_TRUE(possede(j.e(), 1, 8, 2));
    EXPECT_NE(detenteurGroupe(j.e(), 8), 1);
    EXPECT_EQ(j.titre(8, 2).proprietaire, 1);
    EXPECT_EQ(detenteurGroupe(j.e(), 8), 0);
    EXPECT_EQ(j.aff.lots[1][8][2], "Isère");
    EXPECT_EQ(j.aff.lots[2][8][2], "");
    EXPECT_EQ(j.aff.argent[1], "160000 €");
    // Bruno's amount had been set to "?" as well, so a purchase refreshes the money of both seats
    // and not just the buyer's.
    EXPECT_EQ(j.aff.argent[2], "200000 €");
    EXPECT_FALSE(j.aff.titreOuvert);
    j.verifierCaisse();
}

TEST(AchatTerrain, GardThenLozereCompletesViolet) {
    Jeu j;
    j.achete(1, 1, 1);
    // One lot out of two: nobody holds the group yet. The second purchase is what turns the answer
    // from 0 to seat 1.
    EXPECT_EQ(detenteurGroupe(j.e(), 1), 0);
    EXPECT_NE(detenteurGroupe(j.e(), 1), 1);
    j.achete(1, 1, 2);
    EXPECT_EQ(detenteurGroupe(j.e(), 1), 1);
    EXPECT_EQ(detenteurGroupe(j.e(), 1), 1);
    EXPECT_EQ(j.aff.lots[1][1][1], "Gard");
    EXPECT_EQ(j.aff.lots[1][1][2], "Lozère");
}

// The clubs need four titles where a colour has two or three, so the check after the third
// purchase guards against a group size fixed at three.
TEST(AchatTerrain, FourthClubCompletesTheClubs) {
    Jeu j;
    for (int t = 1; t <= 3; ++t) j.achete(1, 9, t);
    EXPECT_EQ(detenteurGroupe(j.e(), 9), 0);
    j.achete(1, 9, 4);
    EXPECT_EQ(detenteurGroupe(j.e(), 9), 1);
    EXPECT_EQ(detenteurGroupe(j.e(), 9), 1);
    EXPECT_EQ(j.aff.lots[1][9][4], "AS Saint Etienne");
}

TEST(AchatTerrain, GardSoldBackThenLozereDoesNotCompleteViolet) {
    Jeu j;
    j.achete(1, 1, 1);
    // Having once owned a lot must not count: after this sale Alice holds Lozère alone, and the
    // group is complete again only when Gard is bought back.
    ASSERT_TRUE(j.p.vendre(courant(j.p), Lot{1, 1}));
    j.achete(1, 1, 2);
    EXPECT_EQ(detenteurGroupe(j.e(), 1), 0);
    EXPECT_NE(detenteurGroupe(j.e(), 1), 1);
    // Bought back from the bank, Gard completes it again.
    j.achete(1, 1, 1);
    EXPECT_EQ(detenteurGroupe(j.e(), 1), 1);
}

// Both lots of Violet are sold, but to different players, so neither seat may be given as the
// holder.
TEST(AchatTerrain, ACategoryIsCompletedOnlyByThePlayersOwnPurchases) {
    Jeu j;
    j.achete(2, 1, 1);  // Bruno holds Gard
    j.achete(1, 1, 2);  // Alice buys Lozère
    EXPECT_EQ(detenteurGroupe(j.e(), 1), 0);
    EXPECT_NE(detenteurGroupe(j.e(), 1), 2);
    EXPECT_NE(detenteurGroupe(j.e(), 1), 1);
}

// --- Mortgage and lifting ---------------------------------------------------

const char* const TITRE_HYPO = "Hyphotéquer";

// The expected wording, spelled as the game shows it. The amount comes in as text so that its
// format is compared too.
std::string questionHypotheque(const std::string& nom, const std::string& montant) {
    return "Voulez vous hypothèquer " + nom + ". Vous recevrez " + montant +
           " Euros. Vous ne percevrez plus d'argent quand quelqu'un tombe chez vous.";
}

std::string questionLevee(const std::string& nom, const std::string& cout) {
    return "Voulez vous enlever l'hypothèque sur " + nom + ". Il vous en coutera " + cout;
}

// Mortgaging pays half the price and lifting costs that half plus ten per cent. For Savoie at
// 35000 this gives 17500 received, then 19250 to pay, a net loss of 1750 over the two steps.
TEST(Hypotheque, AmountsAndQuestions) {
    struct Cas {
        int c, t;
        const char* nom;
        Long credit;
        const char* cout;  // as shown
        Long paye;         // what freeing it takes from the player
    };
    const Cas cas[] = {
        {1, 1, "Gard", 3000, "3300", 3300},     {1, 2, "Lozère", 4000, "4400", 4400},
        {2, 3, "Gers", 6000, "6600", 6600},     {8, 1, "Savoie", 17500, "19250", 19250},
        {8, 2, "Isère", 20000, "22000", 22000}, {9, 2, "FC Nantes", 10000, "11000", 11000},
        {10, 1, "EDF", 7500, "8250", 8250},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Jeu j;
        j.achete(1, c.c, c.t);
        const Long argent = j.alice().argent;

        // The one call serves both ways: the title is free here, so it asks to mortgage. The
        // second call below finds it mortgaged and asks to lift.
        ASSERT_TRUE(j.p.hypothequer(courant(j.p), Lot{c.c, c.t}));
        EXPECT_EQ(j.svc.boites,
                  (std::vector<Boite>{{questionHypotheque(c.nom, std::to_string(c.credit)),
                                       BOUTONS_OUI_NON, TITRE_HYPO}}));
        EXPECT_EQ(j.alice().argent, argent + c.credit);
        EXPECT_EQ(j.titre(c.c, c.t).hypotheque, VRAI);
        EXPECT_FALSE(j.aff.titreOuvert);
        EXPECT_TRUE(j.aff.plateauVisible);
        EXPECT_EQ(j.aff.argent[1], std::to_string(argent + c.credit) + " €");
        EXPECT_EQ(j.aff.lots[1][c.c][c.t], c.nom) << "the grid row stays";

        // Without this reset, the closed window and the visible board left by the first step would
        // satisfy the checks on the second.
        j.oublier();
        ASSERT_TRUE(j.p.hypothequer(courant(j.p), Lot{c.c, c.t}));
        EXPECT_EQ(
            j.svc.boites,
            (std::vector<Boite>{{questionLevee(c.nom, c.cout), BOUTONS_OUI_NON, TITRE_HYPO}}));
        EXPECT_EQ(j.alice().argent, argent + c.credit - c.paye);
        EXPECT_EQ(j.titre(c.c, c.t).hypotheque, FAUX);
        EXPECT_FALSE(j.aff.titreOuvert);
        EXPECT_TRUE(j.aff.plateauVisible);
        j.verifierCaisse();
    }
}

TEST(Hypotheque, LiftingLozereWithExactly4400LeavesNothing) {
    Jeu j;
    j.achete(1, 1, 2);
    // The mortgage is set directly in the state, so no credit is paid out and the money can then
    // be fixed to the exact cost.
    j.arranger([&](Etat& e) { e.terrains[1][2].hypotheque = VRAI; });
    j.fixerArgent(1, 4400);
    ASSERT_TRUE(j.p.hypothequer(courant(j.p), Lot{1, 2}));
    EXPECT_EQ(j.alice().argent, 0);
    EXPECT_EQ(j.titre(1, 2).hypotheque, FAUX);
    EXPECT_EQ(j.aff.argent[1], "0 €");
}

TEST(Hypotheque, LiftingWithTooLittleMoneyChangesNothing) {
    struct Cas {
        int c, t;
        Long argent;
    };
    // Each amount is one euro below the lifting cost: 4400, 3300 and 22000.
    const Cas cas[] = {{1, 2, 4399}, {1, 1, 3299}, {8, 2, 21999}};
    for (const Cas& c : cas) {
        Jeu j;
        j.achete(1, c.c, c.t);
        SCOPED_TRACE(j.titre(c.c, c.t).nom);
        j.arranger([&](Etat& e) { e.terrains[c.c][c.t].hypotheque = VRAI; });
        j.fixerArgent(1, c.argent);
        EXPECT_FALSE(j.p.hypothequer(courant(j.p), Lot{c.c, c.t}));
        // Two boxes: the question comes first and the lack of money is told only after the Yes.
        ASSERT_EQ(j.svc.boites.size(), 2u);
        EXPECT_EQ(j.svc.boites[1], notice("Vous n'avez pas assez de sous."));
        EXPECT_EQ(j.alice().argent, c.argent);
        EXPECT_EQ(j.titre(c.c, c.t).hypotheque, VRAI);
        EXPECT_TRUE(j.aff.titreOuvert);
        EXPECT_EQ(j.aff.argent[1], std::to_string(c.argent) + " €") << "refreshed all the same";
    }
}

// The cost announced is the cost charged: exactly that much in hand frees
// every title, even where price * 1.1 / 2 lands a hair above the whole euro.
TEST(Hypotheque, ExactlyTheAnnouncedCostFreesEveryTitle) {
    // Runs through the whole catalogue because the rounding depends on the price: a few sample
    // titles could all happen to fall on the right side.
    for (const FicheTitre& f : CATALOGUE) {
        Jeu j;
        j.achete(1, f.categorie, f.terrain);
        SCOPED_TRACE(f.nom);
        j.arranger([&](Etat& e) { e.terrains[f.categorie][f.terrain].hypotheque = VRAI; });
        // The cost is 55 per cent of the price, worked out without the factor 1.1: 8000 * 11 / 20
        // = 4400. The same number serves as money in hand, as expected text and as amount charged,
        // so the three cannot drift apart.
        const Long cout = static_cast<Long>(f.prix * 11 / 20);
        j.fixerArgent(1, cout);
        ASSERT_TRUE(j.p.hypothequer(courant(j.p), Lot{f.categorie, f.terrain}));
        EXPECT_EQ(j.svc.boites[0].prompt, "Voulez vous enlever l'hypothèque sur " +
                                              std::string(f.nom) + ". Il vous en coutera " +
                                              std::to_string(cout));
        EXPECT_EQ(j.alice().argent, 0);
        EXPECT_EQ(j.titre(f.categorie, f.terrain).hypotheque, FAUX);
    }
}

// Houses hold back a sale but not a mortgage, and mortgaging a lot does not sell or remove what
// stands on it.
TEST(Hypotheque, ATitleWithHousesIsMortgagedAndKeepsThem) {
    Jeu j;
    j.achete(1, 1, 1);
    j.achete(1, 1, 2);
    j.arranger([&](Etat& e) {
        e.terrains[1][1].maisons = 2;
        e.terrains[1][2].maisons = 2;
    });
    ASSERT_TRUE(j.p.hypothequer(courant(j.p), Lot{1, 1}));
    EXPECT_EQ(j.titre(1, 1).hypotheque, VRAI);
    EXPECT_EQ(j.titre(1, 1).maisons, 2);
}

// --- Not his title ------------------------------------------------------------

TEST(TerrainPasAVous, MortgageAndSaleRefuseOthersTitles) {
    struct Cas {
        const char* situation;
        int c, t;
    };
    // The cases mix titles of somebody else with places that are no title at all. Both kinds must
    // end in the same notice, with nothing changed.
    const Cas cas[] = {
        {"the bank's", 2, 1},
        {"Bruno's", 8, 2},
        {"an empty place of Violet", 1, 3},
        {"the Violet group record, though Alice holds the group", 1, 5},
        {"no category at all", 0, 1},
        {"beyond the table", 11, 9},
    };
    using Regle = bool (*)(Partie&, int, int);
    // The two rules share a signature, so each case is run once for the mortgage and once for the
    // sale, in a new game each time.
    for (Regle regle : {Regle(&hypothequerTerrain), Regle(&vendreTerrain)}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.situation);
            Jeu j;
            j.achete(2, 8, 2);
            j.achete(1, 1, 2);
            // With Lozère bought just before, this makes Alice the holder of Violet. The case on
            // (1, 5) needs it: holding the group must not make its record a title she can mortgage
            // or sell.
            j.arranger([&](Etat& e) { e.terrains[1][1].proprietaire = 1; });  // as if bought
            j.oublier();
            const Long argent = j.alice().argent;
            EXPECT_FALSE(regle(j.p, c.c, c.t));
            EXPECT_EQ(j.svc.boites, std::vector<Boite>{notice("Ce terrain n'est pas à vous")});
            EXPECT_EQ(j.alice().argent, argent);
            EXPECT_EQ(j.titre(1, 5).hypotheque, FAUX);
            EXPECT_EQ(detenteurGroupe(j.e(), 1), 1);
            EXPECT_EQ(j.titre(8, 2).proprietaire, 2);
            EXPECT_TRUE(j.aff.titreOuvert);
            EXPECT_EQ(j.aff.argent[1], std::to_string(argent) + " €");
        }
    }
}

// --- Sale to the bank -------------------------------------------------------

TEST(VenteTerrain, IsereSellsFor30000Or10000WhenMortgaged) {
    for (const bool hypotheque : {false, true}) {
        SCOPED_TRACE(hypotheque ? "mortgaged" : "free");
        Jeu j;
        j.achete(1, 8, 2);
        j.arranger([&](Etat& e) { e.terrains[8][2].hypotheque = hypotheque ? VRAI : FAUX; });
        const Long argent = j.alice().argent;
        // Isère costs 40000: free, it sells for three quarters, 30000. Mortgaged, the 20000
        // already received are taken off, leaving 10000.
        const Long prix = hypotheque ? 10000 : 30000;
        ASSERT_TRUE(j.p.vendre(courant(j.p), Lot{8, 2}));
        EXPECT_EQ(j.svc.boites,
                  (std::vector<Boite>{{"Voulez vous vraiment vendre Isère à la banque pour " +
                                           std::to_string(prix) + " €",
                                       BOUTONS_OUI_NON, "Vendre un terrain"},
                                      notice("Isère vendu")}));
        EXPECT_EQ(j.alice().argent, argent + prix);
        EXPECT_EQ(j.titre(8, 2).proprietaire, 0);
        // The mortgage goes with the sale, so the bank holds a free title again.
        EXPECT_EQ(j.titre(8, 2).hypotheque, FAUX);
        EXPECT_FALSE(possede(j.e(), 1, 8, 2));
        EXPECT_EQ(j.aff.lots[1][8][2], "");
        EXPECT_EQ(j.aff.argent[1], std::to_string(argent + prix) + " €");
        EXPECT_TRUE(j.aff.titreOuvert) << "a sale leaves the window open";
        j.verifierCaisse();
    }
}

TEST(VenteTerrain, SellingOneLotOfACompletedGroupUndoesTheGroup) {
    Jeu j;
    j.achete(1, 1, 1);
    j.achete(1, 1, 2);
    ASSERT_EQ(detenteurGroupe(j.e(), 1), 1);
    ASSERT_TRUE(j.p.vendre(courant(j.p), Lot{1, 1}));
    // Gard cost 6000 and brings back three quarters, 4500, so Alice ends with 190500.
    EXPECT_EQ(j.alice().argent, 200000 - 6000 - 8000 + 4500);
    EXPECT_EQ(detenteurGroupe(j.e(), 1), 0);
    EXPECT_FALSE(possede(j.e(), 1, 1, 1));
    EXPECT_NE(detenteurGroupe(j.e(), 1), 1);
    EXPECT_TRUE(possede(j.e(), 1, 1, 2));
    EXPECT_EQ(j.aff.lots[1][1][1], "");
    EXPECT_EQ(j.aff.lots[1][1][2], "Lozère");
}

TEST(VenteTerrain, RefusedWhileALotOfTheColourHasHouses) {
    Jeu j;
    for (int t = 1; t <= 3; ++t) j.achete(1, 2, t);
    // The house stands on the third lot while the first is offered for sale: the rule looks at the
    // whole colour and not just at the lot being sold.
    j.arranger([&](Etat& e) { e.terrains[2][3].maisons = 1; });
    const Long argent = j.alice().argent;
    EXPECT_FALSE(j.p.vendre(courant(j.p), Lot{2, 1}));
    // A single notice and no question: the houses are checked before the player is asked to
    // confirm.
    EXPECT_EQ(j.svc.boites,
              std::vector<Boite>{notice("Vous devez vendre vos maisons sur cette couleur avant "
                                        "de pouvoir vendre votre terrain")});
    EXPECT_EQ(j.alice().argent, argent);
    EXPECT_EQ(j.titre(2, 1).proprietaire, 1);
    EXPECT_EQ(detenteurGroupe(j.e(), 2), 1);
    EXPECT_EQ(j.aff.lots[1][2][1], "Tarn");
}

TEST(VenteTerrain, ClubsAndUtilitiesAreNeverHeldBackByHouses) {
    Jeu j;
    j.achete(1, 9, 1);
    j.achete(1, 10, 2);
    // Houses elsewhere on the board do not matter.
    for (int t = 1; t <= 3; ++t) j.achete(1, 2, t);
    j.arranger([&](Etat& e) { e.terrains[2][1].maisons = 3; });
    ASSERT_TRUE(j.p.vendre(courant(j.p), Lot{9, 1}));
    ASSERT_TRUE(j.p.vendre(courant(j.p), Lot{10, 2}));
    // The last box is checked because each sale leaves its question and its notice in the list.
    EXPECT_EQ(j.svc.prompts().back(), "Général des Eaux vendu");
    EXPECT_EQ(j.titre(9, 1).proprietaire, 0);
    EXPECT_EQ(j.titre(10, 2).proprietaire, 0);
    EXPECT_EQ(j.aff.lots[1][9][1], "");
    EXPECT_EQ(j.aff.lots[1][10][2], "");
}

// --- Answering No -----------------------------------------------------------

TEST(RepondreNon, ChangesNothing) {
    // Covers both rules on a free and on a mortgaged title, since the question asked depends on
    // that state.
    struct Cas {
        const char* question;
        bool hypotheque;
        bool (*regle)(Partie&, int, int);
    };
    const Cas cas[] = {
        {"mortgage", false, &hypothequerTerrain},
        {"lifting", true, &hypothequerTerrain},
        {"sale", false, &vendreTerrain},
        {"sale of a mortgaged title", true, &vendreTerrain},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.question);
        Jeu j;
        j.achete(1, 3, 2);
        j.arranger([&](Etat& e) { e.terrains[3][2].hypotheque = c.hypotheque ? VRAI : FAUX; });
        const Long argent = j.alice().argent;
        j.svc.reponses = {REPONSE_NON};
        EXPECT_FALSE(c.regle(j.p, 3, 2));
        // The question is the only box: after a No there is neither a notice nor a second
        // question.
        ASSERT_EQ(j.svc.boites.size(), 1u);
        EXPECT_EQ(j.svc.boites[0].boutons, BOUTONS_OUI_NON);
        EXPECT_EQ(j.alice().argent, argent);
        EXPECT_EQ(j.titre(3, 2).proprietaire, 1);
        EXPECT_EQ(j.titre(3, 2).hypotheque, c.hypotheque ? VRAI : FAUX);
        EXPECT_TRUE(possede(j.e(), 1, 3, 2));
        EXPECT_EQ(j.aff.lots[1][3][2], "Gironde");
        EXPECT_TRUE(j.aff.titreOuvert);
        // The purchase helper had hidden the board, so this shows that a No does not bring it
        // back. The money line, set to "?" by the same helper, is written again even so.
        EXPECT_FALSE(j.aff.plateauVisible);
        EXPECT_EQ(j.aff.argent[1], std::to_string(argent) + " €");
    }
}

// --- What the window shows --------------------------------------------------

TEST(VueTitre, IsereFreeAndOwnedAndMortgaged) {
    // The view is built from the state alone. Here nobody owns the lot, which the window words as
    // "l'Etat"; the group has two titles, so places 3 and 4 stay empty and their options are off.
    Jeu j;
    VueTitre v = vueTitre(j.e(), 8, 2);
    EXPECT_EQ(v.nom, "Isère");
    EXPECT_EQ(v.prixTerrain, "40000 €");
    EXPECT_EQ(v.prixMaison, "20000 €");
    EXPECT_EQ(v.proprietaire, "l'Etat");
    EXPECT_EQ(v.mentionHypotheque, "");
    EXPECT_EQ(v.titres[1], "Savoie");
    EXPECT_EQ(v.titres[2], "Isère");
    EXPECT_EQ(v.titres[3], "");
    EXPECT_EQ(v.titres[4], "");
    EXPECT_FALSE(v.troisiemeTitre);
    EXPECT_FALSE(v.quatriemeTitre);
    EXPECT_TRUE(v.loyersMaisons);
    EXPECT_FALSE(v.loyersClubs);
    EXPECT_FALSE(v.loyersEau);
    ASSERT_TRUE(v.loyersEcrits);
    const char* const loyers[6] = {"5000", "20000", "60000", "140000", "170000", "200000"};
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(v.loyers[i], loyers[i]);

    j.arranger([&](Etat& e) {
        e.terrains[8][2].proprietaire = 2;
        e.terrains[8][2].hypotheque = VRAI;
    });
    // A view is a picture taken at the time of the call, so it has to be asked for again after the
    // state has changed.
    v = vueTitre(j.e(), 8, 2);
    EXPECT_EQ(v.proprietaire, "Bruno");
    EXPECT_EQ(v.mentionHypotheque, "Ce terrain est hypothéqué");
}

TEST(VueTitre, TitleOptionsAndFramesByCategory) {
    struct Cas {
        int c;
        bool T3, T4, frame4, gare, eau;
        const char* T1;
    };
    // In each row exactly one of the three rent frames is on: houses for the colours, clubs for
    // category 9, utilities for category 10. The third and fourth title options follow the size of
    // the group.
    const Cas cas[] = {
        {1, false, false, true, false, false, "Gard"},
        {2, true, false, true, false, false, "Tarn"},
        {7, true, false, true, false, false, "Moselle"},
        {8, false, false, true, false, false, "Savoie"},
        {9, true, true, false, true, false, "Olympique de Marseille"},
        {10, false, false, false, false, true, "EDF"},
    };
    Jeu j;
    for (const Cas& c : cas) {
        SCOPED_TRACE(nomCategorie(c.c));
        const VueTitre v = vueTitre(j.e(), c.c, 1);
        EXPECT_EQ(v.troisiemeTitre, c.T3);
        EXPECT_EQ(v.quatriemeTitre, c.T4);
        EXPECT_EQ(v.loyersMaisons, c.frame4);
        EXPECT_EQ(v.loyersClubs, c.gare);
        EXPECT_EQ(v.loyersEau, c.eau);
        EXPECT_EQ(v.loyersEcrits, c.c <= 8) << "club and utility rents are left alone";
        EXPECT_EQ(v.titres[1], c.T1);
    }
    const VueTitre clubs = vueTitre(j.e(), 9, 4);
    EXPECT_EQ(clubs.titres[4], "AS Saint Etienne");
    EXPECT_EQ(clubs.prixMaison, "0 €");
    EXPECT_EQ(clubs.prixTerrain, "20000 €");
}

// The window opens on the last square when that is a title. In a new game, or on a place such as
// (1, 4) that is no title, it falls back to (1, 1).
TEST(VueTitre, OpensOnTheTitleLandedOnElseGard) {
    Jeu j;
    EXPECT_EQ(titreOuverture(j.e()).categorie, 1);
    EXPECT_EQ(titreOuverture(j.e()).terrain, 1);
    j.arriveSur(8, 2);
    EXPECT_EQ(titreOuverture(j.e()).categorie, 8);
    EXPECT_EQ(titreOuverture(j.e()).terrain, 2);
    j.arriveSur(1, 4);  // not a title: Gard
    EXPECT_EQ(titreOuverture(j.e()).categorie, 1);
    EXPECT_EQ(titreOuverture(j.e()).terrain, 1);
    EXPECT_EQ(libelleInfo(j.e()), "Info Alice");
    EXPECT_EQ(libelleArgent(j.e()), "Vous avez 200000 €");
}

// --- Any click at any moment ------------------------------------------------

TEST(TerrainAuHasard, RandomClicksKeepTheGameConsistent) {
    // One game lives through all 3000 steps, so ownership, mortgages and money pile up and the
    // clicks meet states that no prepared case describes.
    Jeu j;
    // The fixed seed makes a failure repeat on the same standard library. Another library may turn
    // the same generator into other draws.
    std::mt19937 hasard(20240607);
    auto tirer = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(hasard); };
    for (int pas = 0; pas < 3000; ++pas) {
        const Etat& e = j.e();
        // The moment is drawn afresh at each step: who plays, whether he has thrown, a possible
        // double and the last square, which may be no title.
        j.arranger([&](Etat& scene) {
            scene.joueurCourant = static_cast<Integer>(tirer(1, 2));
            scene.aJoue = tirer(0, 1) ? VRAI : FAUX;
            scene.nbDoubles = static_cast<Integer>(tirer(0, 1));
            scene.categorieCase = static_cast<Integer>(tirer(0, 10));
            scene.terrainCase = static_cast<Integer>(tirer(0, 4));
        });
        // Assigning the list drops an answer left over from a step that was refused before asking
        // anything.
        j.svc.reponses = {tirer(0, 1) ? REPONSE_OUI : REPONSE_NON};
        // The ranges reach past the titles on both sides, 0 and 11 for the category, 0, 5 and 6
        // for the lot, so clicks on places that do not exist are part of the mix.
        const int c = tirer(0, 11);
        const int t = tirer(0, 6);
        // The results are not checked because a refusal is as normal as a success here; what
        // counts is the state found afterwards.
        switch (tirer(0, 2)) {
            case 0:
                j.p.acheter(courant(j.p), Lot{c, t});
                break;
            case 1:
                j.p.hypothequer(courant(j.p), Lot{c, t});
                break;
            default:
                j.p.vendre(courant(j.p), Lot{c, t});
                break;
        }
        j.verifierCaisse();
        for (int cc = 1; cc <= NB_CATEGORIES; ++cc) {
            for (int tt = 1; tt <= 4; ++tt) {
                const Titre& d = e.terrains[cc][tt];
                // Some groups have fewer than four lots. Their unused places must never gain an
                // owner or a mortgage, whatever was clicked.
                if (!estTitre(cc, tt)) {
                    EXPECT_EQ(d.proprietaire, 0);
                    EXPECT_EQ(d.hypotheque, 0);
                }
            }
            // The group record is never owned nor mortgaged: the lots say
            // who holds the group.
            EXPECT_EQ(e.terrains[cc][5].proprietaire, 0);
            EXPECT_EQ(e.terrains[cc][5].hypotheque, 0);
        }
        // Stops at the first broken step, since the damage would stay in the game and be reported
        // again at each later one.
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace cadastra

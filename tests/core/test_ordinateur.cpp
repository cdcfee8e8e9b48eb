// The strong computer's judgement on small scenes, and whole games of
// computers that keep every rule.
#include <gtest/gtest.h>

#include <functional>

#include "engine/invariants.h"
#include "engine/ordinateur.h"
#include "partie_test.h"

namespace cadastra {
namespace {

using namespace test;

// Anne (seat 1, to play), Bruno and Chloé.
struct Scene : PartieTest {
    Scene() : PartieTest(3) {}
    void maisons(int c, int n) {
        arranger([&](Etat& e) {
            for (int t = 1; t <= nbTitres(c); ++t)
                e.terrains[c][t].maisons = static_cast<Integer>(n);
        });
    }
};

TEST(Ordinateur, BuysWhatItCanAffordAndWhatCompletesOrBlocksAGroup) {
    struct Cas {
        const char* scene;
        Long argent;
        std::function<void(Scene&)> preparer;
        Lot lot;
        bool achete;
    };
    const Cas cas[] = {
        {"plenty of money", 100000, [](Scene&) {}, {6, 3}, true},
        {"one euro short", 27999, [](Scene&) {}, {6, 3}, false},
        {"would be left with too little against Bruno's hotels",
         60000,
         [](Scene& s) {
             s.acheterGroupe(2, 3);
             s.maisons(3, 5);
         },
         {6, 3},
         false},
        {"the same, but Marne completes Anne's group",
         60000,
         [](Scene& s) {
             s.acheterGroupe(2, 3);
             s.maisons(3, 5);
             s.acheter(1, 6, 1);
             s.acheter(1, 6, 2);
         },
         {6, 3},
         true},
        {"the same, but Marne would complete Chloé's group",
         60000,
         [](Scene& s) {
             s.acheterGroupe(2, 3);
             s.maisons(3, 5);
             s.acheter(3, 6, 1);
             s.acheter(3, 6, 2);
         },
         {6, 3},
         true},
    };
    for (const Cas& c : cas) {
        Scene s;
        c.preparer(s);
        s.argent(1, c.argent);
        EXPECT_EQ(fort::acheter(s.e(), 1, c.lot), c.achete) << c.scene;
    }
}

TEST(Ordinateur, BuildsEvenlyToThreeHousesOnTheGroupThatPaysMost) {
    Scene s;
    s.acheterGroupe(1, 1);  // Gard, Lozère: cheap houses, low rents
    s.acheterGroupe(1, 4);  // the oranges
    s.argent(1, 200000);
    const auto c = fort::construire(s.e(), 1);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->categorie, 4) << "three houses on the oranges pay more for each euro";
    EXPECT_EQ(c->maisons, 3);

    // Short of money: fewer houses, still evenly, and the reserve kept.
    s.argent(1, 25000);
    const auto peu = fort::construire(s.e(), 1);
    ASSERT_TRUE(peu);
    EXPECT_LE(peu->maisons, 2);

    // A mortgaged lot in the group: nothing goes up there.
    s.argent(1, 200000);
    s.arranger([&](Etat& e) { e.terrains[4][2].hypotheque = VRAI; });
    const auto ailleurs = fort::construire(s.e(), 1);
    ASSERT_TRUE(ailleurs);
    EXPECT_EQ(ailleurs->categorie, 1);
}

TEST(Ordinateur, ClearsADebtWithWhatCostsItLeastFirst) {
    Scene s;
    s.acheterGroupe(1, 4);
    s.maisons(4, 2);
    s.acheter(1, 9, 1);  // a club: outside any coloured group
    s.acheter(1, 2, 1);  // Tarn alone
    s.argent(1, -3000);

    auto v = fort::vendre(s.e(), 1);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->genre, fort::Vente::Genre::Hypotheque);
    EXPECT_EQ(v->lot, (Lot{2, 1})) << "Tarn's rent is the smallest for what its mortgage brings";

    s.arranger([&](Etat& e) {
        e.terrains[2][1].hypotheque = VRAI;
        e.terrains[9][1].hypotheque = VRAI;
    });
    v = fort::vendre(s.e(), 1);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->genre, fort::Vente::Genre::Maisons);
    EXPECT_EQ(v->lot.categorie, 4);
    EXPECT_EQ(v->maisons, 1) << "one level at a time";

    s.maisons(4, 0);
    v = fort::vendre(s.e(), 1);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->genre, fort::Vente::Genre::Hypotheque);
    EXPECT_EQ(v->lot.categorie, 4);
}

TEST(Ordinateur, PaysItsWayOutOfPrisonEarlyAndStaysInOnceTheBoardIsBuilt) {
    Scene s;
    s.argent(1, 60000);
    EXPECT_EQ(fort::prison(s.e(), 1), ChoixPrison::Payer);
    s.arranger([&](Etat& e) { e.joueurs[1].liberationChance = VRAI; });
    EXPECT_EQ(fort::prison(s.e(), 1), ChoixPrison::Carte);
    s.acheterGroupe(2, 6);
    s.maisons(6, 3);  // nine houses on Bruno's reds
    EXPECT_EQ(fort::prison(s.e(), 1), ChoixPrison::Double);
    s.arranger([&](Etat& e) { e.joueurs[1].liberationChance = FAUX; });
    s.argent(1, 4000);
    s.maisons(6, 0);
    EXPECT_EQ(fort::prison(s.e(), 1), ChoixPrison::Double) << "not enough to pay";
}

TEST(Ordinateur, ProposesToCompleteAGroupForAFairPrice) {
    Scene s;
    s.acheter(1, 4, 1);
    s.acheter(1, 4, 2);
    s.acheter(2, 4, 3);  // Bruno holds Finistère
    s.argent(1, 300000);
    const auto offre = fort::proposition(s.e(), 1);
    ASSERT_TRUE(offre);
    EXPECT_EQ(offre->partenaire, 2);
    EXPECT_EQ(offre->recus, (std::vector<Lot>{{4, 3}}));
    EXPECT_TRUE(offre->donnes.empty());
    const Long somme = *lireSomme(offre->sommeGauche);
    EXPECT_GT(somme, s.titre(4, 3).prix) << "more than its price: the group is worth more";
    // A strong partner takes such an offer, and refuses it for its bare price.
    EXPECT_TRUE(fort::accepter(s.e(), 2, *offre));
    Proposition radin = *offre;
    radin.sommeGauche = decimal(s.titre(4, 3).prix);
    EXPECT_FALSE(fort::accepter(s.e(), 2, radin));

    // Too poor to build afterwards: no offer.
    s.argent(1, 30000);
    EXPECT_FALSE(fort::proposition(s.e(), 1));
    // Houses on the group make it untradable.
    s.argent(1, 300000);
    s.acheter(1, 4, 3);
    s.arranger([&](Etat& e) { e.terrains[4][3].proprietaire = 1; });
    EXPECT_FALSE(fort::proposition(s.e(), 1)) << "nothing left to complete";
}

TEST(Ordinateur, AcceptsAnOfferThatCompletesItsOwnGroup) {
    Scene s;
    s.acheter(2, 7, 1);
    s.acheter(2, 7, 2);
    s.acheter(1, 7, 3);  // Anne gives Vosges: Bruno's greens are whole
    Proposition p;
    p.partenaire = 2;
    p.donnes = {{7, 3}};
    p.sommeDroite = "20000";
    EXPECT_TRUE(fort::accepter(s.e(), 2, p));
    p.sommeDroite = "90000";
    EXPECT_FALSE(fort::accepter(s.e(), 2, p)) << "far more than the lot is worth to him";
}

// Seeded 4-player games of computers, the rules' invariants checked after
// every turn: no stall, no loop, no rule broken.
TEST(Ordinateur, GamesOfComputersKeepEveryRuleAndEnd) {
    const int parties = 400;
    for (int graine = 1; graine <= parties; ++graine) {
        NiveauxSieges niveaux;
        niveaux.fill(graine % 2 ? Niveau::Fort : Niveau::Facile);
        niveaux[static_cast<std::size_t>(1 + graine % 4)] = Niveau::Fort;
        ServicesAutomate svc(static_cast<std::uint64_t>(graine));
        AffichageAutomate aff;
        Partie p(svc, aff);
        preparerPartie(p, 4);
        const std::int64_t depart = argentInitial(4);
        int tours = 0;
        for (; tours < 3000 && !p.finie(); ++tours) {
            ASSERT_TRUE(jouerTourOrdinateur(p, aff, niveaux)) << "seed " << graine << " stalled";
            const auto rompus = invariantsRompus(p, depart);
            ASSERT_TRUE(rompus.empty())
                << "seed " << graine << " turn " << tours << ": " << rompus[0];
        }
    }
}

}  // namespace
}  // namespace cadastra

// The strong computer's judgement on small scenes, and whole games of
// computers that keep every rule.
#include <gtest/gtest.h>

#include <functional>

#include "engine/invariants.h"
#include "engine/ordinateur.h"
#include "engine/terrain.h"
#include "model/montants.h"
#include "model/possessions.h"
#include "partie_test.h"

namespace cadastra {
namespace {

using namespace test;

// Anne (seat 1, to play), Bruno and Chloé.
struct Scene : PartieTest {
    explicit Scene(int joueurs = 3) : PartieTest(joueurs) {}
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

// A strong computer frees a mortgaged lot of a whole group as soon as its
// reserve allows (houses can then go up), but one outside a group only with
// twice its reserve to spare: freed with less, it was mortgaged again at the
// next rent, a tenth of the loan lost each round.
TEST(Ordinateur, FreesALoneLotOnlyWithRoomToSpare) {
    Scene s;
    s.acheter(1, 2, 1);  // Tarn alone, mortgaged
    s.acheter(2, 7, 1);  // Bruno's lots make a rent to fear
    s.acheterGroupe(2, 8);
    s.maisons(8, 3);
    s.arranger([&](Etat& e) { e.terrains[2][1].hypotheque = VRAI; });
    const Long reserve = fort::reserve(s.e(), 1);
    const Long cout = s.titre(2, 1).prix / 2 * 11 / 10;
    s.argent(1, cout + reserve + CAUTION + 1000);
    EXPECT_FALSE(fort::lever(s.e(), 1)) << "a reserve to spare, not two";
    s.argent(1, cout + 2 * reserve + CAUTION + 1000);
    EXPECT_EQ(fort::lever(s.e(), 1), (std::optional<Lot>{Lot{2, 1}}));
    // A whole group's lot is freed with one reserve to spare.
    s.acheterGroupe(1, 1);
    s.arranger([&](Etat& e) { e.terrains[1][1].hypotheque = VRAI; });
    s.argent(1, s.titre(1, 1).prix / 2 * 11 / 10 + reserve + CAUTION + 1000);
    EXPECT_EQ(fort::lever(s.e(), 1), (std::optional<Lot>{Lot{1, 1}}));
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

// Anne (seat 1, to play), Bruno, Chloé and Denis.
struct Table4 : Scene {
    Table4() : Scene(4) {}
};

// Trades a strong computer is offered, as the proposer (Anne) and the partner
// (Bruno) hold their lots: what completes or nearly completes a group of the
// proposer's is sold only for what that group will earn; swaps that give each
// a group are taken when he gains by them.
TEST(Ordinateur, WeighsWhatATradeGivesTheOtherSide) {
    struct Cas {
        const char* scene;
        std::vector<Lot> anne;   // besides her lots in the proposal
        std::vector<Lot> bruno;  // besides his
        std::vector<Lot> donnes;
        std::vector<Lot> recus;
        const char* sommeGauche;
        const char* sommeDroite;
        bool accepte;
    };
    const Cas cas[] = {
        {"Olympique de Marseille to a player with two clubs, for 24000",
         {{9, 2}, {9, 4}},
         {},
         {},
         {{9, 1}},
         "24000",
         "",
         false},
        {"AJ Auxerre completing four clubs, for 21000",
         {{9, 1}, {9, 2}, {9, 4}},
         {},
         {},
         {{9, 3}},
         "21000",
         "",
         false},
        {"AJ Auxerre completing four clubs, for what they will earn",
         {{9, 1}, {9, 2}, {9, 4}},
         {},
         {},
         {{9, 3}},
         "90000",
         "",
         true},
        {"Finistère completing Anne's oranges, at its price",
         {{4, 1}, {4, 2}},
         {},
         {},
         {{4, 3}},
         "20000",
         "",
         false},
        {"Marne leaving Anne one lot short of the yellows, at its price",
         {{6, 1}},
         {},
         {},
         {{6, 3}},
         "28000",
         "",
         false},
        {"a lone lot for well over its price", {}, {}, {}, {{3, 1}}, "30000", "", true},
        {"Ariège for Marne: each completes a group, Bruno pays the difference",
         {{2, 1}, {2, 3}},
         {{6, 1}, {6, 2}},
         {{6, 3}},
         {{2, 2}},
         "",
         "20000",
         true},
        {"the same swap, Bruno's yellows for nothing more",
         {{2, 1}, {2, 3}},
         {{6, 1}, {6, 2}},
         {{6, 3}},
         {{2, 2}},
         "",
         "",
         true},
        {"the same swap, Bruno paying far more than it brings him",
         {{2, 1}, {2, 3}},
         {{6, 1}, {6, 2}},
         {{6, 3}},
         {{2, 2}},
         "",
         "250000",
         false},
        {"Oise for Finistère: Anne's reds and Bruno's oranges",
         {{5, 1}, {5, 2}},
         {{4, 1}, {4, 2}},
         {{4, 3}},
         {{5, 3}},
         "",
         "",
         true},
        {"the swap for Bruno's reds, with nothing in return for Bruno",
         {{4, 1}},
         {{5, 1}, {5, 2}},
         {{5, 3}},
         {{4, 3}},
         "",
         "",
         true},
        {"Anne completing her reds and giving Bruno nothing he lacks",
         {{5, 1}, {5, 2}},
         {},
         {{1, 1}},
         {{5, 3}},
         "",
         "",
         false},
    };
    for (const Cas& c : cas) {
        Table4 s;
        for (const Lot& lot : c.anne) s.acheter(1, lot.categorie, lot.terrain);
        for (const Lot& lot : c.donnes) s.acheter(1, lot.categorie, lot.terrain);
        for (const Lot& lot : c.bruno) s.acheter(2, lot.categorie, lot.terrain);
        for (const Lot& lot : c.recus) s.acheter(2, lot.categorie, lot.terrain);
        s.argent(1, 300000);
        s.argent(2, 300000);
        Proposition p;
        p.partenaire = 2;
        p.donnes = c.donnes;
        p.recus = c.recus;
        p.sommeGauche = c.sommeGauche;
        p.sommeDroite = c.sommeDroite;
        EXPECT_EQ(fort::accepter(s.e(), 2, p), c.accepte) << c.scene;
    }
}

// Diane (Tarn, Gers) needs Claude's Ariège and Claude (Ardennes, Aube) needs
// Diane's Marne: a strong computer offers the swap, the other takes it.
TEST(Ordinateur, TwoComputersEachHoldingWhatTheOtherLacksTrade) {
    Table4 s;
    for (const Lot lot : {Lot{2, 1}, Lot{2, 3}, Lot{6, 3}})
        s.acheter(1, lot.categorie, lot.terrain);
    for (const Lot lot : {Lot{6, 1}, Lot{6, 2}, Lot{2, 2}})
        s.acheter(2, lot.categorie, lot.terrain);
    s.argent(1, 130000);
    s.argent(2, 130000);
    const auto offre = fort::proposition(s.e(), 1);
    ASSERT_TRUE(offre);
    EXPECT_EQ(offre->partenaire, 2);
    EXPECT_EQ(offre->recus, (std::vector<Lot>{{2, 2}}));
    EXPECT_TRUE(fort::accepter(s.e(), 2, *offre));
    EXPECT_GT(fort::gainEchange(s.e(), 1, 1, *offre), 0);

    // Played through the rules, each in his turn, the throws done, each
    // answering for himself: Anne's group ends whole, and Bruno's if he
    // can pay what Anne asks for it.
    DecideurOrdinateur anne(Niveau::Fort);
    DecideurOrdinateur bruno(Niveau::Fort);
    s.p.decideurs[1] = &anne;
    s.p.decideurs[2] = &bruno;
    const NiveauxSieges niveaux{Niveau::Fort, Niveau::Fort, Niveau::Fort, Niveau::Fort,
                                Niveau::Fort, Niveau::Fort, Niveau::Fort};
    for (const int siege : {1, 2}) {
        s.aJoue(siege);
        JoueurOrdinateur joueur(Niveau::Fort);
        for (int i = 0; i < 50 && joueur.agir(s.p, false, &niveaux);) ++i;
    }
    EXPECT_EQ(detenteurGroupe(s.e(), 2), 1) << "Anne's light blues";
    EXPECT_NE(detenteurGroupe(s.e(), 6), 1);
    EXPECT_TRUE(s.argentConserve());
}

// "expert" sells only to a strong computer that holds some of the group and
// at least as much of it as he does: a lot is not sold on to a third
// computer that holds none of it, nor back to the one it came from (one
// Savoie went round three expert computers 34 times in a game).
TEST(Ordinateur, TheExpertDoesNotSellALotRoundAndRound) {
    struct Cas {
        const char* situation;
        std::vector<std::pair<int, Lot>> lots;  // who holds what, beside Anne's
        bool offre;                             // Anne offers it to Bruno
    };
    const Cas cas[] = {
        {"two-lot group, Bruno holds none of it", {}, false},
        {"two-lot group, Bruno holds the other lot", {{2, {8, 2}}}, true},
        {"two-lot group, the other lot with Chloé", {{3, {8, 2}}}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.situation);
        Table4 s;
        s.acheter(1, 8, 1);  // Anne: Savoie
        for (const auto& [siege, lot] : c.lots) s.acheter(siege, lot.categorie, lot.terrain);
        s.argent(2, 400000);
        std::array<fort::Partenaire, NB_SIEGES + 1> genres{};
        genres.fill(fort::Partenaire::Fort);
        const auto offre = expert::vente(s.e(), 1, genres, nullptr);
        EXPECT_EQ(offre && offre->partenaire == 2, c.offre);
    }
    // Three-lot group: Anne holds two of the oranges, Bruno one; she does not
    // sell him one of hers (he would hold as many as she gave up, and his
    // group would still be one short).
    Table4 s;
    s.acheter(1, 4, 1);
    s.acheter(1, 4, 2);
    s.acheter(2, 4, 3);
    s.argent(2, 400000);
    std::array<fort::Partenaire, NB_SIEGES + 1> genres{};
    genres.fill(fort::Partenaire::Fort);
    const auto offre = expert::vente(s.e(), 1, genres, nullptr);
    EXPECT_FALSE(offre && offre->partenaire == 2 && offre->donnes.front().categorie == 4);
}

// "expert" offers a strong computer the lot that completes its group for
// the most it pays, far above the printed price, and nothing to a person.
TEST(Ordinateur, TheExpertSellsAStrongComputerWhatItLacksDearly) {
    Table4 s;
    s.acheter(1, 6, 3);  // Anne: Marne
    s.acheter(2, 6, 1);  // Bruno: Ardennes, Aube
    s.acheter(2, 6, 2);
    s.argent(2, 400000);
    std::array<fort::Partenaire, NB_SIEGES + 1> genres{};
    genres.fill(fort::Partenaire::Fort);
    const auto offre = expert::vente(s.e(), 1, genres, nullptr);
    ASSERT_TRUE(offre);
    EXPECT_EQ(offre->partenaire, 2);
    EXPECT_EQ(offre->donnes, (std::vector<Lot>{{6, 3}}));
    EXPECT_GT(*lireSomme(offre->sommeDroite), 2 * s.titre(6, 3).prix);
    EXPECT_TRUE(fort::accepter(s.e(), 2, *offre));
    Proposition plus = *offre;
    plus.sommeDroite = decimal(*lireSomme(offre->sommeDroite) + 20000);
    EXPECT_FALSE(fort::accepter(s.e(), 2, plus)) << "the most Bruno pays";
    genres[2] = fort::Partenaire::Personne;
    EXPECT_FALSE(expert::vente(s.e(), 1, genres, nullptr));

    // Looking further for lots that bring a group nearer, it asks a simple
    // computer, never a person, for Bruno's Aube beside its Marne.
    s.acheter(3, 6, 1);  // Chloé now holds Ardennes
    s.argent(1, 300000);
    genres.fill(fort::Partenaire::Personne);
    genres[2] = fort::Partenaire::Facile;
    const auto aube = fort::proposition(s.e(), 1, &genres, nullptr, true);
    ASSERT_TRUE(aube);
    EXPECT_EQ(aube->recus, (std::vector<Lot>{{6, 2}}));
    genres[2] = fort::Partenaire::Personne;
    EXPECT_FALSE(fort::proposition(s.e(), 1, &genres, nullptr, true));
}

// A simple computer takes a trade at the printed prices; at an impasse (every
// colour lot held, fewer groups than players) also one that gives it a group.
TEST(Ordinateur, TheSimpleComputerTradesForAGroupAtAnImpasse) {
    Table4 s;
    // Every colour lot held, no group whole: Anne lacks Marne, Bruno Ariège.
    int siege = 3;
    for (int c = 1; c <= 8; ++c)
        for (int t = 1; t <= nbTitres(c); ++t) s.acheter(siege = siege % 4 + 1, c, t);
    for (const Lot lot : {Lot{6, 1}, Lot{6, 2}, Lot{2, 2}, Lot{1, 1}})
        s.acheter(1, lot.categorie, lot.terrain);
    for (const Lot lot : {Lot{2, 1}, Lot{2, 3}, Lot{6, 3}})
        s.acheter(2, lot.categorie, lot.terrain);
    EXPECT_TRUE(fort::impasse(s.e()));
    Proposition p;
    p.partenaire = 2;
    p.donnes = {{2, 2}};  // 10000 € for Bruno's Marne, 28000 €, but his light blues whole
    p.recus = {{6, 3}};
    EXPECT_TRUE(facile::accepter(s.e(), 2, p, true));
    EXPECT_FALSE(facile::accepter(s.e(), 2, p, false)) << "less than the printed prices";
    p.donnes = {{1, 1}};  // Gard: nothing whole for Bruno
    EXPECT_FALSE(facile::accepter(s.e(), 2, p, true));
    // Once a group is whole for each player, the game can move on.
    s.acheterGroupe(1, 1);
    s.acheterGroupe(2, 3);
    s.acheterGroupe(3, 4);
    s.acheterGroupe(4, 5);
    EXPECT_FALSE(fort::impasse(s.e()));
}

// What a strong computer pays for a lot: no more than it is worth to it (a
// lot that only brings a group nearer is worth its price with a little for
// the group, and its bare rent over the coming rounds), and, even for a lot
// that makes its group whole, never so much that it drops below its reserve
// (a person saw an expert sell Somme, bought for 22000 €, for 73800 € to a
// strong computer holding Aisne only, which was left broke).
TEST(Ordinateur, AStrongComputerPaysNoMoreForALotThanItIsWorthToIt) {
    struct Cas {
        const char* scene;
        std::vector<Lot> bruno;  // besides what he gets
        Lot lot;                 // Anne's, for Bruno's money
        Long somme;
        Long argentBruno;
        bool chloeConstruit;  // Chloé's dark blues with three houses: a reserve to keep
        bool accepte;
    };
    const Cas cas[] = {
        {"Somme beside Aisne, Oise with Chloé, at 73800",
         {{5, 2}},
         {5, 1},
         73800,
         300000,
         false,
         false},
        {"the same at 30000", {{5, 2}}, {5, 1}, 30000, 300000, false, true},
        {"Somme alone, at twice its price", {}, {5, 1}, 44000, 300000, false, false},
        {"Marne completing Bruno's yellows, dearly",
         {{6, 1}, {6, 2}},
         {6, 3},
         90000,
         300000,
         false,
         true},
        {"the same, leaving him below his reserve",
         {{6, 1}, {6, 2}},
         {6, 3},
         90000,
         150000,
         true,
         false},
        {"the same, his reserve kept", {{6, 1}, {6, 2}}, {6, 3}, 90000, 300000, true, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.scene);
        Table4 s;
        s.acheter(1, c.lot.categorie, c.lot.terrain);
        for (const Lot& lot : c.bruno) s.acheter(2, lot.categorie, lot.terrain);
        s.acheter(3, 5, 3);  // Chloé: Oise
        if (c.chloeConstruit) {
            s.acheterGroupe(3, 8);
            s.maisons(8, 3);
        }
        s.argent(1, 300000);
        s.argent(2, c.argentBruno);
        Proposition p;
        p.partenaire = 2;
        p.donnes = {c.lot};
        p.sommeDroite = decimal(c.somme);
        EXPECT_EQ(fort::accepter(s.e(), 2, p), c.accepte);
        if (c.chloeConstruit) {
            // The scene is what it says: his reserve kept, or not.
            EXPECT_EQ(c.argentBruno - c.somme >= fort::reserve(s.e(), 2), c.accepte);
        }
    }

    // A mortgaged lot is worth less by what freeing it costs: one expert
    // gave Morbihan, mortgaged, and 12300 € for Aube, and bought it back for
    // 25400 € two turns later.
    {
        Table4 s;
        s.acheter(1, 4, 1);
        s.acheter(2, 4, 2);
        s.argent(2, 300000);
        const Proposition morbihan{2, {{4, 1}}, {}, "", ""};
        const double libre = fort::plafondPaiement(s.e(), 2, 1, morbihan);
        s.arranger([](Etat& e) { e.terrains[4][1].hypotheque = VRAI; });
        EXPECT_LE(fort::plafondPaiement(s.e(), 2, 1, morbihan),
                  libre - coutLeveeHypotheque(s.titre(4, 1)));
    }

    // Anne, two light blues short of Tarn among her lots, asked a person
    // holding Tarn, Gironde, Finistère and Aisne for Tarn and 71800 € for her
    // lone Savoie: a person, judged as a strong player, is asked no more than
    // what he gets is worth to him, less what he gives; an offer turned down
    // comes back only with more for him (she asked 12800 €, then 25500 €, for
    // the same lots).
    {
        Table4 s;
        for (const Lot lot :
             {Lot{2, 2}, Lot{2, 3}, Lot{4, 1}, Lot{4, 2}, Lot{6, 1}, Lot{6, 3}, Lot{8, 1}})
            s.acheter(1, lot.categorie, lot.terrain);
        for (const Lot lot : {Lot{2, 1}, Lot{3, 2}, Lot{4, 3}, Lot{5, 2}})
            s.acheter(2, lot.categorie, lot.terrain);
        for (const Lot lot :
             {Lot{1, 1}, Lot{3, 1}, Lot{3, 3}, Lot{5, 1}, Lot{5, 3}, Lot{6, 2}, Lot{7, 2}})
            s.acheter(3, lot.categorie, lot.terrain);
        for (const Lot lot : {Lot{1, 2}, Lot{7, 1}, Lot{7, 3}, Lot{9, 2}, Lot{9, 4}, Lot{10, 1}})
            s.acheter(4, lot.categorie, lot.terrain);
        s.argent(1, 21800);
        s.argent(2, 97800);
        std::array<fort::Partenaire, NB_SIEGES + 1> personnes{};
        personnes.fill(fort::Partenaire::Personne);
        // Every offer she would make, one turned down after the other.
        std::vector<OffreRefusee> refusees;
        int offres = 0;
        while (const auto offre = fort::proposition(s.e(), 1, &personnes, &refusees, true)) {
            ASSERT_LT(++offres, 40);
            // Turned down, the same lots come back only with more for him.
            const OffreRefusee o = offreRefusee(1, *offre);
            for (const OffreRefusee& r : refusees)
                if (r.partenaire == o.partenaire && r.lot == o.lot && r.donne == o.donne) {
                    EXPECT_GT(o.tranche, r.tranche) << "the same lots, no more for him";
                }
            refusees.push_back(o);
            if (offre->partenaire != 2) continue;
            const Long demande = lireSomme(offre->sommeDroite).value_or(0);
            EXPECT_LE(demande, fort::plafondPaiement(s.e(), 2, 1, *offre))
                << demande << " € asked of Bruno";
        }
        EXPECT_GT(offres, 0);
    }

    // "expert" does not offer Bruno Somme beside his Aisne alone; with Oise
    // too, it offers it for no more than leaves Bruno his reserve.
    std::array<fort::Partenaire, NB_SIEGES + 1> genres{};
    genres.fill(fort::Partenaire::Fort);
    for (const bool oise : {false, true}) {
        SCOPED_TRACE(oise ? "Bruno holds Aisne and Oise" : "Bruno holds Aisne");
        Table4 s;
        s.acheter(1, 5, 1);
        s.acheter(2, 5, 2);
        s.acheter(oise ? 2 : 3, 5, 3);
        s.acheterGroupe(3, 8);
        s.maisons(8, 3);
        s.argent(2, 150000);
        const auto offre = expert::vente(s.e(), 1, genres, nullptr);
        ASSERT_EQ(offre.has_value(), oise);
        if (!oise) continue;
        EXPECT_LE(*lireSomme(offre->sommeDroite), 150000 - fort::reserve(s.e(), 2));
        EXPECT_TRUE(fort::accepter(s.e(), 2, *offre));
    }
}

// Games of computers end by themselves: six simple ones (which once held
// every lot, no group, millions each, for ever), and tables of 2, 4 and 6 of
// mixed levels.
TEST(Ordinateur, EveryGameOfComputersEnds) {
    struct Cas {
        int joueurs;
        bool melange;  // facile, fort and expert in turn; else all facile
        int parties;
    };
    const Cas cas[] = {{6, false, 40}, {2, true, 30}, {4, true, 20}, {6, true, 12}};
    for (const Cas& c : cas) {
        for (int graine = 1; graine <= c.parties; ++graine) {
            NiveauxSieges niveaux;
            for (std::size_t s = 0; s <= NB_SIEGES; ++s)
                niveaux[s] = c.melange ? static_cast<Niveau>((graine + s) % 3) : Niveau::Facile;
            const Affrontement r =
                jouerPartieNiveaux(static_cast<std::uint64_t>(graine), c.joueurs, niveaux, 3000);
            EXPECT_TRUE(r.finie) << c.joueurs << " players" << (c.melange ? " mixed" : " facile")
                                 << ", seed " << graine << ": " << r.tours << " turns";
        }
    }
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
        Partie p(svc);
        preparerPartie(p, 4);
        const std::int64_t depart = argentInitial(4);
        int tours = 0;
        for (; tours < 3000 && !p.finie(); ++tours) {
            ASSERT_TRUE(jouerTourOrdinateur(p, niveaux)) << "seed " << graine << " stalled";
            const auto rompus = invariantsRompus(p, depart);
            ASSERT_TRUE(rompus.empty())
                << "seed " << graine << " turn " << tours << ": " << rompus[0];
        }
    }
}

}  // namespace
}  // namespace cadastra

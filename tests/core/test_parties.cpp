// Seeded games played by automatic players clicking at random: "DE",
// "Joueur Suivant", the prison window's choices, Yes or No, and now and then a
// purchase or a house as the title-deed window would make them. The state's
// invariants are checked after every click.
#include <gtest/gtest.h>

#include <set>

#include "engine/cartes.h"
#include "engine/cases.h"
#include "engine/prison.h"
#include "model/setup.h"
#include "partie_test.h"
#include "platform/rng.h"

namespace cadastra {
namespace {

using namespace test;

// Two ways of straining a Partie. In the first, one Generateur answers Rnd and the Yes/No boxes
// and also picks the clicks, so they share a single seeded sequence and one extra draw shifts
// everything after it. The money total taken after set-up is the reference that verifierInvariants
// compares with after each click. The second damages one part of a three-seat state, runs a fixed
// series of rule calls over it, then checks positions, dice and deck sizes.
class ServicesAuHasard : public Services {
public:
    explicit ServicesAuHasard(std::uint64_t graine) : g(graine) {}
    // A draw is used up only for a Yes/No box: 0.3 answers Yes, 0.7 No. Other boxes get OK and
    // leave the sequence alone.
    int MsgBox(const std::string&, int boutons, const std::string&) override {
        ++boites;
        if (boutons != BOUTONS_OUI_NON) return REPONSE_OK;
        return g.suivant() < 0.5 ? REPONSE_OUI : REPONSE_NON;
    }
    std::optional<std::string> InputBox(const std::string&) override { return std::nullopt; }
    double Rnd() override { return g.suivant(); }
    Generateur g;
    int boites = 0;
};

// The ASSERT macros leave only this function, so the caller has to test HasFatalFailure itself.
void verifierInvariants(const Partie& p, const AffichageEnregistre& aff, std::int64_t depart) {
    const Etat& e = p.etat();
    // Money the bank pays out must raise both terms alike: a gain of 20000 adds 20000 to each and
    // the difference stays at depart.
    ASSERT_EQ(sommeEnJeu(e) - p.banqueNette(), depart) << "money neither created nor lost";
    int enJeu = 0;
    for (int s = 1; s <= NB_SIEGES; ++s) {
        const Joueur& j = e.joueurs[s];
        // Seats nobody took must also be marked eliminated: in a two-player game, a third seat
        // left at FAUX would make enJeu differ from nbJoueurs.
        if (j.elimine != FAUX) continue;
        ++enJeu;
        ASSERT_GE(j.position, 1);
        ASSERT_LE(j.position, 40);
        // -1 means free; 0 to 3 is the count of turns spent in prison.
        ASSERT_GE(j.prison, -1);
        ASSERT_LE(j.prison, 3);
    }
    ASSERT_EQ(e.nbJoueurs, enJeu);
    if (p.finie()) {
        ASSERT_EQ(enJeu, 1);
        return;
    }
    ASSERT_GE(e.joueurCourant, 1);
    ASSERT_LE(e.joueurCourant, NB_SIEGES);
    ASSERT_EQ(e.joueurs[e.joueurCourant].elimine, FAUX);
    if (e.aJoue != 0) {
        ASSERT_EQ(e.nbDoubles, 0);
    }
    // A third double in a row must not be stored as a 3: the count has to be cleared by then.
    ASSERT_LE(e.nbDoubles, 2);
    for (int c = 1; c <= NB_CATEGORIES; ++c)
        for (int t = 1; t <= 5; ++t) {
            // 0 is the bank. Slot 5, the group record, is covered too and passes because it names
            // no owner.
            const int s = e.terrains[c][t].proprietaire;
            if (s != 0) {
                ASSERT_EQ(e.joueurs[s].elimine, FAUX);
            }
        }
    for (const Paquet* paquet : {&e.paquetChance, &e.paquetCaisse}) {
        ASSERT_GE(paquet->nombre, 1);
        ASSERT_LE(paquet->nombre, 16);
        std::set<int> vues;
        for (int i = 1; i <= paquet->nombre; ++i) {
            ASSERT_GE(paquet->cartes[i], 1);
            ASSERT_LE(paquet->cartes[i], 16);
            // insert reports false for a number already seen, so a card present twice in the live
            // part of the deck, slots 1 to nombre, fails here.
            ASSERT_TRUE(vues.insert(paquet->cartes[i]).second);
        }
    }
    // The board is hidden only while the prison window is open.
    ASSERT_EQ(aff.plateauVisible, !aff.prisonOuverte);
}

// The title-deed window's purchase and a house on a complete group, roughly.
void acheterAuHasard(Partie& p, Generateur& g) {
    const Etat& e = p.etat();
    const int c = e.categorieCase;
    const int t = e.terrainCase;
    // Category 0 is tested first, so the table is not consulted when the square has no title deed.
    if (c == 0 || e.terrains[c][t].proprietaire != 0) return;
    const int s = e.joueurCourant;
    // The owner is written directly, with no check of the buyer's cash; the price then goes
    // through transfert so the money total still balances.
    test::arranger(
        p, [&](Etat& scene) { scene.terrains[c][t].proprietaire = static_cast<Integer>(s); });
    transfert(p, s, BANQUE, e.terrains[c][t].prix);
    bool complet = true;
    // Stops at nbTitres: going on to slot 5 would include the group record, which has no owner,
    // and no group would ever be complete.
    for (int i = 1; i <= nbTitres(c); ++i) complet &= e.terrains[c][i].proprietaire == s;
    test::arranger(p, [&](Etat& scene) {
        // The draw comes last in the condition, so an incomplete group uses up no number. The jump
        // to 5 moves no money.
        if (complet && c <= 8 && g.suivant() < 0.5) scene.terrains[c][t].maisons = 5;
    });
}

TEST(Parties, AutomaticGamesKeepTheInvariants) {
    int finies = 0;
    for (std::uint64_t graine = 1; graine <= 60; ++graine) {
        SCOPED_TRACE(testing::Message() << "seed " << graine);
        ServicesAuHasard svc(graine);
        AffichageEnregistre aff;
        Partie p(svc);
        aff.suivre(p);
        // Gives 2 to 6 players: seed 5 makes 2, seed 4 makes 6, and each size comes up twelve
        // times in the sixty seeds.
        const int n = 2 + static_cast<int>(graine % 5);
        test::arranger(p, [&](Etat& e) {
            e.nbJoueurs = static_cast<Integer>(n);
            // The field itself is the counter because courant() follows it; it leaves the loop at
            // n + 1, past the last named seat.
            for (e.joueurCourant = 1; e.joueurCourant <= n; ++e.joueurCourant)
                e.courant().nom = NOMS[e.joueurCourant];
            INITCARTES(e);
            INITJOUEURS(e);
            INITRESTE(e);
        });
        const std::int64_t depart = sommeEnJeu(p.etat());
        Generateur& g = svc.g;
        // A game still running after 4000 clicks is dropped without counting as a failure.
        for (int clic = 0; clic < 4000 && !p.finie(); ++clic) {
            const double r = g.suivant();
            if (aff.prisonOuverte) {
                if (r < 0.2) {
                    // This call shows the board again, so the recorded window flag must be cleared
                    // as well or the visibility check would fail.
                    p.remettreSortie(courant(p));
                    aff.prisonOuverte = false;  // the window is gone
                } else {
                    // Truncation gives 0 to 3, for example 0.6 * 4 = 2.4 gives 2. A refused choice
                    // leaves the window open for a later click.
                    p.sortirDePrison(courant(p),
                                     static_cast<ChoixPrison>(static_cast<int>(g.suivant() * 4)));
                }
            } else if (r < 0.5) {
                p.lancer(courant(p));
                if (g.suivant() < 0.3) acheterAuHasard(p, g);
            } else {
                p.passer(courant(p));
            }
            verifierInvariants(p, aff, depart);
            // Without this the loop would keep clicking on a broken state and bury the first
            // failure under others.
            if (HasFatalFailure()) return;
        }
        finies += p.finie();
    }
    EXPECT_GT(finies, 0) << "some games reach the final message";
}

// States the game never reaches, poked by hand: nothing may read or write
// outside its tables (the sanitizer build checks), whatever the rules make of
// them.
TEST(Parties, OddStatesStayInsideTheTables) {
    auto essayer = [](auto&& abimer) {
        PartieTest t(3);
        abimer(t);
        // Six high draws make the first throw a double six, the 12 that the starting squares below
        // count on.
        for (int i = 0; i < 6; ++i) t.svc.aleas.push_back(0.999);
        for (int i = 0; i < 30; ++i) t.svc.aleas.push_back(i % 2 ? 0.0 : 0.5);
        t.p.lancer(courant(t.p));
        t.p.passer(courant(t.p));
        bool mvt = false, tirchance = false;
        Integer futurcase = 0, de = 6;
        // The rules are also called directly, so they meet the damaged state even when the throw
        // was refused.
        CASES(t.p, de, de);
        CHANCE(t.p, mvt, futurcase);
        CAISSE(t.p, mvt, futurcase, tirchance);
        t.p.sortirDePrison(courant(t.p), static_cast<ChoixPrison>(9));
        t.p.sortirDePrison(courant(t.p), ChoixPrison::Carte);
        t.p.sortirDePrison(courant(t.p), ChoixPrison::Payer);
        (void)questionPrison(t.e());
        (void)SURVIE(t.p);
        TOUR(t.p);
        PERDU(t.p);
        t.p.lancer(courant(t.p));
        // Whatever the damage, what the rules wrote stays on the board and
        // in the tables.
        for (int s = 1; s <= 3; ++s) {
            EXPECT_GE(t.j(s).position, 1) << "seat " << s;
            EXPECT_LE(t.j(s).position, 40) << "seat " << s;
        }
        // (A game over, or with nobody left to play, throws no dice at all.)
        const std::string refus = t.p.permis(courant(t.p), Commande::Lancer).raison;
        // Dice still at 0 are accepted only under these two refusals. If an earlier throw set them
        // before the game ended, they are checked all the same.
        if ((refus != REFUS_PAS_VOTRE_TOUR && refus != REFUS_FINIE) || t.e().valeurDe1 != 0) {
            EXPECT_GE(t.e().valeurDe1, 1);
            EXPECT_LE(t.e().valeurDe1, 6);
            EXPECT_GE(t.e().valeurDe2, 1);
            EXPECT_LE(t.e().valeurDe2, 6);
        }
        for (const Paquet* paquet : {&t.e().paquetChance, &t.e().paquetCaisse}) {
            // An empty deck is allowed here, but a damaged count such as 17 or -1 must have been
            // brought back into range by the calls above.
            EXPECT_GE(paquet->nombre, 0);
            EXPECT_LE(paquet->nombre, 16);
        }
    };
    for (int siege : {0, 7, -3, 32767}) {
        essayer([siege](PartieTest& t) {
            t.arranger([&](Etat& e) { e.joueurCourant = static_cast<Integer>(siege); });
        });
    }
    for (int position : {0, 41, -5, 32767, -32768}) {
        essayer([position](PartieTest& t) { t.sur(1, position); });
        essayer([position](PartieTest& t) {
            // enPrison comes first because it puts the seat on square 11 and would overwrite the
            // odd position.
            t.enPrison(1, 0);
            t.sur(1, position);
        });
    }
    for (int nombre : {0, 17, -1, 300}) {
        essayer([nombre](PartieTest& t) {
            t.arranger([&](Etat& e) {
                e.paquetChance.nombre = static_cast<Integer>(nombre);
                e.paquetCaisse.nombre = static_cast<Integer>(nombre);
            });
            t.sur(1, 22);  // 22 + 12 = 34, Caisse de communauté
        });
    }
    for (int carte : {0, 17, -4, 999}) {
        essayer([carte](PartieTest& t) {
            t.arranger([&](Etat& e) {
                // Every slot gets the same bad number, so it comes up whichever card is drawn.
                for (Integer& c : e.paquetChance.cartes) c = static_cast<Integer>(carte);
                for (Integer& c : e.paquetCaisse.cartes) c = static_cast<Integer>(carte);
            });
            t.sur(1, 25);  // 25 + 12 = 37, Chance
        });
    }
    for (int valeur : {9, -2, 7, 32767}) {
        essayer([valeur](PartieTest& t) {
            for (int c = 1; c <= NB_CATEGORIES; ++c)
                for (int r = 1; r <= 5; ++r) {
                    t.arranger([&](Etat& e) {
                        e.terrains[c][r].proprietaire = static_cast<Integer>(valeur);
                        e.terrains[c][r].maisons = static_cast<Integer>(valeur);
                    });
                }
            t.sur(1, 28);  // 28 + 12 = 40, Isère
        });
    }
    essayer([](PartieTest& t) {
        // 32767 is the top of a signed 16-bit range, where counting one more turn would overflow.
        t.arranger([&](Etat& e) { e.joueurs[1].prison = 32767; });
        t.sur(1, 11);
    });
    essayer([](PartieTest& t) {
        t.arranger([&](Etat& e) {
            // With every seat out, a search for the next player finds nobody and must still end.
            for (int s = 1; s <= NB_SIEGES; ++s) e.joueurs[s].elimine = VRAI;
            e.nbJoueurs = 0;
        });
    });
    // Already above the 2 that played games keep to, and the first throw adds another double.
    essayer([](PartieTest& t) { t.arranger([](Etat& e) { e.nbDoubles = 5; }); });
}

}  // namespace
}  // namespace cadastra

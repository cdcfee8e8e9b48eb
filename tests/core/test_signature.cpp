// The automatic players and the replay signature.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/scripted.h"
#include "engine/automate.h"
#include "engine/invariants.h"
#include "engine/ordinateur.h"

namespace cadastra {
namespace {

// The fixed set of seeded games played by the automatic players, folded into
// one number. Any change to a rule, a card, a price or the automatic players'
// policy changes it. A commit that changes this value must say why in its
// message; a change meant to leave the rules alone must leave it alone.
constexpr std::uint64_t SIGNATURE = 12398034649619532729ULL;

TEST(Signature, TheSeededGamesReplayTheSame) { EXPECT_EQ(signatureParties(), SIGNATURE); }

// The strong computers' games (engine/ordinateur.h), folded turn by turn with
// their trades and prisoners' choices. Any change to a rule or to the strong
// computer's judgement changes it; the same rule as above holds for a commit
// that changes it.
constexpr std::uint64_t SIGNATURE_FORTS = 16401672099778364441ULL;

TEST(Signature, TheStrongComputersGamesReplayTheSame) {
    const SignatureForts s = signatureForts();
    EXPECT_EQ(s.valeur, SIGNATURE_FORTS);
    // The games really go through what the signature is for: offers
    // answered by the partner's computer and trades done, prisoners leaving
    // by a card, by paying and by trying for a double, games won.
    EXPECT_GE(s.echanges, 50);
    EXPECT_GE(s.reponses, s.echanges);
    EXPECT_GE(s.prisonCarte, 10);
    EXPECT_GE(s.prisonCaution, 50);
    EXPECT_GE(s.prisonDouble, 100);
    EXPECT_GE(s.finies, NB_PARTIES_FORTS * 3 / 4);
}

// The same automatic players, but their services read every text and the
// board is drawn at every moment it would be seen: the rules then build and
// show everything.
class Regard : public Observateur {
public:
    void evenement(const Partie& p, const Evenement&) override { voir(p); }
    void montrer(const Partie& p) override { voir(p); }
    void voir(const Partie& p) {
        const Vue v = vueDe(p.etat());
        vues += !v.tour.empty();
    }
    int vues = 0;
};

class ServicesLus : public ServicesAutomate {
public:
    using ServicesAutomate::ServicesAutomate;
    bool silencieux() const override { return false; }
    int MsgBox(const std::string& prompt, int boutons, const std::string& titre) override {
        boites.push_back({prompt, boutons, titre});
        return ServicesAutomate::MsgBox(prompt, boutons, titre);
    }
    std::vector<test::Boite> boites;
};

void attendreMemeEtat(const Partie& a, const Partie& b) {
    EXPECT_EQ(a.finie(), b.finie());
    EXPECT_EQ(a.banqueNette(), b.banqueNette());
    EXPECT_EQ(a.etat().cagnotte, b.etat().cagnotte);
    EXPECT_EQ(a.etat().joueurCourant, b.etat().joueurCourant);
    for (int s = 1; s <= NB_SIEGES; ++s) {
        const Joueur& x = a.etat().joueurs[s];
        const Joueur& y = b.etat().joueurs[s];
        EXPECT_EQ(x.argent, y.argent) << "seat " << s;
        EXPECT_EQ(x.position, y.position) << "seat " << s;
        EXPECT_EQ(x.prison, y.prison) << "seat " << s;
        EXPECT_EQ(x.elimine, y.elimine) << "seat " << s;
        EXPECT_EQ(x.liberationChance, y.liberationChance) << "seat " << s;
        EXPECT_EQ(x.liberationCaisse, y.liberationCaisse) << "seat " << s;
    }
    for (int c = 1; c <= NB_CATEGORIES; ++c)
        for (int t = 1; t <= 5; ++t) {
            EXPECT_EQ(a.etat().terrains[c][t].proprietaire, b.etat().terrains[c][t].proprietaire);
            EXPECT_EQ(a.etat().terrains[c][t].maisons, b.etat().terrains[c][t].maisons);
            EXPECT_EQ(a.etat().terrains[c][t].hypotheque, b.etat().terrains[c][t].hypotheque);
        }
}

// Texts nobody reads are not built, and that changes nothing else: the same
// seed gives the same game, turn by turn, whether the texts are read or not.
TEST(Automate, SilenceChangesNothingButTheTexts) {
    for (std::uint64_t graine : {1u, 2u, 3u, 7u, 11u, 42u}) {
        SCOPED_TRACE(testing::Message() << "seed " << graine);
        const int n = 2 + static_cast<int>(graine % 5);
        ServicesAutomate svcMuet(graine);
        Partie muette(svcMuet);
        ServicesLus svcLu(graine);
        Partie lue(svcLu);
        Regard regard;
        lue.observateurs.push_back(&regard);
        ASSERT_FALSE(muette.boitesLues);
        ASSERT_TRUE(lue.boitesLues);
        preparerPartie(muette, n);
        preparerPartie(lue, n);
        for (int tour = 0; tour < 600 && !muette.finie(); ++tour) {
            ASSERT_EQ(jouerTour(muette), jouerTour(lue));
            ASSERT_EQ(muette.phase(), lue.phase());
            attendreMemeEtat(muette, lue);
            if (HasFailure()) return;
        }
        // The read version really got its texts, with their words.
        ASSERT_FALSE(svcLu.boites.empty());
        ASSERT_GT(regard.vues, 0);
        bool loyer = false;
        for (const test::Boite& b : svcLu.boites) {
            EXPECT_FALSE(b.prompt.empty());
            loyer = loyer || b.prompt.rfind("Vous donnez ", 0) == 0;
        }
        EXPECT_TRUE(loyer) << "some rent was paid and announced";
    }
}

// Every turn of the automatic players leaves a sound game, and some games end
// with a winner.
TEST(Automate, TurnsKeepTheInvariants) {
    int gagnees = 0;
    for (std::uint64_t graine = 1; graine <= 40; ++graine) {
        SCOPED_TRACE(testing::Message() << "seed " << graine);
        const int n = 2 + static_cast<int>(graine % 5);
        ServicesAutomate svc(graine);
        Partie p(svc);
        preparerPartie(p, n);
        const std::int64_t depart = argentInitial(n);
        for (int tour = 0; tour < 1500 && !p.finie(); ++tour) {
            ASSERT_TRUE(jouerTour(p)) << "turn " << tour << " could not end";
            const std::vector<std::string> rompus = invariantsRompus(p, depart);
            ASSERT_TRUE(rompus.empty()) << "turn " << tour << ": " << rompus.front();
            ASSERT_TRUE(p.finie() ||
                        (p.phase() == Phase::ChoixPrison) == (p.etat().courant().prison != -1))
                << "turn " << tour;
        }
        gagnees += p.finie();
    }
    EXPECT_GT(gagnees, 10);
}

// The policy: buy what he lands on when he can, build on a whole group, leave
// prison by card, else by paying.
TEST(Automate, BuysBuildsAndLeavesPrison) {
    ServicesAutomate svc(5);
    Partie p(svc);
    preparerPartie(p, 2);
    const Etat& e = p.etat();
    EXPECT_EQ(e.joueurs[1].nom, "Joueur 1");
    EXPECT_EQ(e.joueurs[2].nom, "Joueur 2");
    EXPECT_EQ(e.joueurs[3].elimine, VRAI);

    // Seat 1 holds Violet whole and has the money: each turn adds a house on
    // both lots.
    for (int t = 1; t <= 2; ++t) {
        test::arranger(p, [&](Etat& scene) { scene.terrains[1][t].proprietaire = 1; });
    }
    test::arranger(p, [&](Etat& scene) { scene.joueurs[1].argent = 1'000'000; });
    ASSERT_TRUE(jouerTour(p));
    EXPECT_GE(e.terrains[1][1].maisons, 1);
    EXPECT_EQ(e.terrains[1][1].maisons, e.terrains[1][2].maisons);

    // In prison with a card: the card is used.
    test::arranger(p, [&](Etat& scene) {
        scene.joueurCourant = 2;
        scene.aJoue = FAUX;
        scene.nbDoubles = 0;
        scene.joueurs[2].position = 11;
        scene.joueurs[2].prison = 1;
        scene.joueurs[2].liberationCaisse = VRAI;
    });
    p.reprendre(p.etat(), true);
    ASSERT_TRUE(jouerTour(p));
    EXPECT_EQ(e.joueurs[2].liberationCaisse, FAUX);
    EXPECT_FALSE(p.phase() == Phase::ChoixPrison && e.joueurCourant == 2);
}

// In debt: houses, then mortgages, then the mortgaged lots go, until he is
// out of debt; a debt nothing can cover puts him out of the game.
TEST(Automate, ClearsADebtOrLeavesTheGame) {
    ServicesAutomate svc(9);
    Partie p(svc);
    preparerPartie(p, 3);
    const Etat& e = p.etat();
    for (int t = 1; t <= 3; ++t) {
        test::arranger(p, [&](Etat& scene) {
            scene.terrains[2][t].proprietaire = 1;
            scene.terrains[2][t].maisons = 2;
        });
    }
    test::arranger(p, [&](Etat& scene) { scene.terrains[9][1].proprietaire = 1; });
    // Two house levels sold give back 3 * 2 * 5000 / 2 = 15000 (Bleu clair's
    // houses cost 5000); the debt needs more than the houses.
    test::arranger(p, [&](Etat& scene) {
        scene.joueurs[1].argent = -20000;
        scene.aJoue = VRAI;
    });
    const std::int64_t depart = sommeEnJeu(e) - p.banqueNette();
    ASSERT_TRUE(jouerTour(p));
    EXPECT_EQ(e.joueurCourant, 2) << "out of debt, he handed the turn on";
    EXPECT_GE(e.joueurs[1].argent, 0);
    for (int t = 1; t <= 3; ++t) EXPECT_EQ(e.terrains[2][t].maisons, 0);
    EXPECT_EQ(sommeEnJeu(e) - p.banqueNette(), depart);

    // Seat 2 owes far more than anything: he sells all and is out.
    test::arranger(p, [&](Etat& scene) {
        scene.joueurs[2].argent = -10'000'000;
        scene.terrains[1][1].proprietaire = 2;
        scene.aJoue = VRAI;
    });
    ASSERT_TRUE(jouerTour(p));
    EXPECT_EQ(e.joueurs[2].elimine, VRAI);
    EXPECT_EQ(e.terrains[1][1].proprietaire, 0);
    EXPECT_EQ(e.nbJoueurs, 2);
}

TEST(Automate, SeededGamesEndTheSameWay) {
    const ResultatPartie a = jouerPartie(3, 4, 2000);
    const ResultatPartie b = jouerPartie(3, 4, 2000);
    EXPECT_EQ(a.tours, b.tours);
    EXPECT_EQ(a.gagnant, b.gagnant);
    EXPECT_FALSE(a.bloquee);
}

}  // namespace
}  // namespace cadastra

// The game owns its turn: every command names the seat that gives it, is
// checked against that seat and the turn's phase, and says what became of it.
#include <gtest/gtest.h>

#include "engine/echange.h"
#include "engine/maison.h"
#include "engine/prison.h"
#include "engine/sauvegarde.h"
#include "partie_test.h"
#include "platform/rng.h"

namespace cadastra {
namespace {

using namespace test;

// Every command, given by a seat.
struct CasCommande {
    const char* nom;
    Commande commande;
    Resultat (*jouer)(Partie&, int siege);
};
const CasCommande COMMANDES[] = {
    {"lancer", Commande::Lancer, [](Partie& p, int s) { return p.lancer(s); }},
    {"passer", Commande::Passer, [](Partie& p, int s) { return p.passer(s); }},
    {"acheter", Commande::Acheter,
     [](Partie& p, int s) {
         return p.acheter(s, Lot{1, 1});
     }},
    {"hypothequer", Commande::Hypothequer,
     [](Partie& p, int s) {
         return p.hypothequer(s, Lot{1, 1});
     }},
    {"vendre", Commande::Vendre,
     [](Partie& p, int s) {
         return p.vendre(s, Lot{1, 1});
     }},
    {"choisirMaisons", Commande::ChoisirMaisons,
     [](Partie& p, int s) {
         return p.choisirMaisons(s, Lot{1, 1});
     }},
    {"acheterMaisons", Commande::AcheterMaisons,
     [](Partie& p, int s) { return p.acheterMaisons(s, ModeMaison::Groupe, 1); }},
    {"vendreMaisons", Commande::VendreMaisons,
     [](Partie& p, int s) { return p.vendreMaisons(s, ModeMaison::Groupe, 0); }},
    {"sortirDePrison", Commande::SortirDePrison,
     [](Partie& p, int s) { return p.sortirDePrison(s, ChoixPrison::Payer); }},
    {"remettreSortie", Commande::RemettreSortie,
     [](Partie& p, int s) { return p.remettreSortie(s); }},
    {"proposer", Commande::Proposer,
     [](Partie& p, int s) {
         return p.proposer(s, Proposition{2, {}, {}, "1000", ""});
     }},
};

// A seat whose turn it is not gives no command at all: refused, nothing
// shown, nothing changed, nothing to save. The current player's query says
// the same as his command.
TEST(Commandes, ASeatWhoseTurnItIsNotIsRefusedEveryCommand) {
    for (const CasCommande& cas : COMMANDES) {
        for (const int siege : {2, 3, 0, 7, -1}) {
            SCOPED_TRACE(testing::Message() << cas.nom << " by seat " << siege);
            PartieTest t(3);
            t.sur(1, 2);
            int apres = 0;
            t.p.apresCommande = [&] { ++apres; };
            const Etat avant = t.e();
            EXPECT_EQ(t.p.permis(siege, cas.commande).raison, REFUS_PAS_VOTRE_TOUR);
            const Resultat r = cas.jouer(t.p, siege);
            EXPECT_FALSE(r.fait);
            EXPECT_EQ(r.raison, REFUS_PAS_VOTRE_TOUR);
            EXPECT_TRUE(t.boites().empty());
            EXPECT_EQ(ecrireSauvegarde(photographier(t.p, 3)), ecrireSauvegarde([&] {
                          Sauvegarde s;
                          s.etat = avant;
                          s.nbJoueursDepart = 3;
                          return s;
                      }()));
            EXPECT_EQ(apres, 0);
            EXPECT_EQ(t.p.revision(), 0u);
        }
    }
}

// A seat that is out of the game never plays again, even when the turn
// names him by a damaged state; a game over refuses every command.
TEST(Commandes, ASeatOutAndAGameOverAreRefused) {
    PartieTest t(3);
    t.arranger([](Etat& e) { e.joueurs[1].elimine = VRAI; });
    EXPECT_EQ(t.p.lancer(1).raison, REFUS_PAS_VOTRE_TOUR);

    PartieTest fin(2);
    fin.argent(1, -1);
    fin.p.lancer(1);  // in debt at "DE", owning nothing: out, Bruno wins
    ASSERT_TRUE(fin.p.finie());
    ASSERT_EQ(fin.p.phase(), Phase::Finie);
    fin.oublierBoites();
    for (const CasCommande& cas : COMMANDES) {
        EXPECT_EQ(cas.jouer(fin.p, 2).raison, REFUS_FINIE) << cas.nom;
        EXPECT_EQ(fin.p.permis(2, cas.commande).raison, REFUS_FINIE) << cas.nom;
    }
    EXPECT_TRUE(fin.boites().empty());
}

// The rules' own refusals come back with the words of the box that shows
// them, addressed to the player whose turn it is.
TEST(Commandes, ARefusalCarriesTheWordsOfItsBox) {
    struct Cas {
        const char* texte;
        void (*scene)(PartieTest&);
        Resultat (*jouer)(Partie&);
    };
    const Cas cas[] = {
        {"Vous avez déja joué", [](PartieTest& t) { t.aJoue(1); },
         [](Partie& p) { return p.lancer(1); }},
        {"Vous devez encore lancer les dés", [](PartieTest& t) { t.aLaMain(1); },
         [](Partie& p) { return p.passer(1); }},
        {"Vous ne pouvez pas acheter au début du tour", [](PartieTest& t) { t.aLaMain(1); },
         [](Partie& p) {
             return p.acheter(1, Lot{1, 1});
         }},
        {"Ce terrain n'est pas à vous", [](PartieTest& t) { t.aJoue(1); },
         [](Partie& p) {
             return p.hypothequer(1, Lot{2, 1});
         }},
        {"Pas de maison sur un club", [](PartieTest& t) { t.aJoue(1); },
         [](Partie& p) {
             return p.choisirMaisons(1, Lot{9, 1});
         }},
        {"Vous ne pouvez pas échanger avec vous-même", [](PartieTest& t) { t.aJoue(1); },
         [](Partie& p) {
             return p.proposer(1, Proposition{1, {}, {}, "10", ""});
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        PartieTest t(2);
        c.scene(t);
        t.oublierBoites();
        t.svc.destinataires.clear();
        const Resultat r = c.jouer(t.p);
        EXPECT_FALSE(r.fait);
        EXPECT_EQ(r.raison, c.texte);
        EXPECT_EQ(t.boites(), (Boites{msg(c.texte)}));
        EXPECT_EQ(t.svc.destinataires, (std::vector<int>{1}));
    }
    // A command that goes through says so, with no reason.
    PartieTest t(2);
    t.svc.des(1, 2);
    const Resultat r = t.p.lancer(1);
    EXPECT_TRUE(r.fait);
    EXPECT_TRUE(r.raison.empty());
    EXPECT_EQ(t.p.phase(), Phase::Jouer);
}

// A prisoner's pending choice is part of the game: nothing but the choice
// (or raising money) is played until it is made; a throw used to count as a
// failed double, and a game saved then could not be read back.
TEST(Commandes, APrisonersPendingChoiceHoldsTheThrow) {
    PartieTest t(2);
    t.enPrison(2, 1);
    t.aJoue(1);
    ASSERT_TRUE(t.p.passer(1));
    ASSERT_EQ(t.p.phase(), Phase::ChoixPrison);
    ASSERT_TRUE(t.aff.prisonOuverte);
    t.oublierBoites();
    const Etat avant = t.e();

    for (const Commande c : {Commande::Lancer, Commande::Passer, Commande::Acheter})
        EXPECT_EQ(t.p.permis(2, c).raison, REFUS_CHOIX_PRISON);
    EXPECT_TRUE(t.p.permis(2, Commande::Hypothequer));
    EXPECT_TRUE(t.p.permis(2, Commande::SortirDePrison));
    t.svc.des(3, 4);
    const Resultat r = t.p.lancer(2);
    EXPECT_EQ(r.raison, REFUS_CHOIX_PRISON);
    EXPECT_EQ(t.boites(), (Boites{msg(REFUS_CHOIX_PRISON)}));
    EXPECT_EQ(t.j(2).prison, avant.joueurs[2].prison);
    EXPECT_EQ(t.j(2).position, 11);
    EXPECT_EQ(t.e().aJoue, FAUX);
    EXPECT_EQ(t.svc.aleas.size(), 2u) << "no die was thrown";

    // Saved now, the game reads back with the choice still pending.
    Sauvegarde s = photographier(t.p, 2);
    s.generateur = Generateur(1).etat();
    const LectureSauvegarde lue = lireSauvegarde(ecrireSauvegarde(s));
    ASSERT_TRUE(lue.sauvegarde) << lue.raison;
    EXPECT_TRUE(lue.sauvegarde->prisonEnAttente);
    ServicesScriptes svc;
    Partie reprise(svc);
    restaurer(reprise, *lue.sauvegarde);
    EXPECT_EQ(reprise.phase(), Phase::ChoixPrison);
    EXPECT_EQ(reprise.lancer(2).raison, REFUS_CHOIX_PRISON);

    // Once he has chosen, he throws; the choice cannot be made twice.
    ASSERT_TRUE(t.p.sortirDePrison(2, ChoixPrison::Double));
    EXPECT_EQ(t.p.phase(), Phase::Lancer);
    EXPECT_EQ(t.p.sortirDePrison(2, ChoixPrison::Payer).raison, REFUS_PAS_EN_PRISON);
    EXPECT_TRUE(t.p.lancer(2));
}

// While a question waits for its answer, the game is in the middle of a
// command: no other command runs (a timer or another window cannot slip one
// in), and the query says why.
TEST(Commandes, NothingRunsWhileAQuestionWaits) {
    PartieTest t(2);
    t.aJoue(1);
    t.acheter(1, 1, 1);
    struct Ailleurs : Services {
        Partie* p = nullptr;
        Resultat pendant;
        Phase phase = Phase::Lancer;
        int MsgBox(const std::string& texte, int, const std::string&) override {
            boites.push_back(texte);
            if (boites.size() > 1) return REPONSE_OK;
            phase = p->phase();
            pendant = p->passer(1);
            return REPONSE_NON;
        }
        std::vector<std::string> boites;
        std::optional<std::string> InputBox(const std::string&) override { return {}; }
        double Rnd() override { return 0.5; }
    } ailleurs;
    Partie p(ailleurs);
    p.reprendre(t.e());
    ailleurs.p = &p;
    EXPECT_FALSE(p.hypothequer(1, Lot{1, 1}));  // answered No
    EXPECT_EQ(ailleurs.phase, Phase::Question);
    EXPECT_EQ(ailleurs.pendant.raison, REFUS_QUESTION);
    ASSERT_EQ(ailleurs.boites.size(), 2u);
    EXPECT_EQ(ailleurs.boites[1], REFUS_QUESTION);
    EXPECT_EQ(p.etat().joueurCourant, 1);
    EXPECT_EQ(p.phase(), Phase::Jouer);
}

// Every command that ran is followed by the call the program saves on,
// whether it was done or refused by its rule.
TEST(Commandes, EveryCommandThatRanIsFollowedByTheSaveCall) {
    PartieTest t(2);
    std::vector<std::uint64_t> revisions;
    t.p.apresCommande = [&] { revisions.push_back(t.p.revision()); };
    t.svc.des(1, 2);
    t.p.lancer(1);
    t.p.lancer(1);  // "Vous avez déja joué": ran, refused by its rule
    t.p.lancer(2);  // not his turn: never ran
    t.p.passer(1);
    EXPECT_EQ(revisions, (std::vector<std::uint64_t>{1, 2, 3}));
}

// Boxes go to the seat they concern: the loser's message to him, the next
// turn's to the next player, the final message to everyone.
TEST(Commandes, BoxesAreAddressedToTheSeatTheyConcern) {
    PartieTest t(3);
    t.arranger([](Etat& e) {
        e.joueurs[3].elimine = VRAI;
        e.nbJoueurs = 2;
    });
    t.aJoue(1);
    t.argent(1, -10);
    t.svc.destinataires.clear();
    t.p.passer(1);  // nothing to sell: out
    ASSERT_TRUE(t.p.finie());
    EXPECT_EQ(t.boites(),
              (Boites{msg("Vous avez perdu, vous êtes éliminé du jeu."),
                      msg("C'est à votre tour de jouer Bruno"),
                      msg("Finalement, ne jouez pas Bruno, la partie est finie et vous avez "
                          "gagné. Bravo")}));
    EXPECT_EQ(t.svc.destinataires, (std::vector<int>{1, 2, TOUS}));
}

}  // namespace
}  // namespace cadastra

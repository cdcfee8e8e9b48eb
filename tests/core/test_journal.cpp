/*
 * Checks that the game's events tell the truth about its state and that the journal puts them into
 * the right words. Whole automatic games are replayed against an independent set of books,
 * hand-built events are compared with their exact sentences, and scripted trades show which box a
 * person or a computer gets. Events flow from Partie to the observers listed in p.observateurs;
 * the journal stores its lines, which the tests read back in order. Most scenes are arranged
 * directly in the state first, then one action is played and its lines are checked.
 */
#include <gtest/gtest.h>

#include "common/scripted.h"
#include "engine/automate.h"
#include "engine/echange.h"
#include "engine/journal.h"
#include "engine/ordinateur.h"
#include "engine/plateau.h"
#include "engine/terrain.h"
#include "model/catalogue.h"
#include "partie_test.h"

namespace cadastra {
namespace {

using test::AffichageEnregistre;
using test::ServicesScriptes;

// Keeps its own books from the money events alone and checks, at every
// event, that they agree with the state: no money moves without an event
// naming both sides, and no event tells of money that did not move.
class Comptable : public Observateur {
public:
    // Expects to be called after the state has changed but before any further money moves: the
    // payment is entered in the books first, then the books must equal the state at once. An event
    // sent too early, or two transfers before the first event, would fail here.
    void evenement(const Partie& p, const Evenement& ev) override {
        if (!debut_) {
            // The opening balances are copied from the state at the first event, whatever its
            // kind.
            for (int s = 1; s <= NB_SIEGES; ++s) livres_[s] = p.etat().joueurs[s].argent;
            livres_[0] = p.etat().cagnotte;
            debut_ = true;
            // If that first event is a payment, the copied state already includes it. It is undone
            // here so that the common code below can enter it once: a seat at 900 after paying 100
            // goes back to 1000, then down to 900 again.
            if (ev.genre == Evenement::Genre::Argent) {
                livres_[indice(ev.siege)] += ev.montant;
                livres_[indice(ev.autre)] -= ev.montant;
            }
        }
        if (ev.genre == Evenement::Genre::Argent) {
            // A payment from an account to itself would cancel out in the books and pass
            // unnoticed, so it is refused outright.
            ASSERT_NE(ev.siege, ev.autre);
            livres_[indice(ev.siege)] -= ev.montant;
            livres_[indice(ev.autre)] += ev.montant;
            ++paiements;
        }
        // Runs for events of other kinds too, so money that moved silently shows up at the next
        // event, whatever that event is about.
        verifier(p);
        // Every event the journal tells, it tells in words.
        const std::string ligne = phrase(p.etat(), ev);
        const bool ouEnEstLeTour = ev.genre == Evenement::Genre::AttentePrison ||
                                   ev.genre == Evenement::Genre::FinAttentePrison ||
                                   ev.genre == Evenement::Genre::ChoixMaisons;
        // Payments are exempt, since some have no sentence of their own, and so are the three
        // kinds that only say where the turn stands.
        if (ev.genre != Evenement::Genre::Argent && !ouEnEstLeTour) {
            EXPECT_FALSE(ligne.empty());
        }
    }

    // A failed ASSERT here leaves this function only; the game being played carries on.
    void verifier(const Partie& p) {
        // Before the first event the books hold zeros, not balances, so there is nothing to
        // compare.
        if (!debut_) return;
        for (int s = 1; s <= NB_SIEGES; ++s)
            ASSERT_EQ(livres_[s], p.etat().joueurs[s].argent) << "seat " << s;
        ASSERT_EQ(livres_[0], p.etat().cagnotte) << "pot";
    }

    long paiements = 0;

private:
    // The bank's own account is not kept; the pot is [0].
    static int indice(int compte) { return compte == CAGNOTTE ? 0 : compte == BANQUE ? 7 : compte; }
    // Slot 7 takes the bank's side of a payment, so that both sides are entered without a special
    // case. It is never compared with the state.
    std::int64_t livres_[8] = {};
    bool debut_ = false;
};

TEST(Journal, EveryEuroThatMovesIsAnEvent) {
    long paiements = 0;
    for (std::uint64_t graine = 1; graine <= 120; ++graine) {
        ServicesAutomate svc(graine);
        Partie p(svc);
        Comptable comptable;
        Journal journal;
        p.observateurs = {&comptable, &journal};
        // Table sizes run from 2 to 6 with the seed: seed 1 seats 3 players, seed 4 seats 6, seed
        // 5 seats 2.
        const int nb = 2 + static_cast<int>(graine % 5);
        jouerPartie(p, nb, 1500);
        // One more check after the game, for money that might move after the last event.
        comptable.verifier(p);
        paiements += comptable.paiements;
        ASSERT_FALSE(journal.lignes().empty());
        // A game can come back unfinished; only a finished one must close with the winner's line.
        if (p.finie()) {
            EXPECT_NE(journal.lignes().back().find("gagne la partie"), std::string::npos);
        }
    }
    // Guards against a run that passes because hardly any payment reached the books: over 120
    // games this asks for more than 83 a game on average.
    EXPECT_GT(paiements, 10000);
}

TEST(Journal, ListeningChangesNothing) {
    // The same seeds with and without observers end in the same state.
    for (std::uint64_t graine : {3u, 17u, 42u}) {
        // Each game has its own services built from the same seed; sharing one would let the first
        // game use up the draws of the second.
        ServicesAutomate s1(graine), s2(graine);
        Partie p1(s1), p2(s2);
        Journal journal;
        p2.observateurs = {&journal};
        const ResultatPartie r1 = jouerPartie(p1, 4, 800);
        const ResultatPartie r2 = jouerPartie(p2, 4, 800);
        EXPECT_EQ(r1.tours, r2.tours);
        EXPECT_EQ(r1.gagnant, r2.gagnant);
        for (int s = 1; s <= NB_SIEGES; ++s)
            EXPECT_EQ(p1.etat().joueurs[s].argent, p2.etat().joueurs[s].argent);
    }
}

// Three seats whose names test how a player is written, including one with markup characters,
// which must come out in the sentence unchanged.
struct Phrases : ::testing::Test {
    ServicesAutomate svc{1};
    Partie p{svc};
    void SetUp() override {
        preparerPartie(p, 3);
        test::arranger(p, [&](Etat& e) {
            e.joueurs[1].nom = "Ann";
            e.joueurs[2].nom = "<b>Bob</b>";
            e.joueurs[3].nom = "";
        });
    }
    // Builds a payment from de to vers without playing it: no balance changes, only the wording is
    // under test.
    static Evenement argent(int de, int vers, std::int64_t montant, Motif motif, Lot lot = {}) {
        Evenement ev(Evenement::Genre::Argent, de);
        ev.autre = vers;
        ev.montant = montant;
        ev.motif = motif;
        ev.lot = lot;
        return ev;
    }
};

TEST_F(Phrases, SayWhoPaysWhomHowMuchAndWhy) {
    using G = Evenement::Genre;
    Evenement des(G::Des, 1);
    des.a = 3;
    des.b = 3;
    des.drapeau = true;
    Evenement pas(G::Deplacement, 1);
    // Squares are counted from 1: a is the one left, Départ, and b the one reached.
    pas.a = 1;
    pas.b = 4;
    Evenement achat(G::Achat, 2);
    achat.lot = {5, 1};
    achat.montant = 22000;
    Evenement hypotheque(G::Hypotheque, 2);
    hypotheque.lot = {1, 1};
    hypotheque.montant = 3000;
    Evenement carte(G::Carte, 3);
    // The line break in the card's text must become a space, so that a journal entry stays on one
    // line.
    carte.texte = "Allez en prison\nsans passer par la case départ";
    Evenement echec(G::EchecDouble, 1);
    // For a failed double, a carries the number of the attempt, shown as "essai 2".
    echec.a = 2;
    // Read from the state, so the expected sentences follow whatever name lot {5, 1} bears there.
    const std::string marne = p.etat().terrains[5][1].nom;
    const struct {
        Evenement ev;
        std::string ligne;
    } cas[] = {
        {des, "Ann lance 3 et 3 (double)"},
        {pas, "Ann avance de Départ à Lozère"},
        {argent(1, 2, 2200, Motif::Loyer, {5, 1}),
         "Ann paie 2200 € de loyer à <b>Bob</b> (" + marne + ")"},
        {argent(3, CAGNOTTE, 20000, Motif::Impot), "Joueur 3 paie 20000 € d'impôt au parc gratuit"},
        {argent(BANQUE, 1, 20000, Motif::Salaire), "Ann reçoit 20000 € de salaire"},
        {argent(1, CAGNOTTE, 2000, Motif::Carte), "Ann paie 2000 € au parc gratuit (carte)"},
        {argent(2, BANQUE, 1000, Motif::Carte), "<b>Bob</b> paie 1000 € à la banque (carte)"},
        {argent(CAGNOTTE, 2, 45000, Motif::Cagnotte), "<b>Bob</b> gagne 45000 € du parc gratuit"},
        {argent(3, 1, 1000, Motif::Anniversaire),
         "Joueur 3 donne 1000 € à Ann pour son anniversaire"},
        {argent(1, BANQUE, 5000, Motif::Caution), "Ann paie 5000 € pour sortir de prison"},
        {argent(2, BANQUE, 22000, Motif::Achat), ""},
        {achat, "<b>Bob</b> achète " + marne + " pour 22000 €"},
        {hypotheque, "<b>Bob</b> hypothèque Gard (+3000 €)"},
        {carte, "Joueur 3 tire « Allez en prison sans passer par la case départ »"},
        {echec, "Ann ne fait pas de double (essai 2)"},
        {Evenement(G::Tour, 3), "— Au tour de Joueur 3 —"},
        {Evenement(G::Elimine, 1), "Ann est éliminé du jeu"},
    };
    for (const auto& c : cas) EXPECT_EQ(phrase(p.etat(), c.ev), c.ligne);
}

TEST_F(Phrases, ThePotIsToldWhenItGrows) {
    Journal journal;
    p.observateurs = {&journal};
    test::arranger(p, [&](Etat& e) { e.cagnotte = 25000; });
    transfert(p, 1, CAGNOTTE, 20000, Motif::Impot);
    // One payment gives two lines, the payment and then the pot. The pot's line tells the new
    // total, 25000 + 20000 = 45000, not the amount added.
    ASSERT_EQ(journal.lignes().size(), 2u);
    EXPECT_EQ(journal.lignes()[1], "Le parc gratuit contient 45000 €");
}

// A player in debt who throws the dice again after a double is out at
// once, his lots still in hand: the journal says why, then that he is out
// (the line the results look for). Out at "Joueur Suivant" with nothing left
// to sell, he is only out.
TEST(Journal, APlayerOutForThrowingInDebtIsToldWhy) {
    for (const bool auLancer : {true, false}) {
        SCOPED_TRACE(auLancer ? "DE in debt" : "Joueur Suivant in debt");
        // With three seats, two players remain once Bruno is out, so the turn can pass to Chloé.
        test::PartieTest t(3);
        Journal journal;
        t.p.observateurs.push_back(&journal);
        if (auLancer) {
            t.aLaMain(2);
            // One double already thrown, which makes the coming throw a second one in the same
            // turn.
            t.arranger([](Etat& e) { e.nbDoubles = 1; });
            // Gives him lots he could still sell, so that it is the throw, not the lack of means,
            // that puts him out.
            t.acheterGroupe(2, 1);
        } else {
            t.aJoue(2);
        }
        // Set last, so that the debt is exactly 3000 whatever the earlier steps did to his money.
        t.argent(2, -3000);
        // Marks where the journal stands, so that lines written during the setup are left out of
        // the comparison.
        const std::size_t avant = journal.lignes().size();
        if (auLancer)
            t.p.lancer(courant(t.p));
        else
            t.p.passer(courant(t.p));
        ASSERT_EQ(t.j(2).elimine, VRAI);
        const std::vector<std::string> lignes(
            journal.lignes().begin() + static_cast<std::ptrdiff_t>(avant), journal.lignes().end());
        // The whole list is compared, order included: the reason if there is one, the elimination,
        // then the next turn.
        std::vector<std::string> attendu;
        if (auLancer)
            attendu.push_back("Bruno lance les dés avec une dette de 3000 € et perd la partie");
        attendu.push_back("Bruno est éliminé du jeu");
        attendu.push_back("— Au tour de Chloé —");
        EXPECT_EQ(lignes, attendu);
    }
}

// Three players; Bruno (seat 2) is a strong computer.
struct Decideurs : ::testing::Test {
    ServicesScriptes svc;
    Partie p{svc};
    DecideurOrdinateur fort{Niveau::Fort};
    Journal journal;

    void SetUp() override {
        // Answers for the loading dialogue, in the order it asks: the number of players, then a
        // name for each seat.
        svc.saisies = {std::string("3"), std::string("Alice"), std::string("Bruno"),
                       std::string("Chloé")};
        ASSERT_TRUE(CHARGEMENT(p));
        p.decideurs[2] = &fort;
        // Attached after loading, so the journal starts empty of anything told during it.
        p.observateurs = {&journal};
    }
    // Changes the owner directly in the state: nobody pays, so balances stay at their starting
    // amounts.
    void donner(int siege, int c, int t) {
        test::arranger(
            p, [&](Etat& e) { e.terrains[c][t].proprietaire = static_cast<Integer>(siege); });
    }
};

// A person's answer, given in the question's box, is in the journal too;
// no further box tells it.
TEST_F(Decideurs, APersonsAnswerToATradeIsInTheJournal) {
    donner(1, 1, 2);
    donner(3, 1, 1);
    // Alice asks seat 3 for Gard and pays 1000 €. The fields are the partner, the lots given, the
    // lots received, then the proposer's sum and the partner's, both as text.
    const Proposition offre{3, {}, {{1, 1}}, "1000", ""};
    svc.reponses = {REPONSE_NON};
    EXPECT_FALSE(p.proposer(courant(p), offre));
    ASSERT_EQ(svc.boites.size(), 1u);
    EXPECT_EQ(svc.boites[0].boutons, BOUTONS_OUI_NON);
    ASSERT_FALSE(journal.lignes().empty());
    EXPECT_EQ(journal.lignes().back(), "Chloé refuse l'échange proposé par Alice");

    // Emptied so that the count below covers the second offer alone.
    svc.boites.clear();
    svc.reponses = {REPONSE_OUI};
    EXPECT_TRUE(p.proposer(courant(p), offre));
    ASSERT_EQ(svc.boites.size(), 1u);
    const auto& lignes = journal.lignes();
    // Acceptance writes two lines, the answer and then the exchange itself; a refusal ends with
    // the answer.
    ASSERT_GE(lignes.size(), 2u);
    EXPECT_EQ(lignes[lignes.size() - 2], "Chloé accepte l'échange proposé par Alice");
    EXPECT_EQ(lignes.back(), "Échange : Alice donne 1000 € à Chloé contre Gard");
}

TEST_F(Decideurs, AComputerAnswersATradeAtOnceAndTheProposerIsTold) {
    donner(1, 1, 2);  // Alice holds Lozère; Gard would complete her group
    donner(2, 1, 1);
    Proposition radine{2, {}, {{1, 1}}, "", "1"};
    radine.sommeDroite = "";
    // The left sum is the proposer's, so Alice offers 1 € for a lot that would complete her group.
    radine.sommeGauche = "1";
    EXPECT_FALSE(p.proposer(courant(p), radine));
    // The single box is a notice of Bruno's decision with only an OK button, so no scripted answer
    // is needed.
    ASSERT_EQ(svc.boites.size(), 1u) << "no question box for the computer";
    EXPECT_EQ(svc.boites[0].prompt, "Bruno refuse");
    EXPECT_EQ(svc.boites[0].boutons, BOUTONS_OK);
    EXPECT_EQ(svc.boites[0].titre, "Echange");
    EXPECT_EQ(p.etat().terrains[1][1].proprietaire, 2);
    EXPECT_EQ(journal.lignes().back(), "Bruno refuse l'échange proposé par Alice");

    svc.boites.clear();
    Proposition genereuse = radine;
    genereuse.sommeGauche = "100000";
    EXPECT_TRUE(p.proposer(courant(p), genereuse));
    ASSERT_EQ(svc.boites.size(), 1u);
    EXPECT_EQ(svc.boites[0].prompt, "Bruno accepte");
    EXPECT_EQ(p.etat().terrains[1][1].proprietaire, 1);
    // He still had his starting 133333 €, since the refused offer moved nothing, and now gains the
    // full 100000 €.
    EXPECT_EQ(p.etat().joueurs[2].argent, 133333 + 100000);
    EXPECT_EQ(journal.lignes().back(), "Échange : Alice donne 100000 € à Bruno contre Gard");
}

TEST_F(Decideurs, APersonStillGetsTheQuestionBox) {
    // Bruno, the computer, proposes to Alice, a person: she is asked by name.
    test::arranger(p, [&](Etat& e) { e.joueurCourant = 2; });
    donner(1, 1, 1);
    svc.reponses = {REPONSE_NON};
    // The one who answers decides whether a question is shown: the proposer is a computer here,
    // yet Alice gets the yes/no box.
    EXPECT_FALSE(p.proposer(courant(p), Proposition{1, {}, {{1, 1}}, "5000", ""}));
    ASSERT_EQ(svc.boites.size(), 1u);
    EXPECT_EQ(svc.boites[0].boutons, BOUTONS_OUI_NON);
    // A search from the end limited to position 0 finds the text only at the very start, so the
    // rest of the prompt is left free.
    EXPECT_EQ(svc.boites[0].prompt.rfind("Alice, acceptez-vous l'échange proposé par Bruno?", 0),
              0u);
}

TEST_F(Decideurs, AComputersOwnMortgageIsNotAskedInABox) {
    // The turn must be Bruno's, because courant(p) is the player in whose name the mortgage is
    // made.
    test::arranger(p, [&](Etat& e) { e.joueurCourant = 2; });
    donner(2, 1, 1);
    EXPECT_TRUE(p.hypothequer(courant(p), Lot{1, 1}));
    EXPECT_TRUE(svc.boites.empty());
    EXPECT_EQ(p.etat().terrains[1][1].hypotheque, VRAI);
    EXPECT_EQ(journal.lignes().back(), "Bruno hypothèque Gard (+3000 €)");
}

}  // namespace
}  // namespace cadastra

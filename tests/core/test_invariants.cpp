/*
 * Checks the rules that a sound game state must satisfy, first on games that should respect them
 * and then on states damaged on purpose. Each test starts a game with scripted answers and
 * remembers the money it began with, since the bookkeeping rule compares the present state with
 * that amount. Payments go through the ledger and must leave no rule broken, while direct edits of
 * the state must be reported.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/scripted.h"
#include "engine/invariants.h"
#include "engine/plateau.h"
#include "engine/sauvegarde.h"

namespace cadastra {
namespace {

using test::AffichageEnregistre;
using test::ServicesScriptes;

struct Jeu {
    ServicesScriptes svc;
    AffichageEnregistre aff;
    Partie p{svc};
    std::int64_t depart = 0;

    explicit Jeu(int joueurs) {
        aff.suivre(p);
        svc.saisies.push_back(std::to_string(joueurs));
        for (int s = 1; s <= joueurs; ++s) svc.saisies.push_back("J" + std::to_string(s));
        CHARGEMENT(p);
        // Worked out from the number of players and not read from the loaded state, so a wrong
        // deal at the start would be noticed.
        depart = argentInitial(joueurs);
    }
    std::vector<std::string> rompus() const { return invariantsRompus(p, depart); }
};

TEST(Invariants, AFreshGameIsSound) {
    for (int n = 2; n <= 6; ++n) {
        Jeu jeu(n);
        EXPECT_EQ(jeu.rompus(), std::vector<std::string>()) << n << " players";
        EXPECT_EQ(sommeEnJeu(jeu.p.etat()), jeu.depart);
    }
}

TEST(Invariants, PaymentsThroughTheLedgerKeepTheBooks) {
    Jeu jeu(3);
    // The arguments are payer, receiver and amount; the bank and the pot can stand on either side.
    transfert(jeu.p, 1, CAGNOTTE, 20000);
    transfert(jeu.p, BANQUE, 2, 20000);
    transfert(jeu.p, 3, 1, 5000);
    transfert(jeu.p, 2, BANQUE, 999999);  // into debt
    // The balance is -846666: a payment to the bank isn't cut short by an empty purse, and a debt
    // breaks no rule.
    EXPECT_EQ(jeu.p.etat().joueurs[2].argent, 133333 + 20000 - 999999);
    EXPECT_EQ(jeu.p.etat().cagnotte, 20000);
    EXPECT_TRUE(jeu.rompus().empty());
}

// Each transfer moves only what fits at both ends. Seat 2 holds 200000 and can take 2147283647
// more, so seat 1 keeps 2147483647 - 2147283647 = 200000 of the 4000000000 asked. The last payment
// stops at the lower limit, after 2147683648. As both sides record the amount really moved, the
// books still balance.
TEST(Invariants, MoneyStopsAtTheLimitsOfItsField) {
    Jeu jeu(2);
    transfert(jeu.p, BANQUE, 1, 5'000'000'000LL);
    EXPECT_EQ(jeu.p.etat().joueurs[1].argent, 2147483647);
    // Only what the other side can hold moves.
    transfert(jeu.p, 1, 2, 4'000'000'000LL);
    EXPECT_EQ(jeu.p.etat().joueurs[2].argent, 2147483647);
    EXPECT_EQ(jeu.p.etat().joueurs[1].argent, 200000);
    transfert(jeu.p, 1, BANQUE, 3'000'000'000LL);
    EXPECT_EQ(jeu.p.etat().joueurs[1].argent, -2147483648LL);
    EXPECT_TRUE(jeu.rompus().empty());
}

TEST(Invariants, EachBrokenRuleIsReported) {
    struct Cas {
        const char* quoi;
        std::function<void(Etat&)> casser;
    };
    const Cas cas[] = {
        {"money out of nowhere", [](Etat& e) { e.joueurs[1].argent += 1; }},
        {"owner out of the game", [](Etat& e) { e.terrains[1][1].proprietaire = 3; }},
        {"houses on a club", [](Etat& e) { e.terrains[9][1].maisons = 1; }},
        {"six houses", [](Etat& e) { e.terrains[1][1].maisons = 6; }},
        {"nbJoueurs wrong", [](Etat& e) { e.nbJoueurs = 3; }},
        {"doubles after the last throw",
         [](Etat& e) {
             e.aJoue = -1;
             e.nbDoubles = 1;
         }},
        {"duplicate card", [](Etat& e) { e.paquetChance.cartes[2] = 1; }},
        {"empty deck", [](Etat& e) { e.paquetCaisse.nombre = 0; }},
        {"group record without the group", [](Etat& e) { e.terrains[1][5].proprietaire = 1; }},
        // Who holds a whole group is read from its lots, never written down.
        {"group record naming the group's holder",
         [](Etat& e) {
             e.terrains[2][1].proprietaire = 1;
             e.terrains[2][2].proprietaire = 1;
             e.terrains[2][3].proprietaire = 1;
             e.terrains[2][5].proprietaire = 1;
         }},
        {"houses on a lot of a split group",
         [](Etat& e) {
             e.terrains[2][1].proprietaire = 1;
             e.terrains[2][2].proprietaire = 1;
             e.terrains[2][3].proprietaire = 2;
             e.terrains[2][1].maisons = 1;
         }},
        {"mortgage on a bank title", [](Etat& e) { e.terrains[2][1].hypotheque = -1; }},
        {"held card still in the deck", [](Etat& e) { e.joueurs[2].liberationCaisse = -1; }},
        {"money left with a seat that never played", [](Etat& e) { e.joueurs[4].argent = 10; }},
        {"houses on a bank lot", [](Etat& e) { e.terrains[3][2].maisons = 2; }},
        {"pot below zero", [](Etat& e) { e.cagnotte = -1; }},
        {"landed on an empty entry",
         [](Etat& e) {
             e.categorieCase = 1;
             e.terrainCase = 3;
         }},
        {"landed on half a title", [](Etat& e) { e.categorieCase = 4; }},
        {"a die showing seven", [](Etat& e) { e.valeurDe2 = 7; }},
    };
    for (const Cas& c : cas) {
        // Each case damages a new game, so a report can't come from the damage of an earlier one.
        Jeu jeu(2);
        test::arranger(jeu.p, c.casser);
        EXPECT_FALSE(jeu.rompus().empty()) << c.quoi;
        // The yes-or-no form must agree with the list of broken rules.
        EXPECT_FALSE(invariantsTenus(jeu.p, jeu.depart)) << c.quoi;
    }
}

TEST(Invariants, TheGameIsOverWithOnePlayerLeftOnly) {
    Jeu jeu(3);
    // Loaded from a file that says the game is over.
    Sauvegarde finie = photographier(jeu.p, 3);
    finie.finie = true;
    restaurer(jeu.p, finie);
    EXPECT_FALSE(jeu.rompus().empty()) << "three still in play";
    EXPECT_FALSE(invariantsTenus(jeu.p, jeu.depart));
}

}  // namespace
}  // namespace cadastra

/*
 * Sets up new games and checks the state they start from and what the display reads out of it.
 * CHARGEMENT takes its answers in order from the scripted services, which also record each prompt
 * with its reason, so a test must queue the answers before the call. The tests then read the
 * result from the game's state or from the recorded display. The Plateau tests skip the prompts:
 * they fill an Etat by hand after INITCARTES and turn it into labels with vueDe. One test uses the
 * automatic player instead, to finish a real game before replacing it.
 */
#include <gtest/gtest.h>

#include "common/scripted.h"
#include "engine/automate.h"
#include "engine/plateau.h"
#include "model/catalogue.h"
#include "model/setup.h"

namespace cadastra {
namespace {

using test::AffichageEnregistre;
using test::ServicesScriptes;

TEST(Demarrage, StartingMoneyByNumberOfPlayers) {
    const std::pair<int, Long> table[] = {
        {2, 200000}, {3, 133333}, {4, 100000}, {5, 80000}, {6, 66667}};
    for (auto [n, argent] : table) EXPECT_EQ(argentDepart(n), argent) << n << " players";
}

// An exact half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The 3300 case is a
// hair above a whole number, as floating point products often are, and must not be pushed up to
// 3301.
TEST(Demarrage, RoundsHalvesToEven) {
    EXPECT_EQ(arrondiPair(2.5), 2);
    EXPECT_EQ(arrondiPair(3.5), 4);
    EXPECT_EQ(arrondiPair(-2.5), -2);
    EXPECT_EQ(arrondiPair(3300.0000000000005), 3300);
    EXPECT_EQ(arrondiPair(66666.666), 66667);
}

struct CasSaisie {
    // An empty optional is a cancelled box. It ends the setup, whereas an empty text is only a
    // wrong answer and is asked again.
    std::vector<std::optional<std::string>> reponses;
    int questions;  // how many times "Nombre de joueurs" is asked
    int nbJoueurs;  // 0: cancelled, no game
};

TEST(Demarrage, PlayerCountPrompt) {
    using S = std::optional<std::string>;
    // The count is rounded before its range is checked: 6.5 becomes 6 and passes, 6.51 becomes 7
    // and is refused. A comma works as the decimal point and spaces around the number are ignored,
    // but exponents, hexadecimal and trailing letters are refused.
    const CasSaisie cas[] = {
        {{S("7"), S("1"), S("4")}, 3, 4},
        {{S("2.5")}, 1, 2},
        {{S("2,5")}, 1, 2},
        {{S("3.5")}, 1, 4},
        {{S(" 3 ")}, 1, 3},
        {{S("abc"), S("3")}, 2, 3},
        {{S(""), S("3")}, 2, 3},
        {{S("99999"), S("6")}, 2, 6},
        {{S("-4"), S("0"), S("5")}, 3, 5},
        {{S("4abc"), S("1e1"), S("0x3"), S("2")}, 4, 2},
        {{S("6.5")}, 1, 6},
        {{S("6.51"), S("2")}, 2, 2},
        {{std::nullopt}, 1, 0},
        {{S("8"), std::nullopt}, 2, 0},
    };
    for (const CasSaisie& c : cas) {
        ServicesScriptes svc;
        AffichageEnregistre aff;
        Partie p(svc);
        for (const auto& r : c.reponses) svc.saisies.push_back(r);
        // Enough names for the largest game; they must come after the counts, because answers are
        // taken in order.
        for (int i = 0; i < 6; ++i) svc.saisies.push_back(std::string("Nom"));
        std::string trace;
        for (const auto& r : c.reponses) trace += (r ? "\"" + *r + "\" " : "<annuler> ");
        SCOPED_TRACE(trace);
        const bool partie = CHARGEMENT(p);
        int questions = 0;
        for (std::size_t i = 0; i < svc.invites.size(); ++i) {
            // The names are asked through the same box, so only the prompts for the count are
            // tallied.
            if (svc.invites[i] != "Nombre de joueurs") continue;
            // Asked again, the box says why; the first time, the prompt alone.
            EXPECT_EQ(svc.raisons[i], questions == 0 ? std::string()
                                                     : std::string("Le nombre de joueurs doit "
                                                                   "être compris entre 2 et 6."));
            ++questions;
        }
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(partie, c.nbJoueurs != 0);
        if (c.nbJoueurs != 0) {
            EXPECT_EQ(p.etat().nbJoueurs, c.nbJoueurs);
            EXPECT_EQ(p.etat().joueurs[1].argent, argentDepart(c.nbJoueurs));
        }
        // The reason travels with the repeated prompt, checked above, and not in a message box of
        // its own.
        EXPECT_TRUE(svc.boites.empty()) << "no message for a wrong count";
    }
}

TEST(Demarrage, NamesSeatsDecksAndBoard) {
    ServicesScriptes svc;
    AffichageEnregistre aff;
    Partie p(svc);
    // Attached before the setup, so that the display has the new game's labels when they are
    // checked.
    aff.suivre(p);
    // The count comes first, then one answer per seat: a name with markup, a cancelled box and an
    // empty text.
    svc.saisies = {std::string("3"), std::string("<b>Zoé</b>"), std::nullopt, std::string("")};
    ASSERT_TRUE(CHARGEMENT(p));
    EXPECT_EQ(svc.invites,
              (std::vector<std::string>{"Nombre de joueurs", "Entrez le nom du joueur 1",
                                        "Entrez le nom du joueur 2", "Entrez le nom du joueur 3"}));
    const Etat& e = p.etat();
    // The name is kept exactly as typed, markup included, and the display below gets the same
    // text.
    EXPECT_EQ(e.joueurs[1].nom, "<b>Zoé</b>");
    // A cancelled or empty name: the seat's own, so that "Au tour de " names someone.
    EXPECT_EQ(e.joueurs[2].nom, "Joueur 2");
    EXPECT_EQ(e.joueurs[3].nom, "Joueur 3");
    EXPECT_EQ(e.joueurCourant, 1);
    EXPECT_EQ(e.aJoue, 0);
    EXPECT_EQ(e.nbDoubles, 0);
    EXPECT_EQ(e.cagnotte, 0);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(e.joueurs[s].elimine, 0);
        EXPECT_EQ(e.joueurs[s].position, 1);
        EXPECT_EQ(e.joueurs[s].prison, -1);
        EXPECT_EQ(e.joueurs[s].argent, 133333);
        EXPECT_EQ(aff.argent[s], "133333 €");
    }
    // Seats nobody took are marked as out from the start (-1) and stand on square 0, which is not
    // on the board. Their money label still reads 0 €.
    for (int s = 4; s <= 6; ++s) {
        EXPECT_EQ(e.joueurs[s].elimine, -1);
        EXPECT_EQ(e.joueurs[s].argent, 0);
        EXPECT_EQ(e.joueurs[s].position, 0);
        EXPECT_EQ(aff.argent[s], "0 €");
        EXPECT_FALSE(aff.pionVisible[s]);
        EXPECT_EQ(aff.noms[s], "");
    }
    for (int s = 1; s <= 3; ++s) EXPECT_TRUE(aff.pionVisible[s]);
    // Hidden pawns are placed on the starting corner too, so all six seats are checked here.
    for (int s = 1; s <= 6; ++s) EXPECT_EQ(aff.pions[s], CASE_COIN_DEPART);
    EXPECT_EQ(aff.noms[1], "<b>Zoé</b>");
    EXPECT_EQ(aff.tour, "Au tour de <b>Zoé</b>");
    for (const Paquet* paquet : {&e.paquetCaisse, &e.paquetChance}) {
        EXPECT_EQ(paquet->nombre, 16);
        // Cards are numbered from 1, and the setup leaves both decks in their plain order.
        for (int i = 1; i <= 16; ++i) EXPECT_EQ(paquet->cartes[i], i);
    }
}

// "Nouvelle partie" over a finished game: the new one takes its place whole,
// the bank's books open afresh and the rules play again.
TEST(Demarrage, ANewGameTakesTheOldOnesPlace) {
    ServicesAutomate svc(1);
    Partie p(svc);
    bool finie = false;
    // A game may stop without a winner, so up to 20 are played on the same Partie until one is
    // won.
    for (int essai = 0; essai < 20 && !finie; ++essai) finie = jouerPartie(p, 2, 3000).gagnant;
    ASSERT_TRUE(p.finie());
    // The books must be off zero here, or the check for 0 after the new game would prove nothing.
    ASSERT_NE(p.banqueNette(), 0);

    ServicesAutomate svcNeuve(2);
    Partie neuve(svcNeuve);
    preparerPartie(neuve, 3);
    // Only the state of the second game is handed over; p keeps its own services.
    p.commencer(neuve.etat());
    EXPECT_FALSE(p.finie());
    EXPECT_EQ(p.banqueNette(), 0);
    EXPECT_EQ(p.etat().nbJoueurs, 3);
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(p.etat().joueurs[s].argent, argentDepart(3));
    ASSERT_EQ(p.etat().joueurCourant, 1);
    // Playing one more turn shows that nothing of the finished game still blocks the commands.
    EXPECT_TRUE(jouerTour(p));
    EXPECT_EQ(p.etat().joueurCourant, 2) << "the first turn is played and handed on";
}

TEST(Plateau, MoneyAndHouseLabels) {
    Etat e;
    INITCARTES(e);
    e.joueurs[1].argent = -1500;
    e.joueurs[2].argent = 0;
    // The largest signed 32-bit value has to print whole, without wrapping or separators.
    e.joueurs[3].argent = 2147483647;
    e.terrains[1][1].maisons = 5;
    // No houses gives an empty label rather than "0", while a hotel (5) is shown as its plain
    // number.
    e.terrains[1][2].maisons = 0;
    e.terrains[7][3].maisons = 3;
    const Vue v = vueDe(e);
    EXPECT_EQ(v.argent[1], "-1500 €");
    EXPECT_EQ(v.argent[2], "0 €");
    EXPECT_EQ(v.argent[3], "2147483647 €");
    EXPECT_EQ(v.maisons[1][1], "5");
    EXPECT_EQ(v.maisons[1][2], "");
    EXPECT_EQ(v.maisons[7][3], "3");
}

// Each seat's list reads what the lots say of their owners; a player out
// of the game leaves an empty list, an empty money label and no pawn, while
// a seat nobody took reads the nothing it holds.
TEST(Plateau, EachListFollowsWhatTheSeatHolds) {
    Etat e;
    INITCARTES(e);
    e.nbJoueurs = 3;
    // The blank first entry lines the names up with the seats, which count from 1.
    const char* noms[] = {"", "Anne", "Bruno", "Chloé"};
    for (int s = 1; s <= 3; ++s) e.joueurs[s].nom = noms[s];
    for (int s = 4; s <= NB_SIEGES; ++s) e.joueurs[s].elimine = VRAI;
    e.joueurCourant = 1;
    e.terrains[9][4].proprietaire = 2;
    e.terrains[10][1].proprietaire = 2;
    e.terrains[1][1].proprietaire = 3;
    e.joueurs[2].liberationChance = VRAI;
    e.joueurs[2].argent = 1234;
    e.joueurs[2].pion = 17;

    AffichageEnregistre aff;
    // Replaces only the Vue part of the recorder, which keeps its own helpers such as carte and
    // liste for the checks below.
    static_cast<Vue&>(aff) = vueDe(e);
    EXPECT_EQ(aff.tour, "Au tour de Anne");
    EXPECT_EQ(aff.noms[2], "Bruno");
    EXPECT_EQ(aff.lots[2][9][4], "AS Saint Etienne");
    EXPECT_EQ(aff.lots[2][10][1], "EDF");
    EXPECT_EQ(aff.lots[3][9][4], "");
    EXPECT_EQ(aff.lots[3][1][1], e.terrains[1][1].nom);
    // A card in hand shows under the deck it came from, so the other deck's line stays empty.
    EXPECT_EQ(aff.carte(2, Pioche::Chance), LIBERE_DE_PRISON);
    EXPECT_EQ(aff.carte(2, Pioche::Caisse), "");
    EXPECT_EQ(aff.argent[2], "1234 €");
    EXPECT_EQ(aff.pions[2], 17);
    EXPECT_TRUE(aff.pionVisible[2]);

    // His lots still name him as owner, so the empty list below comes from the elimine flag alone.
    e.joueurs[2].elimine = VRAI;
    // A Vue is a snapshot, so it has to be built again after the state changes.
    static_cast<Vue&>(aff) = vueDe(e);
    for (const std::string& texte : aff.liste(2)) EXPECT_EQ(texte, "");
    EXPECT_EQ(aff.argent[2], "");
    EXPECT_FALSE(aff.pionVisible[2]);
    EXPECT_EQ(aff.noms[3], "Chloé") << "the others' lists stand";
    EXPECT_EQ(aff.lots[3][1][1], e.terrains[1][1].nom);
    // Seat 4 carries the same flag as seat 2, yet its money label is not blank: it was never
    // taken.
    EXPECT_EQ(aff.argent[4], "0 €");
    EXPECT_EQ(aff.noms[4], "");
    EXPECT_FALSE(aff.pionVisible[4]);
}

}  // namespace
}  // namespace cadastra

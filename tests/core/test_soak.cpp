// Seeded games played by random clicks through every window a player can have
// open, legal and refused clicks alike, with the game's rules checked after
// every click (tests/soak). The large run is the `soak` program.
#include <gtest/gtest.h>

#include "soak/soak.h"

namespace cadastra::soak {
namespace {

std::string decrire(const ResultatSerie& r) {
    if (r.pannes.empty()) return {};
    const Panne& p = r.pannes.front();
    return "seed " + std::to_string(p.graine) + ", step " + std::to_string(p.pas) + ", after \"" +
           p.action + "\":\n" + p.rompus;
}

TEST(Soak, TwoThousandShortGamesBreakNoRule) {
    const ResultatSerie r = jouerParties(1, 2000, 400);
    EXPECT_TRUE(r.pannes.empty()) << decrire(r);
    EXPECT_EQ(r.compte.parties, 2000u);
    // The clicks reach every part of the game, not only refusals.
    EXPECT_GT(r.compte.achats, 1000u);
    EXPECT_GT(r.compte.maisons, 10u);
    EXPECT_GT(r.compte.echanges, 100u);
    EXPECT_GT(r.compte.prisons, 1000u);
}

TEST(Soak, LongGamesPlayToTheirEnd) {
    const ResultatSerie r = jouerParties(1'000'001, 60, 6000);
    EXPECT_TRUE(r.pannes.empty()) << decrire(r);
    EXPECT_GT(r.compte.finies, 0u) << "some games reach the final message";
}

TEST(Soak, TheSameSeedPlaysTheSameGame) {
    for (std::uint64_t graine : {7u, 1234u}) {
        const ResultatPartie a = jouerPartie(graine, 400);
        const ResultatPartie b = jouerPartie(graine, 400);
        EXPECT_EQ(a.compte.pas, b.compte.pas);
        EXPECT_EQ(a.compte.refus, b.compte.refus);
        EXPECT_EQ(a.compte.achats, b.compte.achats);
        EXPECT_EQ(a.compte.echanges, b.compte.echanges);
    }
}

TEST(Soak, SeveralThreadsPlayTheSameGames) {
    const ResultatSerie un = jouerParties(500, 40, 300, 1);
    const ResultatSerie deux = jouerParties(500, 40, 300, 2);
    EXPECT_EQ(un.compte.pas, deux.compte.pas);
    EXPECT_EQ(un.compte.refus, deux.compte.refus);
}

// Games of computers only, each answering its own questions as in the
// program, checked after every move (the large run: soak --computers).
TEST(Soak, GamesOfComputersBreakNoRuleAndEnd) {
    const ResultatSerie r = jouerParties(1, 300, 20000, 1, true);
    EXPECT_TRUE(r.pannes.empty()) << decrire(r);
    EXPECT_EQ(r.compte.parties, 300u);
    EXPECT_GT(r.compte.finies, 200u) << "computers bring most games to their end";
    EXPECT_GT(r.compte.maisons, 300u);
    EXPECT_GT(r.compte.echanges, 10u);
}

}  // namespace
}  // namespace cadastra::soak

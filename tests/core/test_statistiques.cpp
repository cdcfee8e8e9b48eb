// The statistics of a game: money and worth of each seat after every turn,
// the squares landed on, and their place in the saved game.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/evenements.h"
#include "engine/statistiques.h"
#include "engine/terrain.h"
#include "partie_test.h"

namespace cadastra {
namespace {

using json = nlohmann::ordered_json;
using test::PartieTest;

// Three players, 133333 € each; seat 1 to play.
constexpr std::int64_t DEPART = 133333;

// Each case starts a fresh game, gives one title to seat 1 and compares his worth with the
// starting money plus the value of that title. Seat 2 is checked as well, so a sum that ignored
// the owner would fail.
TEST(Fortune, CountsMoneyTitlesAndHousesOfTheSeatOnly) {
    struct Cas {
        const char* quoi;
        int c, t, maisons;
        bool hypotheque;
        std::int64_t enPlus;  // over the money
    };
    // The value added is the lot's price, or half of it when mortgaged, plus the houses at the
    // group's price. For the hotel on (8, 2) that makes 40000 + 5 * 20000 = 140000; mortgaged and
    // bare, the same lot counts 40000 / 2 = 20000.
    const Cas cas[] = {
        {"a bare lot at its price", 1, 1, 0, false, 6000},
        {"two houses at the group's price", 1, 1, 2, false, 6000 + 2 * 5000},
        {"a hotel is five houses", 8, 2, 5, false, 40000 + 5 * 20000},
        {"the group's first lot sets the house price", 8, 1, 1, false, 35000 + 20000},
        {"a mortgaged lot at half its price", 8, 2, 0, true, 20000},
        {"a club", 9, 1, 0, false, 20000},
        {"a mortgaged utility", 10, 1, 0, true, 7500},
    };
    for (const Cas& k : cas) {
        PartieTest t(3);
        // This helper hands over the title without taking its price, so the money stays at DEPART
        // and the whole value of the title shows up in the worth.
        t.acheter(1, k.c, k.t);
        t.arranger([&](Etat& e) {
            e.terrains[k.c][k.t].maisons = static_cast<Integer>(k.maisons);
            e.terrains[k.c][k.t].hypotheque = k.hypotheque ? VRAI : FAUX;
        });
        EXPECT_EQ(Statistiques::fortune(t.e(), 1), DEPART + k.enPlus) << k.quoi;
        EXPECT_EQ(Statistiques::fortune(t.e(), 2), DEPART) << k.quoi << ": not the owner";
    }
}

// A negative balance is added as it stands and not cut to zero: -3000 with a lot worth 8000 gives
// 5000.
TEST(Fortune, DebtCountsAgainst) {
    PartieTest t(2);
    t.argent(2, -3000);
    t.acheter(2, 1, 2);
    EXPECT_EQ(Statistiques::fortune(t.e(), 2), -3000 + 8000);
}

// The same call mortgages a free title and lifts the mortgage on a mortgaged one. Mortgaging
// brings 20000 in cash while the lot drops from 40000 to 20000, so the worth stands still. Lifting
// costs 22000 and gives back 20000 of value, hence the loss of 2000.
TEST(Fortune, MortgageTakenOrLiftedThroughTheWindowMovesWorthOnlyByTheLiftingCost) {
    PartieTest t(2);
    t.acheter(1, 8, 2);
    const std::int64_t avant = Statistiques::fortune(t.e(), 1);
    ASSERT_TRUE(t.p.hypothequer(courant(t.p), Lot{8, 2}));
    EXPECT_EQ(t.j(1).argent, 200000 + 20000);
    EXPECT_EQ(Statistiques::fortune(t.e(), 1), avant) << "cash in hand, half the lot owed";
    ASSERT_TRUE(t.p.hypothequer(courant(t.p), Lot{8, 2}));
    EXPECT_EQ(Statistiques::fortune(t.e(), 1), avant - 2000) << "the ten per cent are gone";
}

// Two samples are taken with changes between them. The first must keep its old figures, which
// shows that a sample holds values and does not follow the live game.
TEST(Statistiques, ATurnSamplesEverySeatInPlay) {
    PartieTest t(3);
    Statistiques s;
    s.noterTour(t.e());
    t.acheter(2, 1, 1);
    // The price is taken by hand because the helper does not charge it: 133333 - 6000 in cash plus
    // a lot worth 6000 comes back to 133333.
    t.argent(2, DEPART - 6000);
    t.argent(3, 1000);
    s.noterTour(t.e());

    ASSERT_EQ(s.releves().size(), 2u);
    for (int siege = 1; siege <= 3; ++siege) {
        EXPECT_EQ(s.releves()[0].argent[siege], DEPART);
        EXPECT_EQ(s.releves()[0].fortune[siege], DEPART);
    }
    EXPECT_EQ(s.releves()[1].argent[1], DEPART);
    EXPECT_EQ(s.releves()[1].argent[2], DEPART - 6000);
    EXPECT_EQ(s.releves()[1].fortune[2], DEPART);
    EXPECT_EQ(s.releves()[1].argent[3], 1000);
    EXPECT_EQ(s.releves()[1].fortune[3], 1000);

    EXPECT_TRUE(s.joue(1));
    EXPECT_TRUE(s.joue(3));
    EXPECT_FALSE(s.joue(4)) << "an empty seat has no line";
    EXPECT_FALSE(s.joue(0));
    EXPECT_EQ(s.nom(2), "Bruno");
    EXPECT_EQ(s.nom(6), "");
}

// The first sample is taken while Bruno is still in play. Once he is out, his name and his line
// must survive, with a worth of zero in the second sample.
TEST(Statistiques, APlayerOutKeepsHisNameAndFallsToNothing) {
    PartieTest t(2);
    Statistiques s;
    s.noterTour(t.e());
    t.arranger([&](Etat& e) { e.joueurs[2].elimine = VRAI; });
    t.argent(2, 0);
    s.noterTour(t.e());
    EXPECT_TRUE(s.joue(2));
    EXPECT_EQ(s.nom(2), "Bruno");
    EXPECT_EQ(s.releves()[1].fortune[2], 0);
}

TEST(Statistiques, ArrivalsAreCountedBySquare) {
    Statistiques s;
    // Square 2 comes up three times in the list. The values 0, 41 and -5 lie outside the board's
    // squares 1 to 40 and must be dropped without upsetting the other counts.
    for (int n : {2, 40, 2, 11, 1, 2, 0, 41, -5}) s.noterArrivee(n);
    EXPECT_EQ(s.arrivees(2), 3);
    EXPECT_EQ(s.arrivees(40), 1);
    EXPECT_EQ(s.arrivees(1), 1);
    EXPECT_EQ(s.arrivees(11), 1);
    EXPECT_EQ(s.arrivees(3), 0);
    EXPECT_EQ(s.arrivees(0), 0) << "outside the board nothing is counted";
    EXPECT_EQ(s.arrivees(41), 0);
}

// The statistics of a game, fed from its events as the program does.
struct Releveur : Observateur {
    Statistiques s;
    // The state passed on is the one the game has when it announces the event, so a sample shows
    // the money of that very moment.
    void evenement(const Partie& p, const Evenement& ev) override { s.noter(p.etat(), ev); }
};

TEST(Statistiques, FedByTheEventsOfAPlayedGame) {
    PartieTest t(2);
    Releveur r;
    // The game is given a bare pointer, so the recorder has to stay alive as long as turns are
    // played.
    t.p.observateurs.push_back(&r);

    t.sur(1, 36);
    t.jeter(1, 2);  // the luxury tax on 39
    // Ending the turn is what adds a sample: the list grows by one at each of the three calls in
    // this test.
    t.p.passer(courant(t.p));
    ASSERT_EQ(r.s.releves().size(), 1u);
    EXPECT_EQ(r.s.releves()[0].argent[1], 200000 - 10000);
    EXPECT_EQ(r.s.releves()[0].argent[2], 200000);
    EXPECT_EQ(r.s.arrivees(39), 1);

    t.sur(2, 28);
    // From 28 a throw of 3 reaches 31, which is counted. The move on to 11 that follows changes
    // the position but must not count as an arrival.
    t.jeter(1, 2);  // "Allez en prison" on 31
    EXPECT_EQ(t.j(2).position, 11);
    t.p.passer(courant(t.p));
    ASSERT_EQ(r.s.releves().size(), 2u);
    EXPECT_EQ(r.s.arrivees(31), 1);
    EXPECT_EQ(r.s.arrivees(11), 0) << "sent to prison is no landing";

    t.sur(1, 37);
    // 37 + 4 = 41 goes past the last square, 40, and so becomes square 1, which counts as an
    // arrival like any other.
    t.jeter(1, 3);  // round to the start square
    EXPECT_EQ(t.j(1).position, 1);
    EXPECT_EQ(r.s.arrivees(1), 1);
    t.p.passer(courant(t.p));
    ASSERT_EQ(r.s.releves().size(), 3u);
    EXPECT_EQ(r.s.releves()[2].argent[1], t.j(1).argent);
    EXPECT_GT(r.s.releves()[2].argent[1], r.s.releves()[1].argent[1]) << "the salary";
}

// Two turns of Anne and Bruno and three arrivals.
Statistiques exemple() {
    PartieTest t(2);
    Statistiques s;
    s.noterTour(t.e());
    t.acheter(1, 1, 2);
    // 200000 - 8000, the price of the lot just given. Money falls while worth stays at 200000, so
    // the two lists of the second turn differ and cannot be swapped unnoticed.
    t.argent(1, 192000);
    s.noterArrivee(4);
    s.noterArrivee(4);
    s.noterArrivee(31);
    s.noterTour(t.e());
    return s;
}

TEST(StatistiquesJson, TheDocumentReadsLikeTheGame) {
    // Lists start at seat 1 and square 1, so square 4 sits at index 3 and square 31 at index 30.
    // Unused seats are still written, as empty names and zeros, to keep six entries.
    const json attendu = json::parse(R"({
        "noms": ["Anne", "Bruno", "", "", "", ""],
        "arrivees": [0,0,0,2,0,0,0,0,0,0, 0,0,0,0,0,0,0,0,0,0,
                     0,0,0,0,0,0,0,0,0,0, 1,0,0,0,0,0,0,0,0,0],
        "tours": [
            {"argent": [200000, 200000, 0, 0, 0, 0], "fortune": [200000, 200000, 0, 0, 0, 0]},
            {"argent": [192000, 200000, 0, 0, 0, 0], "fortune": [200000, 200000, 0, 0, 0, 0]}
        ]})");
    EXPECT_EQ(exemple().versJson(), attendu);
    EXPECT_EQ(exemple().versJson().dump(), attendu.dump()) << "keys in this order";
}

TEST(StatistiquesJson, ComesBackAsItWasWritten) {
    const Statistiques s = exemple();
    // Going through text matters: the parser stores a non-negative integer as unsigned, whatever
    // type it had when written, and the reader has to accept that.
    const auto relu = Statistiques::depuisJson(json::parse(s.versJson().dump()));
    ASSERT_TRUE(relu.has_value());
    EXPECT_EQ(*relu, s);
    EXPECT_EQ(relu->arrivees(4), 2);
    EXPECT_EQ(relu->releves()[1].argent[1], 192000);

    // Statistics without a single turn are a valid document and must not be taken for a spoiled
    // one.
    const auto vide = Statistiques::depuisJson(Statistiques().versJson());
    ASSERT_TRUE(vide.has_value());
    EXPECT_TRUE(vide->releves().empty());
}

TEST(StatistiquesJson, RefusesWhatItDidNotWrite) {
    // Each case spoils one part of a sound document.
    const std::pair<const char*, std::function<void(json&)>> cas[] = {
        {"not an object", [](json& d) { d = json::array(); }},
        {"no names", [](json& d) { d.erase("noms"); }},
        {"five names", [](json& d) { d["noms"].erase(5); }},
        {"a name that is a number", [](json& d) { d["noms"][0] = 3; }},
        {"no arrivals", [](json& d) { d.erase("arrivees"); }},
        {"41 squares", [](json& d) { d["arrivees"].push_back(0); }},
        {"a negative count", [](json& d) { d["arrivees"][3] = -1; }},
        {"a count in words", [](json& d) { d["arrivees"][3] = "2"; }},
        {"a fractional count", [](json& d) { d["arrivees"][3] = 1.5; }},
        {"a huge count", [](json& d) { d["arrivees"][3] = 1ULL << 40; }},
        {"no turns", [](json& d) { d.erase("tours"); }},
        {"turns not a list", [](json& d) { d["tours"] = json::object(); }},
        {"a turn not an object", [](json& d) { d["tours"][0] = 5; }},
        {"a turn without worth", [](json& d) { d["tours"][1].erase("fortune"); }},
        {"seven seats of money", [](json& d) { d["tours"][1]["argent"].push_back(0); }},
        {"money as text", [](json& d) { d["tours"][1]["argent"][0] = "192000"; }},
        {"money beyond any game", [](json& d) { d["tours"][0]["argent"][1] = 1ULL << 63; }},
        {"worth below any game", [](json& d) { d["tours"][0]["fortune"][1] = -(1LL << 50); }},
    };
    // The unspoiled document has to be accepted first; otherwise the refusals below would prove
    // nothing. Among the cases, 1ULL << 63 is one more than a signed 64-bit number can hold, while
    // -(1LL << 50) would fit and must still be refused, so the accepted range is narrower than the
    // type.
    ASSERT_TRUE(Statistiques::depuisJson(exemple().versJson()).has_value());
    for (const auto& [quoi, gater] : cas) {
        // A new copy for each case, so that one spoiled part cannot hide behind another.
        json d = exemple().versJson();
        gater(d);
        EXPECT_FALSE(Statistiques::depuisJson(d).has_value()) << quoi;
    }
}

}  // namespace
}  // namespace cadastra

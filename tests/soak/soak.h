// Games played by random hands: at every step one of the things a player can
// click at that moment, legal or refused, in whichever window is open, with
// random answers to every question. The state's invariants are checked after
// every step; the first broken one ends the game and is reported with its seed
// and step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cadastra::soak {

// What a run of games did, added up.
struct Compte {
    std::uint64_t parties = 0;
    std::uint64_t pas = 0;       // clicks, all games together
    std::uint64_t finies = 0;    // games that reached the final message
    std::uint64_t achats = 0;    // lots bought from the bank
    std::uint64_t maisons = 0;   // houses bought
    std::uint64_t echanges = 0;  // trades carried out
    std::uint64_t prisons = 0;   // prison windows opened
    std::uint64_t refus = 0;     // notices and refusals shown

    void ajouter(const Compte& autre);
};

// The first broken rule of one game.
struct Panne {
    std::uint64_t graine = 0;
    int pas = 0;         // 0: right after the setup
    std::string action;  // the last click
    std::string rompus;  // what is broken, one per line
};

struct ResultatPartie {
    Compte compte;
    bool enPanne = false;
    Panne panne;
};

// Plays one game from its seed, for at most `pasMax` clicks.
ResultatPartie jouerPartie(std::uint64_t graine, int pasMax);

// Plays one game of 2 to 6 computers from its seed, each at a level drawn
// from it and answering its own questions, for at most `pasMax` of their
// moves; the rules' invariants are checked after every move, and every turn
// must end.
ResultatPartie jouerPartieOrdinateurs(std::uint64_t graine, int pasMax);

// Plays games graine, graine + 1, ... (count of them) on `fils` threads and
// stops at the first fault (the one of the smallest seed among those found).
// `ordinateurs`: games of computers instead of random clicks.
struct ResultatSerie {
    Compte compte;
    std::vector<Panne> pannes;
};
ResultatSerie jouerParties(std::uint64_t graine, std::uint64_t nombre, int pasMax, int fils = 1,
                           bool ordinateurs = false);

// The amounts tried in the trade window's boxes, besides the player's money.
extern const std::vector<std::string> SOMMES_TAPEES;

}  // namespace cadastra::soak

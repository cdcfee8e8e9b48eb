// What the board shows of a game, read from its state alone: the turn label,
// the money and house labels, each seat's list, the pawns and the dice. The
// board and its windows draw this whenever the game tells them it is to be
// seen (an event, a box about to open, a command over); nothing else writes
// the screen.
#pragma once

#include <string>

#include "model/catalogue.h"
#include "model/state.h"

namespace cadastra {

// The two decks, as the "libéré de prison" cards name them.
enum class Pioche { Chance = 1, Caisse = 2 };

// The turn label of a game that is over.
inline constexpr const char* PARTIE_FINIE = "La partie est finie";

struct Vue {
    // "Au tour de NOM"; PARTIE_FINIE once the game is over; empty before a
    // game has a player to play.
    std::string tour;
    // Each seat's money, "1234 €"; empty once he is out of the game.
    std::string argent[NB_SIEGES + 1];
    // The houses on a lot: "" for none, "1".."4", "5" for a hotel.
    std::string maisons[9][4];
    // Each seat's list: his name, the lots he holds by category and title,
    // the "libéré de prison" cards he keeps by deck ([1] Chance, [2] Caisse);
    // all empty once he is out.
    std::string noms[NB_SIEGES + 1];
    std::string lots[NB_SIEGES + 1][NB_CATEGORIES + 1][5];
    std::string cartes[NB_SIEGES + 1][3];
    // Where each pawn is drawn (a square 1..40, or CASE_COIN_DEPART), and
    // whether it is drawn at all.
    int pions[NB_SIEGES + 1] = {};
    bool pionVisible[NB_SIEGES + 1] = {};
    // The faces of the last throw; 0 before the first.
    int de1 = 0;
    int de2 = 0;

    std::string& carte(int siege, Pioche pioche) { return cartes[siege][static_cast<int>(pioche)]; }
    const std::string& carte(int siege, Pioche pioche) const {
        return cartes[siege][static_cast<int>(pioche)];
    }
};

Vue vueDe(const Etat& e);

}  // namespace cadastra

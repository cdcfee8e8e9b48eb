// What a game leaves behind for its statistics: each seat's money and worth
// after every turn, and how many times a pawn came to rest on each square.
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "model/state.h"

namespace cadastra {

struct Evenement;

class Statistiques {
public:
    // One sample, by seat 1..6 ([0] unused).
    struct Releve {
        std::array<std::int64_t, NB_SIEGES + 1> argent{};
        std::array<std::int64_t, NB_SIEGES + 1> fortune{};
        bool operator==(const Releve&) const = default;
    };

    // A turn is over: samples every seat's money and worth, and remembers the
    // names of the seats in play.
    void noterTour(const Etat& e);
    // A pawn has come to rest on square 1..40 (anything else is ignored).
    void noterArrivee(int numeroCase);
    // What the statistics take from the rules' events, with the state as the
    // event left it: the turn handed on and the end of the game sample every
    // seat; each move of a pawn, by a throw or by a card, counts where it
    // stops (a player sent to prison has not landed there).
    void noter(const Etat& e, const Evenement& ev);

    const std::vector<Releve>& releves() const { return releves_; }
    int arrivees(int numeroCase) const;
    // A seat takes part when it had a name at a sample; a player who is out
    // still takes part (his lines fall to nothing).
    bool joue(int siege) const;
    const std::string& nom(int siege) const;

    // Money, plus every title at its price (half of it while mortgaged: the
    // bank holds the other half), plus the houses at their price (a hotel is
    // five houses).
    static std::int64_t fortune(const Etat& e, int siege);

    // Written with the game and read back with it.
    nlohmann::ordered_json versJson() const;
    // Anything but a document written by versJson is refused.
    static std::optional<Statistiques> depuisJson(const nlohmann::ordered_json& document);

    bool operator==(const Statistiques&) const = default;

private:
    std::vector<Releve> releves_;
    std::array<std::int64_t, 41> arrivees_{};  // squares 1..40; [0] unused
    std::array<std::string, NB_SIEGES + 1> noms_{};
};

}  // namespace cadastra

// Answers for the game's benchmarks: no box waits for anybody.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/rng.h"
#include "platform/services.h"

namespace cadastra::bench {

// The set-up answered by a script (six players, "Joueur 1".."Joueur 6"), every
// question answered Yes, random numbers from a seed.
class ServicesBanc : public Services {
public:
    explicit ServicesBanc(std::uint64_t graine) : generateur_(graine) {}
    int MsgBox(const std::string&, int, const std::string&) override { return REPONSE_OUI; }
    std::optional<std::string> InputBox(const std::string& prompt) override {
        if (prompt == "Nombre de joueurs") return std::string("6");
        return "Joueur " + prompt.substr(prompt.size() - 1);
    }
    double Rnd() override { return generateur_.suivant(); }

private:
    Generateur generateur_;
};

}  // namespace cadastra::bench

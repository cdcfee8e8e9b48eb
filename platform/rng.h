// A small seedable generator (xoshiro256**), so that the same seed gives the
// same game on every machine.
#pragma once

#include <array>
#include <cstdint>

namespace cadastra {

class Generateur {
public:
    explicit Generateur(std::uint64_t graine = 0) { semer(graine); }

    void semer(std::uint64_t graine) {
        // splitmix64 spreads the seed over the four words
        for (std::uint64_t& mot : s_) {
            graine += 0x9E3779B97F4A7C15ULL;
            std::uint64_t z = graine;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            mot = z ^ (z >> 31);
        }
    }

    std::uint64_t suivant64() {
        const std::uint64_t resultat = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return resultat;
    }

    // 0 <= r < 1, with 53 random bits.
    double suivant() { return static_cast<double>(suivant64() >> 11) * 0x1.0p-53; }

    // Where the generator stands, to take a game up again with the dice it
    // would have had.
    std::array<std::uint64_t, 4> etat() const { return {s_[0], s_[1], s_[2], s_[3]}; }
    void reprendre(const std::array<std::uint64_t, 4>& etat) {
        for (int i = 0; i < 4; ++i) s_[i] = etat[static_cast<std::size_t>(i)];
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t s_[4] = {};
};

}  // namespace cadastra

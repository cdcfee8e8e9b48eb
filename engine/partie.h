// One game: its state and the two seams through which it reaches the player.
#pragma once

#include "engine/affichage.h"
#include "model/state.h"
#include "platform/services.h"

#include <cstdint>
#include <string>

namespace cadastra {

// Counterparts of a payment besides the seats 1..6.
inline constexpr int BANQUE = 0;
inline constexpr int CAGNOTTE = -1;

struct Partie {
    Partie(Services& s, Affichage& a) : svc(s), aff(a) {}

    Etat e;
    Services& svc;
    Affichage& aff;

    // Money the bank has paid out, net, since the start: the players' money
    // plus the pot always equals their starting money plus this.
    std::int64_t banqueNette = 0;
    // Set once the last player is left; no rule runs after it.
    bool finie = false;
};

// Every euro that moves goes through here: from a seat, the bank or the pot to
// another. Amounts may be negative or leave a player in debt; nothing checks.
void transfert(Partie& p, int de, int vers, std::int64_t montant);

// The money of a seat or of the pot, and the sum the game keeps constant.
std::int64_t sommeEnJeu(const Etat& e);

// Plain decimal, with a leading "-" when negative.
std::string decimal(long long n);

// At most 15 significant digits, no separator, no decimal part when whole.
std::string decimal15(double x);

}  // namespace cadastra

// Who gives the commands of this screen: the people here play some seats,
// the others are played elsewhere (a computer). A window gives its commands
// for the current player only when he sits here.
#pragma once

#include <functional>

#include "engine/partie.h"

namespace cadastra {

// Whether a seat is played by a person at this screen; empty: every seat is.
using SiegesIci = std::function<bool(int)>;

// The seat this screen gives commands for now: the current player when he
// sits here, else 0 (the rules refuse a command from no seat).
inline int siegeIci(const Partie& p, const SiegesIci& ici) {
    const int s = p.etat().joueurCourant;
    return !ici || ici(s) ? s : 0;
}

// Whether this screen may give commands now: the game goes on and the
// current player sits here. Otherwise the windows only show.
inline bool commandesIci(const Partie& p, const SiegesIci& ici) {
    return !p.finie() && siegeIci(p, ici) != 0;
}

}  // namespace cadastra

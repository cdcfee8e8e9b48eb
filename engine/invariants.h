// What must hold between two clicks, whatever the players did. The soak tests
// check it after every step; a broken rule shows up here first.
#pragma once

#include <string>
#include <vector>

#include "engine/partie.h"

namespace cadastra {

// Money at the start of the game: the players' money plus the pot.
std::int64_t argentInitial(int nbJoueursAuDepart);

// Every broken invariant, in words; empty when the state is sound.
// `sommeDepart` is the money in play when the game started.
std::vector<std::string> invariantsRompus(const Partie& p, std::int64_t sommeDepart);

// The same check, true when nothing is broken. It builds no text while the
// state is sound, so it is cheap enough to run after every click.
bool invariantsTenus(const Partie& p, std::int64_t sommeDepart);

}  // namespace cadastra

// The rules as the game applies them, for "Aide > Règles du jeu": what a
// player needs to know to tell what the game will do.
#pragma once

namespace cadastra {

// Simple rich text of our own (no user text).
extern const char* const AIDE_REGLES;

}  // namespace cadastra

// The rules' own door to a game: write access to its state, its bank's books
// and its end. Only the rules (engine/) include this header; the board, the
// windows, the program, the tools and the tests read Partie::etat() and act
// through the commands, and set up a position with Partie::reprendre().
#pragma once

#ifndef CADASTRA_REGLES
#error "Only the rules write the game's state: read Partie::etat() and play the commands."
#endif

#include <cstdint>

#include "engine/partie.h"

namespace cadastra {

struct AccesRegles {
    static Etat& etat(Partie& p) { return p.e_; }
    static std::int64_t& banqueNette(Partie& p) { return p.banqueNette_; }
    static bool& finie(Partie& p) { return p.finie_; }
    static bool& choixPrison(Partie& p) { return p.choixPrison_; }
    static int& questionsOuvertes(Partie& p) { return p.questionsOuvertes_; }
    static const Question*& questionPosee(Partie& p) { return p.questionPosee_; }
    static std::string& refus(Partie& p) { return p.refus_; }
};

}  // namespace cadastra

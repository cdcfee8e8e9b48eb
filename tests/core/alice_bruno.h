// A game between Alice (seat 1, to play) and Bruno, 200000 € each, set up
// through the name prompts; with the books kept for the scene being played.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/scripted.h"
#include "engine/plateau.h"

namespace cadastra::test {

struct AliceEtBruno {
    ServicesScriptes svc;
    AffichageEnregistre aff;
    Partie p{svc};
    std::int64_t depart = 0;

    AliceEtBruno() {
        aff.suivre(p);
        svc.saisies = {std::string("2"), std::string("Alice"), std::string("Bruno")};
        EXPECT_TRUE(CHARGEMENT(p));
        depart = sommeEnJeu(p.etat());
    }

    const Etat& e() const { return p.etat(); }
    const Joueur& alice() const { return p.etat().joueurs[1]; }
    const Titre& titre(int c, int t) const { return p.etat().terrains[c][t]; }

    // The scene is set on a copy of the state, handed back to the game.
    template <typename Changer>
    void arranger(Changer&& changer) {
        test::arranger(p, changer);
    }

    // Sets a seat's money for the scene being played; not a payment.
    void fixerArgent(int s, Long argent) {
        depart += argent - p.etat().joueurs[s].argent;
        arranger([&](Etat& e) { e.joueurs[s].argent = argent; });
    }
    // No euro appeared or vanished.
    void verifierCaisse() { EXPECT_EQ(sommeEnJeu(p.etat()), depart + p.banqueNette()); }
};

}  // namespace cadastra::test

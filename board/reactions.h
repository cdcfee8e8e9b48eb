// What the board does with its windows when something happens in the game:
// a purchase closes the title-deed window; a mortgage taken or lifted closes
// it and brings the board back (it may have been opened over a prisoner's
// hidden board); houses bought or sold close the houses window. Plain C++,
// so that the stand-ins of the board in the tests and the soak follow the
// same rule as the real window.
#pragma once

#include "engine/evenements.h"

namespace cadastra {

struct ReactionFenetres {
    bool fermerTitre = false;
    bool montrerPlateau = false;
    bool fermerMaison = false;
    // Where the turn stands: a prisoner must choose (the board hides, the
    // prison window loads), his choice is over (it closes, the board comes
    // back), a lot chosen for houses (the houses window loads for it), the
    // game over.
    bool ouvrirPrison = false;
    bool fermerPrison = false;
    bool ouvrirMaison = false;
    bool fin = false;
};

inline ReactionFenetres reactionFenetres(Evenement::Genre genre) {
    ReactionFenetres r;
    switch (genre) {
        case Evenement::Genre::AttentePrison:
            r.ouvrirPrison = true;
            break;
        case Evenement::Genre::FinAttentePrison:
            // (the board comes back as the prison window closes)
            r.fermerPrison = true;
            break;
        case Evenement::Genre::ChoixMaisons:
            r.ouvrirMaison = true;
            break;
        case Evenement::Genre::Fin:
            r.fin = true;
            break;
        case Evenement::Genre::Achat:
            r.fermerTitre = true;
            break;
        case Evenement::Genre::Hypotheque:
        case Evenement::Genre::Levee:
            r.fermerTitre = true;
            r.montrerPlateau = true;
            break;
        case Evenement::Genre::Maisons:
            r.fermerMaison = true;
            break;
        default:
            break;
    }
    return r;
}

}  // namespace cadastra

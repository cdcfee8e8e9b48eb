#include "engine/vue.h"

#include "engine/partie.h"
#include "engine/plateau.h"

namespace cadastra {

Vue vueDe(const Etat& e) {
    Vue v;
    // One player left: the game is over and nobody is to play (the line
    // under the commands says who won).
    if (e.joueurCourant >= 1 && e.joueurCourant <= NB_SIEGES)
        v.tour = e.nbJoueurs <= 1 ? std::string(PARTIE_FINIE) : "Au tour de " + e.courant().nom;
    for (int s = 1; s <= NB_SIEGES; ++s) {
        const Joueur& j = e.joueurs[s];
        const bool enJeu = j.elimine == FAUX;
        // A player out has an empty label, not what his debt came to; a seat
        // nobody took reads the nothing it holds.
        if (enJeu || j.nom.empty()) v.argent[s] = decimal(j.argent) + " €";
        v.pions[s] = j.pion;
        v.pionVisible[s] = enJeu;
        if (!enJeu) continue;
        v.noms[s] = j.nom;
        if (j.liberationChance != FAUX) v.carte(s, Pioche::Chance) = LIBERE_DE_PRISON;
        if (j.liberationCaisse != FAUX) v.carte(s, Pioche::Caisse) = LIBERE_DE_PRISON;
    }
    for (int c = 1; c <= NB_CATEGORIES; ++c) {
        for (int t = 1; t <= nbTitres(c); ++t) {
            const Titre& titre = e.terrains[c][t];
            const int s = titre.proprietaire;
            if (s >= 1 && s <= NB_SIEGES && e.joueurs[s].elimine == FAUX) v.lots[s][c][t] = titre.nom;
            if (c <= 8 && t <= 3 && titre.maisons != 0) v.maisons[c][t] = decimal(titre.maisons);
        }
    }
    v.de1 = e.valeurDe1;
    v.de2 = e.valeurDe2;
    return v;
}

}  // namespace cadastra

/*
 * Sets up a game and keeps the drawn pawns in step with the players' positions. CHARGEMENT asks
 * for the count and the names, writes them into the state through AccesRegles, runs the INIT
 * procedures, and has the board drawn last.
 */
#include "engine/plateau.h"

#include "engine/acces_regles.h"
#include "model/catalogue.h"
#include "model/setup.h"

namespace cadastra {

void PION(Partie& p) {
    Etat& e = AccesRegles::etat(p);
    e.courant().pion = e.courant().position;
}

void INTRO(Partie& p) {
    Etat& e = AccesRegles::etat(p);
    for (int s = 1; s <= NB_SIEGES; ++s) e.joueurs[s].pion = CASE_COIN_DEPART;
}

bool CHARGEMENT(Partie& p) {
    Etat& e = AccesRegles::etat(p);
    e.nbJoueurs = 0;
    bool redemande = false;
    while (e.nbJoueurs < 2 || e.nbJoueurs > 6) {
        // Asked again, the box says why.
        const auto reponse =
            redemande ? p.svc.InputBoxAvecRaison("Nombre de joueurs", RAISON_NOMBRE_JOUEURS)
                      : p.svc.InputBox("Nombre de joueurs");
        if (!reponse) return false;  // cancelled: no game to lose yet
        // An answer that lireEntier cannot read counts as 0, which fails the range test, so the
        // question comes back.
        e.nbJoueurs = lireEntier(*reponse).value_or(0);
        redemande = true;
    }
    // The loop moves joueurCourant itself so that courant() is the seat being named; with 3
    // players it ends at 4.
    for (e.joueurCourant = 1; e.joueurCourant <= e.nbJoueurs; ++e.joueurCourant) {
        const auto nom = p.svc.InputBox("Entrez le nom du joueur " + decimal(e.joueurCourant));
        e.courant().nom = nom.value_or(std::string());
        // Nobody is nameless: "Au tour de " needs someone after it.
        if (e.courant().nom.empty()) e.courant().nom = "Joueur " + decimal(e.joueurCourant);
    }
    INITCARTES(e);
    INITJOUEURS(e);
    INITRESTE(e);
    INTRO(p);
    p.montrer();
    return true;
}

}  // namespace cadastra

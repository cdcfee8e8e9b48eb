#include "engine/plateau.h"

#include "model/catalogue.h"
#include "model/setup.h"

namespace cadastra {

Place placePion(int position, int siege) {
    const int decalage = (siege - 1) * 90;
    if (position <= 11) return {7800, 8000 - (position - 1) * 750 - decalage};
    if (position <= 20) return {7270 - (position - 12) * 750 - decalage, 300};
    if (position <= 31) return {300, 50 + (position - 21) * 750 + decalage};
    return {820 + (position - 32) * 750 + decalage, 7800};
}

void PION(Partie& p) {
    const Place pl = placePion(p.e.courant().position, p.e.joueurCourant);
    p.aff.placerPion(p.e.joueurCourant, pl.top, pl.left);
}

void AFFICHESOUS(Partie& p) {
    if (!p.affichageLu) return;
    for (int s = 1; s <= NB_SIEGES; ++s)
        p.aff.ecrireArgent(s, decimal(p.e.joueurs[s].argent) + " €");
}

void AFFICHEMAISONS(Partie& p) {
    if (!p.affichageLu) return;
    for (int c = 1; c <= 8; ++c) {
        for (int t = 1; t <= nbTitres(c); ++t) {
            const Integer m = p.e.terrains[c][t].maisons;
            p.aff.ecrireMaisons(c, t, m == 0 ? std::string() : decimal(m));
        }
    }
}

void ECRITTITRE(Partie& p, int categorie, int terrain) {
    if (!p.affichageLu) return;
    p.aff.ecrireGrille(p.e.joueurCourant, ligneGrille(categorie, terrain),
                       p.e.terrains[categorie][terrain].nom);
}

void EFFACETITRE(Partie& p, int categorie, int terrain) {
    if (!p.affichageLu) return;
    p.aff.ecrireGrille(p.e.joueurCourant, ligneGrille(categorie, terrain), std::string());
}

void VIDEGRILLE(Partie& p) {
    if (!p.affichageLu) return;
    for (int ligne = 0; ligne <= 33; ++ligne)
        p.aff.ecrireGrille(p.e.joueurCourant, ligne, std::string());
}

void INTRO(Partie& p) {
    if (p.affichageLu) {
        p.aff.ecrireTour("Au tour de " + p.e.courant().nom);
        for (int s = 1; s <= NB_SIEGES; ++s) p.aff.ecrireGrille(s, 0, p.e.joueurs[s].nom);
    }
    for (int s = 1; s <= NB_SIEGES; ++s) p.aff.placerPion(s, 8000, 8000);
    for (int s = 3; s <= NB_SIEGES; ++s)
        if (p.e.nbJoueurs < s) p.aff.montrerPion(s, false);
}

void REAFFICHER(Partie& p, const Place* pions) {
    const Etat& e = p.e;
    AFFICHESOUS(p);
    AFFICHEMAISONS(p);
    if (p.affichageLu) {
        p.aff.ecrireTour("Au tour de " + e.courant().nom);
        for (int s = 1; s <= NB_SIEGES; ++s) {
            const Joueur& j = e.joueurs[s];
            const bool enJeu = j.elimine == FAUX;
            p.aff.ecrireGrille(s, 0, enJeu ? j.nom : std::string());
            for (int ligne = 1; ligne <= 33; ++ligne) p.aff.ecrireGrille(s, ligne, std::string());
            if (!enJeu) continue;
            for (int c = 1; c <= NB_CATEGORIES; ++c)
                for (int t = 1; t <= nbTitres(c); ++t)
                    if (e.terrains[c][t].proprietaire == s)
                        p.aff.ecrireGrille(s, ligneGrille(c, t), e.terrains[c][t].nom);
            if (j.liberationCaisse != FAUX)
                p.aff.ecrireGrille(s, LIGNE_CARTE_CAISSE, LIBERE_DE_PRISON);
            if (j.liberationChance != FAUX)
                p.aff.ecrireGrille(s, LIGNE_CARTE_CHANCE, LIBERE_DE_PRISON);
        }
    }
    for (int s = 1; s <= NB_SIEGES; ++s) {
        const Place pl = pions ? pions[s] : placePion(e.joueurs[s].position, s);
        p.aff.placerPion(s, pl.top, pl.left);
        p.aff.montrerPion(s, e.joueurs[s].elimine == FAUX);
    }
    if (e.valeurDe1 >= 1 && e.valeurDe2 >= 1) p.aff.montrerDes(e.valeurDe1, e.valeurDe2);
}

bool CHARGEMENT(Partie& p) {
    Etat& e = p.e;
    e.nbJoueurs = 0;
    while (e.nbJoueurs < 2 || e.nbJoueurs > 6) {
        const auto reponse = p.svc.InputBox("Nombre de joueurs");
        if (!reponse) return false;  // cancelled: no game to lose yet
        e.nbJoueurs = lireEntier(*reponse).value_or(0);
    }
    for (e.joueurCourant = 1; e.joueurCourant <= e.nbJoueurs; ++e.joueurCourant) {
        const auto nom = p.svc.InputBox("Entrez le nom du joueur " + decimal(e.joueurCourant));
        e.courant().nom = nom.value_or(std::string());
        // Nobody is nameless: "Au tour de " needs someone after it.
        if (e.courant().nom.empty()) e.courant().nom = "Joueur " + decimal(e.joueurCourant);
    }
    INITCARTES(e);
    INITJOUEURS(e);
    AFFICHESOUS(p);
    INITRESTE(e);
    INTRO(p);
    return true;
}

}  // namespace cadastra

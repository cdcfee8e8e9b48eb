#include "engine/plateau.h"

#include "engine/acces_regles.h"
#include "model/catalogue.h"
#include "model/setup.h"

namespace cadastra {

void PION(Partie& p) { p.aff.placerPion(p.etat().joueurCourant, p.etat().courant().position); }

namespace {
// Every lot of the catalogue, in the order of a seat's list.
template <typename F>
void pourChaqueLot(F&& f) {
    for (int c = 1; c <= NB_CATEGORIES; ++c)
        for (int t = 1; t <= nbTitres(c); ++t) f(Lot{c, t});
}
}  // namespace

void AFFICHESOUS(Partie& p) {
    if (!p.affichageLu) return;
    for (int s = 1; s <= NB_SIEGES; ++s)
        p.aff.ecrireArgent(s, decimal(p.etat().joueurs[s].argent) + " €");
}

void AFFICHEMAISONS(Partie& p) {
    if (!p.affichageLu) return;
    for (int c = 1; c <= 8; ++c) {
        for (int t = 1; t <= nbTitres(c); ++t) {
            const Integer m = p.etat().terrains[c][t].maisons;
            p.aff.ecrireMaisons(c, t, m == 0 ? std::string() : decimal(m));
        }
    }
}

void ECRITTITRE(Partie& p, int categorie, int terrain) {
    if (!p.affichageLu) return;
    p.aff.ecrireLot(p.etat().joueurCourant, Lot{categorie, terrain},
                    p.etat().terrains[categorie][terrain].nom);
}

void EFFACETITRE(Partie& p, int categorie, int terrain) {
    if (!p.affichageLu) return;
    p.aff.ecrireLot(p.etat().joueurCourant, Lot{categorie, terrain}, std::string());
}

void VIDEGRILLE(Partie& p) {
    if (!p.affichageLu) return;
    const int s = p.etat().joueurCourant;
    p.aff.ecrireNom(s, std::string());
    pourChaqueLot([&](Lot lot) { p.aff.ecrireLot(s, lot, std::string()); });
    p.aff.ecrireLiberation(s, Pioche::Caisse, std::string());
    p.aff.ecrireLiberation(s, Pioche::Chance, std::string());
}

void INTRO(Partie& p) {
    if (p.affichageLu) {
        p.aff.ecrireTour("Au tour de " + p.etat().courant().nom);
        for (int s = 1; s <= NB_SIEGES; ++s) p.aff.ecrireNom(s, p.etat().joueurs[s].nom);
    }
    for (int s = 1; s <= NB_SIEGES; ++s) p.aff.placerPion(s, CASE_COIN_DEPART);
    for (int s = 3; s <= NB_SIEGES; ++s)
        if (p.etat().nbJoueurs < s) p.aff.montrerPion(s, false);
}

void REAFFICHER(Partie& p, const int* pions) {
    const Etat& e = p.etat();
    AFFICHESOUS(p);
    AFFICHEMAISONS(p);
    if (p.affichageLu) {
        p.aff.ecrireTour("Au tour de " + e.courant().nom);
        for (int s = 1; s <= NB_SIEGES; ++s) {
            const Joueur& j = e.joueurs[s];
            const bool enJeu = j.elimine == FAUX;
            p.aff.ecrireNom(s, enJeu ? j.nom : std::string());
            pourChaqueLot([&](Lot lot) {
                const Titre& d = e.terrains[lot.categorie][lot.terrain];
                p.aff.ecrireLot(s, lot, enJeu && d.proprietaire == s ? d.nom : std::string());
            });
            p.aff.ecrireLiberation(s, Pioche::Caisse,
                                   enJeu && j.liberationCaisse != FAUX ? LIBERE_DE_PRISON : "");
            p.aff.ecrireLiberation(s, Pioche::Chance,
                                   enJeu && j.liberationChance != FAUX ? LIBERE_DE_PRISON : "");
        }
    }
    for (int s = 1; s <= NB_SIEGES; ++s) {
        p.aff.placerPion(s, pions ? pions[s] : e.joueurs[s].position);
        p.aff.montrerPion(s, e.joueurs[s].elimine == FAUX);
    }
    // The last throw's dice; none before the first throw (0).
    p.aff.montrerDes(e.valeurDe1, e.valeurDe2);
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
        e.nbJoueurs = lireEntier(*reponse).value_or(0);
        redemande = true;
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

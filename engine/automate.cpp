/*
 * Plays whole games with no person at the board: it sets up a position, runs turns until the game
 * ends, a turn sticks or the turn limit is reached, and can fold a fixed series of seeded games
 * into one hash. The policy steps read the live state and act through the game's commands, so the
 * rules may refuse a move; only the setup writes the state directly.
 */
#include "engine/automate.h"

#include <algorithm>

#include "engine/acces_regles.h"
#include "engine/maison.h"
#include "engine/ordinateur.h"
#include "engine/prison.h"
#include "engine/terrain.h"
#include "engine/tour.h"
#include "model/catalogue.h"
#include "model/montants.h"
#include "model/possessions.h"
#include "model/setup.h"

namespace cadastra {

namespace {}  // namespace

namespace facile {

void sortirDePrison(Partie& p) {
    const Joueur& j = p.etat().courant();
    ChoixPrison choix = ChoixPrison::Double;
    if (j.liberationCaisse != 0 || j.liberationChance != 0)
        choix = ChoixPrison::Carte;
    else if (j.argent >= CAUTION)
        choix = ChoixPrison::Payer;
    const int siege = p.etat().joueurCourant;
    // A refused card or payment falls back on trying the double.
    if (!p.sortirDePrison(siege, choix).fait) p.sortirDePrison(siege, ChoixPrison::Double);
}

// The title landed on, when the bank holds it and he can pay for it.
void acheter(Partie& p) {
    const Etat& e = p.etat();
    const int c = e.categorieCase;
    const int t = e.terrainCase;
    if (c == 0 || !estTitre(c, t)) return;
    const Titre& d = e.terrains[c][t];
    if (d.proprietaire == 0 && e.courant().argent >= d.prix)
        p.acheter(p.etat().joueurCourant, Lot{c, t});
}

int groupeAConstruire(const Etat& e, int depuis) {
    const int siege = e.joueurCourant;
    for (int c = std::max(depuis, 1); c <= 8; ++c) {
        if (detenteurGroupe(e, c) != siege || hypothequeDansGroupe(e, c)) continue;
        // The target is one above the highest lot, so an uneven group is levelled as it is raised:
        // with 1, 2 and 2 houses the target is 3 and 2 + 1 + 1 = 4 houses are paid for. Level 5 is
        // the hotel, so a target of 6 means there is nothing left to build.
        const int n = maisonsMax(e, c) + 1;
        if (n > 5) continue;
        std::int64_t total = 0;
        for (int t = 1; t <= nbTitres(c); ++t) total += n - e.terrains[c][t].maisons;
        if (total * e.terrains[c][1].prixMaison > e.courant().argent) continue;
        return c;
    }
    return 0;
}

void construireGroupe(Partie& p, int c) {
    if (p.choisirMaisons(p.etat().joueurCourant, Lot{c, 1}).fait)
        p.acheterMaisons(p.etat().joueurCourant, ModeMaison::Groupe, maisonsMax(p.etat(), c) + 1);
}

// One step towards clearing a debt: false when nothing is left to sell or the
// rules refused.
bool vendreQuelqueChose(Partie& p) {
    const Etat& e = p.etat();
    const int siege = e.joueurCourant;
    // Houses first, one level of a whole group at a time.
    for (int c = 1; c <= 8; ++c) {
        if (detenteurGroupe(e, c) != siege) continue;
        const int haut = maisonsMax(e, c);
        if (haut == 0) continue;
        // The target never exceeds the lowest lot, so no lot would have to gain a house in a sale:
        // 3, 3, 3 goes to 2, while 1, 3, 3 goes to 1.
        const int n = std::min(haut - 1, maisonsMin(e, c));
        // A refusal ends the step here with false; mortgages are not tried instead.
        return p.choisirMaisons(p.etat().joueurCourant, Lot{c, 1}).fait &&
               p.vendreMaisons(p.etat().joueurCourant, ModeMaison::Groupe, n).fait;
    }
    // Then a mortgage on a lot whose group carries no house.
    for (int c = 1; c <= NB_CATEGORIES; ++c) {
        if (c <= 8 && maisonsMax(e, c) > 0) continue;
        for (int t = 1; t <= nbTitres(c); ++t) {
            const Titre& d = e.terrains[c][t];
            if (d.proprietaire == siege && d.hypotheque == 0)
                return p.hypothequer(siege, Lot{c, t}).fait;
        }
    }
    // Then the mortgaged lots go back to the bank.
    for (int c = 1; c <= NB_CATEGORIES; ++c) {
        for (int t = 1; t <= nbTitres(c); ++t) {
            const Titre& d = e.terrains[c][t];
            if (d.proprietaire == siege) return p.vendre(siege, Lot{c, t}).fait;
        }
    }
    return false;
}

}  // namespace facile

void preparerPartie(Partie& p, int nbJoueurs) {
    Etat& e = AccesRegles::etat(p);
    e.nbJoueurs = static_cast<Integer>(nbJoueurs);
    for (int s = 1; s <= NB_SIEGES; ++s)
        e.joueurs[s].nom = s <= nbJoueurs ? "Joueur " + decimal(s) : std::string();
    INITCARTES(e);
    INITJOUEURS(e);
    INITRESTE(e);
}

bool jouerTour(Partie& p) {
    if (p.finie()) return true;
    const int siege = p.etat().joueurCourant;
    JoueurOrdinateur joueur(Niveau::Facile);
    // The phase is read again before each action, since the previous one may have opened or closed
    // the prisoner's choice.
    while (joueur.agir(p, p.phase() == Phase::ChoixPrison, nullptr)) {
    }
    // The turn also counts as ended when the same seat is still current but aJoue is back to 0.
    return p.finie() || p.etat().joueurCourant != siege || p.etat().aJoue == 0;
}

ResultatPartie jouerPartie(Partie& p, int nbJoueurs, int toursMax) {
    preparerPartie(p, nbJoueurs);
    ResultatPartie r;
    while (!p.finie() && r.tours < toursMax) {
        ++r.tours;
        if (!jouerTour(p)) {
            r.bloquee = true;
            break;
        }
    }
    // The winner is read from the current seat, which relies on the turn resting with the last
    // player left when the game ends.
    if (p.finie()) r.gagnant = p.etat().joueurCourant;
    return r;
}

ResultatPartie jouerPartie(std::uint64_t graine, int nbJoueurs, int toursMax) {
    // The services are declared before the game because the game keeps using them; they are then
    // destroyed after it.
    ServicesAutomate svc(graine);
    Partie p(svc);
    return jouerPartie(p, nbJoueurs, toursMax);
}

std::uint64_t signatureParties() {
    Fnv1a h;
    for (int graine = 1; graine <= NB_PARTIES_SIGNATURE; ++graine) {
        ServicesAutomate svc(static_cast<std::uint64_t>(graine));
        Partie p(svc);
        // Seeds 1 to 5 give 3, 4, 5, 6 and 2 players, so every table size comes round.
        const ResultatPartie r = jouerPartie(p, 2 + graine % 5, TOURS_MAX_SIGNATURE);
        h.ajouter(r.tours);
        h.ajouter(r.gagnant);
        h.ajouter(r.bloquee);
        for (int s = 1; s <= NB_SIEGES; ++s) {
            h.ajouter(p.etat().joueurs[s].argent);
            h.ajouter(p.etat().joueurs[s].elimine);
        }
        h.ajouter(p.etat().cagnotte);
        h.ajouter(p.banqueNette());
        for (int c = 1; c <= NB_CATEGORIES; ++c) {
            // Five slots are folded for every category, however many titles it has. The hash
            // depends on the order and number of values, so changing either changes the signature
            // even when the games play out the same.
            for (int t = 1; t <= 5; ++t) {
                const Titre& d = p.etat().terrains[c][t];
                // The group's holder, as the games have always been folded.
                h.ajouter(t == 5 ? detenteurGroupe(p.etat(), c) : d.proprietaire);
                h.ajouter(d.maisons);
                h.ajouter(d.hypotheque);
            }
        }
    }
    return h.valeur();
}

}  // namespace cadastra

#include "engine/tour.h"

#include "engine/acces_regles.h"
#include "engine/des.h"
#include "engine/plateau.h"
#include "model/montants.h"

namespace cadastra {

namespace {

bool siegeValide(int s) { return s >= 1 && s <= NB_SIEGES; }

void annoncerTour(Partie& p) {
    if (ecoute(p)) signaler(p, Evenement{Evenement::Genre::Tour, p.etat().joueurCourant});
}

}  // namespace

void clicDE(Partie& p) {
    if (p.finie() || !siegeValide(p.etat().joueurCourant)) return;
    if (p.etat().aJoue != 0) {
        refuser(p, REFUS_DEJA_JOUE);
        return;
    }
    // In debt before he throws: he had to sell or mortgage first.
    if (p.etat().courant().argent < 0) {
        PERDU(p, true);
        return;
    }
    LANCER(p);
    // Again, so that the pawn stands where a card or square 31 put it.
    PION(p);
}

void clicSuivant(Partie& p) {
    if (p.finie() || !siegeValide(p.etat().joueurCourant)) return;
    Etat& e = AccesRegles::etat(p);
    if (e.aJoue == 0) {
        refuser(p, REFUS_LANCER_D_ABORD);
        return;
    }
    if (e.courant().argent < 0) {
        // A debtor who still owns a title keeps the turn to raise money; one who owns none is out.
        if (SURVIE(p) == FAUX) {
            PERDU(p);
        } else {
            refuser(p, "Vous devez avoir de l'argent pour passer la main, vendez ou hypothéquer");
        }
        return;
    }
    TOUR(p);
    e.aJoue = FAUX;
    // Announced before the prison check, so listeners learn whose turn it is before any prison
    // event about him.
    annoncerTour(p);
    controlePrison(p);
}

void TOUR(Partie& p) {
    Etat& e = AccesRegles::etat(p);
    // Without a valid seat the search starts after the last one, so seat 1 is tried first.
    const int depart = siegeValide(e.joueurCourant) ? e.joueurCourant : NB_SIEGES;
    // The seat itself comes last: it keeps the turn only when nobody else is left.
    for (int i = 1; i <= NB_SIEGES; ++i) {
        // Wraps round the table: with six seats and seat 5 leaving, it tries 6, 1, 2, 3, 4, then
        // 5.
        const int s = (depart - 1 + i) % NB_SIEGES + 1;
        if (e.joueurs[s].elimine == FAUX) {
            e.joueurCourant = static_cast<Integer>(s);
            return;
        }
    }
}

Integer SURVIE(const Partie& p) {
    const Etat& e = p.etat();
    if (!siegeValide(e.joueurCourant)) return FAUX;
    for (int c = 1; c <= NB_CATEGORIES; ++c)
        for (int t = 1; t <= 5; ++t)
            if (e.terrains[c][t].proprietaire == e.joueurCourant) return VRAI;
    return FAUX;
}

void PERDU(Partie& p, bool auLancer) {
    Etat& e = AccesRegles::etat(p);
    if (p.finie() || !siegeValide(e.joueurCourant)) return;
    const int perdant = e.joueurCourant;
    Joueur& j = e.courant();

    informer(p, "Vous avez perdu, vous êtes éliminé du jeu.");
    if (ecoute(p)) {
        Evenement ev{Evenement::Genre::Elimine, perdant};
        ev.drapeau = auLancer;
        ev.montant = -static_cast<std::int64_t>(j.argent);
        signaler(p, ev);
    }
    --e.nbJoueurs;

    // His titles go back to the bank: nothing is left in his name.
    for (int c = 1; c <= NB_CATEGORIES; ++c) {
        for (int t = 1; t <= 5; ++t) {
            Titre& titre = e.terrains[c][t];
            if (titre.proprietaire != perdant) continue;
            titre.hypotheque = 0;
            titre.maisons = 0;
            titre.proprietaire = 0;
        }
    }
    j.liberationChance = FAUX;
    j.liberationCaisse = FAUX;
    transfert(p, BANQUE, perdant, -static_cast<std::int64_t>(j.argent), Motif::Elimination);
    j.elimine = VRAI;

    TOUR(p);
    annoncerTour(p);
    e.aJoue = FAUX;
    e.nbDoubles = 0;
    informer(p, [&] { return "C'est à votre tour de jouer " + e.courant().nom; });

    if (e.nbJoueurs <= 1) {
        informerSiege(p, TOUS, [&] {
            return "Finalement, ne jouez pas " + e.courant().nom +
                   ", la partie est finie et vous avez gagné. Bravo";
        });
        AccesRegles::finie(p) = true;
        AccesRegles::choixPrison(p) = false;
        signaler(p, Evenement{Evenement::Genre::Fin, e.joueurCourant});
        return;
    }
    controlePrison(p);
}

void controlePrison(Partie& p) {
    Etat& e = AccesRegles::etat(p);
    if (!siegeValide(e.joueurCourant)) return;
    Joueur& j = e.courant();
    // -1 means he is not in prison, and 3 that his bail is now due; any other value leaves him to
    // choose.
    if (j.prison == -1) return;
    if (j.prison == 3) {
        // Without message; the money labels show it at the next refresh.
        transfert(p, e.joueurCourant, BANQUE, CAUTION, Motif::Caution);
        j.prison = -1;
        if (ecoute(p)) {
            Evenement ev{Evenement::Genre::SortiePrison, e.joueurCourant};
            ev.a = static_cast<int>(Sortie::TroisTours);
            signaler(p, ev);
        }
        return;
    }
    AccesRegles::choixPrison(p) = true;
    signaler(p, Evenement{Evenement::Genre::AttentePrison, e.joueurCourant});
}

}  // namespace cadastra

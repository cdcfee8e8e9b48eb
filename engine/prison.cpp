/*
 * Settles how the current player tries to leave prison. A choice made or put off ends in
 * finirChoix, which lets the turn go on; a refusal returns before it, so he still has to choose.
 */
#include "engine/prison.h"

#include "engine/acces_regles.h"
#include "engine/plateau.h"
#include "model/montants.h"

namespace cadastra {

namespace {

bool siegeValide(int s) { return s >= 1 && s <= NB_SIEGES; }

// The prisoner's choice is over: the game goes on.
void finirChoix(Partie& p) {
    // Cleared before the signal, so an observer reading the game finds the choice already over.
    AccesRegles::choixPrison(p) = false;
    signaler(p, Evenement{Evenement::Genre::FinAttentePrison, p.etat().joueurCourant});
}
}  // namespace

std::string questionPrison(const Etat& e) {
    // An invalid seat counts as 0 turns; 0 and 1 take the singular.
    const Integer compte = siegeValide(e.joueurCourant) ? e.courant().prison : Integer{0};
    return "Vous êtes en prison depuis " + decimal(compte) +
           (compte < 2 ? " tour, que voulais vous faire?" : " tours, que voulais vous faire?");
}

bool clicOKPrison(Partie& p, ChoixPrison choix) {
    Etat& e = AccesRegles::etat(p);
    if (!siegeValide(e.joueurCourant)) return false;
    const int siege = e.joueurCourant;
    Joueur& j = e.courant();
    Sortie sortie = Sortie::Carte;
    switch (choix) {
        case ChoixPrison::Carte:
            // With both cards in hand the caisse one is spent and the other kept.
            if (j.liberationCaisse != 0) {
                j.liberationCaisse = FAUX;
                j.prison = -1;
            } else if (j.liberationChance != 0) {
                j.liberationChance = FAUX;
                j.prison = -1;
            } else {
                refuser(p, "Vous n'avez pas de carte");
                return false;
            }
            break;
        case ChoixPrison::Double:
            // The prison count stays as it is and no SortiePrison event goes out: he has not left
            // yet.
            sortie = Sortie::Double;
            break;
        case ChoixPrison::Payer:
            // Tested here because transfert checks nothing and would put him in debt; exactly
            // CAUTION is enough.
            if (j.argent < CAUTION) {
                refuser(p, "Vous n'avez pas assez de sous");
                return false;
            }
            transfert(p, siege, BANQUE, CAUTION, Motif::Caution);
            j.prison = -1;
            sortie = Sortie::Caution;
            break;
        case ChoixPrison::Aucun:
        default:
            return false;
    }
    if (ecoute(p) && sortie != Sortie::Double) {
        Evenement ev{Evenement::Genre::SortiePrison, siege};
        ev.a = static_cast<int>(sortie);
        signaler(p, ev);
    }
    finirChoix(p);
    return true;
}

void remettreChoixPrison(Partie& p) {
    if (p.finie()) return;
    finirChoix(p);
}

}  // namespace cadastra

#include "engine/des.h"

#include <algorithm>

#include "engine/acces_regles.h"
#include "engine/cases.h"
#include "engine/plateau.h"
#include "model/montants.h"

namespace cadastra {

Integer face(double r) {
    // r outside [0, 1) is not a number the generator gives; keep the die a die.
    return static_cast<Integer>(std::clamp(static_cast<int>(6 * r + 1), 1, 6));
}

void LANCER(Partie& p) {
    Etat& e = AccesRegles::etat(p);
    if (e.joueurCourant < 1 || e.joueurCourant > NB_SIEGES) return;
    const int siege = e.joueurCourant;
    Joueur& j = e.courant();

    e.valeurDe1 = face(p.svc.Rnd());
    e.valeurDe2 = face(p.svc.Rnd());
    const int depart = j.position;
    const bool enPrison = j.prison != -1;
    if (ecoute(p)) {
        Evenement ev{Evenement::Genre::Des, siege};
        ev.a = e.valeurDe1;
        ev.b = e.valeurDe2;
        ev.drapeau = e.valeurDe1 == e.valeurDe2;
        signaler(p, ev);
    }

    if (e.valeurDe1 == e.valeurDe2) {
        ++e.nbDoubles;
    } else {
        e.nbDoubles = 0;
        e.aJoue = VRAI;
    }

    bool troisDoubles = false;
    if (e.nbDoubles >= 3) {
        troisDoubles = true;
        j.position = CASE_PRISON;
        j.prison = 0;
        e.aJoue = VRAI;
        e.nbDoubles = 0;
        if (ecoute(p)) signaler(p, Evenement{Evenement::Genre::EntreePrison, siege});
        informer(p, "Vous avez fait trois double, vous allez en prison");
    }

    const int somme = e.valeurDe1 + e.valeurDe2;
    bool salaire = false;
    if (j.prison == -1 && !troisDoubles) {
        int arrivee = j.position + somme;
        if (arrivee > 40) {
            // Past the start square: paid once the pawn is there.
            salaire = true;
            arrivee -= 40;
        }
        j.position = static_cast<Integer>(arrivee);
    } else if (e.nbDoubles == 0) {
        // A throw from prison that is not a double, or the third double.
        if (j.prison < 32767) ++j.prison;
        if (enPrison && ecoute(p)) {
            Evenement ev{Evenement::Genre::EchecDouble, siege};
            ev.a = j.prison;
            signaler(p, ev);
        }
    } else {
        // A double from prison frees him; from square 11 the sum stays below 40.
        j.prison = -1;
        if (ecoute(p)) {
            Evenement ev{Evenement::Genre::SortiePrison, siege};
            ev.a = static_cast<int>(Sortie::Double);
            signaler(p, ev);
        }
        int arrivee = j.position + somme;
        if (arrivee > 40) arrivee -= 40;
        j.position = static_cast<Integer>(arrivee);
    }
    // A position off the board (never written by the game) is brought back onto it.
    if (j.position < 1 || j.position > 40)
        j.position = static_cast<Integer>(((j.position - 1) % 40 + 40) % 40 + 1);
    if (ecoute(p) && j.position != depart && !troisDoubles) {
        Evenement ev{Evenement::Genre::Deplacement, siege};
        ev.a = depart;
        ev.b = j.position;
        signaler(p, ev);
    }
    if (salaire) transfert(p, BANQUE, siege, SALAIRE, Motif::Salaire);

    PION(p);
    CASES(p, e.valeurDe1, e.valeurDe2);
}

}  // namespace cadastra

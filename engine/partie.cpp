#include "engine/partie.h"

#include <cstdio>
#include <limits>

#include "engine/acces_regles.h"

namespace cadastra {

namespace {
// Money is held on 32 bits; a sum beyond that stops at the limit instead of
// wrapping round.
Long borne(std::int64_t x) {
    constexpr std::int64_t MIN = std::numeric_limits<Long>::min();
    constexpr std::int64_t MAX = std::numeric_limits<Long>::max();
    return static_cast<Long>(x < MIN ? MIN : (x > MAX ? MAX : x));
}

// Adds to an account and returns what really went in.
std::int64_t crediter(Partie& p, int compte, std::int64_t montant) {
    if (compte == BANQUE) {
        AccesRegles::banqueNette(p) -= montant;
        return montant;
    }
    Etat& e = AccesRegles::etat(p);
    Long& solde = compte == CAGNOTTE ? e.cagnotte : e.joueurs[compte].argent;
    const Long avant = solde;
    solde = borne(static_cast<std::int64_t>(solde) + montant);
    return static_cast<std::int64_t>(solde) - avant;
}
}  // namespace

void transfert(Partie& p, int de, int vers, std::int64_t montant, Motif motif, Lot lot) {
    if (de == vers || montant == 0) return;
    std::int64_t passe = -crediter(p, de, -montant);
    if (passe != montant) {
        // The payer hit a limit: only what left him arrives.
        crediter(p, vers, passe);
    } else {
        const std::int64_t recu = crediter(p, vers, montant);
        if (recu != montant) crediter(p, de, montant - recu);
        passe = recu;
    }
    if (ecoute(p) && passe != 0) {
        Evenement ev{Evenement::Genre::Argent};
        ev.siege = de;
        ev.autre = vers;
        ev.montant = passe;
        ev.motif = motif;
        ev.lot = lot;
        signaler(p, ev);
    }
}

std::int64_t sommeEnJeu(const Etat& e) {
    std::int64_t somme = e.cagnotte;
    for (int s = 1; s <= NB_SIEGES; ++s) somme += e.joueurs[s].argent;
    return somme;
}

std::string decimal(long long n) { return std::to_string(n); }

std::string decimal15(double x) {
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.15g", x);
    return tampon;
}

}  // namespace cadastra

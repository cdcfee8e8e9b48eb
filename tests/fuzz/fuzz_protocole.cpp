// The reader of what a remote player sends, under libFuzzer: whatever the
// bytes, reading never crashes and a refusal says why; what it accepts
// writes back to a message read the same, and played on a game by the seat
// whose turn it is, and by another, leaves the rules' invariants whole.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/automate.h"
#include "engine/invariants.h"
#include "engine/protocole.h"

using namespace cadastra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const LectureDemande lue =
        lireDemande(std::string_view(reinterpret_cast<const char*>(donnees), taille));
    if (!lue.demande) {
        if (lue.erreur.empty()) std::abort();
        return 0;
    }
    const std::string texte = ecrireDemande(*lue.demande);
    const LectureDemande relue = lireDemande(texte);
    if (!relue.demande || ecrireDemande(*relue.demande) != texte) std::abort();
    if (lue.demande->genre != Demande::Genre::Commande) return 0;

    ServicesAutomate services(taille);
    Partie partie(services);
    preparerPartie(partie, 3);
    for (int tour = 0; tour < static_cast<int>(taille % 7); ++tour) jouerTour(partie);
    const int courant = partie.etat().joueurCourant;
    for (const int siege : {courant, courant % 3 + 1}) {
        partie.jouer(siege, lue.demande->ordre);
        if (!invariantsTenus(partie, argentInitial(3))) std::abort();
    }
    return 0;
}

// The loader of saved games under libFuzzer: whatever the bytes, reading never
// crashes; what it accepts writes back to the same document, and is a game
// the rules can play on without breaking one of their invariants.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/automate.h"
#include "engine/invariants.h"
#include "engine/sauvegarde.h"

using namespace cadastra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const LectureSauvegarde lue =
        lireSauvegarde(std::string_view(reinterpret_cast<const char*>(donnees), taille));
    if (!lue.sauvegarde) {
        if (lue.raison.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const Sauvegarde& s = *lue.sauvegarde;
    const std::string texte = ecrireSauvegarde(s);
    const LectureSauvegarde relue = lireSauvegarde(texte);
    if (!relue.sauvegarde || ecrireSauvegarde(*relue.sauvegarde) != texte) std::abort();

    // A few turns of automatic players from the state read.
    if (s.finie) return 0;
    ServicesAutomate services(s.graine);
    services.g.reprendre(s.generateur);
    Partie partie(services);
    restaurer(partie, s);
    for (int tour = 0; tour < 4 && !partie.finie(); ++tour) {
        jouerTour(partie);
        if (!invariantsTenus(partie, argentInitial(s.nbJoueursDepart))) std::abort();
    }
    return 0;
}

// One game: its state and the two seams through which it reaches the player.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/affichage.h"
#include "model/state.h"
#include "platform/services.h"

namespace cadastra {

// Counterparts of a payment besides the seats 1..6.
inline constexpr int BANQUE = 0;
inline constexpr int CAGNOTTE = -1;

struct Partie {
    Partie(Services& s, Affichage& a)
        : svc(s), aff(a), affichageLu(!a.silencieux()), boitesLues(!s.silencieux()) {}

    Etat e;
    Services& svc;
    Affichage& aff;
    // Whether anyone reads the board's texts and the boxes' texts: when not,
    // the rules do not build them (automatic games).
    const bool affichageLu;
    const bool boitesLues;

    // Money the bank has paid out, net, since the start: the players' money
    // plus the pot always equals their starting money plus this.
    std::int64_t banqueNette = 0;
    // Set once the last player is left; no rule runs after it.
    bool finie = false;
};

// A box that only informs, with the OK button. The text is a string or a
// function that builds it; nothing is built or shown when nobody reads the
// boxes. An empty title means the program's own.
template <typename Texte, typename Titre = const char*>
void informer(Partie& p, Texte&& texte, const Titre& titre = "") {
    if (!p.boitesLues) return;
    if constexpr (std::is_invocable_v<Texte&>)
        p.svc.MsgBox(texte(), BOUTONS_OK, titre);
    else
        p.svc.MsgBox(texte, BOUTONS_OK, titre);
}

// A Yes/No question; returns the answer (REPONSE_OUI or REPONSE_NON). Asked
// with empty texts when nobody reads the boxes.
template <typename Texte, typename Titre>
int question(Partie& p, Texte&& texte, const Titre& titre) {
    if (!p.boitesLues) return p.svc.MsgBox(std::string(), BOUTONS_OUI_NON, std::string());
    if constexpr (std::is_invocable_v<Texte&>)
        return p.svc.MsgBox(texte(), BOUTONS_OUI_NON, titre);
    else
        return p.svc.MsgBox(texte, BOUTONS_OUI_NON, titre);
}

// Every euro that moves goes through here: from a seat, the bank or the pot to
// another. Amounts may be negative or leave a player in debt; nothing checks.
void transfert(Partie& p, int de, int vers, std::int64_t montant);

// The money of a seat or of the pot, and the sum the game keeps constant.
std::int64_t sommeEnJeu(const Etat& e);

// Plain decimal, with a leading "-" when negative.
std::string decimal(long long n);

// At most 15 significant digits, no separator, no decimal part when whole.
std::string decimal15(double x);

}  // namespace cadastra

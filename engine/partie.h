// One game: its state and the two seams through which it reaches the player.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/affichage.h"
#include "engine/evenements.h"
#include "model/state.h"
#include "platform/services.h"

namespace cadastra {

enum class ModeMaison;
enum class ChoixPrison;
struct Proposition;

// Counterparts of a payment besides the seats 1..6.
inline constexpr int BANQUE = 0;
inline constexpr int CAGNOTTE = -1;

struct Partie {
    Partie(Services& s, Affichage& a)
        : svc(s), aff(a), affichageLu(!a.silencieux()), boitesLues(!s.silencieux()) {}

    // The state, for reading.
    const Etat& etat() const { return e_; }
    // The game goes on from this position: a game set up aside, a saved
    // game, a test's scene. The board is not written again.
    void reprendre(const Etat& etat) { e_ = etat; }
    // A new game from this start takes the place of the one played: the
    // bank's books open afresh and the game is not over.
    void commencer(const Etat& depart) {
        e_ = depart;
        banqueNette_ = 0;
        finie_ = false;
    }

    // Money the bank has paid out, net, since the start: the players' money
    // plus the pot always equals their starting money plus this.
    std::int64_t banqueNette() const { return banqueNette_; }
    // Whether the last player is left; no rule runs after it.
    bool finie() const { return finie_; }

    // The player's commands, for the current player, through the rules:
    // "DE" and "Suivant" on the board,
    void lancer();
    void passer();
    // the title-deed window's buttons on a lot (a mortgage is taken or
    // lifted), and the choice of a lot for houses,
    bool acheter(Lot lot);
    bool hypothequer(Lot lot);
    bool vendre(Lot lot);
    bool choisirMaisons(Lot lot);
    // the houses window's buttons,
    bool acheterMaisons(ModeMaison mode, int n);
    bool vendreMaisons(ModeMaison mode, int n);
    // the prisoner's choice, made or put off,
    bool sortirDePrison(ChoixPrison choix);
    void remettreSortie();
    // and a trade offered to another seat.
    bool proposer(const Proposition& proposition);

    Services& svc;
    Affichage& aff;
    // Whether anyone reads the board's texts and the boxes' texts: when not,
    // the rules do not build them (automatic games).
    const bool affichageLu;
    const bool boitesLues;

    // Who hears what happens, in order, and who answers each seat's
    // questions (none: a box for a person). The program and the tests plug
    // them in; they are not part of the game's state.
    std::vector<Observateur*> observateurs;
    std::array<Decideur*, NB_SIEGES + 1> decideurs{};

private:
    // Only the rules change the game, through AccesRegles
    // (engine/acces_regles.h); everyone else reads etat() and plays the
    // commands above, or hands over a whole position with reprendre().
    friend struct AccesRegles;
    Etat e_;
    std::int64_t banqueNette_ = 0;
    bool finie_ = false;
};

// Tells every observer; nothing is built when nobody listens.
inline void signaler(const Partie& p, const Evenement& ev) {
    for (Observateur* o : p.observateurs) o->evenement(p, ev);
}
inline bool ecoute(const Partie& p) { return !p.observateurs.empty(); }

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

// A Yes/No question to the seat it concerns; returns the answer (REPONSE_OUI
// or REPONSE_NON). A seat with a decider answers without a box; the box is
// asked with empty texts when nobody reads the boxes.
template <typename Texte, typename Titre>
int question(Partie& p, const Question& q, Texte&& texte, const Titre& titre) {
    if (q.siege >= 1 && q.siege <= NB_SIEGES && p.decideurs[static_cast<std::size_t>(q.siege)])
        return p.decideurs[static_cast<std::size_t>(q.siege)]->repondre(p, q) ? REPONSE_OUI
                                                                              : REPONSE_NON;
    if (!p.boitesLues) return p.svc.MsgBox(std::string(), BOUTONS_OUI_NON, std::string());
    if constexpr (std::is_invocable_v<Texte&>)
        return p.svc.MsgBox(texte(), BOUTONS_OUI_NON, titre);
    else
        return p.svc.MsgBox(texte, BOUTONS_OUI_NON, titre);
}

// Every euro that moves goes through here: from a seat, the bank or the pot to
// another, for a reason (and the lot it concerns, if any). Amounts may be
// negative or leave a player in debt; nothing checks.
void transfert(Partie& p, int de, int vers, std::int64_t montant, Motif motif = Motif::Autre,
               Lot lot = {});

// The money of a seat or of the pot, and the sum the game keeps constant.
std::int64_t sommeEnJeu(const Etat& e);

// Plain decimal, with a leading "-" when negative.
std::string decimal(long long n);

// At most 15 significant digits, no separator, no decimal part when whole.
std::string decimal15(double x);

}  // namespace cadastra

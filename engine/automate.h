// Automatic players: a simple fixed way of playing, clicking the same buttons
// as a person would through the rules, for benchmarks and seeded replays.
//
// Their policy, for the player whose turn it is:
//  - when he must choose how to leave prison: use a "libéré de prison" card,
//    else pay 5000 € when he has it, else try for a double;
//  - throw the dice, and after each throw buy the title landed on when the
//    bank holds it and he can pay for it;
//  - raise every colour group he holds whole (none of its lots mortgaged) by
//    one house on each lot when he can pay for it;
//  - in debt, before throwing and before handing on: sell houses, then
//    mortgage lots, then sell mortgaged lots back to the bank;
//  - hand the turn on.
// Every box is answered Yes, dice and cards come from a seeded generator.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/partie.h"
#include "platform/rng.h"
#include "platform/services.h"

namespace cadastra {

// Says Yes to every question, reads no text; dice and cards from a seed.
class ServicesAutomate : public Services {
public:
    explicit ServicesAutomate(std::uint64_t graine) : g(graine) {}
    bool silencieux() const override { return true; }
    int MsgBox(const std::string&, int boutons, const std::string&) override {
        return boutons == BOUTONS_OUI_NON ? REPONSE_OUI : REPONSE_OK;
    }
    std::optional<std::string> InputBox(const std::string&) override { return std::nullopt; }
    double Rnd() override { return g.suivant(); }

    Generateur g;
};

// The simple policy's steps, for the current player.
namespace facile {
// The prisoner's choice: a card, else 5000 € when he has them, else a double.
void sortirDePrison(Partie& p);
// Buys the title landed on when the bank holds it and he can pay for it.
void acheter(Partie& p);
// The first colour group from `depuis` on that he holds whole, none of its
// lots mortgaged, and can raise by one house on each lot; 0 when none.
int groupeAConstruire(const Etat& e, int depuis);
// One more house on each lot of the group.
void construireGroupe(Partie& p, int categorie);
// One step towards clearing a debt (houses, then mortgages, then mortgaged
// lots back to the bank); false when nothing is left or the rules refused.
bool vendreQuelqueChose(Partie& p);
}  // namespace facile

// Seats 1..nbJoueurs named "Joueur 1".., money dealt, decks in order, seat 1 to
// play: the state CHARGEMENT leaves.
void preparerPartie(Partie& p, int nbJoueurs);

// Plays the current player's whole turn, up to handing it on (or his
// elimination). Returns false when the turn cannot end: he is in debt and
// nothing he holds can be sold.
bool jouerTour(Partie& p);

struct ResultatPartie {
    int tours = 0;         // turns played
    int gagnant = 0;       // the last seat left, 0 when the game did not end
    bool bloquee = false;  // a turn could not end
};

// Sets up and plays a game of nbJoueurs automatic players on `p`, at most
// toursMax turns; `p` keeps the final state.
ResultatPartie jouerPartie(Partie& p, int nbJoueurs, int toursMax);

// The same with its own seeded services.
ResultatPartie jouerPartie(std::uint64_t graine, int nbJoueurs, int toursMax);

// FNV-1a, 64 bits, over whole numbers taken eight bytes at a time: what the
// replay signatures fold their games into.
class Fnv1a {
public:
    void ajouter(std::int64_t x) {
        for (int i = 0; i < 8; ++i) {
            h_ ^= static_cast<std::uint64_t>(x >> (8 * i)) & 0xFF;
            h_ *= 0x100000001B3ULL;
        }
    }
    std::uint64_t valeur() const { return h_; }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ULL;
};

// The replay signature: a fixed set of seeded games folded into one number
// (FNV-1a over each game's turns, winner, final money, pot, titles with their
// owners, houses and mortgages). Any change to a rule or to the automatic
// players' policy changes it.
std::uint64_t signatureParties();

// Its games: seeds 1..NB_PARTIES_SIGNATURE, 2 + seed % 5 players, at most
// TOURS_MAX_SIGNATURE turns each.
inline constexpr int NB_PARTIES_SIGNATURE = 200;
inline constexpr int TOURS_MAX_SIGNATURE = 2000;

}  // namespace cadastra

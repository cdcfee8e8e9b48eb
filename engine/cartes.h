// The two card decks and their 32 cards.
#pragma once

#include <array>

#include "engine/partie.h"

namespace cadastra {

// What a card does after its message has been shown.
enum class Effet {
    Amende,         // the player pays `montant` into the pot
    Gain,           // the bank pays the player `montant`
    Reparations,    // `montant` a house, `hotel` a hotel, into the pot
    AvancerJusqua,  // to square `destination`; 20000 when the pawn stands beyond it
    AllerA,         // to square `destination`, no salary
    CaseDepart,     // 20000 from the bank, then to square 1
    Reculer,        // `montant` squares back, no salary
    Prison,         // to square 11, in prison
    Liberation,     // the deck's "libéré de prison" card, kept by the player
    PayerOuChance,  // pay `montant` to the bank, or draw a Chance card instead
    Anniversaire,   // every other player in the game gives `montant`
};

struct Carte {
    const char* message;
    Effet effet;
    Long montant = 0;
    Long hotel = 0;
    Integer destination = 0;
};

// Cards 1..16 of each deck; index 0 unused.
extern const std::array<Carte, 17> CARTES_CHANCE;
extern const std::array<Carte, 17> CARTES_CAISSE;

inline constexpr const char* TITRE_CHANCE = "Chance";
inline constexpr const char* TITRE_CAISSE = "Caisse de communauté";

// Shown without title after "Allez en prison" (card or square 31) reached with
// a double.
inline constexpr const char* MESSAGE_TENTEZ_LE_DOUBLE =
    "Vous n'avez pas le droit de payez 5000 ou d'utiliser votre carte au tour ou vous allez en "
    "prison. Tentez le double.";

// Draws a position k of the game's Chance or community-chest deck,
// 1 <= k <= nombre; the card is cartes(k). A deck that is found empty or
// overfull is refilled first.
Integer tirerCarte(Partie& p, Pioche pioche);

// Removes position DEB from the community-chest deck (DECVEC) or the Chance
// deck (DECVEC2): slots DEB..FIN take the card of the slot above them.
void DECVEC(Partie& p, Integer& deb, Integer& fin);
void DECVEC2(Partie& p, Integer& deb, Integer& fin);

// A player still in the game holds the deck's card 16.
bool carteChanceTenue(const Etat& e);
bool carteCaisseTenue(const Etat& e);

// Cards 1..16 in order, or 1..15 while card 16 is held.
void remplirPaquetChance(Partie& p);
void remplirPaquetCaisse(Partie& p);

// Draws a card for the current player and applies it. MVT and FUTURCASE ask
// the caller to move the pawn; TIRCHANCE asks it to draw a Chance card next.
void CHANCE(Partie& p, bool& mvt, Integer& futurcase);
void CAISSE(Partie& p, bool& mvt, Integer& futurcase, bool& tirchance);

// The square n squares behind `position` on the loop of 40: from 3, three
// back is 40. Squares run 1..40; there is no square 0.
Integer reculer(int position, int n);

}  // namespace cadastra

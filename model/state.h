// The whole state of one game: the six seats, the title deeds, the two decks
// and the few values that describe the turn in progress.
#pragma once

#include <cstdint>
#include <string>

namespace cadastra {

// The game counts in 16-bit integers and keeps money in 32-bit integers.
using Integer = std::int16_t;
using Long = std::int32_t;

// Truth values are stored as -1 (true) and 0 (false).
inline constexpr Integer VRAI = -1;
inline constexpr Integer FAUX = 0;

inline constexpr int NB_SIEGES = 6;
inline constexpr int NB_CATEGORIES = 10;
// Where a pawn waits before its first move: the start corner, beside square 1.
inline constexpr int CASE_COIN_DEPART = 0;

// One player seat.
struct Joueur {
    std::string nom;
    Integer position = 0;  // square 1..40
    Integer liberationChance = 0;
    Integer liberationCaisse = 0;
    Integer prison = 0;  // -1 free, else turns spent in prison
    Long argent = 0;
    Integer reserve = 0;
    Integer elimine = 0;
    // Where his pawn is drawn: the square the rules last put it on, which
    // lags behind `position` while a move is told; CASE_COIN_DEPART before
    // his first move.
    Integer pion = 0;
};

// One title deed; entry 5 of each category is the group record. It names no
// owner: who holds a whole group is read from its lots (model/possessions.h).
struct Titre {
    Long prix = 0;
    Integer prixMaison = 0;
    Long loyers[6] = {};  // bare land, 1..4 houses, hotel
    Integer hypotheque = 0;
    Integer maisons = 0;  // 0..4, 5 = hotel
    std::string nom;
    Integer proprietaire = 0;  // seat 1..6, 0 = the bank; always 0 on the group record
};

// One card deck: positions 1..nombre hold the cards still to deal.
struct Paquet {
    Integer nombre = 0;
    Integer cartes[17] = {};
};

struct Etat {
    Joueur joueurs[NB_SIEGES + 1];  // seats 1..6; [0] unused
    Long cagnotte = 0;              // the free-parking pot
    Integer categorieCase = 0;
    Integer terrainCase = 0;
    Integer nbJoueurs = 0;
    Integer aJoue = 0;
    Integer joueurCourant = 0;
    Integer indicateur = 0;
    Integer nbDoubles = 0;
    Titre terrains[NB_CATEGORIES + 1][6];  // [categorie 1..10][terrain 1..5]
    Paquet paquetCaisse;
    Paquet paquetChance;
    Integer categorieMaison = 0;
    Integer terrainMaison = 0;
    // The two dice of the last throw, as the board shows them.
    Integer valeurDe1 = 0;
    Integer valeurDe2 = 0;

    Joueur& courant() { return joueurs[joueurCourant]; }
    const Joueur& courant() const { return joueurs[joueurCourant]; }
};

}  // namespace cadastra

// A game written down as a JSON document a person can read, and read back.
// Everything a game needs to go on exactly where it stopped is in it: every
// record and value of the state, both decks in their order, the pot, the
// random generator's seed and state, and a few facts of what the board shows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ordinateur.h"
#include "engine/partie.h"
#include "engine/plateau.h"
#include "engine/statistiques.h"

namespace cadastra {

// The version of the document written today. Format 1 also wrote, beside
// each lot's owner, each player's list of what he held and each group's
// holder; it is still read, and refused when those disagree with the lots.
// A document of any other version is refused.
inline constexpr int FORMAT_SAUVEGARDE = 2;

// Longest name a saved game may carry, in bytes.
inline constexpr std::size_t NOM_MAXIMUM = 4096;

struct Sauvegarde {
    Etat etat;
    std::int64_t banqueNette = 0;
    bool finie = false;
    // How many played when the game began: the money in play follows from it.
    int nbJoueursDepart = 0;
    // The seed the dice came from, and where the generator stands now.
    std::uint64_t graine = 0;
    std::array<std::uint64_t, 4> generateur{};
    // The prisoner had not chosen yet how he tries to leave.
    bool prisonEnAttente = false;
    // What the journal said, line by line.
    std::vector<std::string> journal;
    // Seats played by the computer, and how well it plays.
    std::vector<int> ordinateurs;
    Niveau niveau = Niveau::Facile;
    // Each seat's level, when the game says (older games: `niveau` for all),
    // and the computers' pace in milliseconds between two moves.
    std::optional<NiveauxSieges> niveaux;
    std::optional<int> delai;
    // A table opened to other computers: the seats open to remote players,
    // and, while it is open, its code, its port and each seat's player (his
    // name and the hash of his token, never the token), so that a table
    // started again takes them back.
    std::vector<int> distants;
    struct PlaceDistante {
        int siege = 0;
        std::string nom;
        std::string empreinte;
    };
    struct Reseau {
        std::string code;
        int port = 0;
        std::vector<PlaceDistante> places;
    };
    std::optional<Reseau> reseau;
    // Money and worth after every turn, and the squares landed on.
    Statistiques statistiques;
};

// The whole game at this moment (the parts the board keeps are left for the
// caller to fill in).
Sauvegarde photographier(const Partie& p, int nbJoueursDepart);

// Puts a saved game back into a game object.
void restaurer(Partie& p, const Sauvegarde& s);

// The document, indented, in UTF-8.
std::string ecrireSauvegarde(const Sauvegarde& s);

// Reads a document back. Refuses, with a short reason in French for the
// player, anything that is not a sound game of this version: not JSON, a
// missing or mistyped field, a value out of its range, or a state the rules
// could never reach (owners out of the game, houses without the whole
// group, a card twice in a deck, money that does not add up...).
struct LectureSauvegarde {
    std::optional<Sauvegarde> sauvegarde;
    std::string raison;  // set when refused
};
LectureSauvegarde lireSauvegarde(std::string_view texte);

// "Ann, Bob, Zoé — au tour de Bob": who is still playing and whose turn it is.
std::string resumePartie(const Etat& e);

}  // namespace cadastra

// The messages between a table that holds a game and the remote players
// sitting at it: JSON objects in UTF-8 text frames, each with its "type".
// What a remote player sends is read strictly (any other shape is refused
// with its reason); what the table sends gives every seat the same view of
// the game, without what would let anyone foresee a die or a card.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ordre.h"
#include "engine/sortants.h"
#include "engine/statistiques.h"
#include "model/state.h"

namespace cadastra {

// The WebSocket subprotocol: a peer of another version is told so.
inline constexpr const char* PROTOCOLE = "cadastra.1";
inline constexpr const char* MESSAGE_AUTRE_VERSION =
    "Cette table joue avec une autre version de Cadastra : mettez le jeu à jour des deux côtés.";
// Limits of what a remote player may send.
inline constexpr std::size_t TAILLE_MESSAGE_MAX = 16 * 1024;
inline constexpr std::size_t NOM_DISTANT_MAX = 32;  // characters
inline constexpr std::size_t DISCUSSION_MAX = 200;  // characters
inline constexpr std::size_t CODE_TABLE = 6;        // characters of the table's code

// What a remote player asks.
struct Demande {
    enum class Genre { Bonjour, Commande, Reponse, Discussion, Creer };
    Genre genre = Genre::Bonjour;
    // Bonjour: the table's code, and a name to take a free seat, or the
    // token of the seat one held before.
    std::string code;
    std::string nom;
    std::string jeton;
    // Commande: its number (the answer carries it back) and what it asks;
    // Reponse: the number of the question answered, and the answer.
    std::int64_t id = 0;
    Ordre ordre;
    bool oui = false;
    // Discussion: one line of chat.
    std::string texte;
    // Creer (a server of tables): a new table of so many players, these
    // seats played by the computer at this level; whoever asks takes seat 1
    // under `nom`, the other seats wait for remote players.
    int joueurs = 0;
    std::vector<int> ordinateurs;
    std::string niveau;
};

struct LectureDemande {
    std::optional<Demande> demande;
    std::string erreur;  // why it was refused, in French
};
LectureDemande lireDemande(std::string_view texte);
std::string ecrireDemande(const Demande& d);

// Why a name cannot be taken (empty when it can): at most 32 characters of
// valid UTF-8, no control character, not blank.
std::string raisonNom(const std::string& nom);
// The same for a line of chat (at most 200 characters).
std::string raisonDiscussion(const std::string& texte);
// Characters of valid UTF-8 text; nothing when it is not valid.
std::optional<std::size_t> longueurUtf8(std::string_view texte);

// What the table tells a remote player.
struct Nouvelle {
    enum class Genre { Accueil, Vue, Resultat, Boite, Question, Discussion, Erreur, Table };
    Genre genre = Genre::Erreur;
    int siege = 0;        // Accueil: the seat taken; Discussion: who wrote
    std::string jeton;    // Accueil: the seat's token, to come back with
    std::int64_t id = 0;  // Resultat, Question
    bool fait = false;    // Resultat
    std::string texte;    // Resultat's reason, Boite, Question, Discussion, Erreur;
                          // Table: the code of the table just made
    std::string titre;    // Boite, Question
    // Vue: the game as everyone sees it, the journal's lines (all of them, or
    // those added since the last view), who is asked a question (0: nobody).
    Etat etat;
    bool finie = false;
    bool choixPrison = false;
    int questionA = 0;
    bool journalEntier = false;
    std::vector<std::string> lignes;
    // The statistics, when they moved on since the last view.
    std::optional<Statistiques> statistiques;
    // The players out so far, in the order they went out, as they were then.
    std::vector<Sortant> sortants;
};

std::string messageAccueil(int siege, const std::string& jeton);
std::string messageResultat(std::int64_t id, bool fait, const std::string& raison);
std::string messageBoite(const std::string& texte, const std::string& titre);
std::string messageQuestion(std::int64_t id, const std::string& texte, const std::string& titre);
std::string messageDiscussion(int siege, const std::string& texte);
std::string messageErreur(const std::string& texte);
// A server made the table asked for: its code, to pass on.
std::string messageTable(const std::string& code);
// The view: every seat's name, money, square, pawn, prison and cards, every
// lot's owner, houses and mortgage, the pot, the turn and the dice; of the
// decks only how many cards are left, of the dice never the generator; the
// players seen going out, for the results.
std::string messageVue(const Etat& e, bool finie, bool choixPrison, int questionA,
                       const std::vector<std::string>& lignes, bool journalEntier,
                       const Statistiques* statistiques = nullptr,
                       const std::vector<Sortant>* sortants = nullptr);

// Reads what the table sent; nothing when it is not a message of this version.
std::optional<Nouvelle> lireNouvelle(std::string_view texte);

struct Partie;
// The copy of a game held elsewhere becomes the game the view shows.
void appliquerVue(Partie& miroir, const Nouvelle& vue);

}  // namespace cadastra

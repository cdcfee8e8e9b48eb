// What the rules report as they go: every throw, move, payment, purchase,
// card, prison stay, turn and trade, in the order it happened, to whoever
// listens (the journal, the statistics, the board's marks). And who answers a
// seat's questions: a person through a box, or the computer.
#pragma once

#include <cstdint>
#include <vector>

namespace cadastra {

struct Partie;
struct Proposition;

// One title deed, by its category and its index within it.
struct Lot {
    int categorie = 0;
    int terrain = 0;
    bool operator==(const Lot&) const = default;
};

// Why money moved.
enum class Motif {
    Autre,
    Loyer,
    Impot,         // a tax square, into the pot
    Carte,         // a card's fine, gain or repairs
    Salaire,       // passing or landing on the start square
    Cagnotte,      // the pot won on the free-parking square
    Achat,         // a lot bought from the bank
    Hypotheque,    // a mortgage taken
    Levee,         // a mortgage lifted
    Vente,         // a lot sold back to the bank
    Maisons,       // houses bought
    VenteMaisons,  // houses sold
    Caution,       // leaving prison by paying
    Anniversaire,  // the birthday card
    Echange,       // a trade
    Elimination,   // what a player out owed is written off
};

// How a prisoner got out.
enum class Sortie { Double, Carte, Caution, TroisTours };

struct Evenement {
    enum class Genre {
        Des,               // a = face 1, b = face 2, drapeau = a double
        Deplacement,       // a = from, b = to (squares 1..40), drapeau = by a card
        Argent,            // siege pays autre (a seat, BANQUE or CAGNOTTE) montant for motif
        Achat,             // siege buys lot for montant
        Hypotheque,        // siege mortgages lot, receives montant
        Levee,             // siege lifts lot's mortgage, pays montant
        Vente,             // siege sells lot, receives montant
        Maisons,           // lot's houses go from a to b; montant paid (>0) or received (<0)
        Carte,             // siege draws card b of deck a (1 Chance, 2 Caisse); texte
        EntreePrison,      // siege goes to prison
        EchecDouble,       // siege in prison throws no double, a = the tries so far
        SortiePrison,      // siege leaves prison, a = how (Sortie)
        Tour,              // the turn passes to siege
        Elimine,           // siege is out; drapeau: he threw the dice owing montant
        Fin,               // siege has won
        Echange,           // siege gave donnes and a euros to autre for recus and b euros
        Reponse,           // autre answered siege's trade offer, drapeau = yes
        AttentePrison,     // siege starts his turn in prison and must choose how to leave
        FinAttentePrison,  // siege's choice is over (made, or put off): the game goes on
        ChoixMaisons,      // siege chose lot to build or sell houses on
    };
    explicit Evenement(Genre g, int s = 0) : genre(g), siege(s) {}
    Genre genre;
    int siege = 0;
    int autre = 0;
    std::int64_t montant = 0;
    Motif motif = Motif::Autre;
    Lot lot;
    int a = 0;
    int b = 0;
    bool drapeau = false;
    const char* texte = nullptr;
    const std::vector<Lot>* donnes = nullptr;
    const std::vector<Lot>* recus = nullptr;
};

class Observateur {
public:
    virtual ~Observateur() = default;
    // After the rules changed the state for this event.
    virtual void evenement(const Partie& p, const Evenement& ev) = 0;
    // The game is about to be seen as it stands (a box opens, a command is
    // over, a game is taken up): what draws it draws it now.
    virtual void montrer(const Partie&) {}
};

// The subject of a Yes/No question, so that a computer can answer it.
enum class Sujet { Hypotheque, Levee, Vente, PayerOuChance, Echange };

struct Question {
    int siege = 0;  // the seat it is asked of
    Sujet sujet = Sujet::Hypotheque;
    Lot lot;                                   // the lot concerned, if any
    const Proposition* proposition = nullptr;  // for a trade
};

// Answers the questions of one seat instead of a box.
class Decideur {
public:
    virtual ~Decideur() = default;
    virtual bool repondre(const Partie& p, const Question& q) = 0;
};

}  // namespace cadastra

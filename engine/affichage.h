// What the rules ask of the board: where the pawns stand, the money and house
// labels, what each seat holds, the dice and the turn. The rules speak of squares,
// seats and lots; the board decides where and how it shows them. The board
// window implements it with widgets; tests record every call; benchmarks
// ignore them.
#pragma once

#include <string>

#include "engine/evenements.h"

namespace cadastra {

// The two decks, as the "libéré de prison" cards name them.
enum class Pioche { Chance = 1, Caisse = 2 };

// Where a pawn waits before its first move: the start corner, beside square 1.
inline constexpr int CASE_COIN_DEPART = 0;

class Affichage {
public:
    virtual ~Affichage() = default;

    // True when nobody reads the texts: the rules then skip writing the money
    // and house labels, the seats' lists and the turn label. Pawns, dice and
    // the prisoner's choice are still shown.
    virtual bool silencieux() const { return false; }

    // The pawn of a seat stands on a square 1..40, or CASE_COIN_DEPART.
    virtual void placerPion(int siege, int caseNumero) = 0;
    virtual void montrerPion(int siege, bool visible) = 0;
    // What a seat's money reads.
    virtual void ecrireArgent(int siege, const std::string& texte) = 0;
    // What the houses of a lot read.
    virtual void ecrireMaisons(int categorie, int terrain, const std::string& texte) = 0;
    // The head of a seat's list: his name, empty once he is out.
    virtual void ecrireNom(int siege, const std::string& texte) = 0;
    // A lot in a seat's list: its name while he holds it, empty when not.
    virtual void ecrireLot(int siege, Lot lot, const std::string& texte) = 0;
    // A "libéré de prison" card of a deck in a seat's list: the card's
    // words while he keeps it, empty when not.
    virtual void ecrireLiberation(int siege, Pioche pioche, const std::string& texte) = 0;
    // Whose turn it is.
    virtual void ecrireTour(const std::string& texte) = 0;
    // The faces of the two dice.
    virtual void montrerDes(int de1, int de2) = 0;
};

// Does nothing: for benchmarks and automatic games.
class AffichageMuet : public Affichage {
public:
    void placerPion(int, int) override {}
    void montrerPion(int, bool) override {}
    void ecrireArgent(int, const std::string&) override {}
    void ecrireMaisons(int, int, const std::string&) override {}
    void ecrireNom(int, const std::string&) override {}
    void ecrireLot(int, Lot, const std::string&) override {}
    void ecrireLiberation(int, Pioche, const std::string&) override {}
    void ecrireTour(const std::string&) override {}
    void montrerDes(int, int) override {}
};

}  // namespace cadastra

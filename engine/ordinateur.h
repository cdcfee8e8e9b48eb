// Computer opponents. "facile" is the automatic players' simple policy;
// "fort" judges from the state like a strong player: lots are worth the rent
// they bring and how close their group is to completion, cash is kept against
// the rents it may meet, houses go up evenly and early on its best group, debt
// is cleared by what costs it least, prison is left early and kept late, and
// trades complete its groups for a fair price but never hand an opponent a
// dangerous group cheaply. A computer does nothing a person could not: it acts
// through the same rules as the windows' buttons.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/automate.h"
#include "engine/echange.h"
#include "engine/partie.h"
#include "engine/prison.h"

namespace cadastra {

enum class Niveau { Facile, Fort };

// The level of each seat's computer (index 1..6; [0] unused).
using NiveauxSieges = std::array<Niveau, NB_SIEGES + 1>;

// Money, plus every lot at its price and every house at its price.
Long valeurTotale(const Etat& e, int siege);

namespace fort {

// Cash the player keeps in hand against the rents he may have to pay on the
// coming rounds.
Long reserve(const Etat& e, int siege);

// What the lot is worth to the player: its price, more when it completes or
// nearly completes one of his groups, more when it keeps an opponent from
// completing one.
double valeur(const Etat& e, int siege, Lot lot);

// Whether to buy the lot just landed on (held by the bank).
bool acheter(const Etat& e, int siege, Lot lot);

// The colour group to build on next and the houses each of its lots should
// end with (all equal), when it is worth it and affordable.
struct Construction {
    int categorie = 0;
    int maisons = 0;
};
std::optional<Construction> construire(const Etat& e, int siege);

// A lot whose mortgage is worth lifting now.
std::optional<Lot> lever(const Etat& e, int siege);

// The next step to clear a debt: what costs the player least.
struct Vente {
    enum class Genre { Hypotheque, Maisons, Terrain } genre;
    Lot lot;          // the lot (for houses: the group, lot 1)
    int maisons = 0;  // houses each lot of the group keeps
};
std::optional<Vente> vendre(const Etat& e, int siege);

// The prisoner's choice: pay or use a card early in the game, stay in and try
// for a double once the board is built up.
ChoixPrison prison(const Etat& e, int siege);

// "Vous voulez payer 1000 €?" on the choice card: yes, pay, unless money is short.
bool payerAmende(const Etat& e, int siege);

// A trade the player would propose now: a lot that completes one of his
// groups, for money.
std::optional<Proposition> proposition(const Etat& e, int siege);

// Whether the partner accepts the current player's proposal.
bool accepter(const Etat& e, int partenaire, const Proposition& proposition);

}  // namespace fort

// Answers a computer seat's questions: it asked for its own mortgages, lifts
// and sales; "fort" pays the choice card's fine when it can spare it and
// weighs every trade offer; "facile" pays, and takes an offer when what it
// receives is worth at least what it gives at the printed prices.
class DecideurOrdinateur : public Decideur {
public:
    explicit DecideurOrdinateur(Niveau niveau) : niveau_(niveau) {}
    bool repondre(const Partie& p, const Question& q) override;
    Niveau niveau() const { return niveau_; }

private:
    Niveau niveau_;
};

// A trade a computer proposed and its partner turned down: it is not offered
// again.
struct OffreRefusee {
    int proposeur = 0;
    int partenaire = 0;
    Lot lot;
    bool operator==(const OffreRefusee&) const = default;
};

// A computer playing the current player's turn one action at a time, so
// that people can follow it: each call makes one move through the rules
// (throw, buy, build, sell, trade, prison choice, hand on). Made for one
// turn of one seat.
class JoueurOrdinateur {
public:
    explicit JoueurOrdinateur(Niveau niveau) : niveau_(niveau) {}

    // One action; false once the turn is over (handed on, the player out or
    // the game over) or when nothing more can be done. `niveaux` gives the
    // partners' levels for trades (nullptr: every partner agrees);
    // `choixPrison`: the player starts his turn with the prisoner's choice.
    bool agir(Partie& p, bool choixPrison, const NiveauxSieges* niveaux);

    // Where the offers turned down are remembered across turns (none: every
    // turn may offer again).
    std::vector<OffreRefusee>* refusees = nullptr;

private:
    enum class Phase { Prison, Lancer, Achat, Echange, Lever, Construire, Liquider, Passer, Fini };
    bool vendre(Partie& p);

    Niveau niveau_;
    Phase phase_ = Phase::Prison;
    int siege_ = 0;
    int lancers_ = 0;
    int actions_ = 0;
    int groupe_ = 1;             // the simple player builds each group once a turn
    bool venteRefusee_ = false;  // nothing more to sell for the debt in hand
};

// Plays the current player's whole turn at his seat's level; the same
// contract as jouerTour. The partner of a trade answers at his own level.
bool jouerTourOrdinateur(Partie& p, AffichageAutomate& aff, const NiveauxSieges& niveaux);

// A seeded game of computers at these levels, at most toursMax turns.
struct Affrontement {
    int tours = 0;
    bool finie = false;
    bool bloquee = false;
    int gagnant = 0;  // the last seat left, or the richest when the game ran out of turns
};
Affrontement jouerPartieNiveaux(std::uint64_t graine, int nbJoueurs, const NiveauxSieges& niveaux,
                                int toursMax);

}  // namespace cadastra

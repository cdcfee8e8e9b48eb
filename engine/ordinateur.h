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
#include <functional>
#include <optional>
#include <vector>

#include "engine/automate.h"
#include "engine/echange.h"
#include "engine/partie.h"
#include "engine/prison.h"

namespace cadastra {

enum class Niveau { Facile, Fort, Expert };

// The level of each seat's computer (index 1..6; [0] unused).
using NiveauxSieges = std::array<Niveau, NB_SIEGES + 1>;

// Money, plus every lot at its price and every house at its price.
Long valeurTotale(const Etat& e, int siege);

// A trade a computer proposed and its partner turned down: it is not offered
// again, unless for at least 10000 € more.
struct OffreRefusee {
    int proposeur = 0;
    int partenaire = 0;
    Lot lot;           // the lot asked for
    Lot donne;         // the lot given for it, if any
    Long tranche = 0;  // the money offered (paid by the proposer; negative: received), by 10000 €
    bool operator==(const OffreRefusee&) const = default;
};
OffreRefusee offreRefusee(int proposeur, const Proposition& proposition);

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

// What a trade proposed by `proposant` is worth to `siege`, in euros: what
// it gives him against what it gives the others (the rents the groups it
// completes or nearly completes will earn against him over the coming
// rounds), measured against the other players still in the game. Positive:
// he is better placed after it than before. `impasse`: he counts only his own
// gain, not the others' (see impasse()).
double gainEchange(const Etat& e, int siege, int proposant, const Proposition& proposition,
                   bool impasse = false);

// The most money `siege` pays, net, for what a trade proposed by `proposant`
// hands him: never so much that he drops below his reserve, and, unless it
// makes one of his colour groups whole, no more than the lots are worth to
// him (their price with what they bring his group, their bare rent over the
// coming rounds) less those he gives. Negative: he pays nothing.
double plafondPaiement(const Etat& e, int siege, int proposant, const Proposition& proposition);

// Every colour lot is held and fewer colour groups are held whole than there
// are players: the game can only move on by trading. The computers then trade
// for a fair price to form groups rather than wait for ever.
bool impasse(const Etat& e);

// The partner's level, for a trade proposed to him; a person is offered what
// a strong player would take.
enum class Partenaire { Personne, Facile, Fort };

// A trade the player would propose now: a lot that completes one of his
// groups, for money or for a lot of his that completes the partner's, at a
// price the partner should take and that still leaves him the better off.
// `partenaires` gives each seat's kind (nullptr: every partner judges as a
// strong player); `refusees` the offers already turned down; `large`: also
// lots that only bring a group nearer, from a strong computer as from a
// simple one (never from a person).
std::optional<Proposition> proposition(
    const Etat& e, int siege, const std::array<Partenaire, NB_SIEGES + 1>* partenaires = nullptr,
    const std::vector<OffreRefusee>* refusees = nullptr, bool large = false);

// Whether the partner accepts the current player's proposal.
bool accepter(const Etat& e, int partenaire, const Proposition& proposition);

// The seat's worth against the others' on average: his money and estate, and
// what his lots will earn from them less what theirs will earn from him.
double bilan(const Etat& e, int siege);

}  // namespace fort

// The strongest computer: it plays as "fort", but for its real choices
// (building, leaving prison, the trades it offers and those offered to it) it
// plays out seeded continuations of the game from each choice with the rules
// core, every seat played by the simple automatic players, and takes what
// wins most often. It looks further for trades (any lot that brings a group
// nearer, its own lots that a strong computer pays most for) and buys
// whatever it can pay for.
namespace expert {

// Continuations for each choice, and the rounds each runs.
inline constexpr int CONTINUATIONS = 32;
inline constexpr int TOURS_PAR_JOUEUR = 15;

// How the seat fares in the continuations once `action` is done on the game
// (nothing: as it stands): games won (the last left, or the best placed
// when they stop), and his average standing against the others.
struct Issue {
    int victoires = 0;
    double score = 0;
};
Issue essayer(const Etat& e, int siege, const std::function<void(Partie&)>& action,
              bool choixPrison = false);

bool acheter(const Etat& e, int siege, Lot lot);
std::optional<fort::Construction> construire(const Etat& e, int siege);
ChoixPrison prison(const Etat& e, int siege);
// Whether a trade proposed to the partner is worth offering (he is asked),
// and whether the partner takes one proposed to him.
bool proposer(const Etat& e, int siege, const Proposition& proposition);
bool accepter(const Etat& e, int partenaire, const Proposition& proposition);
// A lot of his that makes a strong computer's group whole, offered for the
// most that computer pays, which leaves it its reserve (it is asked only when
// the continuations favour the sale).
std::optional<Proposition> vente(const Etat& e, int siege,
                                 const std::array<fort::Partenaire, NB_SIEGES + 1>& partenaires,
                                 const std::vector<OffreRefusee>* refusees);

}  // namespace expert

namespace facile {
// Whether the simple computer takes an offer: what it receives is worth at
// least what it gives at the printed prices; once the game is at an
// impasse, also any trade that completes one of its groups.
bool accepter(const Etat& e, int partenaire, const Proposition& proposition, bool impasse);
}  // namespace facile

// Answers a computer seat's questions: it asked for its own mortgages, lifts
// and sales; "fort" pays the choice card's fine when it can spare it and
// weighs every trade offer ("expert" plays it out as well); "facile" pays,
// and takes an offer when what it receives is worth at least what it gives
// at the printed prices.
class DecideurOrdinateur : public Decideur {
public:
    explicit DecideurOrdinateur(Niveau niveau) : niveau_(niveau) {}
    bool repondre(const Partie& p, const Question& q) override;
    Niveau niveau() const { return niveau_; }

private:
    Niveau niveau_;
};

// A computer playing the current player's turn one action at a time, so
// that people can follow it: each call makes one move through the rules
// (throw, buy, build, sell, trade, prison choice, hand on). Made for one
// turn of one seat.
class JoueurOrdinateur {
public:
    explicit JoueurOrdinateur(Niveau niveau) : niveau_(niveau) {}
    Niveau niveau() const { return niveau_; }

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
    // Each seat's kind, as his answers to offers come: a person, or a
    // computer at its level.
    const std::array<fort::Partenaire, NB_SIEGES + 1>& genres(const Partie& p);
    std::array<fort::Partenaire, NB_SIEGES + 1> genres_{};

    Niveau niveau_;
    Phase phase_ = Phase::Prison;
    int siege_ = 0;
    int lancers_ = 0;
    int echanges_ = 0;
    int actions_ = 0;
    int groupe_ = 1;             // the simple player builds each group once a turn
    std::vector<OffreRefusee> ecartees_;  // "expert"'s own offers set aside this turn
    bool venteRefusee_ = false;  // nothing more to sell for the debt in hand
};

// Plays the current player's whole turn at his seat's level; the same
// contract as jouerTour. The partner of a trade answers at his own level.
// `refusees`: the offers turned down so far in the game.
bool jouerTourOrdinateur(Partie& p, const NiveauxSieges& niveaux,
                         std::vector<OffreRefusee>* refusees = nullptr);

// A seeded game of computers at these levels, at most toursMax turns.
struct Affrontement {
    int tours = 0;
    bool finie = false;
    bool bloquee = false;
    int gagnant = 0;  // the last seat left, or the richest when the game ran out of turns
};
Affrontement jouerPartieNiveaux(std::uint64_t graine, int nbJoueurs, const NiveauxSieges& niveaux,
                                int toursMax);

// The strong computers' replay signature: a fixed set of seeded games of
// "fort" computers, 2 to 6 seats, trading with one another (each partner
// answers at its own level) and choosing how to leave prison, folded into one
// number (FNV-1a). After every turn it folds every seat's money, square,
// prison count, cards and whether he is out, every lot's owner, houses and
// mortgage, the pot and whose turn it is; as they happen, every trade (who,
// which lots, how much), every answer to an offer and every prisoner's
// choice. Any change to a rule or to the strong computer's judgement changes
// it. It also counts what its games went through, so that a test can tell
// the trades and the prison really are in it.
struct SignatureForts {
    std::uint64_t valeur = 0;
    int tours = 0;
    int finies = 0;         // games won before running out of turns
    int reponses = 0;       // offers answered, yes or no
    int echanges = 0;       // trades done
    int prisonCarte = 0;    // prisoners' choices: a card,
    int prisonCaution = 0;  // paying,
    int prisonDouble = 0;   // trying for a double
};
SignatureForts signatureForts();

// Its games: seeds 1..NB_PARTIES_FORTS, 2 + seed % 5 seats, at most
// TOURS_MAX_FORTS turns each.
inline constexpr int NB_PARTIES_FORTS = 40;
inline constexpr int TOURS_MAX_FORTS = 3000;

}  // namespace cadastra

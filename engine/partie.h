// One game: its state and the two seams through which it reaches the player.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/vue.h"
#include "engine/evenements.h"
#include "model/state.h"
#include "platform/services.h"

namespace cadastra {

enum class ModeMaison;
enum class ChoixPrison;
struct Proposition;
struct Ordre;
class Poste;

// Where the turn stands: what the game waits for next.
enum class Phase {
    Lancer,       // the current player has yet to throw
    Jouer,        // he has thrown: he may buy, build, trade, and hand on
    ChoixPrison,  // he starts his turn in prison and must first choose how to leave
    Question,     // a question was put to a seat and waits for its answer
    Finie,        // the last player is left: nothing more is played
};

// The player's commands, as the query `permis` names them.
enum class Commande {
    Lancer,
    Passer,
    Acheter,
    Hypothequer,
    Vendre,
    ChoisirMaisons,
    AcheterMaisons,
    VendreMaisons,
    SortirDePrison,
    RemettreSortie,
    Proposer,
};

// What became of a command: done, or not, with the reason a refusal gives
// (the words of the box that tells it; empty when nothing was refused, as
// when the player answered No).
struct Resultat {
    bool fait = false;
    std::string raison;
    explicit operator bool() const { return fait; }
    static Resultat reussi() { return {true, {}}; }
    static Resultat refus(std::string texte) { return {false, std::move(texte)}; }
};

// The reasons of the refusals that only the game's own checks give (the
// desktop never offers these commands; a remote player could try them).
// The throw and the hand-over refused by the turn itself, as their boxes say.
inline constexpr const char* REFUS_DEJA_JOUE = "Vous avez déja joué";
inline constexpr const char* REFUS_LANCER_D_ABORD = "Vous devez encore lancer les dés";
inline constexpr const char* REFUS_FINIE = "La partie est finie";
inline constexpr const char* REFUS_PAS_VOTRE_TOUR = "Ce n'est pas votre tour";
inline constexpr const char* REFUS_QUESTION = "Une question attend sa réponse";
inline constexpr const char* REFUS_CHOIX_PRISON = "Choisissez d'abord comment sortir de prison";
inline constexpr const char* REFUS_PAS_EN_PRISON =
    "Vous n'avez pas à choisir comment sortir de prison";

// Counterparts of a payment besides the seats 1..6.
inline constexpr int BANQUE = 0;
inline constexpr int CAGNOTTE = -1;

struct Partie {
    explicit Partie(Services& s) : svc(s), boitesLues(!s.silencieux()) {}

    // The state, for reading.
    const Etat& etat() const { return e_; }
    // The game goes on from this position: a game set up aside, a saved
    // game, a test's scene. The board is not written again.
    // The turn stays where it stood; or, with `choixPrison`, the current
    // player has (or has not) yet to choose how he tries to leave prison.
    void reprendre(const Etat& etat) { e_ = etat; }
    void reprendre(const Etat& etat, bool choixPrison) {
        e_ = etat;
        choixPrison_ = choixPrison;
    }
    // A new game from this start takes the place of the one played: the
    // bank's books open afresh and the game is not over.
    void commencer(const Etat& depart) {
        e_ = depart;
        banqueNette_ = 0;
        finie_ = false;
        choixPrison_ = false;
    }

    // Money the bank has paid out, net, since the start: the players' money
    // plus the pot always equals their starting money plus this.
    std::int64_t banqueNette() const { return banqueNette_; }
    // Whether the last player is left; no rule runs after it.
    bool finie() const { return finie_; }

    // Where the turn stands.
    Phase phase() const;
    // Whether the seat may give this command now; refused with the reason
    // otherwise. It answers for the seat and the turn's phase, and for the
    // throw and the hand-over as "DE" and "Joueur Suivant" would; a command
    // on a lot may still be refused by its rule.
    Resultat permis(int siege, Commande commande) const;

    // The player's commands, each given by a seat: a seat whose turn it is
    // not, or a command the phase does not allow, is refused without a box.
    // Otherwise the rule runs, shows its boxes as ever to the seat concerned
    // and the result says whether it was done, or the refusal's words.
    // "DE" and "Suivant" on the board,
    Resultat lancer(int siege);
    Resultat passer(int siege);
    // the title-deed window's buttons on a lot (a mortgage is taken or
    // lifted), and the choice of a lot for houses,
    Resultat acheter(int siege, Lot lot);
    Resultat hypothequer(int siege, Lot lot);
    Resultat vendre(int siege, Lot lot);
    Resultat choisirMaisons(int siege, Lot lot);
    // the houses window's buttons,
    Resultat acheterMaisons(int siege, ModeMaison mode, int n);
    Resultat vendreMaisons(int siege, ModeMaison mode, int n);
    // the prisoner's choice, made or put off,
    Resultat sortirDePrison(int siege, ChoixPrison choix);
    Resultat remettreSortie(int siege);
    // and a trade offered to another seat.
    Resultat proposer(int siege, const Proposition& proposition);

    // The question waiting for its answer, if any: whoever answers it for a
    // seat (a remote player gone silent) can hand it to a computer.
    const Question* questionPosee() const { return questionPosee_; }

    // Any command as data, played here (whatever `poste` says): what a
    // table does with a remote player's command.
    Resultat jouer(int siege, const Ordre& ordre);
    // Set on the copy of a game held elsewhere: the commands above go there
    // and come back with the answer of the game that holds it.
    Poste* poste = nullptr;

    // How many commands ran so far (refused ones before their rule not
    // counted): a game that moved on since a given count may need saving.
    std::uint64_t revision() const { return revision_; }
    // Called after every command that ran, whatever gave it: the game may
    // have changed. Not part of the game's state.
    std::function<void()> apresCommande;

    // The game is to be seen as it stands: whoever draws it (the board, its
    // windows) draws it now from the state. The rules call it before every
    // box and after every command; a program calls it when it takes a game up.
    void montrer() const {
        for (Observateur* o : observateurs) o->montrer(*this);
    }

    Services& svc;
    // Whether anyone reads the boxes' texts: when not, the rules do not build
    // them (automatic games).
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
    // Runs a command's rule for the seat, once the seat and the phase allow it.
    template <typename Regle>
    Resultat executer(int siege, Commande commande, Regle&& regle);

    Etat e_;
    std::int64_t banqueNette_ = 0;
    bool finie_ = false;
    // The prisoner has yet to choose how he tries to leave.
    bool choixPrison_ = false;
    // Questions waiting for their answers, and the refusal a rule last gave.
    int questionsOuvertes_ = 0;
    const Question* questionPosee_ = nullptr;
    std::string refus_;
    std::uint64_t revision_ = 0;
};

// The seat whose turn it is.
inline int courant(const Partie& p) { return p.etat().joueurCourant; }

// Tells every observer; nothing is built when nobody listens.
inline void signaler(const Partie& p, const Evenement& ev) {
    for (Observateur* o : p.observateurs) o->evenement(p, ev);
}
inline bool ecoute(const Partie& p) { return !p.observateurs.empty(); }

// A box that only informs, with the OK button, addressed to a seat (the one
// it concerns; TOUS for everyone at the table). The text is a string or a
// function that builds it; nothing is built or shown when nobody reads the
// boxes. An empty title means the program's own.
inline constexpr int TOUS = 0;
template <typename Texte, typename Titre = const char*>
void informerSiege(Partie& p, int siege, Texte&& texte, const Titre& titre = "") {
    if (!p.boitesLues) return;
    p.montrer();
    if constexpr (std::is_invocable_v<Texte&>)
        p.svc.boite(siege, texte(), BOUTONS_OK, titre);
    else
        p.svc.boite(siege, texte, BOUTONS_OK, titre);
}
// The same, to the current player.
template <typename Texte, typename Titre = const char*>
void informer(Partie& p, Texte&& texte, const Titre& titre = "") {
    informerSiege(p, p.etat().joueurCourant, std::forward<Texte>(texte), titre);
}

// A Yes/No question to the seat it concerns; returns the answer (REPONSE_OUI
// or REPONSE_NON). A seat with a decider answers without a box; the box is
// asked with empty texts when nobody reads the boxes. While it waits, the
// game's phase is Question.
struct QuestionOuverte {
    QuestionOuverte(int& n, const Question*& posee, const Question& q)
        : n_(n), posee_(posee), avant_(posee) {
        ++n_;
        posee_ = &q;
    }
    ~QuestionOuverte() {
        --n_;
        posee_ = avant_;
    }
    QuestionOuverte(const QuestionOuverte&) = delete;
    QuestionOuverte& operator=(const QuestionOuverte&) = delete;

private:
    int& n_;
    const Question*& posee_;
    const Question* avant_;
};
int& questionsOuvertes(Partie& p);
const Question*& questionPosee(Partie& p);

template <typename Texte, typename Titre>
int question(Partie& p, const Question& q, Texte&& texte, const Titre& titre) {
    if (q.siege >= 1 && q.siege <= NB_SIEGES && p.decideurs[static_cast<std::size_t>(q.siege)])
        return p.decideurs[static_cast<std::size_t>(q.siege)]->repondre(p, q) ? REPONSE_OUI
                                                                              : REPONSE_NON;
    const QuestionOuverte ouverte(questionsOuvertes(p), questionPosee(p), q);
    if (!p.boitesLues) return p.svc.boite(q.siege, std::string(), BOUTONS_OUI_NON, std::string());
    p.montrer();
    if constexpr (std::is_invocable_v<Texte&>)
        return p.svc.boite(q.siege, texte(), BOUTONS_OUI_NON, titre);
    else
        return p.svc.boite(q.siege, texte, BOUTONS_OUI_NON, titre);
}

// A rule refuses what the current player asked: he is told in a box, and the
// command's result carries the same words.
void refuser(Partie& p, const std::string& texte);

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

// One table: the game, who plays each seat (a person here, a computer at
// its own level), the game written after every command that changed it, and
// the computers' pace. Qt Core only: the desktop's board and menus are one
// client of it; a program with no display can run one too.
#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/journal.h"
#include "engine/ordinateur.h"
#include "engine/partie.h"
#include "engine/sauvegarde.h"
#include "engine/statistiques.h"
#include "platform/disque.h"
#include "platform/rng.h"
#include "platform/services.h"

namespace cadastra {

// The boxes and the dice a table plays with: the rules' services, and the
// seeded generator behind the dice, saved with the game.
class ServicesTable : public Services {
public:
    virtual std::uint64_t graine() const = 0;
    virtual void semer(std::uint64_t graine) = 0;
    virtual Generateur& generateur() = 0;
    virtual const Generateur& generateur() const = 0;
    // A box waits for its answer: the command that opened it is half-way.
    virtual bool boiteOuverte() const { return false; }
};

// Who plays a seat.
struct Occupant {
    bool ordinateur = false;  // else a person at this screen, or a remote player
    Niveau niveau = Niveau::Facile;
    // Open to a remote player: he plays it from another computer. The
    // computer plays it meanwhile when `ordinateur` is set too (nobody came,
    // or he has been gone too long).
    bool distant = false;
    bool operator==(const Occupant&) const = default;
};

// The computer's pace: "lente", "normale", "rapide", "immediate"
// (milliseconds between two of its moves).
std::optional<int> delaiDeVitesse(const std::string& vitesse);
inline constexpr int DELAI_NORMAL = 500;

class Table : public QObject {
    Q_OBJECT
public:
    Table(ServicesTable& services, const Disque& disque);
    ~Table() override;

    Partie& partie() { return partie_; }
    const Partie& partie() const { return partie_; }
    const Disque& disque() const { return disque_; }
    Journal& journal() { return journal_; }
    const Journal& journal() const { return journal_; }
    const Statistiques& statistiques() const { return releveur_.statistiques; }
    // How many played when the game began.
    int nbJoueursDepart() const { return nbJoueursDepart_; }

    // The game just set up (its players named) is the table's: its journal
    // and statistics open on the first turn, these seats go to the computer.
    void debuter(const std::array<Occupant, NB_SIEGES + 1>& occupants);
    // A new game from this start replaces the one played (which is not
    // written again); the seats keep their occupants as far as they exist.
    void remplacer(const Etat& depart);
    // A saved game taken up, seats, levels and pace included.
    void reprendre(const Sauvegarde& s);

    // From now on the table plays: the computers move, the game is written.
    void ouvrir();
    // The program ends: the game is written, or removed once it is over.
    void fermer();

    // Who plays each seat; a seat handed over at any moment (a computer
    // finishes the turn in hand).
    const Occupant& occupant(int siege) const;
    bool estOrdinateur(int siege) const { return occupant(siege).ordinateur; }
    void confier(int siege, const Occupant& occupant);
    // Milliseconds between two moves of a computer.
    void regler(int delai);
    int delai() const { return minuteurOrdinateur_.interval(); }

    // Writes the game now if it changed and no command is half-way; else as
    // soon as it is over.
    void enregistrer();
    // The game as it would be written now.
    Sauvegarde photographie() const;

    // What the table asks of its client (none set: nothing).
    // A person is busy in a window of his own (a modal dialog): the
    // computers wait.
    std::function<bool()> occupe;
    // The game could not be written (said once).
    std::function<void(const std::string& raison)> echecEcriture;
    // A turn has passed or the game ended: the statistics moved on.
    std::function<void()> apresTour;
    // A box addressed to a seat played elsewhere (a remote player): the hook
    // answers it (REPONSE_OK, REPONSE_OUI, REPONSE_NON) and the box is not
    // shown here; when it returns nothing, the box is shown here as ever. A
    // box for everyone (seat 0) is given to it too.
    std::function<std::optional<int>(int siege, const std::string& texte, int boutons,
                                     const std::string& titre)>
        boiteAilleurs;
    // A question waits for a remote player's answer: the command that asked
    // it is half-way (the game is written once it is over, the computers
    // wait).
    std::function<bool()> attenteAilleurs;
    // Adds to the game as written what the table's other parts keep (the
    // remote players' seats).
    std::function<void(Sauvegarde&)> completerSauvegarde;
    // Where the game is written instead of the disk (a server's database):
    // the document, and false with the reason when it could not be.
    std::function<bool(const std::string& document, QString* erreur)> ecrireAilleurs;
    // How a computer's move is run: by default at once; a server runs it
    // where it may wait on a remote player's answer.
    std::function<void(const std::function<void()>&)> executer;

private:
    void planifierOrdinateur();
    void agirOrdinateur();
    void jouerOrdinateur();
    void installerDecideurs();
    void ecrire();

    // The rules' boxes go here: to the hook for a seat played elsewhere,
    // else to the table's services.
    class Aiguillage : public Services {
    public:
        explicit Aiguillage(Table& t) : t_(t) {}
        bool silencieux() const override { return t_.services_.silencieux(); }
        int MsgBox(const std::string& prompt, int boutons, const std::string& titre) override {
            return t_.services_.MsgBox(prompt, boutons, titre);
        }
        int boite(int siege, const std::string& prompt, int boutons,
                  const std::string& titre) override;
        std::optional<std::string> InputBox(const std::string& prompt) override {
            return t_.services_.InputBox(prompt);
        }
        std::optional<std::string> InputBoxAvecRaison(const std::string& prompt,
                                                      const std::string& raison) override {
            return t_.services_.InputBoxAvecRaison(prompt, raison);
        }
        double Rnd() override { return t_.services_.Rnd(); }

    private:
        Table& t_;
    };
    // A box is open, here or for a remote player.
    bool enAttente() const;

    ServicesTable& services_;
    Aiguillage aiguillage_{*this};
    Disque disque_;
    Partie partie_;
    int nbJoueursDepart_ = 0;
    bool ouverte_ = false;
    bool aEnregistrer_ = false;
    bool averti_ = false;
    std::string dernierEcrit_;
    QTimer minuteur_;

    std::array<Occupant, NB_SIEGES + 1> occupants_{};
    std::unique_ptr<JoueurOrdinateur> joueur_;  // the computer's turn in progress
    int siegeJoueur_ = 0;
    // The computer is in the middle of a move (it may wait on an answer):
    // a seat handed over meanwhile drops its player once the move is over.
    bool agit_ = false;
    bool lacher_ = false;
    int toursSansEffet_ = 0;
    QTimer minuteurOrdinateur_;
    std::array<std::unique_ptr<DecideurOrdinateur>, NB_SIEGES + 1> decideurs_;
    std::vector<OffreRefusee> offresRefusees_;

    Journal journal_;
    // Fed by the rules' events.
    struct Releveur : Observateur {
        Statistiques statistiques;
        std::function<void()> apres;
        void evenement(const Partie& p, const Evenement& ev) override {
            statistiques.noter(p.etat(), ev);
            if (apres && (ev.genre == Evenement::Genre::Tour || ev.genre == Evenement::Genre::Fin))
                apres();
        }
    } releveur_;
};

}  // namespace cadastra

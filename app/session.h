// One run of the program: the game taken up again or a new one set up, the
// board shown, the game written to disk after every click, and the end.
#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/form1.h"
#include "engine/journal.h"
#include "engine/ordinateur.h"
#include "engine/partie.h"
#include "engine/statistiques.h"
#include "platform/disque.h"
#include "platform/qtservices.h"
#include "windows/journal.h"
#include "windows/resultats.h"
#include "windows/vuestatistiques.h"

namespace cadastra {

struct OptionsLancement {
    // A new game without asking; the saved one is kept aside.
    bool nouvelle = false;
    // The dice of a new game come from this seed.
    std::optional<std::uint64_t> graine;
    // Seats played by the computer from the start, at this level.
    std::vector<int> ordinateurs;
    Niveau niveau = Niveau::Facile;
    // Milliseconds between two moves of a computer.
    int delai = 500;
};

// The computer's pace: "lente", "normale", "rapide", "immediate".
std::optional<int> delaiDeVitesse(const QString& vitesse);

class Session : public QObject {
    Q_OBJECT
public:
    // `services`: the boxes and dice to use instead of the program's own
    // (benchmarks answer the set-up by a script); kept by the caller.
    Session(const OptionsLancement& options, const Disque& disque, QtServices* services = nullptr);
    ~Session() override;

    // Everything after the application is set up; returns the exit code.
    int executer();

    Form1& plateau() { return plateau_; }
    const Partie& partie() const { return partie_; }

    // Writes the game now, if no click is in progress; else as soon as the
    // click is over.
    void enregistrer();

    // The seat is played by the computer, or handed back to a person.
    void confierAuxOrdinateurs(int siege, bool ordinateur);
    bool estOrdinateur(int siege) const;
    // Milliseconds between two moves of a computer.
    void regler(int delai);
    int delai() const { return minuteurOrdinateur_.interval(); }
    // The level of the computers from now on.
    void choisirNiveau(Niveau niveau);
    Niveau niveau() const { return niveaux_[1]; }

    const Journal& journal() const { return journal_; }
    FenetreJournal& fenetreJournal() { return fenetreJournal_; }
    // The journal panel shown or hidden; the choice is remembered.
    void montrerJournal(bool visible);
    // Writes the journal as text; false with the reason when it cannot.
    bool enregistrerJournal(const QString& chemin, QString* erreur);

    // "Nouvelle partie…": asks, sets up a new game and drops the current one
    // (kept aside in partie-precedente.json); Cancel keeps it going.
    void nouvellePartie();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // Sets up the game: a saved one taken up again, or a new one. False when
    // the players cancelled the set-up: there is no game.
    bool commencer();
    void reprendre(const Sauvegarde& s);
    std::string document() const;
    void ecrire();
    // A computer's next move, when it is a computer's turn and nobody waits.
    void planifierOrdinateur();
    void agirOrdinateur();
    // Each computer seat answers its own questions.
    void installerDecideurs();
    // The menu entries of the board window.
    void brancherMenus();
    void remplirMenuJoueurs();
    void demanderFichierJournal();
    void montrerStatistiques();
    // The journal's status line at a new turn: who plays when it is a
    // computer, nothing for a person here.
    void direQuiJoue();
    // What waits for the board's first paint: the journal shown, the game
    // written, the computer's first move.
    void apresPremierePeinture();
    bool attendrePeinture_ = false;
    // The journal beside the board, the board moved left to make room.
    void placerJournal();
    bool journalAuRetour_ = false;

    OptionsLancement options_;
    Disque disque_;
    std::unique_ptr<QtServices> servicesPropres_;
    QtServices& services_;
    // The saved game, read before the board is built: the board then waits
    // for the font library, read on the other core, and reading a game in
    // swing takes that time instead. Taken by the game's start.
    std::optional<Disque::Chargement> chargementAvance_;
    Form1 plateau_;
    Partie partie_;
    int nbJoueursDepart_ = 0;
    bool enCours_ = false;       // a game exists and is being played
    bool aEnregistrer_ = false;  // a click happened since the last write
    bool averti_ = false;        // the player was told the game cannot be saved
    std::string dernierEcrit_;
    QTimer minuteur_;

    NiveauxSieges niveaux_{};
    std::array<bool, NB_SIEGES + 1> ordinateur_{};
    std::unique_ptr<JoueurOrdinateur> joueur_;  // the computer's turn in progress
    int siegeJoueur_ = 0;
    int toursSansEffet_ = 0;
    QTimer minuteurOrdinateur_;
    std::array<std::unique_ptr<DecideurOrdinateur>, NB_SIEGES + 1> decideurs_;
    std::vector<OffreRefusee> offresRefusees_;

    Journal journal_;
    FenetreJournal fenetreJournal_;

    // Fed by the rules' events; its window is built when first asked for.
    struct Releveur : Observateur {
        Statistiques statistiques;
        std::function<void()> apres;
        void evenement(const Partie& p, const Evenement& ev) override {
            statistiques.noter(p.etat(), ev);
            if (apres && (ev.genre == Evenement::Genre::Tour || ev.genre == Evenement::Genre::Fin))
                apres();
        }
    } releveur_;
    std::unique_ptr<VueStatistiques> fenetreStatistiques_;

    // The players going out, in order, and the end of the game.
    struct Sorties : Observateur {
        std::vector<Sortant> sortants;
        std::function<void()> fin;
        void evenement(const Partie& p, const Evenement& ev) override {
            if (ev.genre == Evenement::Genre::Elimine)
                sortants.push_back({ev.siege, p.etat().joueurs[ev.siege].argent,
                                    valeurTotale(p.etat(), ev.siege)});
            else if (ev.genre == Evenement::Genre::Fin && fin)
                fin();
        }
    } sorties_;
    // The game over stays on screen: the results beside the board.
    void montrerResultats();
    std::unique_ptr<FenetreResultats> fenetreResultats_;
};

}  // namespace cadastra

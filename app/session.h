// One run of the program: the game taken up again or a new one set up, the
// board shown, the game written to disk after every click, and the end.
#pragma once

#include <QObject>
#include <QTimer>
#include <QUrl>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/chargeur_reseau.h"
#include "board/form1.h"
#include "engine/journal.h"
#include "engine/ordinateur.h"
#include "engine/partie.h"
#include "engine/statistiques.h"
#include "platform/disque.h"
#include "platform/qtservices.h"
#include "table/table.h"
#include "windows/journal.h"
#include "windows/resultats.h"
#include "windows/vuestatistiques.h"

namespace cadastra {

// Where a table held on another computer is: its address and port, its code.
struct Invitation {
    QUrl url;  // ws://host:port
    QString code;
    QString empreinte;  // the SHA-256 fingerprint of an encrypted table's certificate
    // Every address the table may be found at, `url` first (a table kept by
    // several servers).
    std::vector<QUrl> adresses;
    // No code: a new table of so many players is made on the server, these
    // seats played by the computer at this level.
    int joueurs = 0;
    std::vector<int> ordinateurs;
    Niveau niveau = Niveau::Fort;
};
// The port a table is opened on when none is given.
inline constexpr quint16 PORT_DEFAUT = 47311;

struct OptionsLancement {
    // A new game without asking; the saved one is kept aside.
    bool nouvelle = false;
    // The dice of a new game come from this seed.
    std::optional<std::uint64_t> graine;
    // Seats played by the computer from the start, each at its own level
    // when one is given, else at `niveau`.
    std::vector<int> ordinateurs;
    std::array<std::optional<Niveau>, NB_SIEGES + 1> niveauxSieges{};
    Niveau niveau = Niveau::Facile;
    // Milliseconds between two moves of a computer.
    int delai = DELAI_NORMAL;
    // The table opened to other computers on this port (0: any free one),
    // with these seats open to remote players from the start.
    std::optional<quint16> heberger;
    std::vector<int> distants;
    // The table's connections encrypted with this certificate and key.
    QString certificat, cle;
    // A seat taken at a table held on another computer.
    std::optional<Invitation> rejoindre;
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
    const Partie& partie() const { return table_.partie(); }
    Table& table() { return table_; }

    // Writes the game now, if no command is in progress; else as soon as it
    // is over.
    void enregistrer() { table_.enregistrer(); }

    // The seat is played by the computer at this level, or by a person here.
    void confier(int siege, const Occupant& occupant);
    bool estOrdinateur(int siege) const { return table_.estOrdinateur(siege); }
    // Milliseconds between two moves of a computer.
    void regler(int delai) { table_.regler(delai); }
    int delai() const { return table_.delai(); }

    const Journal& journal() const { return table_.journal(); }
    FenetreJournal& fenetreJournal() { return fenetreJournal_; }
    // The journal panel shown or hidden; the choice is remembered.
    void montrerJournal(bool visible);
    // Writes the journal as text; false with the reason when it cannot.
    bool enregistrerJournal(const QString& chemin, QString* erreur);

    // "Nouvelle partie…": asks, sets up a new game and drops the current one
    // (kept aside in partie-precedente.json); Cancel keeps it going.
    void nouvellePartie();

    // Opens this table to other computers on this port (0: any free one);
    // false with the reason when it cannot. Prints "table CODE port PORT".
    // A table written while open takes back its code and its players.
    bool heberger(quint16 port, QString* erreur = nullptr,
                  const Sauvegarde::Reseau* reprise = nullptr);
    TableOuverte* hote() const { return hote_.get(); }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // Sets up the game: a saved one taken up again, or a new one. False when
    // the players cancelled the set-up: there is no game.
    bool commencer();
    void reprendre(const Sauvegarde& s);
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

    void dialogueHeberger();
    void dialogueRejoindre();
    // The seat a person here writes the chat from.
    int siegeDeDiscussion() const;

    OptionsLancement options_;
    std::unique_ptr<QtServices> servicesPropres_;
    QtServices& services_;
    // The saved game, read before the board is built: the board then waits
    // for the font library, read on the other core, and reading a game in
    // swing takes that time instead. Taken by the game's start.
    std::optional<Disque::Chargement> chargementAvance_;
    Form1 plateau_;
    Table table_;
    // The table opened to other computers (after the table: it goes first).
    std::unique_ptr<TableOuverte> hote_;
    bool enCours_ = false;  // a game exists and is being played
    // The table taken up was open to other computers.
    std::optional<Sauvegarde::Reseau> repriseReseau_;

    FenetreJournal fenetreJournal_;
    std::unique_ptr<VueStatistiques> fenetreStatistiques_;

    // The players going out, in order, and the end of the game.
    struct Sorties : Observateur {
        std::vector<Sortant> sortants;
        std::function<void()> fin;
        void evenement(const Partie& p, const Evenement& ev) override {
            if (ev.genre == Evenement::Genre::Elimine)
                sortants.push_back(sortantDe(p.etat(), ev.siege));
            else if (ev.genre == Evenement::Genre::Fin && fin)
                fin();
        }
    } sorties_;
    // The game over stays on screen: the results beside the board.
    void montrerResultats();
    std::unique_ptr<FenetreResultats> fenetreResultats_;
};

}  // namespace cadastra

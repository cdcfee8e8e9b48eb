// Simulated players for a server of tables: each is one WebSocket connection
// speaking the protocol as a remote screen would, keeping its copy of the
// table's game from the views, and playing its seat with the computer's
// policy (one command at a time, each waiting for its answer), answering its
// questions as a computer seat would. Many of them run on one event loop:
// nothing here waits in a nested loop. For the load test and the benchmark of
// cadastra-serveur; they connect to the loopback only.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QWebSocket>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/automate.h"
#include "engine/ordinateur.h"
#include "engine/ordre.h"
#include "engine/protocole.h"

namespace cadastra {

struct ReglagesSimules {
    quint16 port = 0;  // on 127.0.0.1
    int joueurs = 4;
    std::vector<int> ordinateurs;  // seats the server's computer plays
    std::string niveauTable = "fort";
    Niveau niveau = Niveau::Fort;  // how the simulated players play
    // Milliseconds between two commands of one table (0: as fast as it goes)
    // and between two messages of one connection (the server lets a
    // connection send about 20 a second).
    int delaiTable = 0;
    int delaiConnexion = 60;
    int delaiReconnexion = 250;
};

// The answer times (sent → resultat received), in microseconds, and counts.
struct MesuresSimulees {
    std::vector<std::int32_t> reponses;
    std::int64_t faites = 0;
    std::int64_t refusees = 0;
    std::int64_t questions = 0;
    std::int64_t erreurs = 0;  // "erreur" messages heard
    std::string derniereErreur;
    // Refusals by their reason.
    std::map<std::string, std::int64_t> raisons;
    void ajouter(const MesuresSimulees& m);
};

class TableSimulee;

// The capture of the policy's commands: the mirror's commands come here
// instead of being played; each is taken as done, so that the policy goes on
// as it would (a house bought after its group is chosen), and the caller
// sends them in order, dropping the rest once one is refused.
class Capteur : public Poste {
public:
    Resultat transmettre(int siege, const Ordre& ordre) override;
    std::vector<Ordre> ordres;
};

class ClientSimule : public QObject {
    Q_OBJECT
public:
    ClientSimule(TableSimulee& table, int place, QObject* parent = nullptr);
    ~ClientSimule() override;

    void connecter();
    // Leaves for good.
    void quitter();

    int siege() const { return siege_; }
    const std::string& jeton() const { return jeton_; }
    bool assis() const { return siege_ != 0 && ws_.state() == QAbstractSocket::ConnectedState; }
    const Partie& miroir() const { return miroir_; }
    // Turns sampled so far by the table's statistics, as the views tell them.
    std::size_t tours() const { return tours_; }
    int accueils() const { return accueils_; }
    bool finie() const { return finie_; }
    // Where it stands, in a few words (for a failing test's message).
    std::string resume() const;

private:
    void recevoir(const QString& message);
    void vue(const Nouvelle& n);
    void resultat(const Nouvelle& n);
    void repondre(const Nouvelle& n);
    void planifier();
    void agir();
    void decider();
    bool peutAgir() const;
    void envoyer(const std::string& message);
    std::int64_t maintenant() const;

    TableSimulee& table_;
    int place_;  // 0: the one who makes the table
    QWebSocket ws_;
    QTimer reconnexion_;
    QTimer prochain_;
    ServicesAutomate services_{1};
    Partie miroir_{services_};
    Capteur capteur_;
    std::optional<JoueurOrdinateur> joueur_;
    bool joueurEnPrison_ = false;  // the turn it plays began with the prisoner's choice
    DecideurOrdinateur decideur_;
    NiveauxSieges niveaux_{};
    std::vector<OffreRefusee> refusees_;
    std::deque<Ordre> file_;
    std::string nom_;
    std::string jeton_;
    int siege_ = 0;
    bool quitte_ = false;
    // What the last view said.
    bool finie_ = false;
    bool choixPrison_ = false;
    int questionA_ = 0;
    std::size_t tours_ = 0;
    bool premiereVue_ = false;  // the next view is the first since a greeting
    int accueils_ = 0;
    // The command waiting for its answer.
    std::int64_t numero_ = 0;
    std::int64_t enVol_ = 0;
    Ordre ordreEnVol_;
    std::int64_t envoiNs_ = 0;
    std::int64_t dernierEnvoi_ = -1'000'000;  // ms
};

// A table of simulated players: the first makes it on the server, the
// others join with its code once it is made.
class TableSimulee : public QObject {
    Q_OBJECT
public:
    TableSimulee(const ReglagesSimules& reglages, int numero, MesuresSimulees& mesures,
                 QObject* parent = nullptr);
    ~TableSimulee() override;

    void commencer();
    void quitter();

    const ReglagesSimules& reglages() const { return reglages_; }
    int numero() const { return numero_; }
    const std::string& code() const { return code_; }
    const std::vector<std::unique_ptr<ClientSimule>>& clients() const { return clients_; }
    bool assise() const;
    // A player saw the game over.
    bool finie() const;
    // Commands of this table answered so far, and its turns each player saw
    // answered as over (a hand-over answered done).
    std::int64_t repondues = 0;
    std::size_t toursFinis = 0;
    // The first view a player gets after each greeting (the test compares it
    // with the saved game).
    std::function<void(ClientSimule&, const Nouvelle&)> vueAccueil;

private:
    friend class ClientSimule;
    void tableFaite(const std::string& code);
    ReglagesSimules reglages_;
    int numero_;
    MesuresSimulees& mesures_;
    std::string code_;
    std::vector<std::unique_ptr<ClientSimule>> clients_;
    QElapsedTimer horloge_;
    // When the table's next command may go (ms on its clock).
    std::int64_t prochaine_ = 0;
    // The trade each seat proposed last, while it waits for its answer: its
    // partner is asked about it.
    std::array<std::optional<Proposition>, NB_SIEGES + 1> propositions_{};
};

// The 95th, 99th... percentile of answer times (microseconds); 0 when none.
std::int32_t centile(std::vector<std::int32_t> valeurs, double fraction);

}  // namespace cadastra

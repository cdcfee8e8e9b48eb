// One of a server's worker threads and the tables it holds: each table is the
// game, its seats and its remote side, as a desktop host has them; its
// commands run where they may wait on a remote player's answer without
// holding up the thread's other tables; it is written to the server's base
// after its commands.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/protocole.h"

namespace cadastra {

class Entrepot;
class Serveur;
struct TableServeur;

// What an atelier's tables are set to (a server's options).
struct ReglagesTables {
    QString base;
    QString nomServeur;
    int delaiQuestion = 120'000;
    int delaiAbsence = 120'000;
    int delaiAccueil = 10'000;
    // A table nobody is connected to for so long is written and let go.
    int delaiInactif = 60'000;
    // At most one write a second for a table, but at every turn's end.
    int intervalleEcriture = 1000;
    int delaiOrdinateur = 500;
};

class Atelier : public QObject {
    Q_OBJECT
public:
    Atelier(Serveur& serveur, int numero, const ReglagesTables& reglages);
    ~Atelier() override;

    // On its own thread, first: its own connection to the server's base.
    bool demarrer(const Entrepot& base, QString* erreur);

    // From the server's thread. A connection asks for the table of this
    // code (a greeting), or for a new table of that code; then sends this,
    // or is gone. `recu`: when a command was read (for the answer time).
    void saluer(std::uint64_t id, const Demande& d, const QString& code);
    void recevoir(std::uint64_t id, const Demande& d, std::int64_t recu);
    void perdre(std::uint64_t id);
    // The server stops: every table written and let go.
    void arreter();

    // Tables held in memory now.
    std::size_t tables() const { return tables_.size(); }

private:
    struct Branchement;
    TableServeur* table(const QString& code, QString* raison);
    TableServeur* nouvelle(const QString& code, const Demande& d);
    void ecrire(TableServeur& t);
    // Written (or, over, taken from the base) and let go by this server.
    void laisserPartir(TableServeur& t);
    void lacher(const QString& code, const std::string& raison);
    void menage();
    void renouveler();

    Serveur& serveur_;
    int numero_;
    ReglagesTables reglages_;
    std::unique_ptr<Entrepot> entrepot_;
    std::map<QString, std::unique_ptr<TableServeur>> tables_;
    std::unordered_map<std::uint64_t, std::unique_ptr<Branchement>> branchements_;
    QTimer menage_{this};
    QTimer bail_{this};
};

}  // namespace cadastra

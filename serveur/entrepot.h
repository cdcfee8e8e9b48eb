// Where the server keeps its tables: each table's game as a JSON document,
// under its code, with the server that holds it and until when. An SQLite
// file for a server alone, a PostgreSQL base for several servers sharing the
// tables: each server holds its own for a lease it renews; when a server dies,
// its leases run out and the others take its tables up.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cadastra {

class Entrepot {
public:
    virtual ~Entrepot() = default;

    // Opens the base named on the command line: a path or "sqlite:PATH" (an
    // SQLite file, created with its schema if missing, for one server only: a
    // second server on the same file is refused, the lock beside it,
    // PATH.verrou, says who holds it), or
    // "postgresql://user:password@host:port/dbname" (password and port
    // optional; ?sslmode=, sslrootcert=, sslcert=, sslkey=, connect_timeout=
    // are passed on). `serveur` names this server process for its leases (one
    // name per process). Returns nullptr and the reason, in French, in
    // *erreur when it cannot (bad address, driver missing, cannot connect,
    // schema cannot be made).
    static std::unique_ptr<Entrepot> ouvrir(const QString& base, const QString& serveur,
                                            QString* erreur);

    // A connection of its own for the calling thread (a connection belongs to
    // the thread that opened it): each worker thread calls it once, then
    // uses and destroys it in that thread. Same base, same server, same
    // lease length.
    virtual std::unique_ptr<Entrepot> pourCeFil(QString* erreur) const = 0;

    // A new table held by this server from now on; false when the code
    // exists already.
    virtual bool creer(const QString& code, const std::string& document) = 0;
    // Writes the table's document if this server still holds it (its lease
    // is renewed with it); false when it does not (its lease was taken over,
    // the table is gone) or on error.
    virtual bool ecrire(const QString& code, const std::string& document) = 0;
    virtual std::optional<std::string> lire(const QString& code) = 0;
    // The game is over or the table closed: it goes. Only from the server
    // that holds it; false otherwise.
    virtual bool supprimer(const QString& code) = 0;

    // Takes the table for this server when nobody holds it or its holder's
    // lease ran out (or it is this server's already); true when this server
    // holds it afterwards. SQLite: always true for an existing table (one
    // server per file).
    virtual bool prendre(const QString& code) = 0;
    // Extends the lease of every table this server holds (called every
    // second or two); returns the codes it still holds, in order.
    virtual std::vector<QString> renouveler() = 0;
    // Tables held by nobody, or whose holder's lease ran out, in order: to be
    // taken up by a server. SQLite: every table this server does not hold
    // (any other holder was an earlier run of the server).
    virtual std::vector<QString> libres() = 0;
    // This server lets the table go (clean shutdown, table unloaded): another
    // may take it at once.
    virtual void relacher(const QString& code) = 0;

    // Why the last call failed (empty when it did not), in French: for the
    // server's log.
    virtual QString derniereErreur() const = 0;

    // How long a lease lasts without being renewed (milliseconds). With
    // renouveler() every 2 s and libres() checked every 2 s, a table whose
    // holder died is taken within 10 s.
    int dureeBail = 6000;
};

}  // namespace cadastra

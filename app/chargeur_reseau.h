// Playing across machines as the program sees it. The network part (Qt
// Network and WebSockets, the table opened to other computers, the screen of
// a seat held at another's table) lives in a library of its own, loaded the
// first time a table is opened or joined: nothing of it is loaded at start.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <string>

namespace cadastra {

class Table;
struct Invitation;

// A table opened to other computers (reseau/hote.h), through what the
// desktop asks of it.
class TableOuverte {
public:
    virtual ~TableOuverte() = default;

    // How long a question waits for a remote player, and a seat for its
    // player gone (milliseconds).
    virtual void regler(int delaiQuestion, int delaiAbsence) = 0;
    virtual bool securiser(const QString& certificat, const QString& cle, QString* erreur) = 0;
    virtual QString empreinteCertificat() const = 0;
    // Listens on this address (empty: every address of this computer) and port.
    virtual bool ecouter(const QString& adresse, quint16 port, QString* erreur) = 0;
    virtual quint16 port() const = 0;
    virtual QString code() const = 0;
    virtual void definirCode(const QString& code) = 0;
    virtual std::string nom(int siege) const = 0;
    virtual bool connecte(int siege) const = 0;
    virtual void siegesModifies() = 0;
    virtual void liberer(int siege) = 0;
    virtual void reprendreEmpreinte(int siege, const std::string& empreinte,
                                    const std::string& nom) = 0;
    virtual int questionA() const = 0;
    virtual void discuter(int siege, const std::string& texte) = 0;
    // Something changed about the remote players.
    virtual void surChangement(std::function<void()> f) = 0;
    // This computer's addresses another may reach (IPv4, no loopback).
    virtual QStringList adresses() const = 0;
};

// Loads the network library (beside the program, or where the game is
// installed) and opens the table to other computers; null, with the reason,
// when it cannot.
TableOuverte* ouvrirTable(Table& table, QString* raison);

// Loads the network library and plays the seat at another's table until its
// board is closed: the program's exit code (1, the reason said, when the
// library cannot be loaded or the table joined).
int rejoindreTable(const Invitation& invitation);

}  // namespace cadastra

// The library's entry points.
extern "C" {
using OuvreurTable = cadastra::TableOuverte* (*)(cadastra::Table& table);
using RejoigneurTable = int (*)(const cadastra::Invitation& invitation);
}

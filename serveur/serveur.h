// cadastra-serveur: many tables in one program with no display. Its own
// thread keeps the connections (listening, encryption, the WebSocket
// frames, what each may send); the tables live on a few worker threads
// (ateliers), each table on the one its code names, so that a table never
// waits for another.
#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "reseau/hote.h"
#include "serveur/atelier.h"

class QWebSocket;

namespace cadastra {

class Entrepot;

class Serveur : public QObject {
    Q_OBJECT
public:
    struct Options {
        QHostAddress adresse = QHostAddress::Any;
        quint16 port = 47312;
        int tablesMax = 2000;
        int ateliers = 2;
        // New connections taken in a second, and in a burst: beyond, a
        // connection is closed as it comes, before its handshake (what a
        // flood of connections costs is their handshakes), while the tables
        // already seated play on.
        double connexionsParSeconde = 300;
        double rafaleConnexions = 1000;
        QString certificat, cle;
        ReglagesTables tables;
        // How often the log line is written (milliseconds).
        int intervalleJournal = 60'000;
    };
    explicit Serveur(const Options& options, QObject* parent = nullptr);
    ~Serveur() override;

    // Opens the base and listens; false with the reason when it cannot.
    bool demarrer(QString* erreur);
    quint16 port() const { return ecoute_.port(); }
    QString empreinteCertificat() const { return ecoute_.empreinteCertificat(); }
    // Every table written and let go, the connections closed.
    void arreter();

    // From the ateliers' threads: a message for a connection, or its end
    // with the reason (`definitif`: the screen should not knock again).
    void envoyer(std::uint64_t id, std::string message);
    void fermer(std::uint64_t id, std::string raison, bool definitif);
    // A command was answered, so long after its message was read.
    void noterReponse(std::int64_t recu);
    // Tables held in memory by all the ateliers (a new one is refused past
    // the most allowed).
    std::atomic<int> tablesEnMemoire{0};
    int tablesMax() const { return options_.tablesMax; }
    // Milliseconds on the server's clock (the answer times).
    std::int64_t maintenant() const { return horloge_.elapsed(); }

private:
    struct Connexion;
    void accueillir(QWebSocket* ws);
    void lire(std::uint64_t id, const QString& message);
    void perdre(std::uint64_t id);
    Atelier& atelierDe(const QString& code);
    void journal();

    Options options_;
    std::unique_ptr<Entrepot> entrepot_;
    Ecoute ecoute_;
    QElapsedTimer horloge_;
    std::vector<std::unique_ptr<QThread>> fils_;
    std::vector<Atelier*> ateliers_;
    std::unordered_map<std::uint64_t, std::unique_ptr<Connexion>> connexions_;
    std::uint64_t numeros_ = 0;
    QTimer journal_;
    double jetonsConnexions_ = 0;
    QElapsedTimer depuisConnexion_;
    // The answers' times since the last log line, and the commands.
    std::mutex mesures_;
    std::vector<std::int32_t> reponses_;
    std::uint64_t commandes_ = 0;
    QElapsedTimer depuisJournal_;
};

}  // namespace cadastra

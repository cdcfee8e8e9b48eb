// A table opened to other computers: remote players join it with the
// table's code over a WebSocket, take a free seat open to them and play it
// from their own screen. The table here holds the game and is the authority:
// a remote player's commands are played for his own seat only (the seat
// comes from his connection, never from a message), each is answered once,
// and every screen gets the same view after every change.
#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTimer>
#include <QWebSocketServer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/protocole.h"
#include "table/table.h"

class QWebSocket;

namespace cadastra {

// One remote screen's connection as a table sees it, whatever carries it:
// a socket of this program, or one a server of many tables keeps on
// another thread.
class Lien {
public:
    virtual ~Lien() = default;
    virtual void envoyer(const std::string& message) = 0;
    // Tells the reason and closes the connection.
    virtual void fermer(const std::string& raison) = 0;
};

// What a connection may send: so many messages a second with a burst
// allowed, each at most 16 KiB, text only, read strictly.
class Guichet {
public:
    Guichet(double debit, double rafale);
    struct Lu {
        std::optional<Demande> demande;
        std::string erreur;   // told to the sender, who stays
        bool fermer = false;  // the connection closes with `erreur`
    };
    // A null text is a binary frame.
    Lu lire(const QString& message);

private:
    double debit_, rafale_, jetons_;
    QElapsedTimer horloge_;
};

// Accepts WebSocket connections of this protocol, in the clear or encrypted
// once a certificate is set, each socket with Nagle's delay off (each
// message goes out at once, not held back about 40 ms for the next).
class Ecoute : public QObject {
    Q_OBJECT
public:
    explicit Ecoute(QObject* parent = nullptr);
    ~Ecoute() override;
    // The certificate and its private key (PEM files); false with the reason
    // when they cannot be read.
    bool securiser(const QString& certificat, const QString& cle, QString* erreur = nullptr);
    // The certificate's SHA-256 fingerprint (hex), empty without one.
    QString empreinteCertificat() const;
    bool ecouter(const QHostAddress& adresse, quint16 port, QString* erreur = nullptr);
    quint16 port() const { return serveur_.serverPort(); }
    // How long an encrypted connection has for its handshake.
    int delaiChiffrement = 10'000;
    // Whether a connection just accepted is taken: one refused is closed
    // before anything is read from it (none set: every one is taken).
    void admettre(std::function<bool()> regle) { serveur_.admettre = std::move(regle); }

signals:
    // A connection whose handshake is done; it belongs to this object.
    void nouvelle(QWebSocket* ws);

private:
    class Serveur : public QTcpServer {
    public:
        std::optional<QSslConfiguration> tls;
        std::function<bool()> admettre;

    protected:
        void incomingConnection(qintptr descripteur) override;
    };
    Serveur serveur_;
    QWebSocketServer ws_;
};

class Hote : public QObject, public Observateur {
    Q_OBJECT
public:
    explicit Hote(Table& table, QObject* parent = nullptr);
    ~Hote() override;

    // Encrypts the connections with this certificate and its private key (PEM
    // files), before listening; false with the reason when they cannot be read.
    bool securiser(const QString& certificat, const QString& cle, QString* erreur = nullptr);
    // The certificate's SHA-256 fingerprint (hex), empty without one: the
    // invitation carries it, and a player's screen checks it.
    QString empreinteCertificat() const;

    // Listens on this address and port (0: any free port); false with the
    // reason when it cannot.
    bool ecouter(const QHostAddress& adresse, quint16 port, QString* erreur = nullptr);
    quint16 port() const;
    // The six characters to pass on to the players invited.
    const QString& code() const { return code_; }
    void definirCode(const QString& code) { code_ = code; }

    // Who holds a seat from another computer: his name (empty when nobody
    // does) and whether he is connected now.
    std::string nom(int siege) const;
    bool connecte(int siege) const;
    // The seats' occupants changed (a seat opened to remote players, or
    // handed to a person or a computer here): a seat open with nobody at it
    // is played by the computer after a while, as one whose player has gone.
    void siegesModifies();
    // The seat is freed: the player who held it can no longer come back to it.
    void liberer(int siege);
    // The token's hash kept for each seat held (hex, empty when none), and
    // taken back when a saved table is opened again.
    std::string empreinte(int siege) const;
    void reprendreEmpreinte(int siege, const std::string& empreinte, const std::string& nom);

    // A connection carried elsewhere (a server's own sockets): it arrived,
    // it sent this (read by its own Guichet), it is gone. The record
    // returned stands until `perdre`.
    struct Connexion;
    Connexion* brancher(Lien& lien);
    void recevoir(Connexion& c, const Demande& d);
    void perdre(Connexion* c);
    // Remote screens connected now.
    std::size_t connexions() const;

    // How a question to a remote player waits for its answer: by default in
    // an event loop of its own (a table on its own); a server of many
    // tables, whose other tables must go on meanwhile, sets its own way.
    // It returns once `finAttente` is emitted.
    std::function<void()> attendre;
    // How a remote player's command is run: by default at once; a server
    // runs it where it may wait on a question.
    std::function<void(const std::function<void()>&)> executer;
    // A command of a remote player moved the game on to another turn: the
    // table is written before the answer says so.
    std::function<void()> tourAvance;
    // A player took a seat: the table is written before he is given the
    // seat's token (else a table started again would not know him).
    std::function<void()> placePrise;

    // The seat a question waits on (0: none).
    int questionA() const { return question_ ? question_->siege : 0; }

    // A line of chat from a seat played here.
    void discuter(int siege, const std::string& texte);

    // How long a question waits for a remote player, and a seat for its
    // player gone, before the computer answers or plays (2 minutes each);
    // how long a new connection has to introduce itself (10 s).
    int delaiQuestion = 120'000;
    int delaiAbsence = 120'000;
    int delaiAccueil = 10'000;
    // Most messages a second a remote player may send, and in a burst.
    double debit = 20;
    double rafale = 40;

    // Something changed about the remote players (a seat taken, left, back).
    std::function<void()> siegesChanges;

signals:
    // The remote player asked answered, or his time ran out: the question's
    // wait ends.
    void finAttente();

public:
    // Observateur: the game is to be seen: every remote screen gets it.
    void evenement(const Partie& p, const Evenement& ev) override;
    void montrer(const Partie& p) override;

    struct Connexion {
        Lien* lien = nullptr;  // none once it is gone
        std::unique_ptr<Lien> proprietaire;  // a socket of this program's own
        std::optional<Guichet> guichet;      // the same
        std::uint64_t numero = 0;
        int siege = 0;
        QTimer accueil;
        std::size_t lignesEnvoyees = 0;
        std::size_t relevesEnvoyes = 0;
        std::string derniereVue;
    };

private:
    struct Place {
        std::string empreinte;  // SHA-256 of the token, hex
        std::string nom;
        Connexion* connexion = nullptr;
        QTimer absence;
        bool remplace = false;  // the computer plays it while he is gone
    };
    struct QuestionDistante {
        int siege = 0;
        std::int64_t id = 0;
        std::string texte, titre;
        std::optional<bool> reponse;
    };

    Ecoute& ecoute();
    void accueillir(QWebSocket* ws);
    void recevoirTexte(Connexion& c, const QString& message);
    void saluer(Connexion& c, const Demande& d);
    void commander(Connexion& c, const Demande& d);
    void repondre(Connexion& c, const Demande& d);
    void fermer(Connexion& c, const std::string& raison);
    static void envoyer(Connexion& c, const std::string& message);
    // The game as the view tells it, without the journal: what tells whether
    // a screen has it already.
    std::string etatVu() const;
    void envoyerVue(Connexion& c, bool tout, const std::string* dejaVu = nullptr);
    void diffuser();
    bool distant(int siege) const;
    std::optional<int> boite(int siege, const std::string& texte, int boutons,
                             const std::string& titre);
    int demander(int siege, const std::string& texte, const std::string& titre);
    void absent(int siege);
    void ajouterAuJournal(const std::string& ligne);

    Table& table_;
    // Listening for a table on its own (none on a server of many tables).
    std::unique_ptr<Ecoute> ecoute_;
    QString code_;
    std::uint64_t numeros_ = 0;
    std::vector<std::unique_ptr<Connexion>> connexions_;
    std::array<Place, NB_SIEGES + 1> places_;
    std::optional<QuestionDistante> question_;
    std::int64_t numero_ = 0;
    QTimer limiteQuestion_;
    bool diffusion_ = false;
    // The players seen going out, for the results on every screen.
    std::vector<Sortant> sortants_;
};

// Six characters of a table's code, drawn from the system's random source
// (no 0/O, 1/I to misread).
QString nouveauCode();
// A seat's token: 128 random bits, in hex.
std::string nouveauJeton();
// SHA-256 of a token, in hex.
std::string empreinteDe(const std::string& jeton);

}  // namespace cadastra

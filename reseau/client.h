// A seat at a table held on another computer: the game here is a copy that
// follows the table's views, its commands go to the table and come back with
// the table's answer, the table's boxes for this seat are shown here. The
// connection comes back by itself when it drops, and the seat with it.
#pragma once

#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ordre.h"
#include "engine/protocole.h"

namespace cadastra {

// How the screen says that no table answers at the address it was given.
inline constexpr const char* MESSAGE_SANS_TABLE = "La table ne répond pas à cette adresse";

class Client : public QObject, public Poste {
    Q_OBJECT
public:
    // `miroir` is the copy of the game this screen shows.
    explicit Client(Partie& miroir, QObject* parent = nullptr);
    ~Client() override;

    // Joins the table at `url` (ws://host:port) with its code, under this
    // name (a free seat), or with the token of a seat held before.
    // With `empreinte` (the SHA-256 fingerprint of the table's certificate,
    // hex), the connection is encrypted (wss://) and goes on only with a
    // table showing that very certificate.
    void rejoindre(const QUrl& url, const QString& code, const std::string& nom,
                   const std::string& jeton = {}, const QString& empreinte = {});
    // The same table kept by several servers (one holds it at a time): each
    // address is tried in turn, before the seat is taken and whenever the
    // connection drops.
    void rejoindre(const std::vector<QUrl>& adresses, const QString& code, const std::string& nom,
                   const std::string& jeton = {}, const QString& empreinte = {});
    // Asks a server of tables for a new one of so many players (these seats
    // played by the computer at this level) and takes its first seat; its
    // code comes back through `tableCreee`.
    void creer(const QUrl& url, const std::string& nom, int joueurs, const std::vector<int>& ordinateurs,
               const std::string& niveau, const QString& empreinte = {});
    const QString& code() const { return code_; }
    // Leaves for good: no coming back by itself.
    void quitter();

    int siege() const { return siege_; }
    const std::string& jeton() const { return jeton_; }
    bool connecte() const { return siege_ != 0 && ws_.state() == QAbstractSocket::ConnectedState; }
    // Who the table is asking a question now (0: nobody).
    int questionA() const { return questionA_; }
    // The journal as the table tells it.
    const std::vector<std::string>& journal() const { return journal_; }
    // Views received so far.
    int vues() const { return vues_; }
    // The statistics as the table tells them.
    const Statistiques& statistiques() const { return statistiques_; }
    // The players out so far as the table saw them go, in order.
    const std::vector<Sortant>& sortants() const { return sortants_; }

    // A command for this seat, sent to the table; waits for its answer (at
    // most `delaiReponse`), which is the command's result.
    Resultat transmettre(int siege, const Ordre& ordre) override;
    int delaiReponse = 10'000;
    // A line of chat.
    void discuter(const std::string& texte);
    // Milliseconds before trying again when the connection dropped.
    int delaiReconnexion = 1000;

    // What the table says to this seat (none set: nothing is shown).
    std::function<void(const std::string& texte, const std::string& titre)> boite;
    // A Yes/No question; the answer goes back to the table.
    std::function<bool(const std::string& texte, const std::string& titre)> question;
    // The table refused a message or closed the connection, with its reason.
    std::function<void(const std::string& raison)> erreur;
    // A view was applied to the copy (the board has been drawn).
    std::function<void()> vueRecue;
    // The server made the table asked for: its code, to pass on.
    std::function<void(const QString& code)> tableCreee;

signals:
    void accueilli();
    void deconnecte();
    void nouvelleRecue();

private:
    void recevoir(const QString& message);
    void appliquer(const Nouvelle& n);
    void envoyer(const std::string& message);
    void connecter();

    Partie& miroir_;
    QWebSocket ws_;
    QTimer reconnexion_;
    QUrl url_;
    std::vector<QUrl> adresses_;
    std::size_t adresse_ = 0;
    // Tried every address once without being seated.
    std::size_t essais_ = 0;
    // The table is to be made on the server first.
    std::optional<Demande> creation_;
    QString code_;
    QString empreinte_;
    std::string nom_;
    std::string jeton_;
    int siege_ = 0;
    int questionA_ = 0;
    int vues_ = 0;
    bool quitte_ = false;
    bool accueilli_ = false;  // the table has seated this screen once
    std::int64_t numero_ = 0;
    std::optional<Nouvelle> resultat_;
    std::int64_t attendu_ = -1;
    std::vector<std::string> journal_;
    Statistiques statistiques_;
    std::vector<Sortant> sortants_;
    // What the copy looked like at the last view, for the windows that follow
    // where the turn stands.
    int courant_ = 0;
    bool choixPrison_ = false;
    bool finie_ = false;
    Lot maison_;
};

}  // namespace cadastra

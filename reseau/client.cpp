/*
 * Keeps a local copy of a game in step with a table reached over a WebSocket. Incoming text passes
 * through recevoir, which parses it, lets appliquer update the copy and the cached state, then
 * emits nouvelleRecue. transmettre leans on that signal: it sends a numbered command and runs a
 * nested event loop until the matching result is there, the connection is gone or the time is up.
 * rejoindre or creer must fill in addresses, code and token before connecter opens the socket, and
 * quitte_ is the flag that stops automatic reconnection.
 */
#include "reseau/client.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QWebSocketHandshakeOptions>

#include "engine/sauvegarde.h"

namespace cadastra {

Client::Client(Partie& miroir, QObject* parent) : QObject(parent), miroir_(miroir) {
    miroir_.poste = this;
    reconnexion_.setSingleShot(true);
    connect(&reconnexion_, &QTimer::timeout, this, &Client::connecter);
    connect(&ws_, &QWebSocket::connected, this, [this] {
        if (ws_.subprotocol() != QLatin1String(PROTOCOLE)) {
            if (erreur) erreur(MESSAGE_AUTRE_VERSION);
            // Set before close, so that the disconnected handler finds it and arms no retry.
            quitte_ = true;
            ws_.close();
            return;
        }
        // A creation request goes out only while no token is held. Once the new table has seated
        // this screen, appliquer keeps the token and drops creation_, so a reconnection greets the
        // same table rather than ordering a second one.
        if (creation_ && jeton_.empty()) {
            envoyer(ecrireDemande(*creation_));
            return;
        }
        Demande d;
        d.genre = Demande::Genre::Bonjour;
        d.code = code_.toStdString();
        d.nom = nom_;
        d.jeton = jeton_;
        envoyer(ecrireDemande(d));
    });
    connect(&ws_, &QWebSocket::textMessageReceived, this, &Client::recevoir);
    // A table's own certificate is not signed by an authority: it is
    // trusted when it is the very one the invitation names.
    connect(&ws_, &QWebSocket::sslErrors, this, [this](const QList<QSslError>&) {
        const QSslCertificate c = ws_.sslConfiguration().peerCertificate();
        // The comparison is on exact text: toHex writes lower case, and rejoindre has lowered the
        // expected fingerprint. Without an expected one, a TLS error ends the attempt.
        if (!empreinte_.isEmpty() &&
            QString::fromLatin1(c.digest(QCryptographicHash::Sha256).toHex()) == empreinte_) {
            // Qt heeds this call only while the sslErrors signal is being handled; later the
            // handshake would already have failed.
            ws_.ignoreSslErrors();
            return;
        }
        quitte_ = true;
        if (erreur) erreur("Le certificat de la table n'est pas celui de l'invitation.");
    });
    connect(&ws_, &QWebSocket::disconnected, this, [this] {
        // The table closed the connection on purpose (a wrong code, a seat
        // freed, another connection for the seat): trying again would only
        // hear the same.
        if (ws_.closeCode() == QWebSocketProtocol::CloseCodePolicyViolated) quitte_ = true;
        emit deconnecte();
        emit nouvelleRecue();  // a command waiting for its answer gives up
        if (quitte_) return;
        // Kept by several servers: the next one may hold the table now.
        adresse_ = (adresse_ + 1) % adresses_.size();
        // rejoindre leaves at least one address in the list, so the modulo never divides by zero.
        // With three addresses, index 2 moves on to (2 + 1) % 3 = 0.
        url_ = adresses_[adresse_];
        reconnexion_.start(delaiReconnexion);
    });
    // No table at that address before one ever answered (a seat's token
    // kept from an earlier run included): said, and not tried again. Once
    // seated, a lost table is tried again until it is back.
    connect(&ws_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this](QAbstractSocket::SocketError) {
                // Kept by several servers: each address is tried once first.
                if (!accueilli_ && !quitte_ && ++essais_ >= adresses_.size()) {
                    // With two addresses, the first failure brings essais_ to 1 and the retry goes
                    // on to the other; the second brings it to 2 and ends the search.
                    quitte_ = true;
                    if (erreur)
                        erreur(std::string(MESSAGE_SANS_TABLE) + " : " +
                               ws_.errorString().toStdString());
                }
            });
}

Client::~Client() {
    // abort can emit disconnected at once, and its handler must find quitte_ already set or it
    // would start the timer again.
    quitte_ = true;
    miroir_.poste = nullptr;
    ws_.abort();
}

void Client::rejoindre(const QUrl& url, const QString& code, const std::string& nom,
                       const std::string& jeton, const QString& empreinte) {
    rejoindre(std::vector<QUrl>{url}, code, nom, jeton, empreinte);
}

void Client::rejoindre(const std::vector<QUrl>& adresses, const QString& code, const std::string& nom,
                       const std::string& jeton, const QString& empreinte) {
    adresses_ = adresses;
    empreinte_ = empreinte.toLower();
    if (!empreinte_.isEmpty())
        for (QUrl& u : adresses_) u.setScheme(QStringLiteral("wss"));
    // front() below and the rotation after a drop both need an element, so an empty list gets one
    // empty URL.
    if (adresses_.empty()) adresses_.emplace_back();
    adresse_ = 0;
    essais_ = 0;
    url_ = adresses_.front();
    code_ = code;
    nom_ = nom;
    jeton_ = jeton;
    quitte_ = false;
    connecter();
}

void Client::creer(const QUrl& url, const std::string& nom, int joueurs, const std::vector<int>& ordinateurs,
                   const std::string& niveau, const QString& empreinte) {
    Demande d;
    d.genre = Demande::Genre::Creer;
    d.nom = nom;
    d.joueurs = joueurs;
    d.ordinateurs = ordinateurs;
    d.niveau = niveau;
    // Must be stored before rejoindre: with the empty token passed below, it makes the connected
    // handler ask for a table instead of greeting one.
    creation_ = d;
    rejoindre(url, QString(), nom, {}, empreinte);
}

void Client::quitter() {
    quitte_ = true;
    reconnexion_.stop();
    ws_.close();
}

void Client::connecter() {
    if (quitte_) return;
    QWebSocketHandshakeOptions options;
    options.setSubprotocols({QString::fromLatin1(PROTOCOLE)});
    ws_.open(url_, options);
}

void Client::envoyer(const std::string& message) {
    ws_.sendTextMessage(QString::fromStdString(message));
}

Resultat Client::transmettre(int siege, const Ordre& ordre) {
    if (siege != siege_ || !connecte()) return Resultat::refus(REFUS_PAS_VOTRE_TOUR);
    Demande d;
    d.genre = Demande::Genre::Commande;
    d.id = ++numero_;
    d.ordre = ordre;
    attendu_ = d.id;
    resultat_.reset();
    envoyer(ecrireDemande(d));
    QEventLoop boucle;
    QTimer limite;
    limite.setSingleShot(true);
    connect(&limite, &QTimer::timeout, &boucle, &QEventLoop::quit);
    // The signal also comes for views, boxes and a lost connection, so the loop ends only on the
    // awaited result or when the connection is gone.
    connect(this, &Client::nouvelleRecue, &boucle, [&] {
        if (resultat_ || !connecte()) boucle.quit();
    });
    limite.start(delaiReponse);
    boucle.exec();
    // Ids start at 1, so -1 matches no command: an answer that comes after the limit is dropped in
    // appliquer.
    attendu_ = -1;
    if (!resultat_) return Resultat::refus("La table ne répond pas.");
    Resultat r{resultat_->fait, resultat_->texte};
    resultat_.reset();
    // The windows here react to what was done as they do at the table.
    if (r.fait) {
        // Stays empty for the commands not listed, and no event is then raised; Acheter on a lot
        // becomes an Achat event carrying that same lot.
        std::optional<Evenement::Genre> genre;
        switch (ordre.commande) {
            case Commande::Acheter: genre = Evenement::Genre::Achat; break;
            case Commande::Hypothequer: genre = Evenement::Genre::Hypotheque; break;
            case Commande::Vendre: genre = Evenement::Genre::Vente; break;
            case Commande::ChoisirMaisons: genre = Evenement::Genre::ChoixMaisons; break;
            case Commande::AcheterMaisons:
            case Commande::VendreMaisons: genre = Evenement::Genre::Maisons; break;
            default: break;
        }
        if (genre) {
            Evenement ev(*genre, siege);
            ev.lot = ordre.lot;
            for (Observateur* o : miroir_.observateurs) o->evenement(miroir_, ev);
        }
    }
    return r;
}

void Client::discuter(const std::string& texte) {
    if (!raisonDiscussion(texte).empty() || !connecte()) return;
    Demande d;
    d.genre = Demande::Genre::Discussion;
    d.texte = texte;
    envoyer(ecrireDemande(d));
}

void Client::recevoir(const QString& message) {
    const QByteArray utf8 = message.toUtf8();
    const auto n =
        lireNouvelle(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (!n) return;
    appliquer(*n);
    // Emitted after appliquer, so that transmettre, woken by it, already finds resultat_ filled.
    emit nouvelleRecue();
}

namespace {
void signalerA(Partie& p, const Evenement& ev) {
    for (Observateur* o : p.observateurs) o->evenement(p, ev);
}
}  // namespace

void Client::appliquer(const Nouvelle& n) {
    switch (n.genre) {
        case Nouvelle::Genre::Accueil:
            accueilli_ = true;
            siege_ = n.siege;
            essais_ = 0;
            creation_.reset();
            if (!n.jeton.empty()) jeton_ = n.jeton;
            emit accueilli();
            break;
        case Nouvelle::Genre::Vue: {
            appliquerVue(miroir_, n);
            questionA_ = n.questionA;
            if (n.journalEntier) journal_.clear();
            journal_.insert(journal_.end(), n.lignes.begin(), n.lignes.end());
            if (n.statistiques) statistiques_ = *n.statistiques;
            sortants_ = n.sortants;
            ++vues_;
            // The windows here follow where the turn stands, as they follow the
            // game's own events at the table.
            const Etat& e = miroir_.etat();
            // Events are raised on changes between two views: choixPrison true in two views
            // running signals the wait once. courant_ starts at 0, so a first view with player 1
            // to move signals a turn.
            if (e.joueurCourant != courant_) signalerA(miroir_, Evenement(Evenement::Genre::Tour, e.joueurCourant));
            if (n.choixPrison && !choixPrison_)
                signalerA(miroir_, Evenement(Evenement::Genre::AttentePrison, e.joueurCourant));
            if (!n.choixPrison && choixPrison_)
                signalerA(miroir_, Evenement(Evenement::Genre::FinAttentePrison, e.joueurCourant));
            if (n.finie && !finie_) signalerA(miroir_, Evenement(Evenement::Genre::Fin, e.joueurCourant));
            courant_ = e.joueurCourant;
            choixPrison_ = n.choixPrison;
            finie_ = n.finie;
            miroir_.montrer();
            if (vueRecue) vueRecue();
            break;
        }
        case Nouvelle::Genre::Resultat:
            if (n.id == attendu_) resultat_ = n;
            break;
        case Nouvelle::Genre::Boite:
            if (boite) boite(n.texte, n.titre);
            break;
        case Nouvelle::Genre::Question: {
            // Without a callback the answer is No, and it is still sent, so the table does not
            // wait out its limit.
            const bool oui = question ? question(n.texte, n.titre) : false;
            Demande d;
            d.genre = Demande::Genre::Reponse;
            d.id = n.id;
            d.oui = oui;
            envoyer(ecrireDemande(d));
            break;
        }
        case Nouvelle::Genre::Discussion:
            // Chat needs nothing here: the table adds the line to its journal, which arrives with
            // the views.
            break;
        case Nouvelle::Genre::Erreur:
            if (erreur) erreur(n.texte);
            break;
        case Nouvelle::Genre::Table:
            code_ = QString::fromStdString(n.texte);
            if (tableCreee) tableCreee(code_);
            break;
    }
}

}  // namespace cadastra

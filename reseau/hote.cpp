/*
 * Serves a game table over WebSockets: sockets are accepted, greeted and given seats, their
 * commands are played on the local game, and views of it go back. A message passes from
 * recevoirTexte through Guichet::lire, which limits its rate and parses it, to recevoir, which
 * hands it on by kind. Seats in places_ outlive their connections: the digest of a token lets a
 * player return, and an absence clock gives the seat to the computer meanwhile. question_ holds
 * the one question under way; demander blocks on it until repondre or a timer emits finAttente,
 * and commands are refused until then.
 */
#include "reseau/hote.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QSslKey>
#include <QSslSocket>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QWebSocket>
#include <algorithm>

#include <unistd.h>

namespace cadastra {

QString nouveauCode() {
    // The 32 signs leave out I, O, 0 and 1, which are easily mistaken for one another. The letters
    // are capitals only, which saluer relies on when it raises a typed code to upper case.
    static const char ALPHABET[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString code;
    // sizeof counts the closing zero, so the bound is 33 - 1 = 32 and the index runs from 0 to 31.
    for (std::size_t i = 0; i < CODE_TABLE; ++i)
        code += QLatin1Char(ALPHABET[QRandomGenerator::system()->bounded(
            static_cast<quint32>(sizeof(ALPHABET) - 1))]);
    return code;
}

std::string nouveauJeton() {
    // Four words of 32 bits make 128 random bits, 16 bytes, written as 32 hex digits.
    quint32 mots[4];
    QRandomGenerator::system()->fillRange(mots);
    return QByteArray(reinterpret_cast<const char*>(mots), sizeof(mots)).toHex().toStdString();
}

std::string empreinteDe(const std::string& jeton) {
    // Seats and the saved table keep this digest, not the token; saluer hashes the token it is
    // shown and compares digests.
    return QCryptographicHash::hash(QByteArray::fromStdString(jeton), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// ws_ runs in non-secure mode even for encrypted tables, because serveur_ accepts the sockets and
// TLS is finished before a socket is handed to it.
Ecoute::Ecoute(QObject* parent)
    : QObject(parent), ws_(QStringLiteral("Cadastra"), QWebSocketServer::NonSecureMode) {
    ws_.setSupportedSubprotocols({QString::fromLatin1(PROTOCOLE)});
    connect(&serveur_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = serveur_.nextPendingConnection()) {
            s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            // Serveur makes a QSslSocket only when a certificate is set, so the type tells which
            // path to take.
            auto* chiffre = qobject_cast<QSslSocket*>(s);
            if (!chiffre) {
                ws_.handleConnection(s);
                continue;
            }
            // Encrypted: the WebSocket starts once the TLS handshake is done;
            // one that fails, or takes longer than a greeting may, is dropped.
            connect(chiffre, &QSslSocket::encrypted, this, [this, chiffre] { ws_.handleConnection(chiffre); });
            connect(chiffre, &QAbstractSocket::errorOccurred, chiffre, &QObject::deleteLater);
            // The socket is the timer's context, so a socket deleted earlier takes the pending
            // call with it.
            QTimer::singleShot(delaiChiffrement, chiffre, [chiffre] {
                if (!chiffre->isEncrypted()) chiffre->abort();
            });
            chiffre->startServerEncryption();
        }
    });
    connect(&ws_, &QWebSocketServer::newConnection, this, [this] {
        while (QWebSocket* ws = ws_.nextPendingConnection()) {
            ws->setParent(this);
            // Set before nouvelle hands the socket over, so that Qt turns away an oversized
            // message while it is still being received.
            ws->setMaxAllowedIncomingMessageSize(TAILLE_MESSAGE_MAX);
            ws->setMaxAllowedIncomingFrameSize(TAILLE_MESSAGE_MAX);
            emit nouvelle(ws);
        }
    });
}

Ecoute::~Ecoute() = default;

Hote::Hote(Table& table, QObject* parent)
    : QObject(parent), table_(table), code_(nouveauCode()) {
    limiteQuestion_.setSingleShot(true);
    connect(&limiteQuestion_, &QTimer::timeout, this, &Hote::finAttente);
    for (int siege = 1; siege <= NB_SIEGES; ++siege) {
        Place& place = places_[static_cast<std::size_t>(siege)];
        place.absence.setSingleShot(true);
        connect(&place.absence, &QTimer::timeout, this, [this, siege] { absent(siege); });
    }
    // The hooks below capture this object and the destructor removes them, so the table must
    // outlive it.
    table_.partie().observateurs.push_back(this);
    table_.boiteAilleurs = [this](int siege, const std::string& texte, int boutons,
                                  const std::string& titre) {
        return boite(siege, texte, boutons, titre);
    };
    table_.attenteAilleurs = [this] { return question_.has_value(); };
    // The table written keeps its code, its port and who holds each seat, so
    // that it opens again as it was and its players come back to it.
    table_.completerSauvegarde = [this](Sauvegarde& s) {
        Sauvegarde::Reseau r;
        r.code = code_.toStdString();
        r.port = port();
        for (int siege = 1; siege <= NB_SIEGES; ++siege) {
            const Place& place = places_[static_cast<std::size_t>(siege)];
            if (!place.empreinte.empty()) r.places.push_back({siege, place.nom, place.empreinte});
        }
        s.reseau = std::move(r);
    };
}

Hote::~Hote() {
    auto& o = table_.partie().observateurs;
    o.erase(std::remove(o.begin(), o.end(), static_cast<Observateur*>(this)), o.end());
    table_.boiteAilleurs = nullptr;
    table_.attenteAilleurs = nullptr;
    table_.completerSauvegarde = nullptr;
    // The connections end with the table: nothing of theirs is played or
    // written any more.
    for (auto& c : connexions_) {
        c->accueil.stop();
        c->lien = nullptr;
    }
    connexions_.clear();
}

namespace {
// A socket of this program's own, as a table sees it.
class LienWebSocket : public Lien {
public:
    explicit LienWebSocket(QWebSocket* ws) : ws_(ws) {}
    ~LienWebSocket() override {
        if (!ws_) return;
        // Cuts the signals first: otherwise abort could emit disconnected and call perdre for a
        // record that is being destroyed.
        ws_->disconnect();
        ws_->abort();
        ws_->deleteLater();
    }
    void envoyer(const std::string& message) override {
        if (ws_ && ws_->isValid()) ws_->sendTextMessage(QString::fromStdString(message));
    }
    void fermer(const std::string& raison) override {
        if (!ws_) return;
        // The reason goes as an ordinary message and again in the close frame. The policy code
        // matters too: Client takes it as final and does not reconnect.
        envoyer(messageErreur(raison));
        ws_->close(QWebSocketProtocol::CloseCodePolicyViolated, QString::fromStdString(raison));
    }

private:
    QPointer<QWebSocket> ws_;
};
}  // namespace

// A token bucket: rafale is its size and debit its refill per second. It starts full, so a new
// connection may send a burst at once.
Guichet::Guichet(double debit, double rafale) : debit_(debit), rafale_(rafale), jetons_(rafale) {
    horloge_.start();
}

Guichet::Lu Guichet::lire(const QString& message) {
    Lu lu;
    // So many messages a second, with a burst allowed; beyond, the connection closes.
    const double secondes = static_cast<double>(horloge_.restart()) / 1000.0;
    // With debit 5 and rafale 10, 2 tokens left and half a second gone give min(10, 2 + 2.5) =
    // 4.5, of which this message takes 1.
    jetons_ = std::min(rafale_, jetons_ + secondes * debit_);
    if (jetons_ < 1) {
        lu.erreur = "Trop de messages.";
        lu.fermer = true;
        return lu;
    }
    jetons_ -= 1;
    if (message.isNull()) {
        lu.erreur = "Seuls les messages texte sont compris.";
        return lu;
    }
    const QByteArray utf8 = message.toUtf8();
    // The limit is in bytes of UTF-8, not in characters: « é » counts as two.
    if (static_cast<std::size_t>(utf8.size()) > TAILLE_MESSAGE_MAX) {
        lu.erreur = "Message trop long.";
        lu.fermer = true;
        return lu;
    }
    LectureDemande lue =
        lireDemande(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    lu.demande = std::move(lue.demande);
    lu.erreur = std::move(lue.erreur);
    return lu;
}

void Ecoute::Serveur::incomingConnection(qintptr descripteur) {
    // The descriptor belongs to no Qt object yet, so a refused one has to be closed by hand.
    if (admettre && !admettre()) {
        ::close(static_cast<int>(descripteur));
        return;
    }
    if (!tls) {
        QTcpServer::incomingConnection(descripteur);
        return;
    }
    auto* s = new QSslSocket(this);
    if (!s->setSocketDescriptor(descripteur)) {
        delete s;
        return;
    }
    // The configuration must be in place before the socket is queued, since Ecoute starts the
    // handshake when it takes it from the queue.
    s->setSslConfiguration(*tls);
    addPendingConnection(s);
}

bool Ecoute::securiser(const QString& certificat, const QString& cle, QString* erreur) {
    auto lire = [](const QString& chemin, QByteArray& contenu) {
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly)) return false;
        contenu = f.readAll();
        return true;
    };
    QByteArray pemCertificat, pemCle;
    // A failure here or below returns before serveur_.tls is touched, so the earlier setting stays
    // in force.
    if (!lire(certificat, pemCertificat) || !lire(cle, pemCle)) {
        if (erreur) *erreur = QStringLiteral("certificat ou clé illisible");
        return false;
    }
    const QList<QSslCertificate> certificats = QSslCertificate::fromData(pemCertificat, QSsl::Pem);
    // QSslKey has to be told the algorithm, so RSA is tried first and elliptic curve when that
    // gives a null key.
    QSslKey clef(pemCle, QSsl::Rsa, QSsl::Pem);
    if (clef.isNull()) clef = QSslKey(pemCle, QSsl::Ec, QSsl::Pem);
    if (certificats.isEmpty() || clef.isNull()) {
        if (erreur) *erreur = QStringLiteral("certificat ou clé au mauvais format (PEM attendu)");
        return false;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificats.first());
    configuration.setPrivateKey(clef);
    // Players show no certificate; the table's code and their seat token tell who they are.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    serveur_.tls = configuration;
    return true;
}

QString Ecoute::empreinteCertificat() const {
    if (!serveur_.tls) return QString();
    return QString::fromLatin1(serveur_.tls->localCertificate().digest(QCryptographicHash::Sha256).toHex());
}

bool Ecoute::ecouter(const QHostAddress& adresse, quint16 port, QString* erreur) {
    if (!serveur_.listen(adresse, port)) {
        if (erreur) *erreur = serveur_.errorString();
        return false;
    }
    return true;
}

Ecoute& Hote::ecoute() {
    // Made on first use, so securiser and ecouter can come in either order and share one listener.
    // delaiAccueil is copied here; a later change of it does not reach the TLS limit.
    if (!ecoute_) {
        ecoute_ = std::make_unique<Ecoute>(this);
        ecoute_->delaiChiffrement = delaiAccueil;
        connect(ecoute_.get(), &Ecoute::nouvelle, this, &Hote::accueillir);
    }
    return *ecoute_;
}

bool Hote::securiser(const QString& certificat, const QString& cle, QString* erreur) {
    return ecoute().securiser(certificat, cle, erreur);
}

QString Hote::empreinteCertificat() const {
    return ecoute_ ? ecoute_->empreinteCertificat() : QString();
}

bool Hote::ecouter(const QHostAddress& adresse, quint16 port, QString* erreur) {
    if (!ecoute().ecouter(adresse, port, erreur)) return false;
    siegesModifies();
    return true;
}

void Hote::siegesModifies() {
    for (int siege = 1; siege <= NB_SIEGES; ++siege) {
        Place& place = places_[static_cast<std::size_t>(siege)];
        // A seat that is not remote, or has its player, needs no clock. For the rest, a running
        // clock is not restarted, or repeated calls would push the computer's takeover back each
        // time.
        if (!distant(siege) || place.connexion)
            place.absence.stop();
        else if (!place.absence.isActive())
            place.absence.start(delaiAbsence);
    }
}

quint16 Hote::port() const { return ecoute_ ? ecoute_->port() : 0; }

std::size_t Hote::connexions() const {
    return static_cast<std::size_t>(std::count_if(connexions_.begin(), connexions_.end(),
                                                  [](const auto& c) { return c->lien != nullptr; }));
}

std::string Hote::nom(int siege) const {
    return siege >= 1 && siege <= NB_SIEGES ? places_[static_cast<std::size_t>(siege)].nom
                                            : std::string();
}

bool Hote::connecte(int siege) const {
    return siege >= 1 && siege <= NB_SIEGES &&
           places_[static_cast<std::size_t>(siege)].connexion != nullptr;
}

std::string Hote::empreinte(int siege) const {
    return siege >= 1 && siege <= NB_SIEGES ? places_[static_cast<std::size_t>(siege)].empreinte
                                            : std::string();
}

void Hote::reprendreEmpreinte(int siege, const std::string& empreinte, const std::string& nom) {
    if (siege < 1 || siege > NB_SIEGES) return;
    Place& place = places_[static_cast<std::size_t>(siege)];
    // This is the digest a saved table holds, not the token; the player still has the token that
    // gives it and can take the seat again with it.
    place.empreinte = empreinte;
    place.nom = nom;
}

void Hote::liberer(int siege) {
    if (siege < 1 || siege > NB_SIEGES) return;
    Place& place = places_[static_cast<std::size_t>(siege)];
    if (place.connexion) fermer(*place.connexion, "L'hôte a libéré votre place.");
    place.connexion = nullptr;
    // Without the fingerprint, the old token no longer finds a seat.
    place.empreinte.clear();
    place.nom.clear();
    place.absence.stop();
    if (siegesChanges) siegesChanges();
}

void Hote::discuter(int siege, const std::string& texte) {
    if (!raisonDiscussion(texte).empty() || siege < 1 || siege > NB_SIEGES) return;
    ajouterAuJournal(table_.partie().etat().joueurs[siege].nom + " : " + texte);
}

void Hote::evenement(const Partie& p, const Evenement& ev) {
    if (ev.genre == Evenement::Genre::Elimine) sortants_.push_back(sortantDe(p.etat(), ev.siege));
    // A new game in the old one's place: those who went out of the old one
    // are not out of this one.
    if (ev.genre == Evenement::Genre::Tour)
        std::erase_if(sortants_, [&p](const Sortant& s) { return p.etat().joueurs[s.siege].elimine == FAUX; });
    if (ev.genre == Evenement::Genre::Tour || ev.genre == Evenement::Genre::Fin) diffuser();
}

void Hote::montrer(const Partie&) { diffuser(); }

bool Hote::distant(int siege) const {
    const Occupant& o = table_.occupant(siege);
    // False while the computer stands in, although the occupant's own distant flag stays set;
    // saluer uses that flag to find seats.
    return o.distant && !o.ordinateur;
}

Hote::Connexion* Hote::brancher(Lien& lien) {
    auto c = std::make_unique<Connexion>();
    Connexion* brut = c.get();
    c->lien = &lien;
    // Numbers are not reused, so commander can look a connection up again even when its record may
    // have been erased.
    c->numero = ++numeros_;
    connexions_.push_back(std::move(c));
    brut->accueil.setSingleShot(true);
    connect(&brut->accueil, &QTimer::timeout, this, [this, brut] {
        if (brut->siege == 0) fermer(*brut, "Présentez-vous dans les 10 secondes.");
    });
    brut->accueil.start(delaiAccueil);
    return brut;
}

void Hote::accueillir(QWebSocket* ws) {
    auto lien = std::make_unique<LienWebSocket>(ws);
    Connexion* brut = brancher(*lien);
    brut->proprietaire = std::move(lien);
    brut->guichet.emplace(debit, rafale);
    // Connected before the protocol check, so that a refused socket is cleaned up by perdre as
    // well.
    connect(ws, &QWebSocket::disconnected, this, [this, brut] { perdre(brut); });
    if (ws->subprotocol() != QLatin1String(PROTOCOLE)) {
        fermer(*brut, MESSAGE_AUTRE_VERSION);
        return;
    }
    connect(ws, &QWebSocket::textMessageReceived, this,
            [this, brut](const QString& message) { recevoirTexte(*brut, message); });
    connect(ws, &QWebSocket::binaryMessageReceived, this, [this, brut](const QByteArray&) {
        recevoirTexte(*brut, QString());
    });
}

void Hote::recevoirTexte(Connexion& c, const QString& message) {
    if (!c.lien || !c.guichet) return;
    Guichet::Lu lu = c.guichet->lire(message);
    // fermer is set for flooding and oversized messages; an unreadable request costs only an error
    // message, and the player may go on.
    if (lu.fermer) {
        fermer(c, lu.erreur);
        return;
    }
    if (!lu.demande) {
        envoyer(c, messageErreur(lu.erreur));
        return;
    }
    recevoir(c, *lu.demande);
}

void Hote::recevoir(Connexion& c, const Demande& d) {
    if (!c.lien) return;
    if (d.genre == Demande::Genre::Bonjour) {
        saluer(c, d);
        return;
    }
    if (d.genre == Demande::Genre::Creer) {
        envoyer(c, messageErreur("Cette table n'en crée pas d'autres : rejoignez-la avec son code."));
        return;
    }
    if (c.siege == 0) {
        envoyer(c, messageErreur("Présentez-vous d'abord."));
        return;
    }
    switch (d.genre) {
        case Demande::Genre::Commande:
            commander(c, d);
            break;
        case Demande::Genre::Reponse:
            repondre(c, d);
            break;
        case Demande::Genre::Discussion:
            discuter(c.siege, d.texte);
            break;
        case Demande::Genre::Bonjour:
        case Demande::Genre::Creer:
            break;
    }
}

void Hote::saluer(Connexion& c, const Demande& d) {
    if (c.siege != 0) {
        envoyer(c, messageErreur("Vous êtes déjà assis à cette table."));
        return;
    }
    if (QString::fromStdString(d.code).toUpper() != code_) {
        fermer(c, "Aucune table n'a ce code.");
        return;
    }
    const Etat& e = table_.partie().etat();
    int siege = 0;
    // A token names its seat by digest, whoever plays it now. An unknown one is refused instead of
    // falling back to a free seat.
    if (!d.jeton.empty()) {
        const std::string empreinte = empreinteDe(d.jeton);
        for (int s = 1; s <= NB_SIEGES; ++s)
            if (places_[static_cast<std::size_t>(s)].empreinte == empreinte) siege = s;
        if (siege == 0) {
            fermer(c, "Cette place n'est plus la vôtre.");
            return;
        }
    } else {
        // Takes the lowest seat that is remote, unheld and still in the game. The test reads the
        // occupant's flag, not distant(), so a seat the computer is minding can still be taken.
        for (int s = 1; s <= table_.nbJoueursDepart() && siege == 0; ++s)
            if (table_.occupant(s).distant && places_[static_cast<std::size_t>(s)].empreinte.empty() &&
                e.joueurs[s].elimine == FAUX)
                siege = s;
        if (siege == 0) {
            fermer(c, "Il n'y a plus de place libre à cette table.");
            return;
        }
    }
    Place& place = places_[static_cast<std::size_t>(siege)];
    if (place.connexion && place.connexion != &c) {
        Connexion* ancienne = place.connexion;
        place.connexion = nullptr;
        // Cleared before closing, so that perdre, when it comes, does not report this seat as
        // lost.
        ancienne->siege = 0;
        fermer(*ancienne, "Vous avez rejoint la table depuis une autre connexion.");
    }
    std::string jeton = d.jeton;
    if (jeton.empty()) {
        jeton = nouveauJeton();
        place.empreinte = empreinteDe(jeton);
        place.nom = d.nom;
        // The seat takes its player's name.
        Etat nomme = e;
        nomme.joueurs[siege].nom = d.nom;
        table_.partie().reprendre(nomme);
        // Every screen, this one included, shows the new name.
        table_.partie().montrer();
    }
    c.siege = siege;
    c.accueil.stop();
    place.connexion = &c;
    place.absence.stop();
    if (d.jeton.empty() && placePrise) placePrise();
    // Must precede the journal line: that line calls diffuser, which sends this connection a view,
    // and the player needs to know his seat first.
    envoyer(c, messageAccueil(siege, jeton));
    if (d.jeton.empty()) ajouterAuJournal(place.nom + " rejoint la table.");
    // A seat the computer played while nobody held it is the newcomer's at once.
    if (place.remplace || (!d.jeton.empty() && table_.occupant(siege).ordinateur)) {
        place.remplace = false;
        // Copied, changed in one flag and handed back, so the computer's level for the seat is
        // kept.
        Occupant o = table_.occupant(siege);
        o.ordinateur = false;
        table_.confier(siege, o);
        if (!d.jeton.empty()) ajouterAuJournal(place.nom + " est de retour.");
    }
    envoyerVue(c, true);
    // A player coming back in the middle of a question gets it again under the same id, so his
    // answer is still accepted.
    if (question_ && question_->siege == siege && !question_->reponse)
        envoyer(c, messageQuestion(question_->id, question_->texte, question_->titre));
    table_.enregistrer();
    diffuser();
    if (siegesChanges) siegesChanges();
}

void Hote::commander(Connexion& c, const Demande& d) {
    const std::uint64_t numero = c.numero;
    // A question waits: the command that asked it is half-way.
    if (question_ || table_.partie().phase() == Phase::Question) {
        envoyer(c, messageResultat(d.id, false, REFUS_QUESTION));
        return;
    }
    const int siege = c.siege;
    // The host handed the seat to the computer: its commands are the computer's.
    if (!distant(siege)) {
        envoyer(c, messageResultat(d.id, false, "L'ordinateur joue cette place."));
        return;
    }
    // Copies, because executer may run the command after d and c are gone.
    const std::int64_t id = d.id;
    const Ordre ordre = d.ordre;
    auto jouer = [this, siege, id, ordre, numero] {
        const int tour = table_.partie().etat().joueurCourant;
        const bool finie = table_.partie().finie();
        // May block inside demander while events go on, so connexions_ can change before this
        // returns.
        const Resultat r = table_.partie().jouer(siege, ordre);
        if (tourAvance && (table_.partie().etat().joueurCourant != tour || table_.partie().finie() != finie))
            tourAvance();
        // The connection may have gone while the command waited on a question.
        for (auto& autre : connexions_)
            if (autre->numero == numero && autre->lien) envoyer(*autre, messageResultat(id, r.fait, r.raison));
    };
    if (executer)
        executer(jouer);
    else
        jouer();
}

void Hote::repondre(Connexion& c, const Demande& d) {
    // The id stops a late answer from settling a newer question, and reponse stops a second answer
    // to the same one.
    if (!question_ || question_->siege != c.siege || question_->id != d.id || question_->reponse) {
        envoyer(c, messageErreur("Aucune question ne vous attend."));
        return;
    }
    // Stored before finAttente, because demander reads it as soon as its loop ends; an empty value
    // there is taken for a timeout.
    question_->reponse = d.oui;
    limiteQuestion_.stop();
    emit finAttente();
}

std::optional<int> Hote::boite(int siege, const std::string& texte, int boutons,
                               const std::string& titre) {
    if (siege == TOUS) {
        diffuser();
        for (auto& c : connexions_)
            if (c->siege) envoyer(*c, messageBoite(texte, titre));
        return std::nullopt;
    }
    if (!distant(siege)) return std::nullopt;
    if (boutons != BOUTONS_OUI_NON) {
        // An information for a remote player: on his screen only, the others
        // read it in the journal. Nobody there: the journal keeps it.
        if (Connexion* c = places_[static_cast<std::size_t>(siege)].connexion) {
            diffuser();
            envoyer(*c, messageBoite(texte, titre));
        }
        // A box without Yes and No needs no decision, so the game goes on at once, whether or not
        // it was read.
        return REPONSE_OK;
    }
    return demander(siege, texte, titre);
}

int Hote::demander(int siege, const std::string& texte, const std::string& titre) {
    // Set before the broadcast: the view names the seat asked, and commander refuses commands as
    // long as this is there.
    question_ = QuestionDistante{siege, ++numero_, texte, titre, std::nullopt};
    diffuser();
    if (siegesChanges) siegesChanges();
    // With nobody connected the wait goes on all the same: saluer sends the question to a player
    // who returns in time.
    if (Connexion* c = places_[static_cast<std::size_t>(siege)].connexion)
        envoyer(*c, messageQuestion(question_->id, texte, titre));
    limiteQuestion_.start(delaiQuestion);
    if (attendre) {
        attendre();
    } else {
        QEventLoop boucle;
        connect(this, &Hote::finAttente, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
    limiteQuestion_.stop();
    bool oui = false;
    if (question_->reponse) {
        oui = *question_->reponse;
    } else {
        // Nobody answered in time: the computer answers for him.
        const Partie& p = table_.partie();
        // If the game holds no question, oui stays false and the answer is No.
        if (const Question* q = p.questionPosee()) {
            DecideurOrdinateur decideur(table_.occupant(siege).niveau);
            oui = decideur.repondre(p, *q);
        }
        // Cleared before the journal line, which broadcasts: the view would otherwise still name
        // this seat as being asked.
        question_.reset();
        ajouterAuJournal("Sans réponse de " + p.etat().joueurs[siege].nom +
                         ", l'ordinateur a répondu « " + (oui ? "Oui" : "Non") + " ».");
    }
    question_.reset();
    diffuser();
    if (siegesChanges) siegesChanges();
    return oui ? REPONSE_OUI : REPONSE_NON;
}

void Hote::absent(int siege) {
    Place& place = places_[static_cast<std::size_t>(siege)];
    if (place.connexion || !distant(siege)) return;
    Occupant o = table_.occupant(siege);
    o.ordinateur = true;
    place.remplace = true;
    const std::string nom = table_.partie().etat().joueurs[siege].nom;
    ajouterAuJournal("L'ordinateur joue pour " + nom + " en son absence.");
    table_.confier(siege, o);
    if (siegesChanges) siegesChanges();
}

void Hote::perdre(Connexion* c) {
    const auto it = std::find_if(connexions_.begin(), connexions_.end(),
                                 [c](const auto& p) { return p.get() == c; });
    if (it == connexions_.end()) return;
    if (c->siege) {
        Place& place = places_[static_cast<std::size_t>(c->siege)];
        // False when another connection has taken the seat or liberer has freed it: then there is
        // no loss to report and no clock to start.
        if (place.connexion == c) {
            place.connexion = nullptr;
            if (distant(c->siege)) place.absence.start(delaiAbsence);
            ajouterAuJournal(table_.partie().etat().joueurs[c->siege].nom + " a perdu la connexion.");
        }
        c->siege = 0;
        if (siegesChanges) siegesChanges();
    }
    c->accueil.stop();
    c->lien = nullptr;
    // The connection's record goes once nothing under way holds it.
    QTimer::singleShot(0, this, [this, c] {
        connexions_.erase(std::remove_if(connexions_.begin(), connexions_.end(),
                                         [c](const auto& p) { return p.get() == c; }),
                          connexions_.end());
    });
}

void Hote::fermer(Connexion& c, const std::string& raison) {
    // Only asks for the close; the record is cleared up in perdre, once the socket reports it.
    if (c.lien) c.lien->fermer(raison);
}

void Hote::envoyer(Connexion& c, const std::string& message) {
    if (c.lien) c.lien->envoyer(message);
}

std::string Hote::etatVu() const {
    const Partie& p = table_.partie();
    // No journal lines go in, so two equal texts mean that nothing visible moved; envoyerVue uses
    // this to skip a screen.
    return messageVue(p.etat(), p.finie(), p.phase() == Phase::ChoixPrison, questionA(), {}, false);
}

void Hote::envoyerVue(Connexion& c, bool tout, const std::string* dejaVu) {
    const Partie& p = table_.partie();
    const auto& lignes = table_.journal().lignes();
    // A journal shorter than what was sent was started afresh: it goes whole.
    if (lignes.size() < c.lignesEnvoyees) tout = true;
    const int questionA = question_ ? question_->siege : 0;
    const bool prison = p.phase() == Phase::ChoixPrison;
    std::string etat = dejaVu ? *dejaVu : etatVu();
    const std::size_t depuis = tout ? 0 : c.lignesEnvoyees;
    if (!tout && depuis == lignes.size() && etat == c.derniereVue) return;
    const std::vector<std::string> nouvelles(lignes.begin() + static_cast<std::ptrdiff_t>(depuis),
                                             lignes.end());
    c.derniereVue = std::move(etat);
    c.lignesEnvoyees = lignes.size();
    // The statistics go along when they moved on (a turn ended).
    const Statistiques& stats = table_.statistiques();
    // The count of releves is the mark of change, so the statistics are not sent along with every
    // view.
    const bool releves = tout || stats.releves().size() != c.relevesEnvoyes;
    c.relevesEnvoyes = stats.releves().size();
    envoyer(c, messageVue(p.etat(), p.finie(), prison, questionA, nouvelles, tout,
                          releves ? &stats : nullptr, &sortants_));
}

void Hote::diffuser() {
    // A call made while a broadcast is under way returns at once, so connexions_ is not walked
    // twice at a time.
    if (diffusion_) return;
    diffusion_ = true;
    // The game as seen is written once for every screen.
    std::optional<std::string> etat;
    for (auto& c : connexions_) {
        if (!c->siege || !c->lien) continue;
        if (!etat) etat = etatVu();
        envoyerVue(*c, false, &*etat);
    }
    diffusion_ = false;
}

void Hote::ajouterAuJournal(const std::string& ligne) {
    table_.journal().ajouter(ligne);
    diffuser();
}

}  // namespace cadastra

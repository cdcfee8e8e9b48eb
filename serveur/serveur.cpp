#include "serveur/serveur.h"

#include <QCryptographicHash>
#include <QWebSocket>
#include <algorithm>
#include <cstdio>

#include "serveur/entrepot.h"

namespace cadastra {

struct Serveur::Connexion {
    QWebSocket* ws = nullptr;
    Guichet guichet;
    QTimer accueil;
    Atelier* atelier = nullptr;  // once it asked for a table
    Connexion(QWebSocket* w, double debit, double rafale) : ws(w), guichet(debit, rafale) {}
};

Serveur::Serveur(const Options& options, QObject* parent) : QObject(parent), options_(options) {
    horloge_.start();
    ecoute_.delaiChiffrement = options_.tables.delaiAccueil;
    connect(&ecoute_, &Ecoute::nouvelle, this, &Serveur::accueillir);
    journal_.setInterval(options_.intervalleJournal);
    connect(&journal_, &QTimer::timeout, this, &Serveur::journal);
    jetonsConnexions_ = options_.rafaleConnexions;
    depuisConnexion_.start();
    ecoute_.admettre([this] {
        const double secondes = static_cast<double>(depuisConnexion_.restart()) / 1000.0;
        jetonsConnexions_ = std::min(options_.rafaleConnexions,
                                     jetonsConnexions_ + secondes * options_.connexionsParSeconde);
        if (jetonsConnexions_ < 1) return false;
        jetonsConnexions_ -= 1;
        return true;
    });
}

Serveur::~Serveur() { arreter(); }

bool Serveur::demarrer(QString* erreur) {
    if (!options_.certificat.isEmpty() &&
        !ecoute_.securiser(options_.certificat, options_.cle, erreur))
        return false;
    entrepot_ = Entrepot::ouvrir(options_.tables.base, options_.tables.nomServeur, erreur);
    if (!entrepot_) return false;
    const int n = std::max(1, options_.ateliers);
    for (int i = 0; i < n; ++i) {
        auto fil = std::make_unique<QThread>();
        fil->setObjectName(QStringLiteral("atelier %1").arg(i + 1));
        auto* atelier = new Atelier(*this, i, options_.tables);
        atelier->moveToThread(fil.get());
        connect(fil.get(), &QThread::finished, atelier, &QObject::deleteLater);
        fil->start();
        bool ok = false;
        QString raison;
        QMetaObject::invokeMethod(
            atelier, [&] { ok = atelier->demarrer(*entrepot_, &raison); },
            Qt::BlockingQueuedConnection);
        ateliers_.push_back(atelier);
        fils_.push_back(std::move(fil));
        if (!ok) {
            if (erreur) *erreur = raison;
            arreter();
            return false;
        }
    }
    if (!ecoute_.ecouter(options_.adresse, options_.port, erreur)) {
        arreter();
        return false;
    }
    depuisJournal_.start();
    journal_.start();
    return true;
}

void Serveur::arreter() {
    journal_.stop();
    for (auto& [id, c] : connexions_) {
        c->ws->disconnect(this);
        c->ws->abort();
        c->ws->deleteLater();
    }
    connexions_.clear();
    for (Atelier* a : ateliers_)
        QMetaObject::invokeMethod(
            a, [a] { a->arreter(); }, Qt::BlockingQueuedConnection);
    for (auto& fil : fils_) {
        fil->quit();
        fil->wait();
    }
    fils_.clear();
    ateliers_.clear();
}

Atelier& Serveur::atelierDe(const QString& code) {
    // A table lives on the atelier its code names: no list to share between
    // threads, and the same code always finds the same atelier.
    const QByteArray h =
        QCryptographicHash::hash(code.toUpper().toUtf8(), QCryptographicHash::Sha1);
    const auto n = static_cast<unsigned char>(h[0]) | (static_cast<unsigned char>(h[1]) << 8);
    return *ateliers_[static_cast<std::size_t>(n) % ateliers_.size()];
}

void Serveur::accueillir(QWebSocket* ws) {
    const std::uint64_t id = ++numeros_;
    auto c = std::make_unique<Connexion>(ws, 20, 40);
    Connexion* brut = c.get();
    connexions_.emplace(id, std::move(c));
    connect(ws, &QWebSocket::disconnected, this, [this, id] { perdre(id); });
    if (ws->subprotocol() != QLatin1String(PROTOCOLE)) {
        fermer(id, MESSAGE_AUTRE_VERSION, true);
        return;
    }
    brut->accueil.setSingleShot(true);
    connect(&brut->accueil, &QTimer::timeout, this,
            [this, id] { fermer(id, "Présentez-vous dans les 10 secondes.", true); });
    brut->accueil.start(options_.tables.delaiAccueil);
    connect(ws, &QWebSocket::textMessageReceived, this,
            [this, id](const QString& m) { lire(id, m); });
    connect(ws, &QWebSocket::binaryMessageReceived, this,
            [this, id](const QByteArray&) { lire(id, QString()); });
}

void Serveur::lire(std::uint64_t id, const QString& message) {
    const auto it = connexions_.find(id);
    if (it == connexions_.end()) return;
    Connexion& c = *it->second;
    Guichet::Lu lu = c.guichet.lire(message);
    if (lu.fermer) {
        fermer(id, lu.erreur, true);
        return;
    }
    if (!lu.demande) {
        envoyer(id, messageErreur(lu.erreur));
        return;
    }
    const std::int64_t recu = maintenant();
    Demande d = std::move(*lu.demande);
    if (c.atelier) {
        Atelier* a = c.atelier;
        QMetaObject::invokeMethod(
            a, [a, id, d = std::move(d), recu] { a->recevoir(id, d, recu); }, Qt::QueuedConnection);
        return;
    }
    QString code;
    if (d.genre == Demande::Genre::Bonjour) {
        code = QString::fromStdString(d.code).toUpper();
    } else if (d.genre == Demande::Genre::Creer) {
        if (tablesEnMemoire.load() >= options_.tablesMax) {
            fermer(id,
                   "Ce serveur a déjà autant de tables qu'il peut en tenir : essayez plus tard.",
                   false);
            return;
        }
        code = nouveauCode();
    } else {
        envoyer(id, messageErreur("Présentez-vous d'abord."));
        return;
    }
    c.accueil.stop();
    Atelier* a = &atelierDe(code);
    c.atelier = a;
    QMetaObject::invokeMethod(
        a, [a, id, d = std::move(d), code] { a->saluer(id, d, code); }, Qt::QueuedConnection);
}

void Serveur::perdre(std::uint64_t id) {
    const auto it = connexions_.find(id);
    if (it == connexions_.end()) return;
    if (Atelier* a = it->second->atelier)
        QMetaObject::invokeMethod(
            a, [a, id] { a->perdre(id); }, Qt::QueuedConnection);
    it->second->ws->deleteLater();
    connexions_.erase(it);
}

void Serveur::envoyer(std::uint64_t id, std::string message) {
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, id, m = std::move(message)]() mutable { envoyer(id, std::move(m)); },
            Qt::QueuedConnection);
        return;
    }
    const auto it = connexions_.find(id);
    if (it == connexions_.end() || !it->second->ws->isValid()) return;
    it->second->ws->sendTextMessage(QString::fromStdString(message));
}

void Serveur::fermer(std::uint64_t id, std::string raison, bool definitif) {
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this,
            [this, id, r = std::move(raison), definitif]() mutable {
                fermer(id, std::move(r), definitif);
            },
            Qt::QueuedConnection);
        return;
    }
    const auto it = connexions_.find(id);
    if (it == connexions_.end()) return;
    QWebSocket* ws = it->second->ws;
    if (ws->isValid()) ws->sendTextMessage(QString::fromStdString(messageErreur(raison)));
    // A screen told to stop does not knock again; one sent on (its table is
    // elsewhere now) tries its other addresses.
    ws->close(definitif ? QWebSocketProtocol::CloseCodePolicyViolated
                        : QWebSocketProtocol::CloseCodeGoingAway,
              QString::fromStdString(raison));
}

void Serveur::noterReponse(std::int64_t recu) {
    const auto duree = static_cast<std::int32_t>(std::max<std::int64_t>(0, maintenant() - recu));
    const std::lock_guard<std::mutex> verrou(mesures_);
    ++commandes_;
    if (reponses_.size() < 1'000'000) reponses_.push_back(duree);
}

void Serveur::journal() {
    std::vector<std::int32_t> reponses;
    std::uint64_t commandes = 0;
    {
        const std::lock_guard<std::mutex> verrou(mesures_);
        reponses.swap(reponses_);
        commandes = commandes_;
        commandes_ = 0;
    }
    const double secondes = std::max(0.001, static_cast<double>(depuisJournal_.restart()) / 1000.0);
    std::int32_t p95 = 0;
    if (!reponses.empty()) {
        const std::size_t k = (reponses.size() * 95 + 99) / 100 - 1;
        std::nth_element(reponses.begin(), reponses.begin() + static_cast<std::ptrdiff_t>(k),
                         reponses.end());
        p95 = reponses[k];
    }
    // Written the same whatever the system's language (a point in 4.5/s).
    const QByteArray ligne =
        QStringLiteral("tables %1, connexions %2, commandes %3/s, réponse p95 %4 ms\n")
            .arg(tablesEnMemoire.load())
            .arg(connexions_.size())
            .arg(QString::number(static_cast<double>(commandes) / secondes, 'f', 1))
            .arg(p95)
            .toUtf8();
    std::fputs(ligne.constData(), stderr);
    std::fflush(stderr);
}

}  // namespace cadastra

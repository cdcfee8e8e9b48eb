#include "serveur/entrepot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>
#include <algorithm>
#include <atomic>

namespace cadastra {
namespace {

enum class Genre { Sqlite, Postgresql };

// What it takes to open one more connection to the same base.
struct Parametres {
    Genre genre = Genre::Sqlite;
    QString chemin;  // SQLite
    QString hote, utilisateur, motDePasse, nomBase, options;
    int port = 5432;
    QString serveur;
    // The lock beside the SQLite file, shared by every connection of this
    // server: released when the last one goes.
    std::shared_ptr<QLockFile> verrou;

    // The base as the log may show it: never the password.
    QString decrire() const {
        if (genre == Genre::Sqlite) return QStringLiteral("« %1 »").arg(chemin);
        return QStringLiteral("« %1 » sur %2:%3 (utilisateur %4)")
            .arg(nomBase, hote)
            .arg(port)
            .arg(utilisateur);
    }
};

// Each connection has a name of its own among Qt's connections.
QString nouveauNom() {
    static std::atomic<int> compteur{0};
    return QStringLiteral("cadastra-entrepot-%1").arg(++compteur);
}

QString texte(const QSqlError& e) {
    QString t = e.text().trimmed();
    return t.isEmpty() ? QStringLiteral("erreur inconnue") : t;
}

// The lease's end, from the base's own clock: every server counts from the
// same one.
#define CADASTRA_FIN_BAIL "clock_timestamp() + CAST(? AS INTEGER) * INTERVAL '1 millisecond'"

struct Ordres {
    const char* creer;
    const char* ecrire;
    const char* lire;
    const char* supprimer;
    const char* prendre;
    const char* renouveler;
    const char* libres;
    const char* relacher;
};

// One server per SQLite file: no lease to count, only who holds what.
const Ordres ORDRES_SQLITE = {
    "INSERT INTO cadastra_tables (code, document, serveur) VALUES (?, ?, ?) "
    "ON CONFLICT (code) DO NOTHING",
    "UPDATE cadastra_tables SET document = ? WHERE code = ? AND serveur = ?",
    "SELECT document FROM cadastra_tables WHERE code = ?",
    "DELETE FROM cadastra_tables WHERE code = ? AND serveur = ?",
    "UPDATE cadastra_tables SET serveur = ? WHERE code = ?",
    "SELECT code FROM cadastra_tables WHERE serveur = ?",
    "SELECT code FROM cadastra_tables WHERE serveur IS NULL OR serveur <> ?",
    "UPDATE cadastra_tables SET serveur = NULL WHERE code = ? AND serveur = ?",
};

// Several servers: each check-and-set is one statement, which the base runs
// whole against whoever else writes the same row at the same moment.
const Ordres ORDRES_POSTGRESQL = {
    "INSERT INTO cadastra_tables (code, document, serveur, bail) "
    "VALUES (?, ?, ?, " CADASTRA_FIN_BAIL ") ON CONFLICT (code) DO NOTHING",
    "UPDATE cadastra_tables SET document = ?, bail = " CADASTRA_FIN_BAIL
    " WHERE code = ? AND serveur = ?",
    "SELECT document FROM cadastra_tables WHERE code = ?",
    "DELETE FROM cadastra_tables WHERE code = ? AND serveur = ?",
    "UPDATE cadastra_tables SET serveur = ?, bail = " CADASTRA_FIN_BAIL
    " WHERE code = ? AND (serveur = ? OR serveur IS NULL OR bail < clock_timestamp())",
    "UPDATE cadastra_tables SET bail = " CADASTRA_FIN_BAIL " WHERE serveur = ? RETURNING code",
    "SELECT code FROM cadastra_tables WHERE serveur IS NULL OR bail < clock_timestamp()",
    "UPDATE cadastra_tables SET serveur = NULL, bail = NULL WHERE code = ? AND serveur = ?",
};

class EntrepotSql final : public Entrepot {
public:
    // A new connection to the base, which makes the tables' schema first
    // when `schema` (the server opening the base); nullptr and the reason
    // when it fails.
    static std::unique_ptr<EntrepotSql> connecter(const Parametres& p, int duree, bool schema,
                                                  QString* erreur);
    ~EntrepotSql() override;

    std::unique_ptr<Entrepot> pourCeFil(QString* erreur) const override {
        QString ignoree;
        return connecter(p_, dureeBail, false, erreur ? erreur : &ignoree);
    }
    bool creer(const QString& code, const std::string& document) override;
    bool ecrire(const QString& code, const std::string& document) override;
    std::optional<std::string> lire(const QString& code) override;
    bool supprimer(const QString& code) override;
    bool prendre(const QString& code) override;
    std::vector<QString> renouveler() override;
    std::vector<QString> libres() override;
    void relacher(const QString& code) override;
    QString derniereErreur() const override { return erreur_; }

private:
    explicit EntrepotSql(const Parametres& p) : p_(p), nom_(nouveauNom()) {}
    bool postgresql() const { return p_.genre == Genre::Postgresql; }
    bool ouvrirConnexion(QString* erreur);
    bool preparerSchema(QString* erreur);
    bool preparer(QString* erreur);
    bool pret();
    bool executer(QSqlQuery& q, const char* quoi);
    std::vector<QString> codes(QSqlQuery& q, const char* quoi);

    Parametres p_;
    QString nom_;
    QSqlDatabase db_;
    // Prepared once for the connection's life.
    struct Requetes {
        QSqlQuery creer, ecrire, lire, supprimer, prendre, renouveler, libres, relacher;
    };
    std::unique_ptr<Requetes> r_;
    QString erreur_;
    bool casse_ = false;  // the connection was lost
    QElapsedTimer dernierEssai_;
};

std::unique_ptr<EntrepotSql> EntrepotSql::connecter(const Parametres& p, int duree, bool schema,
                                                    QString* erreur) {
    const QString pilote =
        p.genre == Genre::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    if (!QSqlDatabase::isDriverAvailable(pilote)) {
        *erreur = p.genre == Genre::Sqlite
                      ? QStringLiteral(
                            "le pilote SQLite de Qt (QSQLITE) manque : installer "
                            "le paquet libqt6sql6-sqlite")
                      : QStringLiteral(
                            "le pilote PostgreSQL de Qt (QPSQL) manque : installer "
                            "le paquet libqt6sql6-psql");
        return nullptr;
    }
    std::unique_ptr<EntrepotSql> e(new EntrepotSql(p));
    e->dureeBail = duree;
    e->db_ = QSqlDatabase::addDatabase(pilote, e->nom_);
    if (p.genre == Genre::Sqlite) {
        e->db_.setDatabaseName(p.chemin);
        // Two threads writing at once: the second waits its turn.
        e->db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        e->db_.setHostName(p.hote);
        e->db_.setPort(p.port);
        e->db_.setUserName(p.utilisateur);
        e->db_.setPassword(p.motDePasse);
        e->db_.setDatabaseName(p.nomBase);
        e->db_.setConnectOptions(p.options);
    }
    if (!e->ouvrirConnexion(erreur)) return nullptr;
    if (schema && !e->preparerSchema(erreur)) return nullptr;
    if (!e->preparer(erreur)) return nullptr;
    return e;
}

// Opens the connection and sets it for the whole of its life.
bool EntrepotSql::ouvrirConnexion(QString* erreur) {
    if (!db_.open()) {
        *erreur = QStringLiteral("impossible d'ouvrir la base %1 : %2")
                      .arg(p_.decrire(), texte(db_.lastError()));
        return false;
    }
    if (p_.genre == Genre::Sqlite) {
        // The journal beside the file lets readers and the writer go on
        // together; written to disk at each checkpoint, not at each write.
        QSqlQuery q(db_);
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.next() ||
            q.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0) {
            *erreur = QStringLiteral("la base %1 n'est pas une base SQLite utilisable : %2")
                          .arg(p_.decrire(), q.lastError().isValid()
                                                 ? texte(q.lastError())
                                                 : QStringLiteral("journal WAL refusé"));
            return false;
        }
        if (!q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"))) {
            *erreur = QStringLiteral("la base %1 : %2").arg(p_.decrire(), texte(q.lastError()));
            return false;
        }
    }
    if (p_.genre == Genre::Postgresql) {
        // "Already there, skipping" at each start is no news for the log.
        QSqlQuery q(db_);
        if (!q.exec(QStringLiteral("SET client_min_messages TO WARNING"))) {
            *erreur = QStringLiteral("la base %1 : %2").arg(p_.decrire(), texte(q.lastError()));
            return false;
        }
    }
    return true;
}

// A PostgreSQL connection lost (the base restarted, the network cut): the
// call that met it failed; the next ones open a new one, at most once a
// second while the base stays out of reach.
bool EntrepotSql::pret() {
    if (!casse_) return true;
    if (dernierEssai_.isValid() && dernierEssai_.elapsed() < 1000) {
        erreur_ = QStringLiteral("la base %1 est hors d'atteinte").arg(p_.decrire());
        return false;
    }
    dernierEssai_.start();
    r_.reset();
    db_.close();
    QString erreur;
    if (!ouvrirConnexion(&erreur) || !preparer(&erreur)) {
        r_.reset();
        db_.close();
        erreur_ = erreur;
        return false;
    }
    casse_ = false;
    return true;
}

EntrepotSql::~EntrepotSql() {
    // Qt lets a connection go only once nothing uses it any more.
    r_.reset();
    if (db_.isValid()) db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(nom_);
}

bool EntrepotSql::preparerSchema(QString* erreur) {
    QSqlQuery q(db_);
    auto echec = [&](const QSqlError& e) {
        *erreur = QStringLiteral("impossible de préparer les tables dans la base %1 : %2")
                      .arg(p_.decrire(), texte(e));
        if (postgresql()) db_.rollback();
        return false;
    };
    if (!postgresql()) {
        if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS cadastra_tables ("
                                   "code TEXT PRIMARY KEY NOT NULL, "
                                   "document TEXT NOT NULL, "
                                   "serveur TEXT)")))
            return echec(q.lastError());
        return true;
    }
    // Two servers starting together: one makes the schema, the other waits
    // for it (the number is the game's own lock among the base's).
    if (!db_.transaction()) return echec(db_.lastError());
    if (!q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(7134016350)")) ||
        !q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS cadastra_tables ("
                               "code TEXT PRIMARY KEY, "
                               "document TEXT NOT NULL, "
                               "serveur TEXT, "
                               "bail TIMESTAMPTZ)")) ||
        !q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS cadastra_tables_serveur "
                               "ON cadastra_tables (serveur)")))
        return echec(q.lastError());
    if (!db_.commit()) return echec(db_.lastError());
    return true;
}

bool EntrepotSql::preparer(QString* erreur) {
    const Ordres& o = postgresql() ? ORDRES_POSTGRESQL : ORDRES_SQLITE;
    auto r = std::make_unique<Requetes>(Requetes{QSqlQuery(db_), QSqlQuery(db_), QSqlQuery(db_),
                                                 QSqlQuery(db_), QSqlQuery(db_), QSqlQuery(db_),
                                                 QSqlQuery(db_), QSqlQuery(db_)});
    const std::pair<QSqlQuery*, const char*> liste[] = {
        {&r->creer, o.creer},         {&r->ecrire, o.ecrire},     {&r->lire, o.lire},
        {&r->supprimer, o.supprimer}, {&r->prendre, o.prendre},   {&r->renouveler, o.renouveler},
        {&r->libres, o.libres},       {&r->relacher, o.relacher},
    };
    for (const auto& [q, ordre] : liste) {
        // Documents are read once, in order: no need to keep them about.
        q->setForwardOnly(true);
        if (!q->prepare(QString::fromUtf8(ordre))) {
            *erreur = QStringLiteral("la base %1 refuse une requête : %2")
                          .arg(p_.decrire(), texte(q->lastError()));
            return false;
        }
    }
    r_ = std::move(r);
    return true;
}

bool EntrepotSql::executer(QSqlQuery& q, const char* quoi) {
    if (q.exec()) {
        erreur_.clear();
        return true;
    }
    erreur_ = QStringLiteral("%1 : la base %2 a répondu : %3")
                  .arg(QString::fromUtf8(quoi), p_.decrire(), texte(q.lastError()));
    if (postgresql()) {
        // A refused statement, or no base at the other end any more?
        QSqlQuery sonde(db_);
        if (!sonde.exec(QStringLiteral("SELECT 1"))) casse_ = true;
    }
    return false;
}

std::vector<QString> EntrepotSql::codes(QSqlQuery& q, const char* quoi) {
    std::vector<QString> liste;
    if (executer(q, quoi)) {
        while (q.next()) liste.push_back(q.value(0).toString());
    }
    q.finish();
    std::sort(liste.begin(), liste.end());
    return liste;
}

bool EntrepotSql::creer(const QString& code, const std::string& document) {
    if (!pret()) return false;
    QSqlQuery& q = r_->creer;
    q.addBindValue(code);
    q.addBindValue(QString::fromStdString(document));
    q.addBindValue(p_.serveur);
    if (postgresql()) q.addBindValue(dureeBail);
    if (!executer(q, "créer la table")) return false;
    if (q.numRowsAffected() == 1) return true;
    erreur_ = QStringLiteral("la table %1 existe déjà").arg(code);
    return false;
}

bool EntrepotSql::ecrire(const QString& code, const std::string& document) {
    if (!pret()) return false;
    QSqlQuery& q = r_->ecrire;
    q.addBindValue(QString::fromStdString(document));
    if (postgresql()) q.addBindValue(dureeBail);
    q.addBindValue(code);
    q.addBindValue(p_.serveur);
    if (!executer(q, "écrire la table")) return false;
    if (q.numRowsAffected() == 1) return true;
    erreur_ =
        QStringLiteral("la table %1 n'est plus tenue par ce serveur, ou n'existe plus").arg(code);
    return false;
}

std::optional<std::string> EntrepotSql::lire(const QString& code) {
    if (!pret()) return std::nullopt;
    QSqlQuery& q = r_->lire;
    q.addBindValue(code);
    std::optional<std::string> document;
    if (executer(q, "lire la table")) {
        if (q.next())
            document = q.value(0).toString().toStdString();
        else
            erreur_ = QStringLiteral("la table %1 n'existe pas").arg(code);
    }
    q.finish();
    return document;
}

bool EntrepotSql::supprimer(const QString& code) {
    if (!pret()) return false;
    QSqlQuery& q = r_->supprimer;
    q.addBindValue(code);
    q.addBindValue(p_.serveur);
    if (!executer(q, "supprimer la table")) return false;
    if (q.numRowsAffected() == 1) return true;
    erreur_ =
        QStringLiteral("la table %1 n'est pas tenue par ce serveur, ou n'existe plus").arg(code);
    return false;
}

bool EntrepotSql::prendre(const QString& code) {
    if (!pret()) return false;
    QSqlQuery& q = r_->prendre;
    q.addBindValue(p_.serveur);
    if (postgresql()) q.addBindValue(dureeBail);
    q.addBindValue(code);
    if (postgresql()) q.addBindValue(p_.serveur);
    if (!executer(q, "prendre la table")) return false;
    if (q.numRowsAffected() == 1) return true;
    erreur_ =
        QStringLiteral("la table %1 est tenue par un autre serveur ou n'existe pas").arg(code);
    return false;
}

std::vector<QString> EntrepotSql::renouveler() {
    if (!pret()) return {};
    QSqlQuery& q = r_->renouveler;
    if (postgresql()) q.addBindValue(dureeBail);
    q.addBindValue(p_.serveur);
    return codes(q, "renouveler les baux");
}

std::vector<QString> EntrepotSql::libres() {
    if (!pret()) return {};
    QSqlQuery& q = r_->libres;
    if (!postgresql()) q.addBindValue(p_.serveur);
    return codes(q, "chercher les tables libres");
}

void EntrepotSql::relacher(const QString& code) {
    if (!pret()) return;
    QSqlQuery& q = r_->relacher;
    q.addBindValue(code);
    q.addBindValue(p_.serveur);
    executer(q, "relâcher la table");
}

// "postgresql://user:password@host:port/dbname?sslmode=require"
bool lireAdressePostgresql(const QString& base, Parametres* p, QString* erreur) {
    const QUrl url(base, QUrl::StrictMode);
    const QString modele =
        QStringLiteral(" (attendu : postgresql://utilisateur:mot-de-passe@hôte:port/base)");
    if (!url.isValid()) {
        // Never the address itself, nor Qt's account of it: it may carry the
        // password.
        *erreur = QStringLiteral(
                      "adresse PostgreSQL illisible (un port de 1 à 65535, un hôte, "
                      "des caractères %-encodés)") +
                  modele;
        return false;
    }
    p->genre = Genre::Postgresql;
    p->hote = url.host(QUrl::FullyDecoded);
    p->utilisateur = url.userName(QUrl::FullyDecoded);
    p->motDePasse = url.password(QUrl::FullyDecoded);
    p->port = url.port(5432);
    p->nomBase = url.path(QUrl::FullyDecoded);
    if (p->nomBase.startsWith(QLatin1Char('/'))) p->nomBase.remove(0, 1);
    if (p->hote.isEmpty()) {
        *erreur = QStringLiteral("l'adresse PostgreSQL ne nomme pas d'hôte") + modele;
        return false;
    }
    if (p->utilisateur.isEmpty()) {
        *erreur = QStringLiteral("l'adresse PostgreSQL ne nomme pas d'utilisateur") + modele;
        return false;
    }
    if (p->nomBase.isEmpty() || p->nomBase.contains(QLatin1Char('/'))) {
        *erreur = QStringLiteral("l'adresse PostgreSQL ne nomme pas de base") + modele;
        return false;
    }
    // A server that cannot be reached is said so soon, not after minutes.
    QStringList options;
    bool delai = false;
    const QStringList permises = {QStringLiteral("sslmode"), QStringLiteral("sslrootcert"),
                                  QStringLiteral("sslcert"), QStringLiteral("sslkey"),
                                  QStringLiteral("connect_timeout")};
    for (const auto& [cle, valeur] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (!permises.contains(cle)) {
            *erreur = QStringLiteral(
                          "option inconnue dans l'adresse PostgreSQL : %1 "
                          "(permises : %2)")
                          .arg(cle, permises.join(QStringLiteral(", ")));
            return false;
        }
        if (valeur.isEmpty() || valeur.contains(QLatin1Char(';')) ||
            valeur.contains(QLatin1Char(' ')) || valeur.contains(QLatin1Char('\''))) {
            *erreur = QStringLiteral("valeur illisible pour l'option %1 de l'adresse PostgreSQL")
                          .arg(cle);
            return false;
        }
        if (cle == QLatin1String("connect_timeout")) delai = true;
        options << cle + QLatin1Char('=') + valeur;
    }
    if (!delai) options << QStringLiteral("connect_timeout=5");
    p->options = options.join(QLatin1Char(';'));
    return true;
}

// The lock beside the SQLite file: one server per file.
std::shared_ptr<QLockFile> verrouiller(const QString& chemin, QString* erreur) {
    auto verrou = std::make_shared<QLockFile>(chemin + QStringLiteral(".verrou"));
    // Held as long as the server runs; a server that died leaves a lock its
    // successor recognises as stale (its process is gone) and takes over.
    verrou->setStaleLockTime(0);
    if (verrou->tryLock(0)) return verrou;
    if (verrou->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString machine, programme;
        verrou->getLockInfo(&pid, &machine, &programme);
        *erreur = QStringLiteral(
                      "la base « %1 » est déjà ouverte par un autre serveur "
                      "(processus %2 sur %3) : un seul serveur par fichier SQLite, "
                      "PostgreSQL pour plusieurs")
                      .arg(chemin)
                      .arg(pid)
                      .arg(machine.isEmpty() ? QStringLiteral("cette machine") : machine);
    } else {
        *erreur = QStringLiteral(
                      "impossible de poser le verrou « %1.verrou » : le dossier "
                      "« %2 » manque ou n'est pas accessible en écriture")
                      .arg(chemin, QFileInfo(chemin).absolutePath());
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<Entrepot> Entrepot::ouvrir(const QString& base, const QString& serveur,
                                           QString* erreur) {
    QString ignoree;
    if (!erreur) erreur = &ignoree;
    erreur->clear();
    if (serveur.isEmpty()) {
        *erreur = QStringLiteral("le serveur n'a pas de nom pour tenir ses tables");
        return nullptr;
    }
    Parametres p;
    p.serveur = serveur;
    if (base.startsWith(QLatin1String("postgresql://")) ||
        base.startsWith(QLatin1String("postgres://"))) {
        if (!lireAdressePostgresql(base, &p, erreur)) return nullptr;
    } else {
        QString chemin = base;
        if (chemin.startsWith(QLatin1String("sqlite:"))) {
            chemin.remove(0, 7);
            // sqlite:///var/lib/x.db as well as sqlite:/var/lib/x.db
            if (chemin.startsWith(QLatin1String("//"))) chemin.remove(0, 2);
        } else if (chemin.contains(QLatin1String("://"))) {
            *erreur = QStringLiteral(
                          "base inconnue « %1 » : attendu un chemin, sqlite:CHEMIN ou "
                          "postgresql://utilisateur@hôte:port/base")
                          .arg(base.left(base.indexOf(QLatin1String("://")) + 3));
            return nullptr;
        }
        if (chemin.isEmpty()) {
            *erreur = QStringLiteral("la base SQLite n'a pas de chemin");
            return nullptr;
        }
        p.genre = Genre::Sqlite;
        p.chemin = QDir::cleanPath(QFileInfo(chemin).absoluteFilePath());
        p.verrou = verrouiller(p.chemin, erreur);
        if (!p.verrou) return nullptr;
    }
    return EntrepotSql::connecter(p, 6000, true, erreur);
}

}  // namespace cadastra

// A PostgreSQL of the tests' own for a GoogleTest program, started by
// tests/serveur/postgresql.sh in a temporary folder at the first case that
// asks for it, stopped (by its pid) and its folder removed when the program
// ends; if the program crashes, the script stops it by itself.
//
//   const auto& pg = test::PostgresqlEssai::instance();
//   if (pg.absent()) GTEST_SKIP() << pg.raison();
//   ASSERT_TRUE(pg.disponible()) << pg.raison().toStdString();
//   const QString base = pg.nouvelleBase();  // a fresh, empty base each call
//
// The program is compiled with CADASTRA_POSTGRESQL_SH, the script's path.
// Not root, or the postgresql package missing: disponible() is false and
// raison() says why.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QUrl>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace cadastra::test {

class PostgresqlEssai {
public:
    static const PostgresqlEssai& instance() {
        static PostgresqlEssai pg;
        return pg;
    }

    bool disponible() const { return !url_.isEmpty(); }
    // Not to be had here (not root, package missing): its cases are skipped.
    // Otherwise a server that does not start fails them.
    bool absent() const { return absent_; }
    // Why there is no PostgreSQL here.
    QString raison() const { return raison_; }
    // The address of the base every server has: postgresql://cadastra:...@127.0.0.1:PORT/postgres
    QString url() const { return url_; }
    // The server's process.
    pid_t pid() const { return pid_; }

    // A new empty base on the same server, for one case: its address.
    QString nouvelleBase() const {
        static std::atomic<int> compteur{0};
        const QString nom = QStringLiteral("essai_%1_%2").arg(getpid()).arg(++compteur);
        executer(url_, QStringLiteral("CREATE DATABASE ") + nom);
        QUrl base(url_);
        base.setPath(QLatin1Char('/') + nom);
        return base.toString();
    }

    // Runs one statement on the base at that address, through a connection
    // of its own; false (and why on stderr) when it fails.
    static bool executer(const QString& base, const QString& ordre) {
        static std::atomic<int> compteur{0};
        const QUrl u(base);
        const QString connexion = QStringLiteral("postgresql-essai-%1").arg(++compteur);
        bool fait = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connexion);
            db.setHostName(u.host());
            db.setPort(u.port());
            db.setUserName(u.userName());
            db.setPassword(u.password());
            db.setDatabaseName(u.path().mid(1));
            QSqlQuery q(db);
            fait = db.open() && q.exec(ordre);
            if (!fait)
                std::fprintf(stderr, "%s: %s %s\n", qPrintable(ordre),
                             qPrintable(db.lastError().text()), qPrintable(q.lastError().text()));
        }
        QSqlDatabase::removeDatabase(connexion);
        return fait;
    }

    PostgresqlEssai(const PostgresqlEssai&) = delete;
    PostgresqlEssai& operator=(const PostgresqlEssai&) = delete;

    ~PostgresqlEssai() {
        if (dossier_.empty()) return;
        const std::string ordre = "bash '" CADASTRA_POSTGRESQL_SH "' stop '" + dossier_ + "'";
        if (std::system(ordre.c_str()) != 0)
            std::fprintf(stderr, "postgresql.sh stop %s failed\n", dossier_.c_str());
    }

private:
    PostgresqlEssai() {
        char modele[] = "/tmp/cadastra-postgresql-XXXXXX";
        if (!mkdtemp(modele)) {
            raison_ = QStringLiteral("no temporary folder for PostgreSQL");
            return;
        }
        dossier_ = modele;
        const std::string ordre = "bash '" CADASTRA_POSTGRESQL_SH "' start '" + dossier_ + "' " +
                                  std::to_string(getpid()) + " 2>&1";
        std::string sortie;
        int etat = -1;
        if (FILE* f = popen(ordre.c_str(), "r")) {
            char tampon[4096];
            std::size_t n;
            while ((n = std::fread(tampon, 1, sizeof tampon, f)) > 0) sortie.append(tampon, n);
            etat = pclose(f);
        }
        const QStringList lignes =
            QString::fromStdString(sortie).trimmed().split(QLatin1Char('\n'));
        if (etat == 0 && lignes.size() == 2 &&
            lignes[0].startsWith(QLatin1String("postgresql://"))) {
            url_ = lignes[0];
            pid_ = static_cast<pid_t>(lignes[1].toLongLong());
            return;
        }
        raison_ = QString::fromStdString(sortie).trimmed();
        if (WIFEXITED(etat) && WEXITSTATUS(etat) == 77) {
            absent_ = true;
            raison_ = QStringLiteral("no PostgreSQL here, its cases are skipped: ") + raison_;
        } else {
            raison_ = QStringLiteral("PostgreSQL could not be started: ") + raison_;
        }
        // The script removed what it made, or there is nothing to stop.
        const std::string nettoyer = "bash '" CADASTRA_POSTGRESQL_SH "' stop '" + dossier_ + "'";
        if (std::system(nettoyer.c_str()) != 0) std::fprintf(stderr, "cleanup failed\n");
        dossier_.clear();
    }

    std::string dossier_;
    QString url_;
    QString raison_;
    pid_t pid_ = 0;
    bool absent_ = false;
};

}  // namespace cadastra::test

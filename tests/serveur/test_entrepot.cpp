// Where the server keeps its tables: every case on an SQLite file and on a
// PostgreSQL of the tests' own; the leases between several servers on
// PostgreSQL alone (one server per SQLite file).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "serveur/entrepot.h"
#include "serveur/postgresql_essai.h"

namespace cadastra {
namespace {

using namespace std::chrono_literals;

enum class Genre { Sqlite, Postgresql };

void PrintTo(Genre g, std::ostream* os) { *os << (g == Genre::Sqlite ? "SQLite" : "PostgreSQL"); }

std::string nomGenre(const ::testing::TestParamInfo<Genre>& info) {
    return info.param == Genre::Sqlite ? "Sqlite" : "Postgresql";
}

// A game's document as the tables write them: JSON, in UTF-8, of a given
// size.
std::string document(int numero, std::size_t taille = 10000) {
    std::string d = "{\"numero\":" + std::to_string(numero) +
                    ",\"rue\":\"Rue de la Paix — 2 000 € ✓\",\"journal\":\"";
    while (d.size() + 2 < taille) d += "Élise achète l'avenue Foch. ";
    d += "\"}";
    return d;
}

std::vector<QString> liste(std::initializer_list<const char*> codes) {
    std::vector<QString> l;
    for (const char* c : codes) l.push_back(QString::fromUtf8(c));
    return l;
}

class EntrepotEssai : public ::testing::TestWithParam<Genre> {
protected:
    void SetUp() override {
        if (GetParam() == Genre::Sqlite) {
            ASSERT_TRUE(dossier_.isValid());
            base_ = dossier_.filePath(QStringLiteral("tables.db"));
            return;
        }
        const auto& pg = test::PostgresqlEssai::instance();
        if (pg.absent()) GTEST_SKIP() << pg.raison().toStdString();
        ASSERT_TRUE(pg.disponible()) << pg.raison().toStdString();
        base_ = pg.nouvelleBase();
    }

    std::unique_ptr<Entrepot> ouvrir(const QString& serveur) {
        QString erreur;
        auto e = Entrepot::ouvrir(base_, serveur, &erreur);
        EXPECT_TRUE(e) << erreur.toStdString();
        EXPECT_TRUE(e == nullptr || erreur.isEmpty()) << erreur.toStdString();
        return e;
    }

    QTemporaryDir dossier_;
    QString base_;
};

// A table is made, read, written over and goes; a table that is gone can be
// neither written nor deleted again.
TEST_P(EntrepotEssai, CreerLireEcrireSupprimer) {
    auto a = ouvrir(QStringLiteral("alpha"));
    ASSERT_TRUE(a);
    const QString code = QStringLiteral("ABCD");
    EXPECT_FALSE(a->lire(code).has_value());
    EXPECT_FALSE(a->ecrire(code, document(0)));
    ASSERT_TRUE(a->creer(code, document(1)));
    EXPECT_EQ(a->lire(code), document(1));
    // A game late in its course: a few hundred kB.
    const std::string gros = document(2, 400000);
    ASSERT_TRUE(a->ecrire(code, gros));
    EXPECT_EQ(a->lire(code), gros);
    EXPECT_EQ(a->renouveler(), liste({"ABCD"}));
    EXPECT_TRUE(a->libres().empty());
    ASSERT_TRUE(a->supprimer(code));
    EXPECT_FALSE(a->lire(code).has_value());
    EXPECT_FALSE(a->ecrire(code, document(3)));
    EXPECT_FALSE(a->supprimer(code));
    EXPECT_TRUE(a->derniereErreur().contains(QStringLiteral("n'existe plus")))
        << a->derniereErreur().toStdString();
    EXPECT_TRUE(a->renouveler().empty());
    EXPECT_TRUE(a->derniereErreur().isEmpty()) << a->derniereErreur().toStdString();
}

// A code is given once: a second table of that code is refused, the first
// one's game untouched.
TEST_P(EntrepotEssai, UnSecondCreerDuMemeCodeEstRefuse) {
    auto a = ouvrir(QStringLiteral("alpha"));
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->creer(QStringLiteral("XY12"), document(1)));
    EXPECT_FALSE(a->creer(QStringLiteral("XY12"), document(2)));
    EXPECT_TRUE(a->derniereErreur().contains(QStringLiteral("existe déjà")))
        << a->derniereErreur().toStdString();
    EXPECT_EQ(a->lire(QStringLiteral("XY12")), document(1));
    EXPECT_TRUE(a->creer(QStringLiteral("XY13"), document(3)));
}

// A table let go is nobody's: not written until it is taken again, listed
// as free, taken back.
TEST_P(EntrepotEssai, UneTableRelacheeSeReprend) {
    auto a = ouvrir(QStringLiteral("alpha"));
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->creer(QStringLiteral("T1"), document(1)));
    ASSERT_TRUE(a->creer(QStringLiteral("T2"), document(2)));
    a->relacher(QStringLiteral("T1"));
    EXPECT_EQ(a->libres(), liste({"T1"}));
    EXPECT_EQ(a->renouveler(), liste({"T2"}));
    EXPECT_FALSE(a->ecrire(QStringLiteral("T1"), document(3)));
    EXPECT_FALSE(a->supprimer(QStringLiteral("T1")));
    EXPECT_EQ(a->lire(QStringLiteral("T1")), document(1));
    ASSERT_TRUE(a->prendre(QStringLiteral("T1")));
    EXPECT_TRUE(a->ecrire(QStringLiteral("T1"), document(4)));
    EXPECT_EQ(a->lire(QStringLiteral("T1")), document(4));
    EXPECT_TRUE(a->libres().empty());
    EXPECT_EQ(a->renouveler(), liste({"T1", "T2"}));
    EXPECT_FALSE(a->prendre(QStringLiteral("ABSENTE")));
}

// A server stopped without letting its tables go (it crashed): the next
// server finds them free once the leases ran out, takes them and plays on.
TEST_P(EntrepotEssai, LeServeurSuivantReprendLesTables) {
    {
        auto a = ouvrir(QStringLiteral("alpha"));
        ASSERT_TRUE(a);
        a->dureeBail = 1000;
        ASSERT_TRUE(a->creer(QStringLiteral("T1"), document(1)));
        ASSERT_TRUE(a->creer(QStringLiteral("T2"), document(2)));
    }
    auto b = ouvrir(QStringLiteral("beta"));
    ASSERT_TRUE(b);
    if (GetParam() == Genre::Postgresql) {
        // alpha's leases still run.
        EXPECT_TRUE(b->libres().empty());
        EXPECT_FALSE(b->prendre(QStringLiteral("T1")));
        std::this_thread::sleep_for(1100ms);
    }
    EXPECT_EQ(b->libres(), liste({"T1", "T2"}));
    EXPECT_FALSE(b->ecrire(QStringLiteral("T1"), document(3)));
    ASSERT_TRUE(b->prendre(QStringLiteral("T1")));
    ASSERT_TRUE(b->prendre(QStringLiteral("T2")));
    EXPECT_TRUE(b->prendre(QStringLiteral("T2")));  // its own already
    EXPECT_EQ(b->lire(QStringLiteral("T2")), document(2));
    EXPECT_TRUE(b->ecrire(QStringLiteral("T1"), document(3)));
    EXPECT_EQ(b->lire(QStringLiteral("T1")), document(3));
    EXPECT_TRUE(b->libres().empty());
    EXPECT_EQ(b->renouveler(), liste({"T1", "T2"}));
}

// Two worker threads, each through its own connection, create and write
// their tables and one table both play on; every write lands and the last
// one of each table is what is read.
TEST_P(EntrepotEssai, DeuxFilsEcriventParLeursConnexions) {
    auto a = ouvrir(QStringLiteral("alpha"));
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->creer(QStringLiteral("COMMUNE"), document(0)));
    constexpr int TABLES = 30, TOURS = 8;
    std::atomic<int> echecs{0};
    std::vector<std::string> erreurs(2);
    auto travail = [&](int fil) {
        QString erreur;
        auto e = a->pourCeFil(&erreur);
        if (!e) {
            erreurs[fil] = erreur.toStdString();
            echecs += TABLES * TOURS;
            return;
        }
        for (int t = 0; t < TABLES; ++t) {
            const QString code = QStringLiteral("F%1-%2").arg(fil).arg(t);
            if (!e->creer(code, document(0))) ++echecs;
        }
        for (int tour = 1; tour <= TOURS; ++tour) {
            for (int t = 0; t < TABLES; ++t) {
                const QString code = QStringLiteral("F%1-%2").arg(fil).arg(t);
                if (!e->ecrire(code, document(tour * 100 + t))) ++echecs;
                if (e->lire(code) != document(tour * 100 + t)) ++echecs;
            }
            if (!e->ecrire(QStringLiteral("COMMUNE"), document(1000 + fil))) ++echecs;
        }
    };
    std::thread f0(travail, 0), f1(travail, 1);
    f0.join();
    f1.join();
    EXPECT_EQ(echecs, 0) << erreurs[0] << erreurs[1];
    for (int fil = 0; fil < 2; ++fil)
        for (int t = 0; t < TABLES; ++t)
            EXPECT_EQ(a->lire(QStringLiteral("F%1-%2").arg(fil).arg(t)), document(TOURS * 100 + t));
    const auto commune = a->lire(QStringLiteral("COMMUNE"));
    EXPECT_TRUE(commune == document(1000) || commune == document(1001));
    EXPECT_EQ(a->renouveler().size(), 2u * TABLES + 1);
}

INSTANTIATE_TEST_SUITE_P(Bases, EntrepotEssai, ::testing::Values(Genre::Sqlite, Genre::Postgresql),
                         nomGenre);

// Several servers on one PostgreSQL base.
class BauxPostgresql : public EntrepotEssai {};

// A server whose lease ran out and whose table another took can no longer
// write it, delete it or renew it: the other's game is not overwritten.
TEST_P(BauxPostgresql, EcritureRefuseeUneFoisLeBailRepris) {
    auto a = ouvrir(QStringLiteral("alpha"));
    auto b = ouvrir(QStringLiteral("beta"));
    ASSERT_TRUE(a && b);
    a->dureeBail = 200;
    ASSERT_TRUE(a->creer(QStringLiteral("T1"), document(1)));
    EXPECT_FALSE(b->ecrire(QStringLiteral("T1"), document(9)));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(b->prendre(QStringLiteral("T1")));
    EXPECT_FALSE(a->ecrire(QStringLiteral("T1"), document(2)));
    EXPECT_TRUE(a->derniereErreur().contains(QStringLiteral("n'est plus tenue")))
        << a->derniereErreur().toStdString();
    EXPECT_FALSE(a->supprimer(QStringLiteral("T1")));
    EXPECT_FALSE(a->prendre(QStringLiteral("T1")));
    EXPECT_TRUE(a->renouveler().empty());
    a->relacher(QStringLiteral("T1"));  // not its own: nothing happens
    EXPECT_TRUE(b->libres().empty());
    EXPECT_TRUE(b->ecrire(QStringLiteral("T1"), document(3)));
    EXPECT_EQ(a->lire(QStringLiteral("T1")), document(3));
    EXPECT_EQ(b->renouveler(), liste({"T1"}));
}

// A lease that is renewed keeps the table from others for as long as it
// is; once no longer renewed, it runs out and another takes the table.
TEST_P(BauxPostgresql, PrendreRefuseTantQueLeBailCourt) {
    auto a = ouvrir(QStringLiteral("alpha"));
    auto b = ouvrir(QStringLiteral("beta"));
    ASSERT_TRUE(a && b);
    a->dureeBail = 1000;
    ASSERT_TRUE(a->creer(QStringLiteral("T1"), document(1)));
    // Twice the lease, renewed every 100 ms.
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(b->prendre(QStringLiteral("T1"))) << i;
        EXPECT_TRUE(b->libres().empty()) << i;
        EXPECT_EQ(a->renouveler(), liste({"T1"}));
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(a->ecrire(QStringLiteral("T1"), document(2)));
    std::this_thread::sleep_for(1100ms);
    EXPECT_EQ(b->libres(), liste({"T1"}));
    ASSERT_TRUE(b->prendre(QStringLiteral("T1")));
    EXPECT_EQ(b->lire(QStringLiteral("T1")), document(2));
    // beta's lease, the default one, runs now.
    EXPECT_FALSE(a->prendre(QStringLiteral("T1")));
    EXPECT_TRUE(a->renouveler().empty());
}

// A table let go at a clean shutdown is taken by another at once, without
// waiting for the lease.
TEST_P(BauxPostgresql, RelacherLaisseUnAutrePrendreAussitot) {
    auto a = ouvrir(QStringLiteral("alpha"));
    auto b = ouvrir(QStringLiteral("beta"));
    ASSERT_TRUE(a && b);
    a->dureeBail = 60000;
    ASSERT_TRUE(a->creer(QStringLiteral("T1"), document(1)));
    ASSERT_TRUE(a->creer(QStringLiteral("T2"), document(2)));
    EXPECT_FALSE(b->prendre(QStringLiteral("T1")));
    a->relacher(QStringLiteral("T1"));
    EXPECT_EQ(b->libres(), liste({"T1"}));
    EXPECT_TRUE(b->prendre(QStringLiteral("T1")));
    EXPECT_FALSE(b->prendre(QStringLiteral("T2")));
    EXPECT_FALSE(a->ecrire(QStringLiteral("T1"), document(3)));
    EXPECT_EQ(a->renouveler(), liste({"T2"}));
    EXPECT_EQ(b->renouveler(), liste({"T1"}));
}

// The free tables: let go, or whose lease ran out; not those whose lease
// still runs, whoever holds them.
TEST_P(BauxPostgresql, LibresListeLesTablesLibresEtEchues) {
    auto a = ouvrir(QStringLiteral("alpha"));
    auto b = ouvrir(QStringLiteral("beta"));
    ASSERT_TRUE(a && b);
    a->dureeBail = 1000;
    ASSERT_TRUE(a->creer(QStringLiteral("ECHUE"), document(1)));
    a->dureeBail = 60000;
    ASSERT_TRUE(a->creer(QStringLiteral("TENUE"), document(2)));
    ASSERT_TRUE(a->creer(QStringLiteral("LACHEE"), document(3)));
    a->relacher(QStringLiteral("LACHEE"));
    ASSERT_TRUE(b->creer(QStringLiteral("AUTRE"), document(4)));
    EXPECT_EQ(b->libres(), liste({"LACHEE"}));
    std::this_thread::sleep_for(1100ms);
    EXPECT_EQ(b->libres(), liste({"ECHUE", "LACHEE"}));
    EXPECT_EQ(a->libres(), liste({"ECHUE", "LACHEE"}));
}

// Two servers after the same free tables at the same moment: each table
// goes to exactly one of them.
TEST_P(BauxPostgresql, DeuxServeursNePrennentJamaisLaMemeTable) {
    constexpr int TABLES = 40;
    {
        auto a = ouvrir(QStringLiteral("alpha"));
        ASSERT_TRUE(a);
        for (int t = 0; t < TABLES; ++t) {
            ASSERT_TRUE(a->creer(QStringLiteral("T%1").arg(t), document(t, 200)));
            a->relacher(QStringLiteral("T%1").arg(t));
        }
    }
    std::vector<QString> pris[2];
    std::atomic<int> prets{0};
    auto serveur = [&](int n) {
        QString erreur;
        auto e = Entrepot::ouvrir(base_, QStringLiteral("serveur-%1").arg(n), &erreur);
        ++prets;
        while (prets < 2) std::this_thread::yield();
        if (!e) return;
        for (const QString& code : e->libres())
            if (e->prendre(code)) pris[n].push_back(code);
    };
    std::thread s0(serveur, 0), s1(serveur, 1);
    s0.join();
    s1.join();
    std::set<QString> tous(pris[0].begin(), pris[0].end());
    for (const QString& code : pris[1]) EXPECT_TRUE(tous.insert(code).second) << code.toStdString();
    EXPECT_EQ(tous.size(), std::size_t{TABLES});
}

// The base cuts the server's connections (it restarted): the call that
// meets the cut fails, the next ones go through on a new connection.
TEST_P(BauxPostgresql, UneConnexionCoupeeSeRetablit) {
    auto a = ouvrir(QStringLiteral("alpha"));
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->creer(QStringLiteral("T1"), document(1)));
    ASSERT_TRUE(test::PostgresqlEssai::executer(
        base_, QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                              "WHERE datname = current_database() AND pid <> pg_backend_pid()")));
    EXPECT_FALSE(a->ecrire(QStringLiteral("T1"), document(2)));
    EXPECT_FALSE(a->derniereErreur().isEmpty());
    EXPECT_TRUE(a->ecrire(QStringLiteral("T1"), document(3))) << a->derniereErreur().toStdString();
    EXPECT_EQ(a->lire(QStringLiteral("T1")), document(3));
    EXPECT_EQ(a->renouveler(), liste({"T1"}));
}

// A wrong password is refused with a reason, which never shows it.
TEST_P(BauxPostgresql, MauvaisMotDePasseRefuse) {
    QUrl url(base_);
    url.setPassword(QStringLiteral("pas-le-bon-7Q"));
    QString erreur;
    EXPECT_FALSE(Entrepot::ouvrir(url.toString(), QStringLiteral("alpha"), &erreur));
    EXPECT_TRUE(erreur.startsWith(QStringLiteral("impossible d'ouvrir la base")))
        << erreur.toStdString();
    EXPECT_FALSE(erreur.contains(QStringLiteral("pas-le-bon-7Q"))) << erreur.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Bases, BauxPostgresql, ::testing::Values(Genre::Postgresql), nomGenre);

// Addresses that cannot be opened: the reason says why, in French, and
// never shows the password.
TEST(EntrepotOuvrir, UneBaseQuiNeSOuvrePasDitPourquoi) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString pasUneBase = dossier.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(pasUneBase);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    struct Cas {
        QString base;
        QString raison;
    };
    const Cas cas[] = {
        {QStringLiteral("mysql://u:secret-9Z@127.0.0.1/tables"), QStringLiteral("base inconnue")},
        {QStringLiteral("postgresql://127.0.0.1/tables"), QStringLiteral("pas d'utilisateur")},
        {QStringLiteral("postgresql://u:secret-9Z@127.0.0.1:5432/"), QStringLiteral("pas de base")},
        {QStringLiteral("postgresql://u:secret-9Z@127.0.0.1:99999/tables"),
         QStringLiteral("illisible")},
        {QStringLiteral("postgresql://u:secret-9Z@127.0.0.1/tables?sslmod=require"),
         QStringLiteral("option inconnue")},
        // Nothing listens on port 1.
        {QStringLiteral("postgresql://u:secret-9Z@127.0.0.1:1/tables"),
         QStringLiteral("impossible d'ouvrir la base « tables » sur 127.0.0.1:1")},
        {QStringLiteral("sqlite:"), QStringLiteral("pas de chemin")},
        {QStringLiteral("sqlite:") + dossier.filePath(QStringLiteral("absent/tables.db")),
         QStringLiteral("le dossier")},
        {pasUneBase, QStringLiteral("n'est pas une base SQLite")},
    };
    for (const Cas& c : cas) {
        QString erreur;
        EXPECT_FALSE(Entrepot::ouvrir(c.base, QStringLiteral("alpha"), &erreur))
            << c.base.toStdString();
        EXPECT_TRUE(erreur.contains(c.raison))
            << c.base.toStdString() << " → " << erreur.toStdString();
        EXPECT_FALSE(erreur.contains(QStringLiteral("secret-9Z"))) << erreur.toStdString();
    }
    // The file that is not a base is left as it was.
    EXPECT_EQ(QFileInfo(pasUneBase).size(), 4096);
}

// One server per SQLite file: a second one on the same file, however it
// names it, is refused and told who holds it; once the first has gone, the
// next opens it and finds the tables.
TEST(EntrepotSqlite, UnSecondServeurSurLeMemeFichierEstRefuse) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("tables.db"));
    QString erreur;
    auto a = Entrepot::ouvrir(QStringLiteral("sqlite:") + chemin, QStringLiteral("alpha"), &erreur);
    ASSERT_TRUE(a) << erreur.toStdString();
    ASSERT_TRUE(a->creer(QStringLiteral("T1"), document(1)));
    const QString autresNoms[] = {chemin, QStringLiteral("sqlite://") + chemin,
                                  dossier.filePath(QStringLiteral("./tables.db"))};
    for (const QString& nom : autresNoms) {
        erreur.clear();
        EXPECT_FALSE(Entrepot::ouvrir(nom, QStringLiteral("beta"), &erreur)) << nom.toStdString();
        EXPECT_TRUE(erreur.contains(QStringLiteral("déjà ouverte par un autre serveur")))
            << erreur.toStdString();
        EXPECT_TRUE(erreur.contains(QString::number(QCoreApplication::applicationPid())))
            << erreur.toStdString();
    }
    // Its worker threads' connections are the same server's.
    auto fil = a->pourCeFil(&erreur);
    ASSERT_TRUE(fil) << erreur.toStdString();
    EXPECT_EQ(fil->lire(QStringLiteral("T1")), document(1));
    a.reset();
    // Still held by the worker's connection.
    EXPECT_FALSE(Entrepot::ouvrir(chemin, QStringLiteral("beta"), &erreur));
    fil.reset();
    auto b = Entrepot::ouvrir(chemin, QStringLiteral("beta"), &erreur);
    ASSERT_TRUE(b) << erreur.toStdString();
    EXPECT_EQ(b->lire(QStringLiteral("T1")), document(1));
}

// A server killed on the spot leaves its lock and its journal behind: the
// next server on the file opens it all the same, with every table written.
TEST(EntrepotSqlite, UnServeurTueLaisseLeFichierAuSuivant) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("tables.db"));
    QProcess enfant;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CADASTRA_ENTREPOT_TUE"), chemin);
    enfant.setProcessEnvironment(env);
    enfant.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(enfant.waitForFinished(30000));
    EXPECT_EQ(enfant.exitStatus(), QProcess::CrashExit)
        << enfant.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(chemin + QStringLiteral(".verrou")));
    QString erreur;
    auto b = Entrepot::ouvrir(chemin, QStringLiteral("beta"), &erreur);
    ASSERT_TRUE(b) << erreur.toStdString();
    EXPECT_EQ(b->libres(), liste({"T1", "T2"}));
    EXPECT_EQ(b->lire(QStringLiteral("T2")), document(22));
    EXPECT_TRUE(b->prendre(QStringLiteral("T2")));
    EXPECT_TRUE(b->ecrire(QStringLiteral("T2"), document(23)));
}

}  // namespace
}  // namespace cadastra

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The server killed by UnServeurTueLaisseLeFichierAuSuivant: it opens
    // the file, writes two tables and dies without a word.
    const QByteArray tue = qgetenv("CADASTRA_ENTREPOT_TUE");
    if (!tue.isEmpty()) {
        QString erreur;
        auto e =
            cadastra::Entrepot::ouvrir(QString::fromUtf8(tue), QStringLiteral("alpha"), &erreur);
        if (!e || !e->creer(QStringLiteral("T1"), cadastra::document(1)) ||
            !e->creer(QStringLiteral("T2"), cadastra::document(2)) ||
            !e->ecrire(QStringLiteral("T2"), cadastra::document(22))) {
            std::fprintf(stderr, "%s\n", qPrintable(erreur));
            return 1;
        }
        std::raise(SIGKILL);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

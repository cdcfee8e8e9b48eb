// The real cadastra-serveur under load on this computer's loopback: fifty
// tables of four simulated players play as fast as the computer's policy
// goes; the server is killed outright, its base read, the server started
// again on the same port and base: every table is found again, each player
// comes back to his seat with his token, the first view is the game the base
// kept, every turn answered as over before the kill is in it, and the tables
// play on.
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <map>
#include <memory>

#include "common/attente.h"
#include "engine/protocole.h"
#include "engine/sauvegarde.h"
#include "tools/clients_simules.h"

namespace cadastra {
namespace {

constexpr int TABLES = 50;
constexpr int JEU_MS = 20'000;

using test::attendre;

void jouerPendant(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The server process, started with its pid kept; killed or stopped by it.
struct Processus {
    QProcess p;
    quint16 port = 0;
    bool demarrer(const QString& base, quint16 portDemande) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Nobody's seat goes to the computer while its player reconnects.
        env.insert(QStringLiteral("CADASTRA_DELAI_ABSENCE"), QStringLiteral("60000"));
        env.insert(QStringLiteral("CADASTRA_DELAI_QUESTION"), QStringLiteral("10000"));
        env.insert(QStringLiteral("CADASTRA_DELAI_INACTIF"), QStringLiteral("60000"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Gone with the test, even one that crashes.
        p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        p.start(QStringLiteral(SERVEUR),
                {QStringLiteral("--adresse"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                 QString::number(portDemande), QStringLiteral("--base"), base,
                 QStringLiteral("--ateliers"), QStringLiteral("2")});
        if (!p.waitForStarted(5000)) return false;
        QByteArray sortie;
        QElapsedTimer t;
        t.start();
        while (!sortie.contains('\n') && t.elapsed() < 10'000) {
            p.waitForReadyRead(200);
            sortie += p.readAllStandardOutput();
        }
        const QList<QByteArray> mots = sortie.trimmed().split(' ');
        if (mots.size() != 3 || mots[0] != "serveur" || mots[1] != "port") return false;
        port = static_cast<quint16>(mots[2].toUInt());
        return port != 0;
    }
    void tuer() {
        if (p.state() == QProcess::NotRunning) return;
        ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        p.waitForFinished(5000);
    }
    ~Processus() {
        if (p.state() == QProcess::NotRunning) return;
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        if (!p.waitForFinished(10'000)) tuer();
    }
};

// Each table's last document in the base, by code.
std::map<std::string, Sauvegarde> lireBase(const QString& fichier) {
    std::map<std::string, Sauvegarde> r;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("essai"));
        db.setDatabaseName(fichier);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT code, document FROM cadastra_tables")));
        while (q.next()) {
            const QByteArray doc = q.value(1).toString().toUtf8();
            auto l = lireSauvegarde(
                std::string_view(doc.constData(), static_cast<std::size_t>(doc.size())));
            EXPECT_TRUE(l.sauvegarde) << l.raison;
            if (l.sauvegarde)
                r.emplace(q.value(0).toString().toStdString(), std::move(*l.sauvegarde));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("essai"));
    return r;
}

// What a view carries of a game, written the one way.
std::string commeVue(const Etat& e, bool finie, bool choixPrison) {
    return messageVue(e, finie, choixPrison, 0, {}, false);
}

TEST(ServeurEnCharge, KilledAndStartedAgainEveryTableComesBackAsItsBaseKeptItAndPlaysOn) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString base = dossier.filePath(QStringLiteral("tables.sqlite"));
    auto serveur = std::make_unique<Processus>();
    ASSERT_TRUE(serveur->demarrer(base, 0));
    const quint16 port = serveur->port;

    ReglagesSimules reglages;
    reglages.port = port;
    reglages.niveau = Niveau::Fort;
    MesuresSimulees mesures;
    std::vector<std::unique_ptr<TableSimulee>> tables;
    // After the restart: each table's first view, as its first player back got it.
    bool reprise = false;
    std::map<int, Nouvelle> premieres;
    for (int i = 0; i < TABLES; ++i) {
        ReglagesSimules r = reglages;
        // A few tables with a computer seat, at either level.
        if (i % 10 == 9) {
            r.ordinateurs = {3};
            r.niveauTable = i % 20 == 9 ? "facile" : "fort";
            r.niveau = Niveau::Facile;
        }
        tables.push_back(std::make_unique<TableSimulee>(r, i, mesures));
        TableSimulee* t = tables.back().get();
        t->vueAccueil = [&, t](ClientSimule&, const Nouvelle& n) {
            if (reprise) premieres.try_emplace(t->numero(), n);
        };
        t->commencer();
    }
    ASSERT_TRUE(attendre(
        [&] {
            return std::all_of(tables.begin(), tables.end(),
                               [](const auto& t) { return t->assise(); });
        },
        15'000));

    jouerPendant(JEU_MS);
    std::vector<std::int64_t> avant;
    std::vector<std::size_t> toursFinis;
    std::vector<bool> finies;
    for (const auto& t : tables) {
        avant.push_back(t->repondues);
        toursFinis.push_back(t->toursFinis);
        finies.push_back(t->finie());
    }
    serveur->tuer();
    reprise = true;
    const auto sauvees = lireBase(base);

    // The same port, the same base: the players come back by themselves.
    serveur = std::make_unique<Processus>();
    ASSERT_TRUE(serveur->demarrer(base, port));
    ASSERT_EQ(serveur->port, port);
    // Each table plays on (or plays its last commands to the end).
    const auto reprises = [&] {
        for (std::size_t i = 0; i < tables.size(); ++i) {
            if (finies[i]) continue;
            if (!premieres.count(static_cast<int>(i))) return false;
            if (tables[i]->repondues < avant[i] + 5 && !tables[i]->finie()) return false;
        }
        return true;
    };
    EXPECT_TRUE(attendre(reprises, 20'000));

    std::int64_t total = 0;
    int suivies = 0;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const TableSimulee& t = *tables[i];
        SCOPED_TRACE("table " + t.code() + " n°" + std::to_string(t.numero()));
        total += avant[i];
        // Every table played before the kill.
        EXPECT_GT(avant[i], 20);
        EXPECT_GT(toursFinis[i], 0u);
        const auto s = sauvees.find(t.code());
        // A game seen over is gone from the base (it goes before its end is
        // shown); any other is in it, with every turn answered as over.
        if (finies[i]) {
            EXPECT_EQ(s, sauvees.end());
            continue;
        }
        ++suivies;
        ASSERT_NE(s, sauvees.end()) << t.clients().front()->resume();
        EXPECT_FALSE(s->second.finie);
        EXPECT_GE(s->second.statistiques.releves().size(), toursFinis[i]);
        // Each player came back to his seat, and the first view was the
        // game as the base kept it.
        for (const auto& c : t.clients()) EXPECT_GE(c->accueils(), 2) << c->resume();
        const auto p = premieres.find(static_cast<int>(i));
        ASSERT_NE(p, premieres.end());
        EXPECT_EQ(commeVue(p->second.etat, p->second.finie, p->second.choixPrison),
                  commeVue(s->second.etat, s->second.finie, s->second.prisonEnAttente));
        // And it plays on.
        EXPECT_GT(t.repondues, avant[i]);
        if (!t.finie()) {
            EXPECT_GE(t.repondues, avant[i] + 5);
        }
    }
    // Most games are still going when the server is killed.
    EXPECT_GE(suivies, TABLES * 3 / 4);
    EXPECT_GT(total, TABLES * 100);
    for (const auto& t : tables) t->quitter();
    jouerPendant(200);
    std::printf(
        "tables suivies %d, commandes avant la coupure %lld, refusées %lld, erreurs %lld (%s), p95 "
        "%d us\n",
        suivies, static_cast<long long>(total), static_cast<long long>(mesures.refusees),
        static_cast<long long>(mesures.erreurs), mesures.derniereErreur.c_str(),
        centile(mesures.reponses, 0.95));
    for (const auto& [raison, n] : mesures.raisons)
        std::printf("  refus « %s » : %lld\n", raison.c_str(), static_cast<long long>(n));
}

}  // namespace
}  // namespace cadastra

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

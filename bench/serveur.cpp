// cadastra-serveur under the load of many tables, on this computer's
// loopback: simulated players (four a table, playing with the computer's
// policy, one command a table about every three seconds) against the real
// server process. Measured over two runs of the same tables, the second with
// a flood of bad clients beside them (malformed, oversized and too many
// messages, binary frames, no greeting, unknown codes, reconnecting in a
// loop): the answer time of the commands (p95, p99), the server's processor
// time (cores), its memory for each active table, then, once the players
// have left and the server has let the tables go, for each idle table.
//   bench_serveur [--tables N] [--duree S] [--delai MS] [--fils N] [--mauvais N]
//                 [--ateliers N] [--coeurs LISTE]
// (defaults: 1000 tables, 60 s a run, 3000 ms, 4 threads of players, 50 bad
// clients, 2 ateliers; --coeurs 0,1 pins the server to those cores with
// taskset, standing for a small machine). The last line is for bench/run.sh.
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketHandshakeOptions>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/protocole.h"
#include "tools/clients_simules.h"

using namespace cadastra;

namespace {

void patienter(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The server's resident memory (kB) and processor time (seconds) so far.
long rssKo(qint64 pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string ligne;
    while (std::getline(f, ligne))
        if (ligne.rfind("VmRSS:", 0) == 0) return std::stol(ligne.substr(6));
    return 0;
}
double processeur(qint64 pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string tout((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::istringstream champs(tout.substr(tout.rfind(')') + 2));
    std::vector<std::string> v;
    for (std::string c; champs >> c;) v.push_back(c);
    if (v.size() < 13) return 0;
    // utime and stime: the 14th and 15th fields, the 12th and 13th after the name.
    return static_cast<double>(std::stoll(v[11]) + std::stoll(v[12])) /
           static_cast<double>(sysconf(_SC_CLK_TCK));
}

// One thread's share of the tables.
class Fil : public QObject {
public:
    Fil(ReglagesSimules reglages, int premier, int nombre, int espacement,
        std::atomic<int>& assises)
        : reglages_(std::move(reglages)),
          premier_(premier),
          nombre_(nombre),
          espacement_(espacement),
          assises_(assises) {}

    void commencer() {
        creation_ = new QTimer(this);
        connect(creation_, &QTimer::timeout, this, [this] {
            if (static_cast<int>(tables_.size()) >= nombre_) {
                creation_->stop();
                return;
            }
            const int n = premier_ + static_cast<int>(tables_.size());
            tables_.push_back(std::make_unique<TableSimulee>(reglages_, n, mesures_, this));
            tables_.back()->commencer();
        });
        creation_->start(espacement_);
        auto* compte = new QTimer(this);
        connect(compte, &QTimer::timeout, this, [this] {
            int n = 0;
            for (const auto& t : tables_) n += t->assise();
            assises_.fetch_add(n - comptees_);
            comptees_ = n;
        });
        compte->start(200);
    }
    // The measures since the last call.
    MesuresSimulees prendre() {
        MesuresSimulees m = std::move(mesures_);
        mesures_ = MesuresSimulees{};
        return m;
    }
    void quitter() {
        creation_->stop();
        for (auto& t : tables_) t->quitter();
    }

private:
    ReglagesSimules reglages_;
    int premier_, nombre_, espacement_;
    std::atomic<int>& assises_;
    int comptees_ = 0;
    QTimer* creation_ = nullptr;
    MesuresSimulees mesures_;
    std::vector<std::unique_ptr<TableSimulee>> tables_;
};

// Bad clients, each in a loop: connects, misbehaves one way, is closed or
// leaves, and comes back 20 ms later.
class Mauvais : public QObject {
public:
    Mauvais(quint16 port, int nombre) : port_(port), nombre_(nombre) {}
    void commencer() {
        for (int i = 0; i < nombre_; ++i) {
            auto* ws = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
            sockets_.push_back(ws);
            connect(ws, &QWebSocket::connected, this, [this, ws, i] { agir(ws, i); });
            connect(ws, &QWebSocket::disconnected, this, [this, ws] {
                if (!arret_) QTimer::singleShot(20, this, [this, ws] { ouvrir(ws); });
            });
            ouvrir(ws);
        }
    }
    void arreter() {
        arret_ = true;
        for (QWebSocket* ws : sockets_) ws->abort();
    }
    std::int64_t connexions() const { return connexions_; }

private:
    void ouvrir(QWebSocket* ws) {
        if (arret_) return;
        QWebSocketHandshakeOptions o;
        // Some come with another version, or none.
        if (tour_ % 7 != 0) o.setSubprotocols({QString::fromLatin1(PROTOCOLE)});
        ws->open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port_)), o);
    }
    void agir(QWebSocket* ws, int i) {
        ++connexions_;
        const int genre = (i + tour_++) % 6;
        switch (genre) {
            case 0:  // not JSON, then JSON of no known shape
                for (int k = 0; k < 5; ++k) ws->sendTextMessage(QStringLiteral("{pas du json"));
                ws->sendTextMessage(QStringLiteral("{\"type\":\"commande\",\"id\":\"x\"}"));
                break;
            case 1:  // too long
                ws->sendTextMessage(QString(20'000, QLatin1Char('a')));
                break;
            case 2:  // too many, too fast
                for (int k = 0; k < 200; ++k)
                    ws->sendTextMessage(
                        QStringLiteral("{\"type\":\"commande\",\"id\":%1,\"commande\":\"lancer\"}")
                            .arg(k));
                break;
            case 3:  // binary frames
                for (int k = 0; k < 5; ++k) ws->sendBinaryMessage(QByteArray(1024, '\x01'));
                break;
            case 4:  // no greeting: it stays silent, then leaves
                QTimer::singleShot(2000, ws, [ws] { ws->abort(); });
                return;
            case 5:  // a table that does not exist
                ws->sendTextMessage(QStringLiteral(
                    "{\"type\":\"bonjour\",\"code\":\"ZZZZZZ\",\"nom\":\"Intrus\"}"));
                break;
        }
        QTimer::singleShot(50, ws, [ws] { ws->abort(); });
    }

    quint16 port_;
    int nombre_;
    bool arret_ = false;
    int tour_ = 0;
    std::int64_t connexions_ = 0;
    std::vector<QWebSocket*> sockets_;
};

struct Passe {
    std::int32_t p50 = 0, p95 = 0, p99 = 0;
    double coeurs = 0;
    std::size_t commandes = 0;
    std::int64_t refusees = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    int tables = 1000, duree = 60, delai = 3000, fils = 4, mauvais = 50, ateliers = 2;
    QString coeurs;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& o = args[i];
        const int v = args[i + 1].toInt();
        if (o == QLatin1String("--tables"))
            tables = v;
        else if (o == QLatin1String("--duree"))
            duree = v;
        else if (o == QLatin1String("--delai"))
            delai = v;
        else if (o == QLatin1String("--fils"))
            fils = v;
        else if (o == QLatin1String("--mauvais"))
            mauvais = v;
        else if (o == QLatin1String("--ateliers"))
            ateliers = v;
        else if (o == QLatin1String("--coeurs"))
            coeurs = args[i + 1];
        else {
            std::fprintf(stderr, "option inconnue : %s\n", qPrintable(o));
            return 2;
        }
    }
    tables = std::max(1, tables);
    fils = std::clamp(fils, 1, 64);
    // Five connections a table, here and in the server.
    rlimit lim{};
    getrlimit(RLIMIT_NOFILE, &lim);
    lim.rlim_cur = lim.rlim_max;
    setrlimit(RLIMIT_NOFILE, &lim);

    QTemporaryDir dossier;
    QProcess serveur;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CADASTRA_DELAI_INACTIF"), QStringLiteral("5000"));
    // A table whose question waits for a player who left goes once the
    // computer has answered it.
    env.insert(QStringLiteral("CADASTRA_DELAI_QUESTION"), QStringLiteral("5000"));
    env.insert(QStringLiteral("CADASTRA_INTERVALLE_JOURNAL"), QStringLiteral("2000"));
    serveur.setProcessEnvironment(env);
    QStringList arguments{
        QStringLiteral("--adresse"),    QStringLiteral("127.0.0.1"),
        QStringLiteral("--port"),       QStringLiteral("0"),
        QStringLiteral("--base"),       dossier.filePath(QStringLiteral("tables.sqlite")),
        QStringLiteral("--ateliers"),   QString::number(ateliers),
        QStringLiteral("--tables-max"), QString::number(tables + 100)};
    if (coeurs.isEmpty()) {
        serveur.start(QStringLiteral(SERVEUR), arguments);
    } else {
        arguments.prepend(QStringLiteral(SERVEUR));
        arguments.prepend(coeurs);
        arguments.prepend(QStringLiteral("-c"));
        serveur.start(QStringLiteral("taskset"), arguments);
    }
    if (!serveur.waitForStarted(5000)) {
        std::fprintf(stderr, "le serveur ne démarre pas\n");
        return 1;
    }
    const qint64 pid = serveur.processId();
    // Its log line says how many tables it holds.
    int tablesServeur = -1;
    QByteArray journal;
    QObject::connect(&serveur, &QProcess::readyReadStandardError, [&] {
        journal += serveur.readAllStandardError();
        for (int n; (n = journal.indexOf('\n')) >= 0; journal.remove(0, n + 1)) {
            const QByteArray ligne = journal.left(n);
            std::fprintf(stderr, "%s\n", ligne.constData());
            const int t = ligne.indexOf("tables ");
            if (t >= 0) tablesServeur = ligne.mid(t + 7).split(',').value(0).toInt();
        }
    });
    QByteArray sortie;
    QElapsedTimer t0;
    t0.start();
    while (!sortie.contains('\n') && t0.elapsed() < 10'000) {
        serveur.waitForReadyRead(200);
        sortie += serveur.readAllStandardOutput();
    }
    const quint16 port = static_cast<quint16>(sortie.trimmed().split(' ').value(2).toUInt());
    if (port == 0) {
        std::fprintf(stderr, "le serveur n'a pas dit son port\n");
        return 1;
    }
    patienter(1000);
    const long rssDepart = rssKo(pid);

    // The players, on their threads, their tables made about 100 a second.
    ReglagesSimules reglages;
    reglages.port = port;
    reglages.delaiTable = delai;
    reglages.delaiReconnexion = 1000;
    std::atomic<int> assises{0};
    std::vector<std::unique_ptr<QThread>> threads;
    std::vector<Fil*> parts;
    for (int f = 0; f < fils; ++f) {
        const int premier = tables * f / fils, dernier = tables * (f + 1) / fils;
        auto* fil = new Fil(reglages, premier, dernier - premier, 10 * fils, assises);
        auto th = std::make_unique<QThread>();
        fil->moveToThread(th.get());
        QObject::connect(th.get(), &QThread::finished, fil, &QObject::deleteLater);
        th->start();
        QMetaObject::invokeMethod(fil, [fil] { fil->commencer(); });
        parts.push_back(fil);
        threads.push_back(std::move(th));
    }
    QElapsedTimer attente;
    attente.start();
    while (assises.load() < tables && attente.elapsed() < 120'000) patienter(100);
    std::printf("%d tables de 4 joueurs assises en %.1f s\n", assises.load(),
                static_cast<double>(attente.elapsed()) / 1000);
    // Every table in its stride before measuring.
    patienter(2 * delai + 1000);

    const auto mesurer = [&](const char* nom) {
        for (Fil* f : parts)
            QMetaObject::invokeMethod(
                f, [f] { (void)f->prendre(); }, Qt::BlockingQueuedConnection);
        const double cpu0 = processeur(pid);
        QElapsedTimer t;
        t.start();
        patienter(duree * 1000);
        const double cpu1 = processeur(pid);
        const double secondes = static_cast<double>(t.elapsed()) / 1000;
        MesuresSimulees m;
        for (Fil* f : parts) {
            MesuresSimulees part;
            QMetaObject::invokeMethod(
                f, [f, &part] { part = f->prendre(); }, Qt::BlockingQueuedConnection);
            m.ajouter(part);
        }
        Passe p;
        p.p50 = centile(m.reponses, 0.50);
        p.p95 = centile(m.reponses, 0.95);
        p.p99 = centile(m.reponses, 0.99);
        p.coeurs = (cpu1 - cpu0) / secondes;
        p.commandes = m.reponses.size();
        p.refusees = m.refusees;
        std::printf(
            "%s : %zu commandes en %.0f s (%.0f/s), %lld refusées, %lld erreurs ; "
            "réponse p50 %.2f ms, p95 %.2f ms, p99 %.2f ms ; serveur %.2f cœur\n",
            nom, p.commandes, secondes, static_cast<double>(p.commandes) / secondes,
            static_cast<long long>(m.refusees), static_cast<long long>(m.erreurs), p.p50 / 1000.0,
            p.p95 / 1000.0, p.p99 / 1000.0, p.coeurs);
        for (const auto& [raison, n] : m.raisons)
            std::printf("  refus « %s » : %lld\n", raison.c_str(), static_cast<long long>(n));
        std::fflush(stdout);
        return p;
    };
    const Passe calme = mesurer("sans intrus");
    const long rssActif = rssKo(pid);

    QThread filMauvais;
    auto* intrus = new Mauvais(port, mauvais);
    intrus->moveToThread(&filMauvais);
    filMauvais.start();
    QMetaObject::invokeMethod(intrus, [intrus] { intrus->commencer(); });
    const Passe assaut = mesurer("avec intrus");
    std::int64_t intrusions = 0;
    QMetaObject::invokeMethod(
        intrus,
        [intrus, &intrusions] {
            intrusions = intrus->connexions();
            intrus->arreter();
            delete intrus;
        },
        Qt::BlockingQueuedConnection);
    filMauvais.quit();
    filMauvais.wait();
    std::printf("%lld connexions d'intrus\n", static_cast<long long>(intrusions));

    // The players leave; the server writes and lets the tables go.
    for (Fil* f : parts)
        QMetaObject::invokeMethod(
            f, [f] { f->quitter(); }, Qt::BlockingQueuedConnection);
    attente.restart();
    while (tablesServeur != 0 && attente.elapsed() < 60'000) patienter(200);
    patienter(3000);
    const long rssInactif = rssKo(pid);
    const double parActive = static_cast<double>(rssActif - rssDepart) / tables;
    const double parInactive = static_cast<double>(rssInactif - rssDepart) / tables;
    std::printf(
        "mémoire : serveur vide %ld kB, tables actives %ld kB (%.1f kB par table), "
        "tables déchargées (%s) %ld kB (%.1f kB par table)\n",
        rssDepart, rssActif, parActive, tablesServeur == 0 ? "toutes" : "pas toutes", rssInactif,
        parInactive);

    for (auto& th : threads) {
        th->quit();
        th->wait();
    }
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    if (!serveur.waitForFinished(20'000)) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        serveur.waitForFinished(5000);
    }
    std::printf("RESULTATS %d %.2f %.2f %.2f %.2f %.2f %.2f %.1f %.1f\n", tables,
                calme.p95 / 1000.0, calme.p99 / 1000.0, calme.coeurs, assaut.p95 / 1000.0,
                assaut.p99 / 1000.0, assaut.coeurs, parActive, parInactive);
    return 0;
}

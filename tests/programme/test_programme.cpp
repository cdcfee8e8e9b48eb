// The real program, run as a player runs it (offscreen), with a scripted hand
// inside it: it keeps running when a box closes over the hidden board, it
// saves after every click, takes the game up again after a kill, reads its
// command line, and never starts a broken game from a damaged file.
#include <sys/prctl.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/partie_test.h"
#include "engine/echange.h"
#include "engine/prison.h"
#include "engine/sauvegarde.h"
#include "platform/rng.h"

namespace cadastra {
namespace {

// One run of the program in its own data folder.
struct Execution {
    int code = -1;
    bool tue = false;
    QString sortie;  // standard output
    QString pilote;  // what the hand reported, and any other message
};

// Where the test hand saw a window: its frame and its screen's free area.
struct Place {
    QString ligne;
    bool visible = false;
    QRect cadre;
    QRect libre;
};

QList<Place> lirePlaces(const QString& rapport) {
    const QRegularExpression motif(QStringLiteral(
        R"(PILOTE place \w+ : (\w+) (-?\d+) (-?\d+) (\d+) (\d+) ecran (-?\d+) (-?\d+) (\d+) (\d+))"));
    QList<Place> places;
    for (auto it = motif.globalMatch(rapport); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const auto rect = [&m](int i) {
            return QRect(m.captured(i).toInt(), m.captured(i + 1).toInt(),
                         m.captured(i + 2).toInt(), m.captured(i + 3).toInt());
        };
        places.append({m.captured(0), m.captured(1) == QLatin1String("visible"), rect(2), rect(6)});
    }
    return places;
}

class Programme {
public:
    Programme() { QVERIFY(dossier_.isValid()); }

    QString donnees() const { return dossier_.filePath(QStringLiteral("donnees/cadastra")); }
    QString fichier(const QString& nom = QStringLiteral("partie.json")) const {
        return QDir(donnees()).filePath(nom);
    }
    QString chemin(const QString& nom) const { return dossier_.filePath(nom); }

    // The program alone in a folder of its own, without the libraries and
    // pictures that sit beside it in the build.
    bool seul() {
        QDir().mkpath(chemin(QStringLiteral("seul")));
        programme_ = chemin(QStringLiteral("seul/cadastra"));
        return QFile::copy(QStringLiteral(PROGRAMME), programme_);
    }

    void poser(const QString& nom, const QByteArray& contenu) const {
        QDir().mkpath(donnees());
        QFile f(fichier(nom));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenu);
    }
    void poser(const Sauvegarde& s) const {
        poser(QStringLiteral("partie.json"), QByteArray::fromStdString(ecrireSauvegarde(s)));
    }
    QByteArray lire(const QString& nom = QStringLiteral("partie.json")) const {
        QFile f(fichier(nom));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Runs the program with the script; `arret` is the line of the hand's
    // report at which it is killed (SIGKILL), empty to let it end by itself.
    Execution lancer(const QStringList& arguments, const QStringList& script,
                     const QMap<QString, QString>& env = {}, const QString& arret = {}) {
        QProcess p;
        if (!preparer(p, script, env)) return {};
        p.start(programme_, arguments);
        Execution r;
        if (!p.waitForStarted()) return r;
        QByteArray erreurs;
        QElapsedTimer montre;
        montre.start();
        while (p.state() != QProcess::NotRunning && montre.elapsed() < 120000) {
            p.waitForReadyRead(50);
            erreurs += p.readAllStandardError();
            if (!arret.isEmpty() && erreurs.contains(("PILOTE " + arret + "\n").toUtf8())) {
                ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
                r.tue = true;
                p.waitForFinished();
                break;
            }
        }
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished();
        }
        erreurs += p.readAllStandardError();
        r.code = r.tue ? -1 : p.exitCode();
        r.sortie = QString::fromUtf8(p.readAllStandardOutput());
        r.pilote = QString::fromUtf8(erreurs);
        return r;
    }

    // The process set to run the program as a player runs it, with the
    // script for the hand.
    bool preparer(QProcess& p, const QStringList& script, const QMap<QString, QString>& env) {
        QFile s(chemin(QStringLiteral("script.txt")));
        if (!s.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        s.write(script.join(QLatin1Char('\n')).toUtf8());
        s.close();

        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The style and density a player gets by default, whatever the
        // machine running the tests says.
        e.insert(QStringLiteral("QT_STYLE_OVERRIDE"), QStringLiteral("fusion"));
        e.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
        e.insert(QStringLiteral("XDG_DATA_HOME"), chemin(QStringLiteral("donnees")));
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), chemin(QStringLiteral("config")));
        e.insert(QStringLiteral("CADASTRA_PILOTE"), s.fileName());
        e.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PILOTE));
        // The hand is loaded before the sanitizers' library when they are in.
        e.insert(QStringLiteral("ASAN_OPTIONS"),
                 e.value(QStringLiteral("ASAN_OPTIONS")) +
                     QStringLiteral(":verify_asan_link_order=0:detect_leaks=0"));
        for (auto it = env.begin(); it != env.end(); ++it) e.insert(it.key(), it.value());
        p.setProcessEnvironment(e);
        p.setWorkingDirectory(dossier_.path());
        return true;
    }

    // Starts the program and lets it run while the test goes on; it is ended
    // (by its own id) when the returned process goes.
    std::unique_ptr<QProcess> demarrer(const QStringList& arguments, const QStringList& script,
                                       const QMap<QString, QString>& env = {}) {
        auto p = std::make_unique<QProcess>();
        if (!preparer(*p, script, env)) return nullptr;
        p->start(programme_, arguments);
        if (!p->waitForStarted()) return nullptr;
        return p;
    }

private:
    QTemporaryDir dossier_;
    QString programme_ = QStringLiteral(PROGRAMME);
};

// A screen of a common laptop's size for the offscreen platform: the file
// to give it.
QString ecranPortable(const Programme& prog) {
    QFile ecran(prog.chemin(QStringLiteral("ecran.json")));
    if (!ecran.open(QIODevice::WriteOnly)) return QString();
    ecran.write(R"({"screens": [{"name": "portable", "x": 0, "y": 0, "width": 1366,
                    "height": 768, "logicalDpi": 96, "dpr": 1}]})");
    return ecran.fileName();
}

// A two-player game: Anne has thrown, Bruno is in prison and has not chosen
// yet (his window is open, the board hidden), with 1000 € and no card.
Sauvegarde brunoEnPrison(bool fenetreOuverte) {
    test::PartieTest t(2);
    t.aJoue(1);
    t.enPrison(2, 1);
    t.argent(2, 1000);
    t.acheter(2, 1, 1);
    t.acheter(1, 2, 1);
    if (fenetreOuverte) t.aLaMain(2);
    Sauvegarde s = photographier(t.p, 2);
    s.graine = 77;
    s.generateur = Generateur(77).etat();
    s.prisonEnAttente = fenetreOuverte;
    return s;
}

// A two-player game in which Anne has thrown and may hand on to Bruno.
Sauvegarde anneAJoue(std::uint64_t graine) {
    test::PartieTest t(2);
    t.aJoue(1);
    Sauvegarde s = photographier(t.p, 2);
    s.graine = graine;
    s.generateur = Generateur(graine).etat();
    return s;
}

int compter(const QString& texte, const QString& motif) { return texte.count(motif); }

// Dice from a seed, every box counted: which seed gives Anne, on her first
// throw from the start, a square that asks nothing and no double.
struct DesComptes : Services {
    explicit DesComptes(std::uint64_t graine) : g(graine) {}
    int MsgBox(const std::string&, int, const std::string&) override {
        ++boites;
        return REPONSE_OUI;
    }
    std::optional<std::string> InputBox(const std::string&) override { return std::nullopt; }
    double Rnd() override { return g.suivant(); }
    Generateur g;
    int boites = 0;
};

// Anne, with the turn in a two-player game, throws without a box; the seed
// that makes it so and where she lands.
std::pair<Sauvegarde, int> anneLanceSansBoite() {
    for (std::uint64_t graine = 1;; ++graine) {
        test::PartieTest t(2);
        DesComptes des(graine);
        Partie essai(des);
        essai.reprendre(t.e());
        essai.lancer(1);
        if (des.boites != 0 || essai.etat().valeurDe1 == essai.etat().valeurDe2) continue;
        Sauvegarde s = photographier(t.p, 2);
        s.graine = graine;
        s.generateur = Generateur(graine).etat();
        return {s, essai.etat().joueurs[1].position};
    }
}

// Dice from a seed, each box kept with the seat it is for; questions
// answered Yes.
struct BoitesDesSieges : Services {
    explicit BoitesDesSieges(std::uint64_t graine) : g(graine) {}
    int boite(int siege, const std::string& prompt, int boutons, const std::string&) override {
        vues.push_back({siege, prompt});
        return boutons == BOUTONS_OUI_NON ? REPONSE_OUI : REPONSE_OK;
    }
    int MsgBox(const std::string& prompt, int boutons, const std::string& titre) override {
        return boite(-1, prompt, boutons, titre);
    }
    std::optional<std::string> InputBox(const std::string&) override { return std::nullopt; }
    double Rnd() override { return g.suivant(); }
    Generateur g;
    std::vector<std::pair<int, std::string>> vues;
};

// Three players, every seat played from another computer (Léa, Marc,
// Nina): Léa has the turn, Marc is in prison and holds the first lot. The
// seed is one where Léa's throw, then Marc's once his bail is paid, ask
// nothing and are no double, and his offer of his lot to Nina is asked of
// her alone.
Sauvegarde troisDistants() {
    for (std::uint64_t graine = 1; graine < 2000; ++graine) {
        test::PartieTest t(3);
        t.arranger([](Etat& e) {
            e.joueurs[1].nom = "Léa";
            e.joueurs[2].nom = "Marc";
            e.joueurs[3].nom = "Nina";
        });
        t.enPrison(2, 1);
        t.acheter(2, 1, 1);
        t.aLaMain(1);
        BoitesDesSieges des(graine);
        Partie essai(des);
        essai.reprendre(t.e());
        const auto sansDouble = [&essai] {
            return essai.etat().valeurDe1 != essai.etat().valeurDe2;
        };
        if (!essai.lancer(1).fait || !des.vues.empty() || !sansDouble()) continue;
        if (!essai.passer(1).fait || essai.phase() != Phase::ChoixPrison || !des.vues.empty())
            continue;
        if (!essai.sortirDePrison(2, ChoixPrison::Payer).fait || !des.vues.empty()) continue;
        if (!essai.lancer(2).fait || !des.vues.empty() || !sansDouble()) continue;
        Proposition offre;
        offre.partenaire = 3;
        offre.donnes = {Lot{1, 1}};
        if (!essai.proposer(2, offre).fait || des.vues.size() != 1 || des.vues[0].first != 3)
            continue;
        Sauvegarde s = photographier(t.p, 3);
        s.graine = graine;
        s.generateur = Generateur(graine).etat();
        s.distants = {1, 2, 3};
        s.reseau = Sauvegarde::Reseau{"K7M3QZ", 0, {}};
        return s;
    }
    return {};
}

// A program started by a test, and what it reported so far.
struct Suivi {
    std::unique_ptr<QProcess> p;
    QByteArray rapport;
    QByteArray sortie;
    void lire() {
        if (!p) return;
        rapport += p->readAllStandardError();
        sortie += p->readAllStandardOutput();
    }
    ~Suivi() { tuer(); }
    void tuer() {
        if (!p) return;
        if (p->state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
            p->waitForFinished();
        }
        lire();
    }
};

}  // namespace

class TestProgramme : public QObject {
    Q_OBJECT
private slots:
    void laLigneDeCommande_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("sortie");
        QTest::addColumn<QString>("erreur");
        QTest::newRow("aide") << QStringList{QStringLiteral("--help")} << 0
                              << QStringLiteral("Utilisation : cadastra [options]") << QString();
        QTest::newRow("aide courte") << QStringList{QStringLiteral("-h")} << 0
                                     << QStringLiteral("--graine <N>") << QString();
        QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0
                                 << QStringLiteral("cadastra " CADASTRA_VERSION "\n") << QString();
        QTest::newRow("inconnue") << QStringList{QStringLiteral("--triche")} << 2 << QString()
                                  << QStringLiteral("option inconnue : triche");
        QTest::newRow("graine sans nombre")
            << QStringList{QStringLiteral("--graine"), QStringLiteral("douze")} << 2 << QString()
            << QStringLiteral("« douze »");
        QTest::newRow("graine négative") << QStringList{QStringLiteral("--graine=-4")} << 2
                                         << QString() << QStringLiteral("« -4 »");
        QTest::newRow("graine absente") << QStringList{QStringLiteral("--graine")} << 2 << QString()
                                        << QStringLiteral("Utilisation");
        QTest::newRow("argument en trop") << QStringList{QStringLiteral("partie.json")} << 2
                                          << QString() << QStringLiteral("partie.json");
        QTest::newRow("distants sans table")
            << QStringList{QStringLiteral("--distants"), QStringLiteral("2")} << 2 << QString()
            << QStringLiteral("--distants ne sert qu'avec --heberger");
        QTest::newRow("distants hors sièges")
            << QStringList{QStringLiteral("--heberger"), QStringLiteral("--distants"),
                           QStringLiteral("2,7")}
            << 2 << QString() << QStringLiteral("« 7 »");
        QTest::newRow("invitation mal écrite")
            << QStringList{QStringLiteral("--rejoindre"), QStringLiteral("127.0.0.1/AB3K7Q")} << 2
            << QString() << QStringLiteral("HOTE:PORT/CODE");
        QTest::newRow("empreinte mal écrite")
            << QStringList{QStringLiteral("--rejoindre"),
                           QStringLiteral("127.0.0.1:47311/AB3K7Q/xyz")}
            << 2 << QString() << QStringLiteral("HOTE:PORT/CODE");
        QTest::newRow("certificat sans clé")
            << QStringList{QStringLiteral("--heberger"), QStringLiteral("--certificat"),
                           QStringLiteral("c.pem")}
            << 2 << QString() << QStringLiteral("--certificat et --cle vont ensemble");
        QTest::newRow("port hors limites")
            << QStringList{QStringLiteral("--heberger"), QStringLiteral("70000")} << 2 << QString()
            << QStringLiteral("70000");
        QTest::newRow("serveurs dont un mal écrit")
            << QStringList{QStringLiteral("--rejoindre"),
                           QStringLiteral("a.local:47312,b.local/AB3K7Q")}
            << 2 << QString() << QStringLiteral("HOTE:PORT/CODE");
        QTest::newRow("nouvelle table sans port")
            << QStringList{QStringLiteral("--nouvelle-table"), QStringLiteral("a.local")} << 2
            << QString() << QStringLiteral("--nouvelle-table attend HOTE:PORT");
        QTest::newRow("nouvelle table, empreinte mal écrite")
            << QStringList{QStringLiteral("--nouvelle-table"), QStringLiteral("a.local:47312/xyz")}
            << 2 << QString() << QStringLiteral("--nouvelle-table attend HOTE:PORT");
        QTest::newRow("nouvelle table de sept")
            << QStringList{QStringLiteral("--nouvelle-table"), QStringLiteral("a.local:47312"),
                           QStringLiteral("--joueurs"), QStringLiteral("7")}
            << 2 << QString() << QStringLiteral("« 7 »");
        QTest::newRow("nouvelle table, la place 1 à l'ordinateur")
            << QStringList{QStringLiteral("--nouvelle-table"), QStringLiteral("a.local:47312"),
                           QStringLiteral("--ordinateur"), QStringLiteral("1")}
            << 2 << QString() << QStringLiteral("la place 1 est la vôtre");
        QTest::newRow("joueurs sans nouvelle table")
            << QStringList{QStringLiteral("--joueurs"), QStringLiteral("3")} << 2 << QString()
            << QStringLiteral("--joueurs ne sert qu'avec --nouvelle-table");
    }
    void laLigneDeCommande() {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, sortie);
        QFETCH(QString, erreur);
        Programme prog;
        const Execution r = prog.lancer(arguments, {});
        QCOMPARE(r.code, code);
        QVERIFY2(r.sortie.contains(sortie), qPrintable(r.sortie));
        QVERIFY2(r.pilote.contains(erreur), qPrintable(r.pilote));
        if (code == 2) QVERIFY(r.pilote.contains(QStringLiteral("--nouvelle")));
    }

    // A game taken up again shows who owns what and the pot from the start.
    // Its first paint stays on the window's thread: the toolkit would share
    // the tall fills (the board picture, the grids' scroll bars, the pot's
    // sign) out to pool threads it starts for them, and wait for them.
    void lesMarquesReviennentAvecLaPartie() {
        Programme prog;
        Sauvegarde s = brunoEnPrison(false);
        // Anne's taxes are in the pot.
        s.etat.joueurs[1].argent -= 4500;
        s.etat.cagnotte += 4500;
        prog.poser(s);
        const Execution r =
            prog.lancer({}, {QStringLiteral("oui Reprendre la partie en cours ?"),
                             QStringLiteral("vivant"), QStringLiteral("marques"),
                             QStringLiteral("fils"), QStringLiteral("fermer Form1")});
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        const QString fils =
            r.pilote.section(QStringLiteral("PILOTE fils : "), 1).section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(!fils.isEmpty(), qPrintable(r.pilote));
        QVERIFY2(!fils.contains(QStringLiteral("pooled")), qPrintable(fils));
        const QString marques =
            r.pilote.section(QStringLiteral("PILOTE MARQUES "), 1).section(QLatin1Char('\n'), 0, 0);
        for (const QString& attendu :
             {QString::fromStdString(s.etat.terrains[1][1].nom) + QStringLiteral(" : Bruno"),
              QString::fromStdString(s.etat.terrains[2][1].nom) + QStringLiteral(" : Anne"),
              QStringLiteral("Parc Gratuit : 4500 €")})
            QVERIFY2(marques.contains(attendu), qPrintable(r.pilote));
        QCOMPARE(r.code, 0);
    }

    // Qt Charts is loaded only when a player first opens the statistics, from
    // the game's own library, and the window then shows. Nor are the image
    // formats' libraries loaded at start: the board's pictures are the game's
    // own, and the menu bar's hidden button reads its icon when it shows.
    void lesStatistiquesSeChargentALaDemande() {
        Programme prog;
        prog.poser(anneAJoue(5));
        const Execution r = prog.lancer(
            {},
            {QStringLiteral("oui Reprendre la partie en cours ?"), QStringLiteral("vivant"),
             QStringLiteral("charge libQt6Charts"), QStringLiteral("charge cadastra_statistiques"),
             QStringLiteral("charge imageformats"), QStringLiteral("action Statistiques"),
             QStringLiteral("vivant"), QStringLiteral("charge libQt6Charts"),
             QStringLiteral("fermer FenetreStatistiques/onglets"), QStringLiteral("vivant"),
             QStringLiteral("fermer Form1")});
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        for (const char* avant :
             {"PILOTE charge libQt6Charts : non", "PILOTE charge cadastra_statistiques : non",
              "PILOTE charge imageformats : non"})
            QVERIFY2(r.pilote.contains(QLatin1String(avant)), qPrintable(r.pilote));
        QVERIFY2(r.pilote.contains(QStringLiteral("PILOTE charge libQt6Charts : oui")),
                 qPrintable(r.pilote));
        QVERIFY2(r.pilote.contains(QStringLiteral("PILOTE fermer FenetreStatistiques/onglets")),
                 qPrintable(r.pilote));
        QVERIFY2(!r.pilote.contains(QStringLiteral("ne peuvent pas")), qPrintable(r.pilote));
        QCOMPARE(r.code, 0);
    }

    // Nor are Qt Network and WebSockets loaded at start: the game's network
    // library brings them the first time the table is opened.
    void leJeuEnReseauSeChargeALaDemande() {
        Programme prog;
        prog.poser(anneAJoue(5));
        const Execution r = prog.lancer(
            {},
            {QStringLiteral("oui Reprendre la partie en cours ?"), QStringLiteral("vivant"),
             QStringLiteral("charge libQt6Network"), QStringLiteral("charge libQt6WebSockets"),
             QStringLiteral("charge libcadastra_reseau"),
             QStringLiteral("action Héberger en réseau"),
             QStringLiteral("ok La table est ouverte aux autres ordinateurs."),
             QStringLiteral("charge libQt6WebSockets"), QStringLiteral("charge libcadastra_reseau"),
             QStringLiteral("fermer Form1")},
            {{QStringLiteral("CADASTRA_ECOUTE"), QStringLiteral("127.0.0.1")}});
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        for (const char* ligne :
             {"PILOTE charge libQt6Network : non", "PILOTE charge libQt6WebSockets : non",
              "PILOTE charge libcadastra_reseau : non", "PILOTE charge libQt6WebSockets : oui",
              "PILOTE charge libcadastra_reseau : oui"})
            QVERIFY2(r.pilote.contains(QLatin1String(ligne)), qPrintable(r.pilote));
        QVERIFY(r.sortie.contains(QStringLiteral("table ")));
        QCOMPARE(r.code, 0);
    }

    // Without its network library (a broken installation), a table cannot be
    // opened and the program says why; joining one says so in a box.
    void sansLaBibliothequeDuReseau() {
        Programme prog;
        QVERIFY(prog.seul());
        const Execution r = prog.lancer(
            {QStringLiteral("--nouvelle"), QStringLiteral("--heberger"), QStringLiteral("0")},
            {QStringLiteral("saisir 2"), QStringLiteral("saisir Anne"),
             QStringLiteral("saisir Bruno")},
            {{QStringLiteral("CADASTRA_ECOUTE"), QStringLiteral("127.0.0.1")}});
        QCOMPARE(r.code, 1);
        QVERIFY2(
            r.pilote.contains(QStringLiteral(
                "la table ne peut pas être ouverte : le jeu en réseau ne peut pas être chargé")),
            qPrintable(r.pilote));
        QVERIFY2(r.pilote.contains(QStringLiteral("libcadastra_reseau.so : fichier absent")),
                 qPrintable(r.pilote));
        const Execution j =
            prog.lancer({QStringLiteral("--rejoindre"), QStringLiteral("127.0.0.1:1/AB3K7Q")},
                        {QStringLiteral("ok Le jeu en réseau ne peut pas être chargé")});
        QVERIFY2(!j.pilote.contains(QStringLiteral("ECHEC")), qPrintable(j.pilote));
        QCOMPARE(j.code, 1);
    }

    // Without its statistics library (a broken installation), the game says
    // why the statistics cannot show and plays on.
    void sansLaBibliothequeDesStatistiquesLeJeuContinue() {
        Programme prog;
        QVERIFY(prog.seul());
        prog.poser(anneAJoue(5));
        const Execution r =
            prog.lancer({}, {QStringLiteral("oui Reprendre la partie en cours ?"),
                             QStringLiteral("vivant"), QStringLiteral("action Statistiques"),
                             QStringLiteral("ok Les statistiques ne peuvent pas être affichées : "),
                             QStringLiteral("vivant"), QStringLiteral("cliquer cmdSuivant"),
                             QStringLiteral("vivant"), QStringLiteral("fermer Form1")});
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        QCOMPARE(compter(r.pilote, QStringLiteral("PILOTE vivant")), 3);
        QCOMPARE(r.code, 0);
        // Bruno's turn came, and was kept.
        const LectureSauvegarde lue = lireSauvegarde(prog.lire().toStdString());
        QVERIFY2(lue.sauvegarde, lue.raison.c_str());
        QCOMPARE(lue.sauvegarde->etat.joueurCourant, 2);
    }

    // The fault players met: a refusal in the prison window ended the program.
    void lesRefusDeLaPrisonLaissentLeJeuOuvert() {
        Programme prog;
        prog.poser(brunoEnPrison(true));
        const Execution r = prog.lancer(
            {},
            {QStringLiteral("oui Reprendre la partie en cours ?\\nAnne, Bruno — au tour de Bruno"),
             QStringLiteral("cliquer but2"), QStringLiteral("cliquer cmdOK"),
             QStringLiteral("ok Vous n'avez pas de carte"), QStringLiteral("vivant"),
             QStringLiteral("cliquer but3"), QStringLiteral("cliquer cmdOK"),
             QStringLiteral("ok Vous n'avez pas assez de sous"), QStringLiteral("vivant"),
             QStringLiteral("cliquer but1"), QStringLiteral("cliquer cmdOK"),
             QStringLiteral("vivant"), QStringLiteral("cliquer cmdDE"), QStringLiteral("vivant"),
             QStringLiteral("fermer Form1")});
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        QCOMPARE(compter(r.pilote, QStringLiteral("PILOTE vivant")), 4);
        QVERIFY2(r.pilote.contains(QStringLiteral("PILOTE fermer Form1")), qPrintable(r.pilote));
        QCOMPARE(r.code, 0);
        // Closed in the middle of the game: it is still there for next time,
        // Bruno's throw included.
        const LectureSauvegarde lue = lireSauvegarde(prog.lire().toStdString());
        QVERIFY2(lue.sauvegarde, lue.raison.c_str());
        QCOMPARE(lue.sauvegarde->etat.aJoue, VRAI);
        QVERIFY(!lue.sauvegarde->prisonEnAttente);
    }

    // A prisoner's game taken up: the board stays hidden until he has
    // chosen, and the journal then comes beside it, on the screen.
    void leJournalVientAvecLePlateauDuPrisonnier() {
        Programme prog;
        prog.poser(brunoEnPrison(true));
        const QString ecran = ecranPortable(prog);
        const Execution r = prog.lancer(
            {},
            {QStringLiteral("oui Reprendre la partie en cours ?"), QStringLiteral("vivant"),
             QStringLiteral("place Form1"), QStringLiteral("cliquer but1"),
             QStringLiteral("cliquer cmdOK"), QStringLiteral("vivant"),
             QStringLiteral("place Form1"), QStringLiteral("place frmjournal"),
             QStringLiteral("fermer Form1")},
            {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + ecran}});
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        QCOMPARE(r.code, 0);
        const QList<Place> places = lirePlaces(r.pilote);
        QCOMPARE(places.size(), 3);
        QVERIFY(!places[0].visible);
        const Place& plateau = places[1];
        const Place& journal = places[2];
        QCOMPARE(journal.libre.width(), 1366);
        QVERIFY(journal.visible);
        QVERIFY2(journal.libre.contains(plateau.cadre) && journal.libre.contains(journal.cadre),
                 qPrintable(plateau.ligne + QStringLiteral(" / ") + journal.ligne));
        // Beside the board, not over it.
        QCOMPARE(journal.cadre.left(), plateau.cadre.right() + 1);
        QCOMPARE(journal.cadre.top(), plateau.cadre.top());
    }

    // The journal beside the board stays beside it when the board is made
    // smaller or larger, on the screen, never over the board: "Plus grand"
    // leaves it its room, and "Plus petit" and "Taille normale" bring both
    // back.
    void leJournalSuitLaTailleDuPlateau() {
        Programme prog;
        prog.poser(brunoEnPrison(false));
        const QString ecran = ecranPortable(prog);
        const QStringList voir = {QStringLiteral("vivant"), QStringLiteral("place Form1"),
                                  QStringLiteral("place frmjournal")};
        const QStringList plusGrand = {
            QStringLiteral("action Plus grand"), QStringLiteral("action Plus grand"),
            QStringLiteral("action Plus grand"), QStringLiteral("action Plus grand")};
        const QStringList plusPetit = {QStringLiteral("action Plus petit"),
                                       QStringLiteral("action Plus petit")};
        const Execution r = prog.lancer(
            {},
            QStringList{QStringLiteral("oui Reprendre la partie en cours ?"),
                        QStringLiteral("vivant")} +
                voir + QStringList{QStringLiteral("action Plus petit")} + voir + plusGrand + voir +
                plusPetit + voir + plusGrand +
                QStringList{QStringLiteral("action Taille normale")} + voir +
                QStringList{QStringLiteral("fermer Form1")},
            {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + ecran}});
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        const QList<Place> places = lirePlaces(r.pilote);
        QCOMPARE(places.size(), 10);
        for (const Place& p : places) QVERIFY2(p.libre.contains(p.cadre), qPrintable(p.ligne));
        // Each time beside the board's right edge, as tall as it, on none of it.
        for (int i = 0; i < places.size(); i += 2) {
            const Place& plateau = places[i];
            const Place& journal = places[i + 1];
            QVERIFY2(journal.visible, qPrintable(journal.ligne));
            QVERIFY2(journal.cadre.left() == plateau.cadre.right() + 1 &&
                         journal.cadre.top() == plateau.cadre.top() &&
                         !journal.cadre.intersects(plateau.cadre),
                     qPrintable(plateau.ligne + QStringLiteral(" / ") + journal.ligne));
            QVERIFY2(journal.cadre.width() >= 240, qPrintable(journal.ligne));
        }
        // Smaller, then as large as the screen holds with the journal beside
        // (768 pixels high: the height is what stops it), then smaller again.
        QVERIFY(places[2].cadre.width() < places[0].cadre.width());
        QVERIFY(places[4].cadre.width() > places[0].cadre.width());
        QVERIFY2(places[4].cadre.height() >= places[4].libre.height() - 60,
                 qPrintable(places[4].ligne));
        QVERIFY(places[6].cadre.width() < places[4].cadre.width());
        // "Taille normale" after growing: the size the game started with (the
        // journal as tall, as wide as the room the board now leaves it).
        QCOMPARE(places[8].cadre.size(), places[0].cadre.size());
        QCOMPARE(places[9].cadre.height(), places[1].cadre.height());
    }

    // Put elsewhere by the window manager as it appears (centred on the
    // board, say), the journal goes back beside the board; moved by the
    // player later, it stays where he put it while the game goes on and the
    // board changes size.
    void leJournalReprendSaPlaceOuResteOuLeJoueurLeMet() {
        Programme prog;
        prog.poser(anneAJoue(5));
        const QString ecran = ecranPortable(prog);
        const Execution r = prog.lancer(
            {},
            {QStringLiteral("oui Reprendre la partie en cours ?"),
             QStringLiteral("deplacer frmjournal 400 120"), QStringLiteral("vivant"),
             QStringLiteral("place Form1"), QStringLiteral("place frmjournal"),
             QStringLiteral("attendre 1700"), QStringLiteral("deplacer frmjournal 30 380"),
             QStringLiteral("vivant"), QStringLiteral("cliquer cmdSuivant"),
             QStringLiteral("vivant"), QStringLiteral("action Plus petit"),
             QStringLiteral("vivant"), QStringLiteral("action Taille normale"),
             QStringLiteral("vivant"), QStringLiteral("place Form1"),
             QStringLiteral("place frmjournal"), QStringLiteral("fermer Form1")},
            {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + ecran}});
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        const QList<Place> places = lirePlaces(r.pilote);
        QCOMPARE(places.size(), 4);
        QVERIFY2(places[1].cadre.left() == places[0].cadre.right() + 1 &&
                     places[1].cadre.top() == places[0].cadre.top(),
                 qPrintable(places[0].ligne + QStringLiteral(" / ") + places[1].ligne));
        // The board did not move: the journal is where the player put it.
        QCOMPARE(places[2].cadre.topLeft(), places[0].cadre.topLeft());
        QCOMPARE(places[3].cadre.topLeft(), QPoint(30, 380));
    }

    // Other windows left open when the turn passes to a prisoner: their boxes
    // close over the hidden board without ending anything.
    void lesBoitesDesAutresFenetresSurLePlateauCache_data() {
        QTest::addColumn<QStringList>("script");
        QTest::newRow("titres") << QStringList{QStringLiteral("cliquer frmtitre/cmdvend"),
                                               QStringLiteral("repondre"),
                                               QStringLiteral("vivant"),
                                               QStringLiteral("cliquer frmtitre/cmdH"),
                                               QStringLiteral("repondre"),
                                               QStringLiteral("vivant")};
        QTest::newRow("maisons") << QStringList{QStringLiteral("cliquer frmtitre/C1"),
                                                QStringLiteral("cliquer frmtitre/T1"),
                                                QStringLiteral("cliquer frmtitre/cmdAchatM"),
                                                QStringLiteral("vivant"),
                                                QStringLiteral("cliquer frmmaison/C1"),
                                                QStringLiteral("cliquer frmmaison/M2"),
                                                QStringLiteral("cliquer frmmaison/cmdachat"),
                                                QStringLiteral("repondre"),
                                                QStringLiteral("vivant")};
        QTest::newRow("échange") << QStringList{QStringLiteral("cliquer frmtitre/cmdechange"),
                                                QStringLiteral("vivant"),
                                                QStringLiteral("cliquer Form1/cmdSuivant"),
                                                QStringLiteral("vivant"),
                                                QStringLiteral("cliquer FrmEchange/cmdechange"),
                                                QStringLiteral("repondre"),
                                                QStringLiteral("vivant")};
    }
    void lesBoitesDesAutresFenetresSurLePlateauCache() {
        QFETCH(QStringList, script);
        Programme prog;
        prog.poser(brunoEnPrison(false));
        QStringList tout{QStringLiteral("oui Reprendre la partie en cours ?"),
                         QStringLiteral("cliquer Form1/cmdachat")};
        // The trade window is opened before the turn passes.
        if (!script.first().endsWith(QLatin1String("cmdechange")))
            tout << QStringLiteral("cliquer Form1/cmdSuivant") << QStringLiteral("vivant");
        tout << script << QStringLiteral("cliquer frmprison/but1")
             << QStringLiteral("cliquer frmprison/cmdOK") << QStringLiteral("vivant")
             << QStringLiteral("fermer Form1");
        const Execution r = prog.lancer({}, tout);
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        QVERIFY2(r.pilote.contains(QStringLiteral("PILOTE fermer Form1")), qPrintable(r.pilote));
        QVERIFY2(r.pilote.contains(QStringLiteral("PILOTE BOITE")), qPrintable(r.pilote));
        QCOMPARE(r.code, 0);
    }

    // A new game set up by the players, its end, and the file in between.
    void uneNouvellePartieEstEnregistreeDesLeDebut() {
        Programme prog;
        const Execution r = prog.lancer(
            {QStringLiteral("--graine"), QStringLiteral("5")},
            {QStringLiteral("saisir 2"), QStringLiteral("saisir Ann"), QStringLiteral("saisir Bob"),
             QStringLiteral("cliquer cmdDE"), QStringLiteral("vivant")},
            {}, QStringLiteral("vivant"));
        QVERIFY(r.tue);
        const LectureSauvegarde lue = lireSauvegarde(prog.lire().toStdString());
        QVERIFY2(lue.sauvegarde, lue.raison.c_str());
        QCOMPARE(lue.sauvegarde->graine, std::uint64_t{5});
        QCOMPARE(lue.sauvegarde->etat.joueurs[2].nom, std::string("Bob"));
        QVERIFY(lue.sauvegarde->etat.valeurDe1 >= 1);
    }

    // Launched from the desktop's menu with a start-up token (the fonts are
    // then read once the application object is built), the game plays and
    // saves as ever.
    void lanceParLeBureauAvecUnJeton() {
        Programme prog;
        const Execution r = prog.lancer(
            {QStringLiteral("--graine"), QStringLiteral("5")},
            {QStringLiteral("saisir 2"), QStringLiteral("saisir Ann"), QStringLiteral("saisir Bob"),
             QStringLiteral("cliquer cmdDE"), QStringLiteral("vivant"),
             QStringLiteral("fermer Form1")},
            {{QStringLiteral("DESKTOP_STARTUP_ID"), QStringLiteral("cadastra-essai_TIME0")}});
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        QVERIFY2(r.pilote.contains(QStringLiteral("PILOTE vivant")), qPrintable(r.pilote));
        QCOMPARE(r.code, 0);
        const LectureSauvegarde lue = lireSauvegarde(prog.lire().toStdString());
        QVERIFY2(lue.sauvegarde, lue.raison.c_str());
        QVERIFY(lue.sauvegarde->etat.valeurDe1 >= 1);
    }

    void uneSauvegardeIllisibleEstMiseDeCote() {
        Programme prog;
        prog.poser(QStringLiteral("partie.json"), QByteArray("{\"format\": 1, \"joueurs\": ["));
        const Execution r = prog.lancer(
            {}, {QStringLiteral("ok La partie enregistrée est illisible : ce n'est pas du JSON "
                                "valide. Une nouvelle partie commence."),
                 QStringLiteral("annuler")});
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        QCOMPARE(r.code, 0);
        QCOMPARE(prog.lire(QStringLiteral("partie-illisible.json")),
                 QByteArray("{\"format\": 1, \"joueurs\": ["));
        QVERIFY(!QFile::exists(prog.fichier()));
    }

    void nonGardeLaPartieDeCoteEtEnCommenceUneAutre() {
        Programme prog;
        prog.poser(brunoEnPrison(true));
        const QByteArray avant = prog.lire();
        const Execution r = prog.lancer(
            {}, {QStringLiteral("non Reprendre la partie en cours ?"), QStringLiteral("annuler")});
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        QCOMPARE(r.code, 0);
        QCOMPARE(prog.lire(QStringLiteral("partie-precedente.json")), avant);
        QVERIFY(!QFile::exists(prog.fichier()));
    }

    // A click that comes from neither the mouse nor the keyboard is saved
    // like any other: "DE" pressed through its accessibility action (as a
    // screen reader or voice control does), "Joueur Suivant" by the
    // program's own call. Killed, the game comes back as it was left.
    void unClicSansSourisNiClavierEstEnregistre() {
        Programme prog;
        const auto [depart, caseAnne] = anneLanceSansBoite();
        prog.poser(depart);
        const Execution r = prog.lancer(
            {},
            {QStringLiteral("oui Reprendre la partie en cours ?"), QStringLiteral("activer cmdDE"),
             QStringLiteral("texte txtJournal Anne lance"), QStringLiteral("appuyer cmdSuivant"),
             QStringLiteral("texte lbltour Au tour de Bruno"), QStringLiteral("vivant")},
            {}, QStringLiteral("vivant"));
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        QVERIFY(r.tue);
        const LectureSauvegarde lue = lireSauvegarde(prog.lire().toStdString());
        QVERIFY2(lue.sauvegarde, lue.raison.c_str());
        QCOMPARE(static_cast<int>(lue.sauvegarde->etat.joueurCourant), 2);
        QCOMPARE(static_cast<int>(lue.sauvegarde->etat.joueurs[1].position), caseAnne);

        const Execution repris = prog.lancer(
            {}, {QStringLiteral("oui Reprendre la partie en cours ?"),
                 QStringLiteral("texte lbltour Au tour de Bruno"),
                 QStringLiteral("texte txtJournal Anne lance"), QStringLiteral("fermer Form1")});
        QVERIFY2(!repris.pilote.contains(QStringLiteral("ECHEC")), qPrintable(repris.pilote));
        QCOMPARE(repris.code, 0);
    }

    // Bruno's seat is the computer's while he is in prison and has yet to
    // choose: the board stays up, with no prison window. Taken back from the
    // Joueurs menu, the choice is Bruno's, in his window; made, the board is
    // back, and the game is saved with Bruno played here.
    void unPrisonnierRepriseALOrdinateurChoisitIci() {
        Programme prog;
        Sauvegarde s = brunoEnPrison(true);
        s.ordinateurs = {2};
        s.delai = 60'000;  // the computer would choose only after the test
        prog.poser(s);
        const Execution r = prog.lancer(
            {},
            {QStringLiteral("oui Reprendre la partie en cours ?"), QStringLiteral("attendre 300"),
             QStringLiteral("place Form1"), QStringLiteral("action Bruno : humain"),
             QStringLiteral("attendre 300"), QStringLiteral("place Form1"),
             QStringLiteral("place frmprison"), QStringLiteral("cliquer but1"),
             QStringLiteral("cliquer cmdOK"), QStringLiteral("attendre 300"),
             QStringLiteral("place Form1"), QStringLiteral("vivant")},
            {}, QStringLiteral("vivant"));
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        // What the hand saw of each window (its echo of the script left out).
        const QStringList places =
            r.pilote.split(QLatin1Char('\n'))
                .filter(QRegularExpression(QStringLiteral("^PILOTE place \\S+ : ")));
        // The board up while the computer has the seat; hidden behind the
        // prison window once Bruno is played here; up again once he chose.
        QVERIFY2(places.size() >= 4, qPrintable(r.pilote));
        QVERIFY2(places[0].contains(QStringLiteral("place Form1 : visible")),
                 qPrintable(places.join('\n')));
        QVERIFY2(places[1].contains(QStringLiteral("place Form1 : cachee")),
                 qPrintable(places.join('\n')));
        QVERIFY2(places[2].contains(QStringLiteral("place frmprison : visible")),
                 qPrintable(places.join('\n')));
        QVERIFY2(places.last().contains(QStringLiteral("place Form1 : visible")),
                 qPrintable(places.join('\n')));
        const LectureSauvegarde lue = lireSauvegarde(prog.lire().toStdString());
        QVERIFY2(lue.sauvegarde, lue.raison.c_str());
        QVERIFY(lue.sauvegarde->ordinateurs.empty());
        QVERIFY(!lue.sauvegarde->prisonEnAttente);
    }

    // Killed while a prisoner has yet to choose how he tries to leave, the
    // game comes back with the prison window up and the board hidden; once
    // he has chosen, the board is back.
    void unPrisonnierTueAvantDeChoisirRetrouveSonChoix() {
        Programme prog;
        prog.poser(brunoEnPrison(false));
        const Execution r =
            prog.lancer({},
                        {QStringLiteral("oui Reprendre la partie en cours ?"),
                         QStringLiteral("appuyer cmdSuivant"), QStringLiteral("place frmprison"),
                         QStringLiteral("vivant")},
                        {}, QStringLiteral("vivant"));
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        QVERIFY(r.tue);
        const LectureSauvegarde lue = lireSauvegarde(prog.lire().toStdString());
        QVERIFY2(lue.sauvegarde, lue.raison.c_str());
        QVERIFY(lue.sauvegarde->prisonEnAttente);
        QCOMPARE(static_cast<int>(lue.sauvegarde->etat.joueurCourant), 2);

        const Execution repris =
            prog.lancer({}, {QStringLiteral("oui Reprendre la partie en cours ?"),
                             QStringLiteral("place frmprison"), QStringLiteral("place Form1"),
                             QStringLiteral("cliquer but1"), QStringLiteral("cliquer cmdOK"),
                             QStringLiteral("vivant"), QStringLiteral("place Form1"),
                             QStringLiteral("fermer Form1")});
        QVERIFY2(!repris.pilote.contains(QStringLiteral("ECHEC")), qPrintable(repris.pilote));
        QVERIFY2(repris.pilote.contains(QStringLiteral("PILOTE place frmprison : visible")),
                 qPrintable(repris.pilote));
        const QString plateau = QStringLiteral("PILOTE place Form1 : ");
        const qsizetype avant = repris.pilote.indexOf(plateau);
        const qsizetype apres = repris.pilote.indexOf(plateau, avant + 1);
        QVERIFY2(avant >= 0 && apres > avant, qPrintable(repris.pilote));
        QVERIFY(repris.pilote.mid(avant + plateau.size()).startsWith(QStringLiteral("cachee")));
        QVERIFY(repris.pilote.mid(apres + plateau.size()).startsWith(QStringLiteral("visible")));
        QCOMPARE(repris.code, 0);
    }

    // After the final message the game stays on screen, over: the results
    // (the winner, then the players out from the last to the first, with
    // their money and worth as they went out; Chloé went out before the game
    // was taken up again), the board without its commands, the statistics
    // still to be opened. Closing the board ends the program; the saved game
    // is gone.
    void laFinDeLaPartieResteALEcranPuisEffaceLaSauvegarde() {
        Programme prog;
        test::PartieTest t(3);
        t.argent(3, 0);
        t.arranger([](Etat& e) {
            e.joueurs[3].elimine = VRAI;
            e.nbJoueurs = 2;
        });
        t.aJoue(1);
        t.argent(1, -500);  // in debt, nothing to sell: Anne is out at "Joueur Suivant"
        Sauvegarde s = photographier(t.p, 3);
        s.graine = 3;
        s.generateur = Generateur(3).etat();
        s.journal = {"Chloé est éliminé du jeu", "— Au tour de Anne —"};
        prog.poser(s);
        const Execution r = prog.lancer(
            {}, {QStringLiteral("oui"), QStringLiteral("cliquer cmdSuivant"),
                 QStringLiteral("ok Vous avez perdu, vous êtes éliminé du jeu."),
                 QStringLiteral("ok C'est à votre tour de jouer Bruno"),
                 QStringLiteral("ok Finalement, ne jouez pas Bruno"),
                 QStringLiteral("etat frmresultats/tableau"), QStringLiteral("etat cmdDE"),
                 QStringLiteral("etat cmdSuivant"), QStringLiteral("etat lblattente"),
                 QStringLiteral("texte txtJournal Bruno gagne la partie"),
                 QStringLiteral("action Statistiques"), QStringLiteral("vivant"),
                 QStringLiteral("etat FenetreStatistiques"), QStringLiteral("fermer Form1")});
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        for (const char* attendu :
             {"PILOTE etat frmresultats/tableau : actif 1;Bruno;133333 €;133333 € | "
              "2;Anne;-500 €;-500 € | 3;Chloé;—;—",
              "PILOTE etat cmdDE : inactif", "PILOTE etat cmdSuivant : inactif",
              "PILOTE etat lblattente : actif La partie est finie : Bruno a gagné.",
              "PILOTE etat FenetreStatistiques : actif"})
            QVERIFY2(r.pilote.contains(QString::fromUtf8(attendu)), qPrintable(r.pilote));
        QCOMPARE(r.code, 0);
        QVERIFY(!QFile::exists(prog.fichier()));

        // Over, a new game starts from the menu without asking to abandon
        // the one finished; the results go, the board's commands come back.
        Programme encore;
        encore.poser(s);
        const Execution n = encore.lancer(
            {}, {QStringLiteral("oui"), QStringLiteral("cliquer cmdSuivant"),
                 QStringLiteral("ok Vous avez perdu"), QStringLiteral("ok C'est à votre tour"),
                 QStringLiteral("ok Finalement"), QStringLiteral("etat frmresultats"),
                 QStringLiteral("action Nouvelle partie"), QStringLiteral("saisir 2"),
                 QStringLiteral("saisir Xavier"), QStringLiteral("saisir Yves"),
                 QStringLiteral("texte lbltour Au tour de Xavier"), QStringLiteral("etat cmdDE"),
                 QStringLiteral("fermer Form1")});
        QVERIFY2(!n.pilote.contains(QStringLiteral("ECHEC")), qPrintable(n.pilote));
        QVERIFY2(!n.pilote.contains(QStringLiteral("Abandonner")), qPrintable(n.pilote));
        QVERIFY2(n.pilote.contains(QStringLiteral("PILOTE etat cmdDE : actif")),
                 qPrintable(n.pilote));
        QCOMPARE(n.code, 0);
        const LectureSauvegarde lue = lireSauvegarde(encore.lire().toStdString());
        QVERIFY2(lue.sauvegarde, lue.raison.c_str());
        QCOMPARE(lue.sauvegarde->etat.joueurs[1].nom, std::string("Xavier"));
    }

    // Anne throws the dice again in debt after a double, her lots still in
    // hand: she is out, the journal says why, and the results give her worth
    // as she went out, her debt alone (her lots went back to the bank).
    void unJoueurSortiNeVautPlusSesTerrains() {
        Programme prog;
        test::PartieTest t(2);
        t.aLaMain(1);
        t.arranger([](Etat& e) { e.nbDoubles = 1; });
        t.acheterGroupe(1, 1);  // Gard and Lozère, 14000 €
        t.argent(1, -500);
        Sauvegarde s = photographier(t.p, 2);
        s.graine = 3;
        s.generateur = Generateur(3).etat();
        s.journal = {"— Au tour de Anne —"};
        prog.poser(s);
        const Execution r = prog.lancer(
            {},
            {QStringLiteral("oui"), QStringLiteral("cliquer cmdDE"),
             QStringLiteral("ok Vous avez perdu, vous êtes éliminé du jeu."),
             QStringLiteral("ok C'est à votre tour de jouer Bruno"),
             QStringLiteral("ok Finalement, ne jouez pas Bruno"),
             QStringLiteral("etat frmresultats/tableau"),
             QStringLiteral("texte txtJournal Anne lance les dés avec une dette de 500 € et "
                            "perd la partie"),
             QStringLiteral("texte lbltour La partie est finie"), QStringLiteral("fermer Form1")});
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        QVERIFY2(r.pilote.contains(QString::fromUtf8(
                     "PILOTE etat frmresultats/tableau : actif 1;Bruno;200000 €;200000 € | "
                     "2;Anne;-500 €;-500 €")),
                 qPrintable(r.pilote));
        QCOMPARE(r.code, 0);
    }

    // Four computers play a whole game by themselves, without a box for
    // anyone until the final message, which is for everyone (the winner's
    // "C'est à votre tour de jouer" is addressed to him, a computer).
    // "expert" trading with the others as much as it likes.
    void quatreOrdinateursJouentJusquALaFin_data() {
        QTest::addColumn<QString>("niveau");
        QTest::newRow("fort") << QStringLiteral("fort");
        QTest::newRow("expert") << QStringLiteral("expert");
    }
    void quatreOrdinateursJouentJusquALaFin() {
        QFETCH(QString, niveau);
        Programme prog;
        const Execution r = prog.lancer(
            {QStringLiteral("--graine"), QStringLiteral("3"), QStringLiteral("--ordinateur"),
             QStringLiteral("1,2,3,4"), QStringLiteral("--niveau"), niveau,
             QStringLiteral("--vitesse"), QStringLiteral("immediate")},
            {QStringLiteral("saisir 4"), QStringLiteral("saisir Ann"), QStringLiteral("saisir Bob"),
             QStringLiteral("saisir Cléo"), QStringLiteral("saisir Dan"),
             QStringLiteral("ok Finalement, ne jouez pas"),
             QStringLiteral("etat frmresultats/tableau"), QStringLiteral("etat lblattente"),
             QStringLiteral("fermer Form1")},
            {{QStringLiteral("CADASTRA_PILOTE_PATIENCE"), QStringLiteral("22000")}});
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        QCOMPARE(r.code, 0);
        QVERIFY(!QFile::exists(prog.fichier()));
        // The results: the four players, ranked one to four, the winner's
        // name in the final message first.
        const QString tableau =
            r.pilote.section(QStringLiteral("PILOTE etat frmresultats/tableau : actif "), 1)
                .section(QLatin1Char('\n'), 0, 0);
        const QStringList rangees = tableau.split(QStringLiteral(" | "));
        QCOMPARE(rangees.size(), 4);
        const QString gagnant =
            r.pilote
                .section(QStringLiteral("PILOTE etat lblattente : actif La partie est finie : "), 1)
                .section(QStringLiteral(" a gagné."), 0, 0);
        QVERIFY2(!gagnant.isEmpty(), qPrintable(r.pilote));
        QVERIFY2(rangees[0].startsWith(QStringLiteral("1;") + gagnant + QLatin1Char(';')),
                 qPrintable(tableau));
        QStringList noms;
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(rangees[i].startsWith(QString::number(i + 1) + QLatin1Char(';')),
                     qPrintable(tableau));
            noms << rangees[i].section(QLatin1Char(';'), 1, 1);
        }
        noms.sort();
        QCOMPARE(noms, (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob"),
                                    QStringLiteral("Cléo"), QStringLiteral("Dan")}));
    }

    // Bruno is a computer: once Anne hands on, he plays his turn by himself
    // at his pace, without a box, the journal telling what he did, and hands
    // back to her.
    void unOrdinateurJoueSonTourEtRendLaMain() {
        Programme prog;
        Sauvegarde s = anneAJoue(12);
        s.ordinateurs = {2};
        s.niveau = Niveau::Fort;
        s.journal = {"— Au tour de Anne —"};
        prog.poser(s);
        const Execution r = prog.lancer(
            {},
            {QStringLiteral("oui Reprendre la partie en cours ?"),
             QStringLiteral("texte txtJournal — Au tour de Anne —"),
             QStringLiteral("cliquer cmdSuivant"), QStringLiteral("texte txtJournal Bruno lance"),
             QStringLiteral("texte lbltour Au tour de Anne"), QStringLiteral("vivant")},
            {}, QStringLiteral("vivant"));
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        QVERIFY(r.tue);
        const LectureSauvegarde lue = lireSauvegarde(prog.lire().toStdString());
        QVERIFY2(lue.sauvegarde, lue.raison.c_str());
        QCOMPARE(lue.sauvegarde->etat.joueurCourant, Integer{1});
        QCOMPARE(lue.sauvegarde->ordinateurs, std::vector<int>{2});
        const std::vector<std::string>& journal = lue.sauvegarde->journal;
        QCOMPARE(journal.front(), std::string("— Au tour de Anne —"));
        QVERIFY(std::find(journal.begin(), journal.end(), "— Au tour de Bruno —") != journal.end());
        QCOMPARE(journal.back(), std::string("— Au tour de Anne —"));
        // The statistics of the turn just played are written with the game.
        QVERIFY(!lue.sauvegarde->statistiques.releves().empty());
    }

    // While Bruno, a computer, has the turn, the board does not act for him:
    // "DE" and "Joueur Suivant" cannot be pressed, the board says the
    // computer plays for him, and "Action" shows the title deeds without
    // their commands. Anne's turn back, they are hers again; her seat handed
    // to the computer from the Joueurs menu, they are not.
    void leTourDUnOrdinateurNeSeJouePasIci() {
        Programme prog;
        Sauvegarde s = anneAJoue(12);
        s.ordinateurs = {2};
        s.niveau = Niveau::Fort;
        prog.poser(s);
        const Execution r =
            prog.lancer({QStringLiteral("--vitesse"), QStringLiteral("lente")},
                        {QStringLiteral("oui Reprendre la partie en cours ?"),
                         QStringLiteral("texte lbltour Au tour de Anne"),
                         QStringLiteral("etat cmdDE"),
                         QStringLiteral("etat lblattente"),
                         QStringLiteral("cliquer cmdSuivant"),
                         QStringLiteral("texte lbltour Au tour de Bruno"),
                         QStringLiteral("etat cmdDE"),
                         QStringLiteral("etat cmdSuivant"),
                         QStringLiteral("etat lblattente"),
                         QStringLiteral("cliquer cmdachat"),
                         QStringLiteral("etat frmtitre/cmdH"),
                         QStringLiteral("etat frmtitre/cmdAchatT"),
                         QStringLiteral("etat frmtitre/cmdfermer"),
                         QStringLiteral("texte lbltour Au tour de Anne"),
                         QStringLiteral("etat cmdDE"),
                         QStringLiteral("etat cmdSuivant"),
                         QStringLiteral("cliquer cmdachat"),
                         QStringLiteral("etat frmtitre/cmdH"),
                         QStringLiteral("action Anne : ordinateur fort"),
                         QStringLiteral("etat cmdDE"),
                         QStringLiteral("etat lblattente"),
                         QStringLiteral("vivant")},
                        {{QStringLiteral("CADASTRA_PILOTE_PATIENCE"), QStringLiteral("6000")}},
                        QStringLiteral("vivant"));
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        QStringList etats;
        QStringList attentes;  // what the board said under its buttons
        const QRegularExpression motif(QStringLiteral(R"(PILOTE etat (\S+) : (\w+) ?([^\n]*))"));
        for (auto it = motif.globalMatch(r.pilote); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            etats << m.captured(1) + QLatin1Char(' ') + m.captured(2);
            if (m.captured(1) == QLatin1String("lblattente")) attentes << m.captured(3);
        }
        const QStringList attendus{
            QStringLiteral("cmdDE actif"),
            QStringLiteral("lblattente cache"),
            QStringLiteral("cmdDE inactif"),
            QStringLiteral("cmdSuivant inactif"),
            QStringLiteral("lblattente actif"),
            QStringLiteral("frmtitre/cmdH inactif"),
            QStringLiteral("frmtitre/cmdAchatT inactif"),
            QStringLiteral("frmtitre/cmdfermer actif"),
            QStringLiteral("cmdDE actif"),
            QStringLiteral("cmdSuivant actif"),
            QStringLiteral("frmtitre/cmdH actif"),
            QStringLiteral("cmdDE inactif"),
            QStringLiteral("lblattente actif"),
        };
        QCOMPARE(etats, attendus);
        QCOMPARE(attentes, (QStringList{QString(), QStringLiteral("L'ordinateur joue pour Bruno."),
                                        QStringLiteral("L'ordinateur joue pour Anne.")}));
    }

    // The status line under the journal never speaks to a computer as to a
    // person at the screen: while Bruno, a computer, plays, it says so;
    // his "Vous avez perdu, vous êtes éliminé du jeu." is not written there
    // (the journal tells it with his name), and at Chloé's turn the line is
    // hers, empty.
    void laLigneDEtatParleDeLOrdinateurALaTroisiemePersonne() {
        Programme prog;
        test::PartieTest t(3);
        t.aJoue(2);
        t.argent(2, -500);  // in debt, nothing to sell: Bruno is out as he hands on
        Sauvegarde s = photographier(t.p, 3);
        s.graine = 3;
        s.generateur = Generateur(3).etat();
        s.ordinateurs = {2};
        prog.poser(s);
        const Execution r =
            prog.lancer({QStringLiteral("--vitesse"), QStringLiteral("lente")},
                        {QStringLiteral("oui Reprendre la partie en cours ?"),
                         QStringLiteral("texte lblStatut L'ordinateur joue pour Bruno."),
                         QStringLiteral("ok C'est à votre tour de jouer Chloé"),
                         QStringLiteral("texte txtJournal Bruno est éliminé du jeu"),
                         QStringLiteral("etat lblStatut"), QStringLiteral("vivant")},
                        {}, QStringLiteral("vivant"));
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        QVERIFY2(!r.pilote.contains(QStringLiteral("Vous avez perdu")), qPrintable(r.pilote));
        QVERIFY2(r.pilote.contains(QStringLiteral("PILOTE etat lblStatut : ")),
                 qPrintable(r.pilote));
        const QString statut = r.pilote.section(QStringLiteral("PILOTE etat lblStatut : "), 1)
                                   .section(QLatin1Char('\n'), 0, 0);
        QCOMPARE(statut.trimmed(), QStringLiteral("actif"));
    }

    // From the Joueurs menu, Anne's seat is handed to the computer in the
    // middle of her turn: it finishes the turn for her and hands on to
    // Bruno; handed back, the seat is hers again and saved so.
    // Two programs on this computer's loopback: one holds the table (seat 1
    // played by its computer, seat 2 open to a remote player), the other
    // joins it as Léa and plays her seat with random clicks. Her screen shows
    // the table's game; the table killed and started again opens on its port
    // with its code, and her screen comes back to it by itself.
    void deuxProgrammesJouentEnsemble() {
        Programme table, lea;
        const QMap<QString, QString> boucle{
            {QStringLiteral("CADASTRA_ECOUTE"), QStringLiteral("127.0.0.1")},
            {QStringLiteral("CADASTRA_PILOTE_PATIENCE"), QStringLiteral("40000")}};
        const QStringList scriptTable{QStringLiteral("saisir 2"), QStringLiteral("saisir Anne"),
                                      QStringLiteral("saisir Bruno"),
                                      QStringLiteral("attendre 150000")};
        auto hote = table.demarrer(
            {QStringLiteral("--nouvelle"), QStringLiteral("--graine"), QStringLiteral("9"),
             QStringLiteral("--heberger"), QStringLiteral("0"), QStringLiteral("--distants"),
             QStringLiteral("2"), QStringLiteral("--ordinateur"), QStringLiteral("1"),
             QStringLiteral("--vitesse"), QStringLiteral("rapide")},
            scriptTable, boucle);
        QVERIFY(hote);
        const QRegularExpression annonce(QStringLiteral(R"(table ([A-Z0-9]{6}) port (\d+)\n)"));
        QByteArray sortie;
        QRegularExpressionMatch m;
        QElapsedTimer montre;
        montre.start();
        while (!(m = annonce.match(QString::fromUtf8(sortie))).hasMatch() &&
               montre.elapsed() < 30000) {
            hote->waitForReadyRead(50);
            sortie += hote->readAllStandardOutput();
        }
        QVERIFY2(m.hasMatch(), sortie.constData());
        const QString code = m.captured(1), port = m.captured(2);

        auto invite = lea.demarrer(
            {QStringLiteral("--rejoindre"), QStringLiteral("127.0.0.1:%1/%2").arg(port, code)},
            {QStringLiteral("saisir Léa"), QStringLiteral("texte lbltour Au tour de Léa"),
             QStringLiteral("hasard 50 4"), QStringLiteral("texte lbltour Au tour de Léa"),
             QStringLiteral("attendre 400"), QStringLiteral("etat lblS1"),
             QStringLiteral("etat lblS2"), QStringLiteral("texte lblStatut Connexion perdue"),
             QStringLiteral("texte lblStatut De retour"), QStringLiteral("attendre 300"),
             QStringLiteral("etat lblS2")},
            boucle);
        QVERIFY(invite);
        QByteArray rapport;
        auto attendreRapport = [&](const QByteArray& ligne, int fois) {
            QElapsedTimer t;
            t.start();
            while (rapport.count(ligne) < fois && t.elapsed() < 120000 &&
                   invite->state() == QProcess::Running) {
                invite->waitForReadyRead(50);
                rapport += invite->readAllStandardError();
            }
            return rapport.count(ligne) >= fois;
        };
        if (!attendreRapport("PILOTE etat lblS2 :", 1)) {
            hote->kill();
            hote->waitForFinished();
            QFAIL(
                qPrintable(QStringLiteral("the remote screen stalled:\n%1\nthe table:\n%2")
                               .arg(QString::fromUtf8(rapport.right(4000)),
                                    QString::fromUtf8(hote->readAllStandardError().right(4000)))));
        }

        // What Léa's screen shows is the game the table wrote.
        ::kill(static_cast<pid_t>(hote->processId()), SIGKILL);
        hote->waitForFinished();
        const LectureSauvegarde lue = lireSauvegarde(table.lire().toStdString());
        QVERIFY2(lue.sauvegarde, lue.raison.c_str());
        const Etat& e = lue.sauvegarde->etat;
        QCOMPARE(e.joueurs[2].nom, std::string("Léa"));
        QVERIFY2(e.joueurCourant == 2, "Léa's turn, nobody moves");
        for (int s : {1, 2}) {
            const QString attendu =
                QStringLiteral("PILOTE etat lblS%1 : actif %2 €").arg(s).arg(e.joueurs[s].argent);
            QVERIFY2(rapport.contains(attendu.toUtf8()),
                     qPrintable(attendu + "\n" + rapport.right(2000)));
        }
        QVERIFY(lue.sauvegarde->reseau);
        QCOMPARE(lue.sauvegarde->reseau->code, code.toStdString());
        QCOMPARE(lue.sauvegarde->reseau->places.size(), std::size_t{1});
        QCOMPARE(lue.sauvegarde->reseau->places[0].empreinte.size(), std::size_t{64});
        // Léa did play from her screen: her throws are in the table's journal.
        QVERIFY(std::count_if(lue.sauvegarde->journal.begin(), lue.sauvegarde->journal.end(),
                              [](const std::string& l) { return l.rfind("Léa lance ", 0) == 0; }) >=
                2);

        // The table comes back on its port; Léa's screen rejoins it.
        auto reprise = table.demarrer(
            {}, {QStringLiteral("oui Reprendre la partie"), QStringLiteral("attendre 150000")},
            boucle);
        QVERIFY(reprise);
        QVERIFY2(attendreRapport("PILOTE FIN", 1), rapport.right(3000).constData());
        QVERIFY(rapport.contains("PILOTE texte lblStatut De retour"));
        for (QProcess* p : {reprise.get(), invite.get()}) {
            ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
            p->waitForFinished();
        }
    }

    // A table and three players on other computers (all on this one's
    // loopback), every seat remote. Léa's program is killed between her throw
    // and her handing on, started again, and she comes back to her seat and
    // hands on; Marc, in prison, pays from his screen and offers a lot to
    // Nina, who accepts on hers; Nina's program is killed and, gone longer
    // than the wait, her turn is played by the computer; started again, she
    // takes her seat back. Then every screen shows the table's board,
    // journal and statistics, and the table started again from its save
    // takes them all back and goes on.
    void quatreProgrammesJouentEnsemble() {
        const Sauvegarde depart = troisDistants();
        QVERIFY2(depart.graine != 0, "no seed for the scene");
        Programme table, lea, marc, nina;
        table.poser(depart);
        const QMap<QString, QString> boucle{
            {QStringLiteral("CADASTRA_ECOUTE"), QStringLiteral("127.0.0.1")},
            {QStringLiteral("CADASTRA_PILOTE_PATIENCE"), QStringLiteral("40000")},
            {QStringLiteral("CADASTRA_DELAI_ABSENCE"), QStringLiteral("8000")}};
        const QString dossier = table.chemin(QString());
        const auto releves = [&dossier](const QString& qui) {
            return QStringList{QStringLiteral("attendre 1500"),
                               QStringLiteral("photo %1%2.txt").arg(dossier, qui),
                               QStringLiteral("journal %1%2-journal.txt").arg(dossier, qui),
                               QStringLiteral("action Statistiques"),
                               QStringLiteral("grapher %1%2-stats").arg(dossier, qui)};
        };
        std::map<QString, Suivi> suivis;
        const auto pomper = [&suivis] {
            for (auto& [nom, suivi] : suivis) {
                if (suivi.p) suivi.p->waitForReadyRead(5);
                suivi.lire();
            }
        };
        const auto attendreLigne = [&](const QString& qui, const QByteArray& ligne, int fois = 1) {
            QElapsedTimer t;
            t.start();
            while (suivis[qui].rapport.count(ligne) < fois && t.elapsed() < 60000 &&
                   suivis[qui].p && suivis[qui].p->state() == QProcess::Running)
                pomper();
            pomper();
            return suivis[qui].rapport.count(ligne) >= fois;
        };
        const auto raconter = [&suivis] {
            QString tout;
            for (auto& [nom, suivi] : suivis)
                tout += QStringLiteral("--- %1:\n%2\n")
                            .arg(nom, QString::fromUtf8(suivi.rapport.right(2500)));
            return tout;
        };
        const auto finir = [&suivis] {
            for (auto& [nom, suivi] : suivis) suivi.tuer();
        };
#define ATTENDRE(qui, ligne)                                                                       \
    do {                                                                                           \
        if (!attendreLigne(QString::fromUtf8(qui), QByteArray(ligne))) {                           \
            const QString histoire = raconter();                                                   \
            finir();                                                                               \
            QFAIL(                                                                                 \
                qPrintable(QStringLiteral("%1 never reported « %2 »\n%3")                          \
                               .arg(QString::fromUtf8(qui), QString::fromUtf8(ligne), histoire))); \
        }                                                                                          \
    } while (false)

        QStringList scriptTable{QStringLiteral("oui Reprendre la partie en cours ?"),
                                QStringLiteral("texte txtJournal Nina est de retour.")};
        scriptTable << releves(QStringLiteral("table")) << QStringLiteral("attendre 120000");
        suivis["table"].p = table.demarrer({QStringLiteral("--vitesse"), QStringLiteral("rapide")},
                                           scriptTable, boucle);
        QVERIFY(suivis["table"].p);
        const QRegularExpression annonce(QStringLiteral(R"(table (K7M3QZ) port (\d+)\n)"));
        QElapsedTimer montre;
        montre.start();
        while (!annonce.match(QString::fromUtf8(suivis["table"].sortie)).hasMatch() &&
               montre.elapsed() < 30000)
            pomper();
        const QRegularExpressionMatch m = annonce.match(QString::fromUtf8(suivis["table"].sortie));
        if (!m.hasMatch()) {
            finir();
            QFAIL(qPrintable(raconter()));
        }
        const QStringList rejoindre{
            QStringLiteral("--rejoindre"),
            QStringLiteral("127.0.0.1:%1/%2").arg(m.captured(2), m.captured(1))};

        // The three join in turn: seats 1, 2, 3.
        suivis["lea"].p = lea.demarrer(
            rejoindre,
            {QStringLiteral("saisir Léa"), QStringLiteral("texte lbltour Au tour de Léa"),
             QStringLiteral("texte txtJournal Nina rejoint la table."),
             QStringLiteral("cliquer cmdDE"), QStringLiteral("texte txtJournal Léa lance"),
             QStringLiteral("attendre 120000")},
            boucle);
        ATTENDRE("lea", "PILOTE texte lbltour Au tour de Léa\n");
        QStringList scriptMarc{
            QStringLiteral("saisir Marc"),
            QStringLiteral("texte lbltour Au tour de Léa"),
            QStringLiteral("cliquer frmprison/but3"),
            QStringLiteral("cliquer frmprison/cmdOK"),
            QStringLiteral("cliquer cmdDE"),
            QStringLiteral("texte txtJournal Marc lance"),
            QStringLiteral("cliquer cmdachat"),
            QStringLiteral("cliquer frmtitre/cmdechange"),
            QStringLiteral("cliquer FrmEchange/J3"),
            QStringLiteral("cliquer FrmEchange/a11"),
            QStringLiteral("cliquer FrmEchange/cmdechange"),
            QStringLiteral("texte txtJournal Nina accepte l'échange proposé par Marc"),
            QStringLiteral("fermer FrmEchange"),
            QStringLiteral("fermer frmtitre"),
            QStringLiteral("cliquer cmdSuivant"),
            QStringLiteral("texte txtJournal Nina est de retour.")};
        scriptMarc << releves(QStringLiteral("marc")) << QStringLiteral("texte lblStatut De retour")
                   << QStringLiteral("attendre 120000");
        suivis["marc"].p = marc.demarrer(rejoindre, scriptMarc, boucle);
        ATTENDRE("marc", "PILOTE texte lbltour Au tour de Léa\n");
        suivis["nina"].p =
            nina.demarrer(rejoindre,
                          {QStringLiteral("saisir Nina"),
                           QStringLiteral("oui acceptez-vous l'échange proposé par Marc"),
                           QStringLiteral("texte txtJournal Nina accepte l'échange"),
                           QStringLiteral("attendre 120000")},
                          boucle);

        // Léa killed between her throw and her handing on; started again, her
        // screen knows its seat and takes it back.
        ATTENDRE("lea", "PILOTE texte txtJournal Léa lance\n");
        suivis["lea"].tuer();
        QStringList scriptLea{
            QStringLiteral("texte lbltour Au tour de Léa"), QStringLiteral("cliquer cmdSuivant"),
            QStringLiteral("texte txtJournal L'ordinateur joue pour Nina en son absence."),
            QStringLiteral("texte txtJournal — Au tour de Léa —"),
            QStringLiteral("texte txtJournal Nina est de retour.")};
        scriptLea << releves(QStringLiteral("lea")) << QStringLiteral("texte lblStatut De retour")
                  << QStringLiteral("cliquer cmdDE") << QStringLiteral("attendre 120000");
        suivis["lea"].rapport.clear();
        suivis["lea"].p = lea.demarrer(rejoindre, scriptLea, boucle);
        ATTENDRE("lea", "PILOTE cliquer cmdSuivant\n");

        // Nina gone once she has accepted: the computer plays her turn after the wait.
        ATTENDRE("nina", "PILOTE texte txtJournal Nina accepte l'échange\n");
        suivis["nina"].tuer();
        ATTENDRE("lea", "PILOTE texte txtJournal — Au tour de Léa —\n");
        QStringList scriptNina{QStringLiteral("texte txtJournal Nina est de retour.")};
        scriptNina << releves(QStringLiteral("nina")) << QStringLiteral("texte lblStatut De retour")
                   << QStringLiteral("attendre 120000");
        suivis["nina"].rapport.clear();
        suivis["nina"].p = nina.demarrer(rejoindre, scriptNina, boucle);
        for (const char* qui : {"table", "lea", "marc", "nina"}) ATTENDRE(qui, "PILOTE grapher ");

        // Every screen shows what the table shows.
        const auto lire = [&dossier](const QString& nom) {
            QFile f(dossier + nom);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        // Who the game waits for is said to each screen in its own words
        // ("Léa joue depuis un autre ordinateur." at the table, nothing on
        // Léa's own): the rest is the same everywhere.
        const auto plateau = [&lire](const QString& nom) {
            QStringList lignes = lire(nom).split(QLatin1Char('\n'));
            lignes.removeIf(
                [](const QString& l) { return l.startsWith(QLatin1String("lblattente:")); });
            return lignes.join(QLatin1Char('\n'));
        };
        const QString plateauTable = plateau(QStringLiteral("table.txt"));
        const QString journalTable = lire(QStringLiteral("table-journal.txt"));
        QVERIFY(plateauTable.contains(QStringLiteral("Grid3")));
        for (const QString& qui :
             {QStringLiteral("lea"), QStringLiteral("marc"), QStringLiteral("nina")}) {
            QCOMPARE(plateau(qui + QStringLiteral(".txt")), plateauTable);
            QCOMPARE(lire(qui + QStringLiteral("-journal.txt")), journalTable);
            for (int onglet = 0; onglet < 3; ++onglet) {
                const QString image = QStringLiteral("-stats-%1.png").arg(onglet);
                // The same pixels are written as the same bytes.
                const QString ici = lire(QStringLiteral("table") + image);
                QVERIFY2(ici.size() > 1000, qPrintable(image));
                QVERIFY2(lire(qui + image) == ici, qPrintable(qui + image));
            }
        }

        // The table's save: what was played, as it was played.
        suivis["table"].tuer();
        const LectureSauvegarde lue = lireSauvegarde(table.lire().toStdString());
        QVERIFY2(lue.sauvegarde, lue.raison.c_str());
        const Sauvegarde& fin = *lue.sauvegarde;
        QCOMPARE(fin.etat.joueurCourant, Integer{1});
        QCOMPARE(fin.etat.aJoue, FAUX);
        QCOMPARE(fin.etat.terrains[1][1].proprietaire, Integer{3});
        QCOMPARE(fin.etat.joueurs[2].prison, Integer{-1});
        QVERIFY(fin.ordinateurs.empty());
        QVERIFY(fin.reseau && fin.reseau->places.size() == 3);
        const auto dit = [&fin](const std::string& ligne) {
            return std::find(fin.journal.begin(), fin.journal.end(), ligne) != fin.journal.end();
        };
        for (const char* ligne : {"Léa a perdu la connexion.", "Nina a perdu la connexion.",
                                  "L'ordinateur joue pour Nina en son absence.",
                                  "Nina est de retour.", "Nina accepte l'échange proposé par Marc"})
            QVERIFY2(dit(ligne), ligne);
        QVERIFY(journalTable.contains(QStringLiteral("Nina est de retour.")));

        // The table started again from its save: the three screens come back
        // to it, and Léa plays on.
        suivis["table"].rapport.clear();
        suivis["table"].p = table.demarrer({},
                                           {QStringLiteral("oui Reprendre la partie en cours ?"),
                                            QStringLiteral("attendre 120000")},
                                           boucle);
        for (const char* qui : {"lea", "marc", "nina"})
            ATTENDRE(qui, "PILOTE texte lblStatut De retour");
        ATTENDRE("lea", "PILOTE cliquer cmdDE\n");
        QElapsedTimer t;
        t.start();
        std::optional<Sauvegarde> suite;
        while (t.elapsed() < 20000) {
            pomper();
            const LectureSauvegarde l = lireSauvegarde(table.lire().toStdString());
            if (l.sauvegarde && l.sauvegarde->etat.aJoue != FAUX) {
                suite = l.sauvegarde;
                break;
            }
        }
        const QString histoire = raconter();
        finir();
        QVERIFY2(suite, qPrintable(histoire));
        QCOMPARE(suite->journal.size() > fin.journal.size(), true);
        QCOMPARE(std::count_if(suite->journal.begin(), suite->journal.end(),
                               [](const std::string& l) { return l.rfind("Léa lance ", 0) == 0; }),
                 std::ptrdiff_t{2});
#undef ATTENDRE
    }

    // The game ends as a remote player goes out: the results open on his
    // screen as at the table, the same ranks, with his money as he went out.
    void lesResultatsSOuvrentAussiSurLEcranDistant() {
        test::PartieTest t(2);
        t.aJoue(2);
        t.argent(2, -500);  // in debt, nothing to sell: out as he hands on
        Sauvegarde s = photographier(t.p, 2);
        s.graine = 5;
        s.generateur = Generateur(5).etat();
        s.distants = {2};
        s.reseau = Sauvegarde::Reseau{"K7M3QZ", 0, {}};
        Programme table, lea;
        table.poser(s);
        const QMap<QString, QString> boucle{
            {QStringLiteral("CADASTRA_ECOUTE"), QStringLiteral("127.0.0.1")},
            {QStringLiteral("CADASTRA_PILOTE_PATIENCE"), QStringLiteral("8000")}};
        const QStringList resultats{QStringLiteral("ok Finalement, ne jouez pas Anne"),
                                    QStringLiteral("etat frmresultats/lblgagnant"),
                                    QStringLiteral("etat frmresultats/tableau"),
                                    QStringLiteral("attendre 60000")};
        Suivi hote, invitee;
        hote.p = table.demarrer({},
                                QStringList{QStringLiteral("oui Reprendre la partie en cours ?"),
                                            QStringLiteral("ok C'est à votre tour de jouer Anne")}
                                    << resultats,
                                boucle);
        QVERIFY(hote.p);
        const QRegularExpression annonce(QStringLiteral(R"(table K7M3QZ port (\d+)\n)"));
        QElapsedTimer montre;
        montre.start();
        while (!annonce.match(QString::fromUtf8(hote.sortie)).hasMatch() &&
               montre.elapsed() < 30000) {
            hote.p->waitForReadyRead(20);
            hote.lire();
        }
        const QString port = annonce.match(QString::fromUtf8(hote.sortie)).captured(1);
        QVERIFY2(!port.isEmpty(), hote.rapport.constData());
        invitee.p = lea.demarrer(
            {QStringLiteral("--rejoindre"), QStringLiteral("127.0.0.1:%1/K7M3QZ").arg(port)},
            QStringList{QStringLiteral("saisir Léa"),
                        QStringLiteral("texte lbltour Au tour de Léa"),
                        QStringLiteral("cliquer cmdSuivant"), QStringLiteral("ok Vous avez perdu")}
                << resultats,
            boucle);
        QVERIFY(invitee.p);
        const QByteArray tableau("PILOTE etat frmresultats/tableau : ");
        montre.restart();
        while ((!hote.rapport.contains(tableau) || !invitee.rapport.contains(tableau)) &&
               montre.elapsed() < 60000) {
            for (Suivi* suivi : {&hote, &invitee}) {
                suivi->p->waitForReadyRead(10);
                suivi->lire();
            }
        }
        const auto ligne = [](const QByteArray& rapport, const QByteArray& debut) {
            const qsizetype i = rapport.indexOf(debut);
            return i < 0 ? QByteArray() : rapport.mid(i, rapport.indexOf('\n', i) - i);
        };
        const QByteArray ici = ligne(hote.rapport, tableau);
        QVERIFY2(!ici.isEmpty(), (hote.rapport + "\n" + invitee.rapport).constData());
        QCOMPARE(ligne(invitee.rapport, tableau), ici);
        QCOMPARE(ligne(invitee.rapport, "PILOTE etat frmresultats/lblgagnant"),
                 ligne(hote.rapport, "PILOTE etat frmresultats/lblgagnant"));
        QVERIFY2(ici.contains(" : actif 1;Anne;"), ici.constData());
        QVERIFY2(ici.contains("| 2;Léa;-500 €;-500 €"), ici.constData());
    }

    // No table at the address given: the program says so and ends with
    // code 1, instead of waiting for ever with no window.
    void aucuneTableALAdresse() {
        Programme prog;
        const Execution r =
            prog.lancer({QStringLiteral("--rejoindre"), QStringLiteral("127.0.0.1:1/AB3K7Q")},
                        {QStringLiteral("saisir Léa"),
                         QStringLiteral("ok La table ne répond pas à cette adresse")},
                        {{QStringLiteral("CADASTRA_PILOTE_PATIENCE"), QStringLiteral("4000")}});
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        QCOMPARE(r.code, 1);
    }

    // A server of tables on the loopback: Léa makes a table there from her
    // program and is told its code; Max joins it with the code and sees
    // Léa's turn; the server killed and started again on its port and base,
    // his screen comes back to the table by itself.
    void uneTableSurUnServeur() {
        QTemporaryDir etat;
        auto serveur = std::make_unique<QProcess>();
        auto demarrerServeur = [&](const QString& port) {
            serveur = std::make_unique<QProcess>();
            // Gone with the test, even one that crashes.
            serveur->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
            serveur->start(
                QStringLiteral(SERVEUR),
                {QStringLiteral("--adresse"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                 port, QStringLiteral("--base"), etat.filePath(QStringLiteral("tables.sqlite"))});
            QByteArray sortie;
            QElapsedTimer t;
            t.start();
            while (!sortie.contains('\n') && t.elapsed() < 20000 &&
                   serveur->state() != QProcess::NotRunning) {
                serveur->waitForReadyRead(50);
                sortie += serveur->readAllStandardOutput();
            }
            const QRegularExpression annonce(QStringLiteral(R"(^serveur port (\d+)\n)"));
            return annonce.match(QString::fromUtf8(sortie)).captured(1);
        };
        auto finir = [](QProcess* p) {
            if (!p || p->state() == QProcess::NotRunning) return;
            ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
            p->waitForFinished();
        };
        const QString port = demarrerServeur(QStringLiteral("0"));
        QVERIFY2(!port.isEmpty(), serveur->readAllStandardError().constData());

        Programme lea, max;
        const QMap<QString, QString> patience{
            {QStringLiteral("CADASTRA_PILOTE_PATIENCE"), QStringLiteral("40000")}};
        auto creatrice = lea.demarrer(
            {QStringLiteral("--nouvelle-table"), QStringLiteral("127.0.0.1:") + port,
             QStringLiteral("--joueurs"), QStringLiteral("2")},
            {QStringLiteral("saisir Léa"), QStringLiteral("repondre"),
             QStringLiteral("texte lbltour Au tour de Léa"), QStringLiteral("attendre 150000")},
            patience);
        QVERIFY(creatrice);
        QByteArray rapportLea;
        const QRegularExpression boite(
            QStringLiteral("PILOTE BOITE Votre table est prête\\. Donnez son code aux autres "
                           "joueurs : ([A-Z0-9]{6})"));
        QRegularExpressionMatch m;
        QElapsedTimer montre;
        montre.start();
        while (!(m = boite.match(QString::fromUtf8(rapportLea))).hasMatch() &&
               montre.elapsed() < 30000 && creatrice->state() == QProcess::Running) {
            creatrice->waitForReadyRead(50);
            rapportLea += creatrice->readAllStandardError();
        }
        if (!m.hasMatch()) finir(serveur.get());
        QVERIFY2(m.hasMatch(), rapportLea.right(3000).constData());
        const QString code = m.captured(1);

        auto invite = max.demarrer(
            {QStringLiteral("--rejoindre"), QStringLiteral("127.0.0.1:%1/%2").arg(port, code)},
            {QStringLiteral("saisir Max"), QStringLiteral("texte lbltour Au tour de Léa"),
             QStringLiteral("etat lblS2"), QStringLiteral("texte lblStatut Connexion perdue"),
             QStringLiteral("texte lblStatut De retour"),
             QStringLiteral("texte lbltour Au tour de Léa")},
            patience);
        QVERIFY(invite);
        QByteArray rapport;
        auto attendreRapport = [&](const QByteArray& ligne) {
            QElapsedTimer t;
            t.start();
            while (!rapport.contains(ligne) && t.elapsed() < 60000 &&
                   invite->state() == QProcess::Running) {
                invite->waitForReadyRead(50);
                rapport += invite->readAllStandardError();
            }
            return rapport.contains(ligne);
        };
        const bool vu = attendreRapport("PILOTE etat lblS2");
        if (!vu) finir(serveur.get());
        QVERIFY2(vu, rapport.right(3000).constData());
        // The server killed, then started again on its port and its base.
        finir(serveur.get());
        QVERIFY(!demarrerServeur(port).isEmpty());
        const bool revenu = attendreRapport("PILOTE FIN");
        finir(serveur.get());
        finir(creatrice.get());
        finir(invite.get());
        QVERIFY2(revenu, rapport.right(3000).constData());
        QVERIFY(rapport.contains("PILOTE texte lblStatut De retour"));
    }

    void unSiegeConfieALOrdinateurPuisRepris() {
        Programme prog;
        prog.poser(anneAJoue(9));
        const Execution r =
            prog.lancer({},
                        {QStringLiteral("oui Reprendre la partie en cours ?"),
                         QStringLiteral("texte lbltour Au tour de Anne"),
                         QStringLiteral("action Anne : ordinateur fort"),
                         QStringLiteral("texte lbltour Au tour de Bruno"),
                         QStringLiteral("action Anne : humain"), QStringLiteral("vivant")},
                        {}, QStringLiteral("vivant"));
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        QVERIFY(r.tue);
        const LectureSauvegarde lue = lireSauvegarde(prog.lire().toStdString());
        QVERIFY2(lue.sauvegarde, lue.raison.c_str());
        QCOMPARE(lue.sauvegarde->etat.joueurCourant, Integer{2});
        QVERIFY(lue.sauvegarde->ordinateurs.empty());
    }

    // Closing the board takes the journal with it, but the journal stays
    // the player's choice for the next game.
    void fermerLePlateauGardeLeJournal() {
        Programme prog;
        const Execution r = prog.lancer(
            {QStringLiteral("--graine"), QStringLiteral("2")},
            {QStringLiteral("saisir 2"), QStringLiteral("saisir Ann"), QStringLiteral("saisir Bob"),
             QStringLiteral("texte txtJournal — Au tour de Ann —"),
             QStringLiteral("fermer Form1")});
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        QCOMPARE(r.code, 0);
        QFile reglages(prog.chemin(QStringLiteral("config/cadastra/cadastra.conf")));
        // The board wrote its size there as it closed.
        QVERIFY(reglages.open(QIODevice::ReadOnly));
        QVERIFY2(!reglages.readAll().contains("journal=false"), "journal hidden for next time");
    }

    // "Nouvelle partie…" asks first; Cancel at the count keeps the game
    // going; a new game set up replaces it, the old one kept aside.
    void uneNouvellePartieDepuisLeMenu() {
        Programme prog;
        prog.poser(anneAJoue(4));
        const Execution r = prog.lancer(
            {},
            {QStringLiteral("oui Reprendre la partie en cours ?"),
             QStringLiteral("action Nouvelle partie"),
             QStringLiteral("non Abandonner la partie en cours"),
             QStringLiteral("action Nouvelle partie"),
             QStringLiteral("oui Abandonner la partie en cours"), QStringLiteral("annuler"),
             QStringLiteral("texte lbltour Au tour de Anne"),
             QStringLiteral("action Nouvelle partie"),
             QStringLiteral("oui Abandonner la partie en cours"), QStringLiteral("saisir 3"),
             QStringLiteral("saisir Xavier"), QStringLiteral("saisir Yves"),
             QStringLiteral("saisir Zoé"), QStringLiteral("texte lbltour Au tour de Xavier"),
             QStringLiteral("texte txtJournal — Au tour de Xavier —"), QStringLiteral("vivant")},
            {}, QStringLiteral("vivant"));
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        QVERIFY(r.tue);
        QVERIFY2(!prog.lire(QStringLiteral("partie-precedente.json")).isEmpty(),
                 qPrintable(r.pilote + QDir(prog.donnees()).entryList().join(QLatin1Char(' ')) +
                            QString::fromUtf8(prog.lire())));
        const LectureSauvegarde lue = lireSauvegarde(prog.lire().toStdString());
        QVERIFY2(lue.sauvegarde, lue.raison.c_str());
        QCOMPARE(lue.sauvegarde->etat.nbJoueurs, Integer{3});
        QCOMPARE(lue.sauvegarde->etat.joueurs[3].nom, std::string("Zoé"));
        QCOMPARE(lue.sauvegarde->journal, std::vector<std::string>{"— Au tour de Xavier —"});
        const LectureSauvegarde ancienne =
            lireSauvegarde(prog.lire(QStringLiteral("partie-precedente.json")).toStdString());
        QVERIFY(ancienne.sauvegarde);
        QCOMPARE(ancienne.sauvegarde->etat.joueurs[1].nom, std::string("Anne"));
    }

    void unDossierEnLectureSeuleNArretePasLeJeu() {
        Programme prog;
        // A file where the folder should be: no one can write there, not
        // even root (a read-only folder would not stop root).
        QDir().mkpath(prog.chemin(QStringLiteral("donnees")));
        QFile bouchon(prog.donnees());
        QVERIFY(bouchon.open(QIODevice::WriteOnly));
        bouchon.close();
        const Execution r = prog.lancer(
            {QStringLiteral("--graine"), QStringLiteral("5")},
            {QStringLiteral("saisir 2"), QStringLiteral("saisir Ann"), QStringLiteral("saisir Bob"),
             QStringLiteral("ok La partie ne peut pas être enregistrée"),
             QStringLiteral("cliquer cmdDE"), QStringLiteral("vivant"),
             QStringLiteral("cliquer cmdSuivant"), QStringLiteral("vivant"),
             QStringLiteral("fermer Form1")});
        QVERIFY2(!r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        // Warned once, not at every click.
        QCOMPARE(compter(r.pilote, QStringLiteral("PILOTE ok")), 1);
        QCOMPARE(r.code, 0);
    }

    // A game played by clicks, killed between two clicks and once in the
    // middle of one, and started again each time, ends exactly as the same
    // game played without a stop.
    void unePartieTueeReprendEtContinueCommeSiRienNEtait() {
        const int PAS = 120;
        const QStringList debut{QStringLiteral("saisir 3"), QStringLiteral("saisir Ann"),
                                QStringLiteral("saisir Bob"), QStringLiteral("saisir Zoé")};
        const QString hasard = QStringLiteral("hasard %1 2026").arg(PAS);
        const QStringList fin{QStringLiteral("photo %1")};

        Programme sansArret;
        {
            const Execution r = sansArret.lancer(
                {QStringLiteral("--graine"), QStringLiteral("9")},
                debut + QStringList{hasard, fin.first().arg(sansArret.chemin("fin.txt"))}, {},
                QStringLiteral("FIN"));
            QVERIFY2(r.tue && !r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        }

        Programme avecArrets;
        const QString photoPas = avecArrets.chemin(QStringLiteral("pas.txt"));
        const QString photoReprise = avecArrets.chemin(QStringLiteral("reprise.txt"));
        auto lirePhoto = [](const QString& chemin) {
            QFile f(chemin);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // Killed after steps 17, 18 and 64, and in the middle of step 90 while
        // a box waits (before it is answered).
        struct Arret {
            const char* variable;
            int pas;
        };
        const Arret arrets[] = {{"CADASTRA_PILOTE_ARRET", 17},
                                {"CADASTRA_PILOTE_ARRET", 18},
                                {"CADASTRA_PILOTE_ARRET", 64},
                                {"CADASTRA_PILOTE_BOITE", 90}};
        int fait = 0;
        bool premier = true;
        QByteArray avant;  // the board when the program was killed
        for (const Arret& a : arrets) {
            QMap<QString, QString> env{
                {QString::fromLatin1(a.variable), QString::number(a.pas)},
                {QStringLiteral("CADASTRA_PILOTE_DEBUT"), QString::number(fait)},
                {QStringLiteral("CADASTRA_PILOTE_PHOTO"), photoPas}};
            QStringList script = premier ? debut
                                         : QStringList{QStringLiteral("oui Reprendre la partie"),
                                                       QStringLiteral("photo ") + photoReprise};
            script << hasard;
            const QStringList arguments =
                premier ? QStringList{QStringLiteral("--graine"), QStringLiteral("9")}
                        : QStringList{};
            const Execution r = avecArrets.lancer(
                arguments, script, env,
                QString::fromLatin1(qstrcmp(a.variable, "CADASTRA_PILOTE_BOITE") == 0 ? "BOITE"
                                                                                      : "ARRET"));
            QVERIFY2(r.tue && !r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
            if (!premier)
                QCOMPARE(lirePhoto(photoReprise), avant);  // the same board as before the kill
            premier = false;
            avant = lirePhoto(photoPas);
            // Killed in the middle of a step: that step is played again.
            fait = qstrcmp(a.variable, "CADASTRA_PILOTE_BOITE") == 0 ? a.pas - 1 : a.pas;
        }
        const Execution r = avecArrets.lancer(
            {},
            {QStringLiteral("oui Reprendre la partie"), QStringLiteral("photo ") + photoReprise,
             hasard, fin.first().arg(avecArrets.chemin("fin.txt"))},
            {{QStringLiteral("CADASTRA_PILOTE_DEBUT"), QString::number(fait)},
             {QStringLiteral("CADASTRA_PILOTE_PHOTO"), photoPas}},
            QStringLiteral("FIN"));
        QVERIFY2(r.tue && !r.pilote.contains(QStringLiteral("ECHEC")), qPrintable(r.pilote));
        QCOMPARE(lirePhoto(photoReprise), avant);

        QCOMPARE(lirePhoto(avecArrets.chemin("fin.txt")), lirePhoto(sansArret.chemin("fin.txt")));
        QCOMPARE(avecArrets.lire(), sansArret.lire());
        // The game did move on: money changed hands, lots were bought.
        const LectureSauvegarde lue = lireSauvegarde(avecArrets.lire().toStdString());
        QVERIFY2(lue.sauvegarde, lue.raison.c_str());
        int possedes = 0;
        for (int c = 1; c <= NB_CATEGORIES; ++c)
            for (int t = 1; t <= 4; ++t)
                possedes += lue.sauvegarde->etat.terrains[c][t].proprietaire != 0;
        QVERIFY(possedes > 0);
    }
};

}  // namespace cadastra

QTEST_GUILESS_MAIN(cadastra::TestProgramme)
#include "test_programme.moc"

// A server of many tables on this computer's loopback: players make tables
// and join them by code; one table waiting on a remote player's answer holds
// up no other; the tables are kept in the server's base.
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketHandshakeOptions>
#include <csignal>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "common/attente.h"
#include "common/services_table.h"
#include "engine/protocole.h"
#include "engine/sauvegarde.h"
#include "reseau/client.h"
#include "serveur/entrepot.h"
#include "serveur/postgresql_essai.h"
#include "serveur/serveur.h"

namespace cadastra {
namespace {

using json = nlohmann::json;

bool attendre(const std::function<bool()>& condition, int ms = 8000) {
    return test::attendre(condition, ms);
}

// A remote screen reduced to its messages: what it sends is written by
// hand, what it hears is kept in order.
struct Ecran {
    QWebSocket ws;
    std::vector<Nouvelle> recues;
    bool ferme = false;
    // Answers its questions by itself (No), unless a test answers them.
    bool repondreSeul = true;
    explicit Ecran(quint16 port) {
        QObject::connect(&ws, &QWebSocket::textMessageReceived, [this](const QString& m) {
            const QByteArray u = m.toUtf8();
            auto n =
                lireNouvelle(std::string_view(u.constData(), static_cast<std::size_t>(u.size())));
            if (!n) return;
            // A question its throw brought (pay or draw a card): answered at once.
            if (n->genre == Nouvelle::Genre::Question && repondreSeul)
                envoyer({{"type", "reponse"}, {"id", n->id}, {"oui", false}});
            recues.push_back(std::move(*n));
        });
        QObject::connect(&ws, &QWebSocket::disconnected, [this] { ferme = true; });
        QWebSocketHandshakeOptions o;
        o.setSubprotocols({QString::fromLatin1(PROTOCOLE)});
        ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)), o);
        EXPECT_TRUE(attendre([this] { return ws.state() == QAbstractSocket::ConnectedState; }));
    }
    void envoyer(const json& doc) { ws.sendTextMessage(QString::fromStdString(doc.dump())); }
    const Nouvelle* derniere(Nouvelle::Genre g) const {
        for (auto it = recues.rbegin(); it != recues.rend(); ++it)
            if (it->genre == g) return &*it;
        return nullptr;
    }
    bool attendreGenre(Nouvelle::Genre g, int ms = 8000) {
        return attendre([&] { return derniere(g) != nullptr; }, ms);
    }
    const Nouvelle* resultat(std::int64_t id) const {
        for (const Nouvelle& n : recues)
            if (n.genre == Nouvelle::Genre::Resultat && n.id == id) return &n;
        return nullptr;
    }
};

struct ServeurEssai {
    QTemporaryDir dossier;
    std::unique_ptr<Serveur> serveur;
    explicit ServeurEssai(int ateliers = 1, double connexionsParSeconde = 500,
                          double rafale = 1000) {
        Serveur::Options o;
        o.connexionsParSeconde = connexionsParSeconde;
        o.rafaleConnexions = rafale;
        o.adresse = QHostAddress::LocalHost;
        o.port = 0;
        o.ateliers = ateliers;
        o.tables.base = dossier.filePath(QStringLiteral("tables.sqlite"));
        o.tables.nomServeur = QStringLiteral("essai");
        o.tables.delaiOrdinateur = 0;
        serveur = std::make_unique<Serveur>(o);
        QString erreur;
        EXPECT_TRUE(serveur->demarrer(&erreur)) << erreur.toStdString();
    }
    quint16 port() const { return serveur->port(); }
};

// Makes a table of two on the server: the one who asks has seat 1, the
// other joins with its code and has seat 2.
struct TableDeDeux {
    std::unique_ptr<Ecran> a, b;
    std::string code;
    explicit TableDeDeux(quint16 port) {
        a = std::make_unique<Ecran>(port);
        a->envoyer({{"type", "creer"},
                    {"nom", "Léa"},
                    {"joueurs", 2},
                    {"ordinateurs", json::array()},
                    {"niveau", "fort"}});
        EXPECT_TRUE(a->attendreGenre(Nouvelle::Genre::Accueil));
        const Nouvelle* t = a->derniere(Nouvelle::Genre::Table);
        EXPECT_TRUE(t);
        if (!t) return;
        code = t->texte;
        EXPECT_EQ(a->derniere(Nouvelle::Genre::Accueil)->siege, 1);
        b = std::make_unique<Ecran>(port);
        b->envoyer({{"type", "bonjour"}, {"code", code}, {"nom", "Max"}});
        EXPECT_TRUE(b->attendreGenre(Nouvelle::Genre::Accueil));
        EXPECT_EQ(b->derniere(Nouvelle::Genre::Accueil)->siege, 2);
    }
};

TEST(Serveur, APlayerMakesATableAndAnotherJoinsItByItsCode) {
    ServeurEssai s;
    TableDeDeux t(s.port());
    ASSERT_EQ(t.code.size(), CODE_TABLE);
    // Both screens see the two names at once.
    ASSERT_TRUE(attendre([&] {
        const Nouvelle* v = t.a->derniere(Nouvelle::Genre::Vue);
        return v && v->etat.joueurs[2].nom == "Max";
    }));
    EXPECT_EQ(t.a->derniere(Nouvelle::Genre::Vue)->etat.joueurs[1].nom, "Léa");
    // Seat 1 throws: answered once, seen by the other screen.
    ASSERT_TRUE(t.b->attendreGenre(Nouvelle::Genre::Vue));
    t.a->envoyer({{"type", "commande"}, {"id", 1}, {"commande", "lancer"}});
    ASSERT_TRUE(attendre([&] { return t.a->resultat(1) != nullptr; }));
    EXPECT_TRUE(t.a->resultat(1)->fait) << t.a->resultat(1)->texte;
    ASSERT_TRUE(attendre([&] {
        // The throw told in the journal the other screen reads (a card may
        // have sent her back to the start).
        for (const Nouvelle& n : t.b->recues)
            for (const std::string& l : n.lignes)
                if (l.rfind("Léa lance ", 0) == 0) return true;
        return false;
    }));
    // Seat 2 may not throw for seat 1; a wrong code finds no table.
    t.b->envoyer({{"type", "commande"}, {"id", 2}, {"commande", "lancer"}});
    ASSERT_TRUE(attendre([&] { return t.b->resultat(2) != nullptr; }));
    EXPECT_FALSE(t.b->resultat(2)->fait);
    EXPECT_EQ(t.b->resultat(2)->texte, REFUS_PAS_VOTRE_TOUR);
    Ecran perdu(s.port());
    perdu.envoyer({{"type", "bonjour"}, {"code", "ZZZZZZ"}, {"nom", "Zoé"}});
    ASSERT_TRUE(attendre([&] { return perdu.ferme; }));
    ASSERT_TRUE(perdu.derniere(Nouvelle::Genre::Erreur));
    EXPECT_EQ(perdu.derniere(Nouvelle::Genre::Erreur)->texte, "Aucune table n'a ce code.");
    // Once the turn has moved on, the base holds it before the answer says so.
    int id = 3;
    for (; id < 12; ++id) {
        t.a->envoyer({{"type", "commande"}, {"id", id}, {"commande", "passer"}});
        ASSERT_TRUE(attendre([&] { return t.a->resultat(id) != nullptr; }));
        if (t.a->resultat(id)->fait) break;
        // A double: throw again.
        t.a->envoyer({{"type", "commande"}, {"id", 100 + id}, {"commande", "lancer"}});
        ASSERT_TRUE(attendre([&] { return t.a->resultat(100 + id) != nullptr; }));
    }
    ASSERT_TRUE(t.a->resultat(id) && t.a->resultat(id)->fait);
    {
        QSqlDatabase base =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lecture"));
        base.setDatabaseName(s.dossier.filePath(QStringLiteral("tables.sqlite")));
        ASSERT_TRUE(base.open());
        QSqlQuery q(base);
        q.prepare(QStringLiteral("SELECT document FROM cadastra_tables WHERE code = ?"));
        q.addBindValue(QString::fromStdString(t.code));
        ASSERT_TRUE(q.exec() && q.next());
        const std::string document = q.value(0).toString().toStdString();
        const LectureSauvegarde lue = lireSauvegarde(document);
        ASSERT_TRUE(lue.sauvegarde) << lue.raison;
        EXPECT_EQ(lue.sauvegarde->etat.joueurCourant, 2);
        ASSERT_TRUE(lue.sauvegarde->reseau);
        EXPECT_EQ(lue.sauvegarde->reseau->code, t.code);
        EXPECT_EQ(lue.sauvegarde->reseau->places.size(), 2u);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("lecture"));
}

// A computer's seat at a server's table plays its turn by itself and hands
// the turn back.
TEST(Serveur, TheComputerPlaysItsSeatAtAServersTable) {
    ServeurEssai s;
    Ecran lea(s.port());
    lea.envoyer({{"type", "creer"},
                 {"nom", "Léa"},
                 {"joueurs", 2},
                 {"ordinateurs", {2}},
                 {"niveau", "fort"}});
    ASSERT_TRUE(lea.attendreGenre(Nouvelle::Genre::Accueil));
    ASSERT_TRUE(lea.attendreGenre(Nouvelle::Genre::Vue));
    EXPECT_EQ(lea.derniere(Nouvelle::Genre::Vue)->etat.joueurs[2].nom, "Ordinateur 2");
    int id = 1;
    bool passe = false;
    for (; id < 24 && !passe; id += 2) {
        lea.envoyer({{"type", "commande"}, {"id", id}, {"commande", "lancer"}});
        ASSERT_TRUE(attendre([&] { return lea.resultat(id) != nullptr; }));
        lea.envoyer({{"type", "commande"}, {"id", id + 1}, {"commande", "passer"}});
        ASSERT_TRUE(attendre([&] { return lea.resultat(id + 1) != nullptr; }));
        passe = lea.resultat(id + 1)->fait;
    }
    ASSERT_TRUE(passe);
    // The computer throws, plays and hands on: Léa's turn again, its throw in the journal.
    ASSERT_TRUE(attendre([&] {
        const Nouvelle* v = lea.derniere(Nouvelle::Genre::Vue);
        return v && v->etat.joueurCourant == 1 && v->etat.aJoue == 0;
    }));
    bool lance = false;
    for (const Nouvelle& n : lea.recues)
        for (const std::string& l : n.lignes)
            lance = lance || l.rfind("Ordinateur 2 lance ", 0) == 0;
    EXPECT_TRUE(lance);
}

// Each table's question waits on its own: a table whose remote player is
// asked never holds up another on the same thread, nor the answer of a
// table asked earlier (waits nested in one another would end last in, first
// out).
TEST(Serveur, ATableWaitingForAnAnswerHoldsUpNoOther) {
    ServeurEssai s(1);
    TableDeDeux t1(s.port()), t2(s.port());
    ASSERT_FALSE(t1.code.empty());
    ASSERT_FALSE(t2.code.empty());
    const json offre = {{"type", "commande"},
                        {"id", 7},
                        {"commande", "proposer"},
                        {"proposition",
                         {{"partenaire", 2},
                          {"donnes", json::array()},
                          {"recus", json::array()},
                          {"sommeGauche", "1000"},
                          {"sommeDroite", ""}}}};
    t1.b->repondreSeul = t2.b->repondreSeul = false;
    t1.a->envoyer(offre);
    ASSERT_TRUE(t1.b->attendreGenre(Nouvelle::Genre::Question));
    t2.a->envoyer(offre);
    ASSERT_TRUE(t2.b->attendreGenre(Nouvelle::Genre::Question));
    // The second table plays on meanwhile: its other screen hears who is asked.
    ASSERT_TRUE(attendre([&] {
        const Nouvelle* v = t2.a->derniere(Nouvelle::Genre::Vue);
        return v && v->questionA == 2;
    }));
    // The first table's answer comes first: its command ends at once,
    // though the second table still waits.
    t1.b->envoyer({{"type", "reponse"},
                   {"id", t1.b->derniere(Nouvelle::Genre::Question)->id},
                   {"oui", true}});
    ASSERT_TRUE(attendre([&] { return t1.a->resultat(7) != nullptr; }, 3000))
        << "the first table's command waits on the second table's question";
    EXPECT_TRUE(t1.a->resultat(7)->fait);
    EXPECT_EQ(t2.a->resultat(7), nullptr);
    ASSERT_TRUE(attendre([&] {
        const Nouvelle* v = t1.b->derniere(Nouvelle::Genre::Vue);
        return v && v->etat.joueurs[2].argent - v->etat.joueurs[1].argent == 2000;
    }));
    t2.b->envoyer({{"type", "reponse"},
                   {"id", t2.b->derniere(Nouvelle::Genre::Question)->id},
                   {"oui", false}});
    ASSERT_TRUE(attendre([&] { return t2.a->resultat(7) != nullptr; }));
    EXPECT_FALSE(t2.a->resultat(7)->fait);
}

// A cadastra-serveur of its own, on the loopback, ended by its own id.
struct ProcessusServeur {
    QProcess p;
    quint16 port = 0;
    explicit ProcessusServeur(const QString& base, const QMap<QString, QString>& env = {}) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("CADASTRA_DELAI_ORDINATEUR"), QStringLiteral("0"));
        for (auto it = env.begin(); it != env.end(); ++it) e.insert(it.key(), it.value());
        p.setProcessEnvironment(e);
        // Gone with the test, even one that crashes.
        p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        p.start(QStringLiteral(SERVEUR),
                {QStringLiteral("--adresse"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                 QStringLiteral("0"), QStringLiteral("--base"), base});
        QByteArray sortie;
        QElapsedTimer t;
        t.start();
        while (!sortie.contains('\n') && t.elapsed() < 20000 && p.state() != QProcess::NotRunning) {
            p.waitForReadyRead(50);
            sortie += p.readAllStandardOutput();
        }
        const auto m = QRegularExpression(QStringLiteral(R"(^serveur port (\d+)\n)"))
                           .match(QString::fromUtf8(sortie));
        if (m.hasMatch()) port = static_cast<quint16>(m.captured(1).toUInt());
        EXPECT_NE(port, 0) << p.readAllStandardError().toStdString();
    }
    void tuer() {
        if (p.state() == QProcess::NotRunning) return;
        ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        p.waitForFinished();
    }
    ~ProcessusServeur() { tuer(); }
    QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)); }
};

// What a hostile screen sends is answered or its connection closed, and the
// tables of the others play on.
TEST(Serveur, HostileScreensChangeNothingForTheOthers) {
    ServeurEssai s(2);
    TableDeDeux t(s.port());
    ASSERT_FALSE(t.code.empty());
    struct Cas {
        const char* nom;
        std::function<void(Ecran&)> envoyer;
        const char* reponse;  // the error told
        bool ferme;           // and the connection closed
    };
    const std::string long_(17 * 1024, 'a');
    const Cas cas[] = {
        {"illisible", [](Ecran& e) { e.ws.sendTextMessage(QStringLiteral("{pas du json")); },
         "message illisible", false},
        {"binaire", [](Ecran& e) { e.ws.sendBinaryMessage(QByteArray("\x01\x02")); },
         "Seuls les messages texte sont compris.", false},
        {"commande_sans_bonjour",
         [](Ecran& e) {
             e.envoyer({{"type", "commande"}, {"id", 1}, {"commande", "lancer"}});
         },
         "Présentez-vous d'abord.", false},
        {"creer_mal_forme",
         [](Ecran& e) {
             e.envoyer({{"type", "creer"},
                        {"nom", "X"},
                        {"joueurs", 9},
                        {"ordinateurs", json::array()},
                        {"niveau", "fort"}});
         },
         "hors limites", false},
        {"jeton_d_un_autre",
         [&](Ecran& e) {
             e.envoyer({{"type", "bonjour"}, {"code", t.code}, {"jeton", std::string(32, 'f')}});
         },
         "Cette place n'est plus la vôtre.", true},
        {"trop_long", [&](Ecran& e) { e.ws.sendTextMessage(QString::fromStdString(long_)); },
         nullptr, true},
        {"deluge",
         [](Ecran& e) {
             for (int i = 0; i < 60; ++i) e.ws.sendTextMessage(QStringLiteral("{}"));
         },
         "Trop de messages.", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Ecran e(s.port());
        c.envoyer(e);
        if (c.ferme) {
            EXPECT_TRUE(attendre([&] { return e.ferme; }));
        } else {
            ASSERT_TRUE(e.attendreGenre(Nouvelle::Genre::Erreur));
            EXPECT_FALSE(e.ferme);
        }
        if (c.reponse) {
            const Nouvelle* erreur = e.derniere(Nouvelle::Genre::Erreur);
            ASSERT_TRUE(erreur);
            EXPECT_NE(erreur->texte.find(c.reponse), std::string::npos) << erreur->texte;
        }
    }
    // The table of the two players was not touched, and plays on.
    const Nouvelle* v = t.b->derniere(Nouvelle::Genre::Vue);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->etat.joueurs[1].nom, "Léa");
    EXPECT_EQ(v->etat.joueurs[2].nom, "Max");
    EXPECT_EQ(v->etat.joueurCourant, 1);
    t.a->envoyer({{"type", "commande"}, {"id", 1}, {"commande", "lancer"}});
    ASSERT_TRUE(attendre([&] { return t.a->resultat(1) != nullptr; }));
    EXPECT_TRUE(t.a->resultat(1)->fait);
}

// A flood of new connections is cut at the door, before any handshake: so
// many a second are taken, the others closed as they come; the tables
// already seated play on, and once the flood is over a newcomer gets in.
TEST(Serveur, AFloodOfConnectionsIsCutAtTheDoor) {
    ServeurEssai s(1, 4, 6);
    TableDeDeux t(s.port());  // two of the six
    ASSERT_FALSE(t.code.empty());
    std::vector<std::unique_ptr<QWebSocket>> deluge;
    for (int i = 0; i < 30; ++i) {
        auto ws = std::make_unique<QWebSocket>();
        QWebSocketHandshakeOptions o;
        o.setSubprotocols({QString::fromLatin1(PROTOCOLE)});
        ws->open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(s.port())), o);
        deluge.push_back(std::move(ws));
    }
    QTest::qWait(600);
    const auto ouvertes = std::count_if(deluge.begin(), deluge.end(), [](const auto& ws) {
        return ws->state() == QAbstractSocket::ConnectedState;
    });
    EXPECT_GE(ouvertes, 1);
    EXPECT_LE(ouvertes, 10) << "the door let the flood in";
    // The seated table was not touched.
    t.a->envoyer({{"type", "commande"}, {"id", 1}, {"commande", "lancer"}});
    ASSERT_TRUE(attendre([&] { return t.a->resultat(1) != nullptr; }));
    EXPECT_TRUE(t.a->resultat(1)->fait);
    deluge.clear();
    QTest::qWait(1500);
    Ecran nouveau(s.port());
    nouveau.envoyer({{"type", "bonjour"}, {"code", t.code}, {"nom", "Zoé"}});
    ASSERT_TRUE(
        attendre([&] { return nouveau.ferme || nouveau.derniere(Nouvelle::Genre::Erreur); }));
    // The table is full: told so, as anyone at the door would be.
    EXPECT_EQ(nouveau.derniere(Nouvelle::Genre::Erreur)->texte,
              "Il n'y a plus de place libre à cette table.");
}

// The server at work says how it goes, a line at a time; stopped by the
// system, it writes its tables and ends with code 0.
TEST(Serveur, ItLogsItsLoadAndStopsCleanlyWhenAsked) {
    QTemporaryDir dossier;
    const QString base = dossier.filePath(QStringLiteral("tables.sqlite"));
    ProcessusServeur s(base,
                       {{QStringLiteral("CADASTRA_INTERVALLE_JOURNAL"), QStringLiteral("300")}});
    ASSERT_NE(s.port, 0);
    TableDeDeux t(s.port);
    ASSERT_FALSE(t.code.empty());
    t.a->envoyer({{"type", "commande"}, {"id", 1}, {"commande", "lancer"}});
    ASSERT_TRUE(attendre([&] { return t.a->resultat(1) != nullptr; }));
    const QRegularExpression ligne(QStringLiteral(
        R"(tables (\d+), connexions (\d+), commandes [0-9.]+/s, réponse p95 (\d+) ms)"));
    QByteArray journal;
    QRegularExpressionMatch m;
    QElapsedTimer montre;
    montre.start();
    while (montre.elapsed() < 10000) {
        s.p.waitForReadyRead(50);
        journal += s.p.readAllStandardError();
        m = ligne.match(QString::fromUtf8(journal));
        if (m.hasMatch() && m.captured(2) == QLatin1String("2")) break;
        journal.clear();
    }
    ASSERT_TRUE(m.hasMatch()) << journal.toStdString();
    EXPECT_EQ(m.captured(1), QStringLiteral("1"));
    EXPECT_EQ(m.captured(2), QStringLiteral("2"));
    ::kill(static_cast<pid_t>(s.p.processId()), SIGTERM);
    ASSERT_TRUE(s.p.waitForFinished(10000));
    EXPECT_EQ(s.p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(s.p.exitCode(), 0);
    // What the table was at is in the base, its first throw with it.
    QString erreur;
    auto entrepot = Entrepot::ouvrir(base, QStringLiteral("lecteur"), &erreur);
    ASSERT_TRUE(entrepot) << erreur.toStdString();
    const auto document = entrepot->lire(QString::fromStdString(t.code));
    ASSERT_TRUE(document);
    const LectureSauvegarde lue = lireSauvegarde(*document);
    ASSERT_TRUE(lue.sauvegarde) << lue.raison;
    EXPECT_NE(lue.sauvegarde->journal.size(), 0u);
    EXPECT_EQ(lue.sauvegarde->etat.joueurs[2].nom, "Max");
}

// A command line that will never do ends with code 2 (not started again by
// the service); a port already taken, with code 1 (tried again).
TEST(Serveur, ItsExitCodeTellsABadCommandLineFromAServerThatCannotStartNow) {
    QTemporaryDir dossier;
    QTcpServer pris;
    ASSERT_TRUE(pris.listen(QHostAddress::LocalHost, 0));
    struct Cas {
        QStringList arguments;
        int code;
        const char* dit;
    } const cas[] = {
        {{QStringLiteral("--tables-max"), QStringLiteral("zero")}, 2, "--tables-max"},
        {{QStringLiteral("--certificat"), QStringLiteral("x.pem")}, 2, "--certificat et --cle"},
        {{QStringLiteral("--port"), QString::number(pris.serverPort())}, 1, "cadastra-serveur"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        QProcess p;
        p.start(
            QStringLiteral(SERVEUR),
            QStringList{QStringLiteral("--adresse"), QStringLiteral("127.0.0.1"),
                        QStringLiteral("--base"), dossier.filePath(QStringLiteral("t.sqlite"))} +
                c.arguments);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), c.code);
        EXPECT_TRUE(p.readAllStandardError().contains(c.dit));
    }
}

// An encrypted server: a table made and joined over TLS, the screen going on
// only with the certificate its invitation names.
TEST(Serveur, AnEncryptedServerIsJoinedWithItsCertificatesFingerprint) {
    QTemporaryDir dossier;
    Serveur::Options o;
    o.adresse = QHostAddress::LocalHost;
    o.port = 0;
    o.ateliers = 1;
    o.certificat = QStringLiteral(CERTIFICATS "/certificat.pem");
    o.cle = QStringLiteral(CERTIFICATS "/cle.pem");
    o.tables.base = dossier.filePath(QStringLiteral("tables.sqlite"));
    o.tables.nomServeur = QStringLiteral("essai");
    Serveur serveur(o);
    QString erreur;
    ASSERT_TRUE(serveur.demarrer(&erreur)) << erreur.toStdString();
    const QString empreinte = serveur.empreinteCertificat();
    ASSERT_EQ(empreinte.size(), 64);
    const QUrl url(QStringLiteral("ws://127.0.0.1:%1").arg(serveur.port()));
    test::ServicesTableSemes services(3);
    Partie miroir(services);
    Client lea(miroir);
    QString code;
    lea.tableCreee = [&](const QString& c) { code = c; };
    lea.creer(url, "Léa", 2, {}, "fort", empreinte);
    ASSERT_TRUE(attendre([&] { return lea.connecte() && !code.isEmpty(); }));
    EXPECT_EQ(lea.siege(), 1);
    // The wrong fingerprint: told why, no seat.
    Partie autre(services);
    Client max(autre);
    std::string raison;
    max.erreur = [&](const std::string& r) { raison = r; };
    max.rejoindre(url, code, "Max", {}, QString(64, QLatin1Char('0')));
    ASSERT_TRUE(attendre([&] { return !raison.empty(); }));
    EXPECT_EQ(raison, "Le certificat de la table n'est pas celui de l'invitation.");
    EXPECT_EQ(max.siege(), 0);
    lea.quitter();
}

// Two servers share a PostgreSQL base: a table made on the first is held by
// it alone; the first killed, the second takes the table up where it was
// written, and a screen given both addresses finds it there by itself.
TEST(Serveur, TwoServersOnPostgresqlTheSecondTakesUpTheTablesOfTheFirst) {
    const auto& pg = test::PostgresqlEssai::instance();
    if (pg.absent()) GTEST_SKIP() << pg.raison().toStdString();
    ASSERT_TRUE(pg.disponible()) << pg.raison().toStdString();
    const QString base = pg.nouvelleBase();
    ProcessusServeur a(base), b(base);
    ASSERT_NE(a.port, 0);
    ASSERT_NE(b.port, 0);

    TableDeDeux t(a.port);
    ASSERT_FALSE(t.code.empty());
    const std::string jeton = t.a->derniere(Nouvelle::Genre::Accueil)->jeton;
    // Max plays from a program's copy of the game, given both servers.
    test::ServicesTableSemes services(3);
    Partie miroir(services);
    Client max(miroir);
    max.rejoindre(std::vector<QUrl>{a.url(), b.url()}, QString::fromStdString(t.code), {},
                  t.b->derniere(Nouvelle::Genre::Accueil)->jeton);
    t.b.reset();
    ASSERT_TRUE(attendre([&] { return max.connecte() && max.siege() == 2; }));

    // Léa plays her turn out: the turn handed on is in the base.
    int id = 1;
    for (; id < 12; id += 2) {
        t.a->envoyer({{"type", "commande"}, {"id", id}, {"commande", "lancer"}});
        ASSERT_TRUE(attendre([&] { return t.a->resultat(id) != nullptr; }));
        t.a->envoyer({{"type", "commande"}, {"id", id + 1}, {"commande", "passer"}});
        ASSERT_TRUE(attendre([&] { return t.a->resultat(id + 1) != nullptr; }));
        if (t.a->resultat(id + 1)->fait) break;
    }
    ASSERT_TRUE(attendre([&] { return miroir.etat().joueurCourant == 2; }));
    const Etat avant = miroir.etat();

    // While the first holds it, the second sends a screen on.
    {
        Ecran ailleurs(b.port);
        ailleurs.envoyer({{"type", "bonjour"}, {"code", t.code}, {"jeton", jeton}});
        ASSERT_TRUE(attendre([&] { return ailleurs.ferme; }));
        ASSERT_TRUE(ailleurs.derniere(Nouvelle::Genre::Erreur));
        EXPECT_EQ(ailleurs.derniere(Nouvelle::Genre::Erreur)->texte,
                  "Un autre serveur tient cette table.");
    }

    a.tuer();
    t.a.reset();
    QElapsedTimer depuis;
    depuis.start();
    // Léa comes back through the second server once it holds the table.
    std::unique_ptr<Ecran> lea;
    while (depuis.elapsed() < 30000) {
        lea = std::make_unique<Ecran>(b.port);
        lea->envoyer({{"type", "bonjour"}, {"code", t.code}, {"jeton", jeton}});
        attendre([&] { return lea->ferme || lea->derniere(Nouvelle::Genre::Vue); }, 3000);
        if (lea->derniere(Nouvelle::Genre::Vue)) break;
        QTest::qWait(250);
    }
    ASSERT_TRUE(lea && lea->derniere(Nouvelle::Genre::Vue)) << "the table was not taken up";
    std::printf("table taken up by the second server %lld ms after the first was killed\n",
                static_cast<long long>(depuis.elapsed()));
    const Etat& repris = lea->derniere(Nouvelle::Genre::Vue)->etat;
    EXPECT_EQ(repris.joueurCourant, 2);
    for (int siege = 1; siege <= 2; ++siege) {
        EXPECT_EQ(repris.joueurs[siege].nom, avant.joueurs[siege].nom);
        EXPECT_EQ(repris.joueurs[siege].argent, avant.joueurs[siege].argent);
        EXPECT_EQ(repris.joueurs[siege].position, avant.joueurs[siege].position);
    }
    // Max's screen went round its addresses to the second server, and plays on.
    ASSERT_TRUE(attendre([&] { return max.connecte() && max.siege() == 2; }, 30000));
    const Resultat r = miroir.lancer(2);
    EXPECT_TRUE(r.fait) << r.raison;
    max.quitter();
}

}  // namespace
}  // namespace cadastra

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

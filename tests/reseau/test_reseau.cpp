// A table opened to remote players on this computer's loopback: players join
// it, play their seats from their own copy of the game, answer the questions
// put to them, leave and come back; hostile messages change nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QWebSocketHandshakeOptions>
#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "common/scripted.h"
#include "common/attente.h"
#include "common/services_table.h"
#include "engine/automate.h"
#include "engine/invariants.h"
#include "engine/ordinateur.h"
#include "engine/protocole.h"
#include "model/montants.h"
#include "reseau/client.h"
#include "reseau/hote.h"
#include "windows/resultats.h"

namespace cadastra {
namespace {

using test::attendre;

// The host's own boxes: seen here (recorded) and answered Yes; dice from a seed.
class ServicesHote : public test::ServicesTableSemes {
public:
    using ServicesTableSemes::ServicesTableSemes;
    int MsgBox(const std::string& texte, int boutons, const std::string& titre) override {
        boites.push_back({texte, boutons, titre});
        return ServicesTableSemes::MsgBox(texte, boutons, titre);
    }
    std::vector<test::Boite> boites;
};

// A table of `n` players whose seats `distants` are open to remote players.
struct TableOuverte {
    QTemporaryDir dossier;
    ServicesHote services;
    Table table;
    std::unique_ptr<Hote> hote;

    TableOuverte(int n, std::initializer_list<int> distants, std::uint64_t graine = 11,
                 bool chiffree = false)
        : services(graine), table(services, Disque(dossier.path())), chiffree_(chiffree) {
        preparerPartie(table.partie(), n);
        std::array<Occupant, NB_SIEGES + 1> occupants{};
        for (const int s : distants) occupants[static_cast<std::size_t>(s)].distant = true;
        table.debuter(occupants);
        table.ouvrir();
        ouvrir();
    }
    void ouvrir(quint16 port = 0) {
        hote = std::make_unique<Hote>(table);
        QString erreur;
        if (chiffree_ && !hote->securiser(QStringLiteral(CERTIFICATS "/certificat.pem"),
                                          QStringLiteral(CERTIFICATS "/cle.pem"), &erreur))
            ADD_FAILURE() << erreur.toStdString();
        if (!hote->ecouter(QHostAddress::LocalHost, port, &erreur))
            ADD_FAILURE() << erreur.toStdString();
    }
    QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(hote->port())); }
    Partie& partie() { return table.partie(); }
    bool chiffree_ = false;
    // The game as it stands, without the journal, who holds the remote
    // seats or the name on seat 3.
    std::string cliche() const {
        Sauvegarde s = table.photographie();
        s.journal.clear();
        s.reseau.reset();
        s.etat.joueurs[3].nom.clear();
        return ecrireSauvegarde(s);
    }
};

// A remote player: his copy of the game, drawn as his board would be.
struct Distant {
    test::ServicesScriptes services;
    Partie miroir{services};
    test::AffichageEnregistre plateau;
    Client client{miroir};
    std::vector<std::string> boites;
    std::vector<std::string> erreurs;
    bool reponse = true;
    int questions = 0;

    Distant() {
        plateau.suivre(miroir);
        client.delaiReconnexion = 50;
        client.boite = [this](const std::string& t, const std::string&) { boites.push_back(t); };
        client.question = [this](const std::string&, const std::string&) {
            ++questions;
            return reponse;
        };
        client.erreur = [this](const std::string& r) { erreurs.push_back(r); };
    }
    bool rejoindre(TableOuverte& t, const std::string& nom) {
        client.rejoindre(t.url(), t.hote->code(), nom);
        return attendre([&] { return client.siege() != 0 && client.vues() > 0; });
    }
};

// Every text and pawn of a remote screen against the table's own game.
void memeEcran(const Partie& table, const Distant& d) {
    const Vue ici = vueDe(table.etat());
    const Vue& la = d.plateau;
    EXPECT_EQ(la.tour, ici.tour);
    for (int s = 1; s <= NB_SIEGES; ++s) {
        EXPECT_EQ(la.argent[s], ici.argent[s]) << "seat " << s;
        EXPECT_EQ(la.noms[s], ici.noms[s]) << "seat " << s;
        EXPECT_EQ(la.pions[s], ici.pions[s]) << "seat " << s;
        EXPECT_EQ(la.pionVisible[s], ici.pionVisible[s]) << "seat " << s;
        for (int c = 1; c <= NB_CATEGORIES; ++c)
            for (int t = 1; t <= nbTitres(c); ++t) EXPECT_EQ(la.lots[s][c][t], ici.lots[s][c][t]);
    }
    for (int c = 1; c <= 8; ++c)
        for (int t = 1; t <= 3; ++t) EXPECT_EQ(la.maisons[c][t], ici.maisons[c][t]);
    EXPECT_EQ(la.de1, ici.de1);
    EXPECT_EQ(la.de2, ici.de2);
}

TEST(Reseau, RemotePlayersJoinAndPlayTheirSeats) {
    TableOuverte t(3, {2, 3});
    Distant lea, max;
    ASSERT_TRUE(lea.rejoindre(t, "Léa"));
    ASSERT_TRUE(max.rejoindre(t, "Max"));
    EXPECT_EQ(lea.client.siege(), 2);
    EXPECT_EQ(max.client.siege(), 3);
    EXPECT_EQ(t.partie().etat().joueurs[2].nom, "Léa") << "the seat takes its player's name";
    EXPECT_EQ(lea.client.jeton().size(), 32u) << "128 bits";
    EXPECT_NE(t.hote->empreinte(2), lea.client.jeton()) << "the table keeps only its hash";

    // Seat 1 is played here; then seat 2 from Léa's screen.
    ASSERT_TRUE(t.partie().lancer(1).fait);
    ASSERT_TRUE(t.partie().passer(1).fait);
    ASSERT_TRUE(attendre([&] { return lea.miroir.etat().joueurCourant == 2; }));
    const Resultat autre = max.miroir.lancer(3);
    EXPECT_FALSE(autre.fait);
    EXPECT_EQ(autre.raison, REFUS_PAS_VOTRE_TOUR);
    const Resultat r = lea.miroir.lancer(2);
    EXPECT_TRUE(r.fait) << r.raison;
    EXPECT_NE(t.partie().etat().aJoue, 0) << "played at the table";
    const Resultat encore = lea.miroir.lancer(2);
    if (t.partie().etat().nbDoubles == 0) {
        EXPECT_FALSE(encore.fait);
        EXPECT_EQ(encore.raison, REFUS_DEJA_JOUE) << "the same words as at the table's screen";
    }
    ASSERT_TRUE(attendre([&] { return lea.client.journal() == t.table.journal().lignes(); }));
    ASSERT_TRUE(attendre([&] { return max.client.journal() == t.table.journal().lignes(); }));
    memeEcran(t.partie(), lea);
    memeEcran(t.partie(), max);
    // The statistics too, turn by turn.
    ASSERT_TRUE(lea.miroir.passer(2).fait || t.partie().passer(2).fait);
    ASSERT_TRUE(attendre([&] {
        return max.client.statistiques().versJson() == t.table.statistiques().versJson();
    }));
    EXPECT_GE(t.table.statistiques().releves().size(), 3u);
    // A line of chat goes to the journal, everyone's.
    lea.client.discuter("Bonne chance !");
    ASSERT_TRUE(attendre([&] {
        return !max.client.journal().empty() && max.client.journal().back() == "Léa : Bonne chance !";
    }));
}

// A question to a remote seat is asked on his screen; the others see who is
// asked; unanswered, the computer answers and the journal says so.
TEST(Reseau, QuestionsGoToTheSeatThatMustAnswer) {
    TableOuverte t(2, {2});
    Distant lea;
    ASSERT_TRUE(lea.rejoindre(t, "Léa"));
    test::arranger(t.partie(), [](Etat& e) {
        e.terrains[1][1].proprietaire = 1;
        e.terrains[1][2].proprietaire = 2;
    });
    Proposition p;
    p.partenaire = 2;
    p.donnes = {Lot{1, 1}};
    p.recus = {Lot{1, 2}};
    lea.reponse = true;
    const Resultat fait = t.partie().proposer(1, p);
    EXPECT_TRUE(fait.fait) << fait.raison;
    EXPECT_EQ(lea.questions, 1);
    EXPECT_EQ(t.partie().etat().terrains[1][1].proprietaire, 2);
    EXPECT_EQ(t.partie().etat().terrains[1][2].proprietaire, 1);
    for (const test::Boite& b : t.services.boites)
        EXPECT_NE(b.boutons, BOUTONS_OUI_NON) << "the question was not asked here: " << b.prompt;

    // Léa gone: after the wait the computer answers for her.
    lea.client.quitter();
    ASSERT_TRUE(attendre([&] { return !t.hote->connecte(2); }));
    t.hote->delaiQuestion = 200;
    Proposition retour;
    retour.partenaire = 2;
    retour.donnes = {Lot{1, 2}};
    retour.sommeDroite = "100000";
    t.partie().proposer(1, retour);
    const auto& lignes = t.table.journal().lignes();
    EXPECT_TRUE(std::any_of(lignes.begin(), lignes.end(), [](const std::string& l) {
        return l == "Sans réponse de Léa, l'ordinateur a répondu « Oui »." ||
               l == "Sans réponse de Léa, l'ordinateur a répondu « Non ».";
    })) << lignes.back();
}

// A remote prisoner chooses on his own screen: his prison window opens as
// his turn comes and closes once he has chosen; the table plays his choice.
TEST(Reseau, APrisonersChoiceIsMadeOnHisScreen) {
    TableOuverte t(2, {2});
    Distant lea;
    ASSERT_TRUE(lea.rejoindre(t, "Léa"));
    test::arranger(t.partie(), [](Etat& e) {
        e.joueurs[2].prison = 1;
        e.joueurs[2].position = 11;
        e.joueurs[2].pion = 11;
        e.aJoue = VRAI;
    });
    ASSERT_TRUE(t.partie().passer(1).fait);
    ASSERT_EQ(t.partie().phase(), Phase::ChoixPrison);
    ASSERT_TRUE(attendre([&] { return lea.plateau.prisonOuverte; }));
    EXPECT_FALSE(lea.plateau.plateauVisible);
    const Resultat lancer = lea.miroir.lancer(2);
    EXPECT_FALSE(lancer.fait);
    EXPECT_EQ(lancer.raison, REFUS_CHOIX_PRISON);
    const Long avant = t.partie().etat().joueurs[2].argent;
    const Resultat r = lea.miroir.sortirDePrison(2, ChoixPrison::Payer);
    EXPECT_TRUE(r.fait) << r.raison;
    EXPECT_EQ(t.partie().etat().joueurs[2].prison, -1);
    EXPECT_EQ(t.partie().etat().joueurs[2].argent, avant - CAUTION);
    ASSERT_TRUE(attendre([&] { return !lea.plateau.prisonOuverte; }));
    EXPECT_TRUE(lea.plateau.plateauVisible);
    memeEcran(t.partie(), lea);
}

// A dropped player comes back by himself with his seat; one gone too long is
// played by the computer until he returns.
TEST(Reseau, APlayerWhoLeavesComesBackToHisSeat) {
    TableOuverte t(2, {2});
    Distant lea;
    ASSERT_TRUE(lea.rejoindre(t, "Léa"));
    const std::string jeton = lea.client.jeton();
    // The table goes down and comes up again on the same port: Léa's screen
    // reconnects by itself and gets her seat back.
    const quint16 port = t.hote->port();
    const std::string empreinte = t.hote->empreinte(2);
    const QString code = t.hote->code();
    t.hote.reset();
    ASSERT_TRUE(attendre([&] { return !lea.client.connecte(); }));
    t.hote = std::make_unique<Hote>(t.table);
    t.hote->definirCode(code);
    t.hote->reprendreEmpreinte(2, empreinte, "Léa");
    t.hote->delaiAbsence = 300;
    ASSERT_TRUE(t.hote->ecouter(QHostAddress::LocalHost, port));
    ASSERT_TRUE(attendre([&] { return t.hote->connecte(2) && lea.client.connecte(); }));
    EXPECT_EQ(lea.client.siege(), 2);
    EXPECT_EQ(lea.client.jeton(), jeton);

    // Gone for good: the computer takes over, and gives the seat back.
    lea.client.quitter();
    ASSERT_TRUE(attendre([&] { return t.table.estOrdinateur(2); }, 3000));
    EXPECT_NE(t.table.journal().lignes().back().find("en son absence"), std::string::npos);
    Distant retour;
    retour.client.rejoindre(t.url(), t.hote->code(), "", jeton);
    ASSERT_TRUE(attendre([&] { return retour.client.siege() == 2 && retour.client.vues() > 0; }));
    EXPECT_FALSE(t.table.estOrdinateur(2));
    EXPECT_TRUE(t.table.occupant(2).distant);
    memeEcran(t.partie(), retour);
}

// The game over: a remote screen ranks the players as the table does, the
// players out with the money and worth they had as they went out (in debt;
// the game itself then holds them at nothing), also a screen that comes back
// after the end.
TEST(Reseau, TheResultsOfAGameOverAreTheTablesOnEveryScreen) {
    TableOuverte t(3, {2, 3});
    struct Sorties : Observateur {
        std::vector<Sortant> vus;
        void evenement(const Partie& p, const Evenement& ev) override {
            if (ev.genre == Evenement::Genre::Elimine) vus.push_back(sortantDe(p.etat(), ev.siege));
        }
    } sorties;
    t.partie().observateurs.push_back(&sorties);
    Distant lea, max;
    ASSERT_TRUE(lea.rejoindre(t, "Léa"));
    ASSERT_TRUE(max.rejoindre(t, "Max"));
    // Léa, then Max, in debt with nothing to sell: each is out as he hands on.
    for (auto [siege, dette] : {std::pair{2, -500}, std::pair{3, -300}}) {
        test::arranger(t.partie(), [siege, dette](Etat& e) {
            e.joueurCourant = static_cast<Integer>(siege);
            e.aJoue = VRAI;
            e.joueurs[siege].argent = dette;
        });
        t.partie().montrer();
        Distant& d = siege == 2 ? lea : max;
        ASSERT_TRUE(attendre([&] { return d.miroir.etat().joueurCourant == siege; }));
        const Resultat r = d.miroir.passer(siege);
        EXPECT_TRUE(r.fait) << r.raison;
    }
    ASSERT_TRUE(t.partie().finie());
    ASSERT_TRUE(attendre([&] { return lea.miroir.finie() && max.miroir.finie(); }));
    const auto ici = classement(t.partie().etat(), t.table.nbJoueursDepart(), sorties.vus,
                                t.table.journal().lignes());
    ASSERT_EQ(ici.size(), 3u);
    EXPECT_EQ(ici[0].siege, 1);
    EXPECT_EQ(ici[1].siege, 3);
    EXPECT_EQ(ici[1].argent, std::optional<Long>(-300));
    EXPECT_EQ(ici[2].siege, 2);
    EXPECT_EQ(ici[2].argent, std::optional<Long>(-500));
    EXPECT_EQ(t.partie().etat().joueurs[2].argent, 0) << "the game no longer says it";
    auto memes = [&ici](const Distant& d) {
        const Etat& e = d.miroir.etat();
        const auto la = classement(e, siegesEnJeu(e), d.client.sortants(), d.client.journal());
        ASSERT_EQ(la.size(), ici.size());
        for (std::size_t i = 0; i < ici.size(); ++i) {
            EXPECT_EQ(la[i].rang, ici[i].rang);
            EXPECT_EQ(la[i].siege, ici[i].siege);
            EXPECT_EQ(la[i].nom, ici[i].nom);
            EXPECT_EQ(la[i].argent, ici[i].argent) << "rank " << la[i].rang;
            EXPECT_EQ(la[i].valeur, ici[i].valeur) << "rank " << la[i].rang;
        }
    };
    memes(lea);
    memes(max);
    // Léa's screen started again after the end gets the whole view.
    const std::string jeton = lea.client.jeton();
    lea.client.quitter();
    ASSERT_TRUE(attendre([&] { return !t.hote->connecte(2); }));
    Distant retour;
    retour.client.rejoindre(t.url(), t.hote->code(), "", jeton);
    ASSERT_TRUE(attendre([&] { return retour.client.siege() == 2 && retour.miroir.finie(); }));
    memes(retour);
    auto& o = t.partie().observateurs;
    o.erase(std::remove(o.begin(), o.end(), static_cast<Observateur*>(&sorties)), o.end());
}

// With a certificate, the connection is encrypted and a screen goes on only
// with the table whose certificate the invitation names.
TEST(Reseau, AnEncryptedTableIsJoinedWithItsCertificatesFingerprint) {
    TableOuverte t(3, {2, 3}, 11, true);
    const QString empreinte = t.hote->empreinteCertificat();
    EXPECT_EQ(empreinte.size(), 64);
    Distant lea;
    lea.client.rejoindre(t.url(), t.hote->code(), "Léa", {}, empreinte);
    ASSERT_TRUE(attendre([&] { return lea.client.siege() == 2 && lea.client.vues() > 0; }))
        << (lea.erreurs.empty() ? "" : lea.erreurs.back());
    memeEcran(t.partie(), lea);
    // Another certificate than the invitation's: no seat, and why.
    Distant eve;
    eve.client.rejoindre(t.url(), t.hote->code(), "Eve", {}, QString(64, QLatin1Char('0')));
    ASSERT_TRUE(attendre([&] { return !eve.erreurs.empty(); }));
    EXPECT_EQ(eve.erreurs.back(), "Le certificat de la table n'est pas celui de l'invitation.");
    attendre([] { return false; }, 200);
    EXPECT_EQ(eve.client.siege(), 0);
    EXPECT_TRUE(t.hote->nom(3).empty());
    // In the clear, nothing: the table speaks only TLS.
    Distant max;
    max.client.rejoindre(t.url(), t.hote->code(), "Max");
    attendre([] { return false; }, 500);
    EXPECT_EQ(max.client.siege(), 0);
    EXPECT_TRUE(lea.client.connecte());
}

// A seat opened to remote players while the table is open, and nobody
// comes: the computer plays it after the wait, so the game goes on.
TEST(Reseau, ASeatOpenedWithNobodyAtItIsPlayedByTheComputerInTheEnd) {
    TableOuverte t(2, {});
    t.hote->delaiAbsence = 200;
    Occupant o = t.table.occupant(2);
    o.distant = true;
    t.table.confier(2, o);
    t.hote->siegesModifies();
    ASSERT_TRUE(attendre([&] { return t.table.estOrdinateur(2); }, 3000));
    EXPECT_TRUE(t.table.occupant(2).distant) << "still open: a player may still come";
    // One comes: the seat is his at once, and his commands play.
    Distant lea;
    ASSERT_TRUE(lea.rejoindre(t, "Léa"));
    EXPECT_EQ(lea.client.siege(), 2);
    EXPECT_FALSE(t.table.estOrdinateur(2));
    test::arranger(t.partie(), [](Etat& e) {
        e.aJoue = VRAI;
        e.nbDoubles = 0;
    });
    ASSERT_TRUE(t.partie().passer(1).fait);
    ASSERT_TRUE(attendre([&] { return lea.miroir.etat().joueurCourant == 2; }));
    const Resultat r = lea.miroir.lancer(2);
    EXPECT_TRUE(r.fait) << r.raison;
}

// A screen tries a table again only when trying may help: not where no
// table ever answered, not after the table sent it away on purpose.
TEST(Reseau, AScreenSentAwayDoesNotKnockAgain) {
    Distant perdu;
    perdu.client.rejoindre(QUrl(QStringLiteral("ws://127.0.0.1:1")), QStringLiteral("AB3K7Q"), "Léa");
    ASSERT_TRUE(attendre([&] { return !perdu.erreurs.empty(); }));
    EXPECT_EQ(perdu.erreurs.front().rfind("La table ne répond pas à cette adresse", 0), 0u)
        << perdu.erreurs.front();
    attendre([] { return false; }, 300);
    EXPECT_EQ(perdu.erreurs.size(), 1u) << "not tried again";
    // Nor with a seat's token kept from an earlier run.
    Distant revenant;
    revenant.client.rejoindre(QUrl(QStringLiteral("ws://127.0.0.1:1")), QStringLiteral("AB3K7Q"),
                              "", std::string(32, 'a'));
    ASSERT_TRUE(attendre([&] { return !revenant.erreurs.empty(); }));
    EXPECT_EQ(revenant.erreurs.front().rfind(MESSAGE_SANS_TABLE, 0), 0u)
        << revenant.erreurs.front();

    TableOuverte t(2, {2});
    Distant lea;
    ASSERT_TRUE(lea.rejoindre(t, "Léa"));
    t.hote->liberer(2);
    ASSERT_TRUE(attendre([&] { return !lea.erreurs.empty(); }));
    EXPECT_EQ(lea.erreurs.back(), "L'hôte a libéré votre place.");
    attendre([] { return false; }, 400);
    EXPECT_EQ(lea.erreurs.size(), 1u) << "the freed seat is not knocked on again";
    EXPECT_FALSE(lea.client.connecte());
}

// A raw connection, to say what no honest client would.
struct Brut {
    QWebSocket ws;
    std::vector<std::string> recus;
    bool ferme = false;
    explicit Brut(const QUrl& url, const QString& protocole = QString::fromLatin1(PROTOCOLE)) {
        QObject::connect(&ws, &QWebSocket::textMessageReceived,
                         [this](const QString& m) { recus.push_back(m.toStdString()); });
        QObject::connect(&ws, &QWebSocket::disconnected, [this] { ferme = true; });
        QWebSocketHandshakeOptions options;
        options.setSubprotocols({protocole});
        ws.open(url, options);
        attendre([this] { return ws.state() == QAbstractSocket::ConnectedState || ferme; });
    }
    void dire(const std::string& m) { ws.sendTextMessage(QString::fromStdString(m)); }
    bool reponse(const std::string& contient, int ms = 3000) {
        return attendre(
            [&] {
                for (const std::string& r : recus)
                    if (r.find(contient) != std::string::npos) return true;
                return false;
            },
            ms);
    }
};

TEST(Reseau, HostileMessagesChangeNothing) {
    TableOuverte t(3, {2, 3});
    t.hote->delaiAccueil = 300;
    Distant lea;
    ASSERT_TRUE(lea.rejoindre(t, "Léa"));
    ASSERT_TRUE(t.partie().lancer(1).fait);
    const std::string bonjour =
        R"({"type":"bonjour","code":")" + t.hote->code().toStdString() + R"(","nom":"Eve"})";
    struct Cas {
        const char* nom;
        std::function<void(Brut&)> agir;
        const char* reponse;  // what the table answers
        bool fermee;          // the connection is closed
    };
    const Cas cas[] = {
        {"out of turn", [&](Brut& b) {
             b.dire(bonjour);
             b.reponse("accueil");
             b.dire(R"({"type":"commande","id":5,"commande":"lancer"})");
         }, REFUS_PAS_VOTRE_TOUR, false},
        {"another seat's token", [&](Brut& b) {
             b.dire(R"({"type":"bonjour","code":")" + t.hote->code().toStdString() +
                    R"(","jeton":"00000000000000000000000000000000"})");
         }, "n'est plus la vôtre", true},
        {"wrong code", [&](Brut& b) { b.dire(R"({"type":"bonjour","code":"ZZZZZZ","nom":"Eve"})"); },
         "Aucune table", true},
        {"a command before saying who he is",
         [&](Brut& b) { b.dire(R"({"type":"commande","id":1,"commande":"passer"})"); },
         "Présentez-vous", false},
        {"unknown message", [&](Brut& b) { b.dire(R"({"type":"gagner"})"); }, "inconnu", false},
        {"malformed", [&](Brut& b) { b.dire("{\"type\":"); }, "illisible", false},
        {"binary frame", [&](Brut& b) { b.ws.sendBinaryMessage(QByteArray("\x01\x02", 2)); },
         "texte", false},
        {"a name with a control character",
         [&](Brut& b) {
             b.dire("{\"type\":\"bonjour\",\"code\":\"" + t.hote->code().toStdString() +
                    "\",\"nom\":\"E\\u001bve\"}");
         },
         "contrôle", false},
        {"an answer to no question", [&](Brut& b) {
             b.dire(bonjour);
             b.reponse("accueil");
             b.dire(R"({"type":"reponse","id":1,"oui":true})");
         }, "Aucune question", false},
        {"over 16 KiB", [&](Brut& b) { b.dire(std::string(17 * 1024, 'x')); }, "", true},
        {"a flood of messages", [&](Brut& b) {
             for (int i = 0; i < 60; ++i) b.dire(R"({"type":"inconnu"})");
         }, "Trop de messages", true},
        {"no greeting", [&](Brut&) {}, "Présentez-vous dans", true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string avant = t.cliche();
        {
            Brut b(t.url());
            ASSERT_FALSE(b.ferme);
            c.agir(b);
            if (*c.reponse) {
                EXPECT_TRUE(b.reponse(c.reponse)) << (b.recus.empty() ? "" : b.recus.back());
            }
            if (c.fermee) {
                EXPECT_TRUE(attendre([&] { return b.ferme; }));
            } else {
                QCoreApplication::processEvents();
                EXPECT_FALSE(b.ferme);
            }
        }
        attendre([&] { return false; }, 50);
        // Nothing changed but who sits where (Eve took the free seat 3 in the
        // cases that greet) and the journal's word of it: the game is as it was.
        EXPECT_EQ(t.cliche(), avant);
        t.hote->liberer(3);
        // The table still serves the others.
        EXPECT_TRUE(lea.client.connecte());
    }
    // Another version of the game is told so on both sides.
    Brut autre(t.url(), QStringLiteral("cadastra.0"));
    EXPECT_TRUE(autre.reponse("autre version"));
    EXPECT_TRUE(attendre([&] { return autre.ferme; }));
}

}  // namespace
}  // namespace cadastra

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

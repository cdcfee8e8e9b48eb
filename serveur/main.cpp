// cadastra-serveur: tables of Cadastra for players on other computers, with
// no display.
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHostInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <csignal>
#include <cstdio>

#include "serveur/serveur.h"

using namespace cadastra;

namespace {

int tubeSignal[2] = {-1, -1};
void signalRecu(int) {
    const char c = 1;
    (void)!::write(tubeSignal[1], &c, 1);
}

// Milliseconds from the environment (the tests shorten the waits), or the default.
int duree(const char* variable, int defaut) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(variable, &ok);
    return ok && v >= 0 ? v : defaut;
}

// A command line that will never do: code 2 (the service is not started
// again for it). A server that cannot start now (a port taken, a base out of
// reach): code 1, and the service tries again.
[[noreturn]] void refuser(const QString& texte, int code = 2) {
    std::fprintf(stderr, "cadastra-serveur : %s\n", texte.toUtf8().constData());
    std::exit(code);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cadastra"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CADASTRA_VERSION));

    QCommandLineParser ligne;
    ligne.setApplicationDescription(QStringLiteral(
        "Serveur de tables de Cadastra : les joueurs créent et rejoignent ses tables depuis le jeu "
        "(Partie > Rejoindre une partie…), chacune avec son code."));
    const QCommandLineOption aide({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Affiche cette aide."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Affiche la version."));
    const QCommandLineOption port(
        QStringLiteral("port"),
        QStringLiteral("Le port où écouter (47312 par défaut, 0 : un port libre)."),
        QStringLiteral("PORT"), QStringLiteral("47312"));
    const QCommandLineOption adresse(QStringLiteral("adresse"),
                                     QStringLiteral("L'adresse où écouter (toutes par défaut)."),
                                     QStringLiteral("ADRESSE"));
    const QCommandLineOption tablesMax(
        QStringLiteral("tables-max"),
        QStringLiteral("Le plus de tables tenues à la fois (2000 par défaut)."),
        QStringLiteral("N"), QStringLiteral("2000"));
    const QCommandLineOption ateliers(
        QStringLiteral("ateliers"),
        QStringLiteral("Les fils qui se partagent les tables (2 par défaut)."), QStringLiteral("N"),
        QStringLiteral("2"));
    const QCommandLineOption connexions(
        QStringLiteral("connexions"),
        QStringLiteral(
            "Le plus de nouvelles connexions prises par seconde (300 par défaut) : au-delà, "
            "une connexion est fermée dès son arrivée."),
        QStringLiteral("N"), QStringLiteral("300"));
    const QCommandLineOption certificat(
        QStringLiteral("certificat"),
        QStringLiteral("Chiffre les connexions avec ce certificat (PEM)."),
        QStringLiteral("FICHIER"));
    const QCommandLineOption cle(QStringLiteral("cle"),
                                 QStringLiteral("La clé privée du certificat (PEM)."),
                                 QStringLiteral("FICHIER"));
    const QCommandLineOption base(
        QStringLiteral("base"),
        QStringLiteral(
            "Où garder les tables : un fichier SQLite (tables.sqlite dans le dossier d'état par "
            "défaut) ou postgresql://UTILISATEUR:MOT_DE_PASSE@HOTE:PORT/BASE, partagée par "
            "plusieurs serveurs. Le mot de passe peut aussi venir de PGPASSWORD."),
        QStringLiteral("BASE"));
    ligne.addOptions(
        {aide, version, port, adresse, tablesMax, ateliers, connexions, certificat, cle, base});
    if (!ligne.parse(QCoreApplication::arguments())) refuser(ligne.errorText());
    if (ligne.isSet(aide)) {
        std::fputs(ligne.helpText().toUtf8().constData(), stdout);
        return 0;
    }
    if (ligne.isSet(version)) {
        std::printf("cadastra-serveur %s\n", CADASTRA_VERSION);
        return 0;
    }

    Serveur::Options options;
    bool ok = false;
    const uint p = ligne.value(port).toUInt(&ok);
    if (!ok || p > 65535) refuser(QStringLiteral("le port doit être un nombre de 0 à 65535."));
    options.port = static_cast<quint16>(p);
    if (ligne.isSet(adresse)) {
        options.adresse = QHostAddress(ligne.value(adresse));
        if (options.adresse.isNull())
            refuser(QStringLiteral("adresse illisible : %1").arg(ligne.value(adresse)));
    }
    options.tablesMax = ligne.value(tablesMax).toInt(&ok);
    if (!ok || options.tablesMax < 1)
        refuser(QStringLiteral("--tables-max attend un nombre d'au moins 1."));
    options.ateliers = ligne.value(ateliers).toInt(&ok);
    if (!ok || options.ateliers < 1 || options.ateliers > 64)
        refuser(QStringLiteral("--ateliers attend un nombre de 1 à 64."));
    options.connexionsParSeconde = ligne.value(connexions).toDouble(&ok);
    if (!ok || options.connexionsParSeconde < 1)
        refuser(QStringLiteral("--connexions attend un nombre d'au moins 1."));
    options.rafaleConnexions = std::max(1000.0, options.connexionsParSeconde);
    if (ligne.isSet(certificat) != ligne.isSet(cle))
        refuser(QStringLiteral("--certificat et --cle vont ensemble."));
    options.certificat = ligne.value(certificat);
    options.cle = ligne.value(cle);
    QString b = ligne.value(base);
    if (b.isEmpty()) {
        // systemd names the state folder it made for the service.
        QString dossier = qEnvironmentVariable("STATE_DIRECTORY").section(QLatin1Char(':'), 0, 0);
        if (dossier.isEmpty())
            dossier = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(dossier);
        b = QDir(dossier).filePath(QStringLiteral("tables.sqlite"));
    }
    options.tables.base = b;
    options.tables.nomServeur = QStringLiteral("%1:%2:%3")
                                    .arg(QHostInfo::localHostName())
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(p);
    options.tables.delaiQuestion = duree("CADASTRA_DELAI_QUESTION", options.tables.delaiQuestion);
    options.tables.delaiAbsence = duree("CADASTRA_DELAI_ABSENCE", options.tables.delaiAbsence);
    options.tables.delaiInactif = duree("CADASTRA_DELAI_INACTIF", options.tables.delaiInactif);
    options.tables.delaiOrdinateur =
        duree("CADASTRA_DELAI_ORDINATEUR", options.tables.delaiOrdinateur);
    options.intervalleJournal =
        std::max(1, duree("CADASTRA_INTERVALLE_JOURNAL", options.intervalleJournal));

    Serveur serveur(options);
    QString erreur;
    if (!serveur.demarrer(&erreur)) refuser(erreur, 1);
    std::printf("serveur port %u\n", static_cast<unsigned>(serveur.port()));
    std::fflush(stdout);

    // Stopped by the system (SIGTERM) or at the terminal (SIGINT): every
    // table written and let go before the end.
    if (::pipe(tubeSignal) == 0) {
        std::signal(SIGTERM, signalRecu);
        std::signal(SIGINT, signalRecu);
        auto* notification = new QSocketNotifier(tubeSignal[0], QSocketNotifier::Read, &app);
        QObject::connect(notification, &QSocketNotifier::activated, &app, [&] {
            char c;
            (void)!::read(tubeSignal[0], &c, 1);
            serveur.arreter();
            QCoreApplication::quit();
        });
    }
    std::signal(SIGPIPE, SIG_IGN);
    return app.exec();
}

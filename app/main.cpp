/*
 * Reads the command line, then either prints and ends (0 for help and version, 2 for an error) or
 * starts Qt and runs a seat at another's table or a local session, whose result is the exit code.
 */
#include <QApplication>
#include <cstdio>

#include "app/chargeur_reseau.h"
#include "app/lignecommande.h"
#include "app/session.h"
#include "cadastra_version.h"
#include "platform/polices.h"
#include "platform/qtapp.h"

int main(int argc, char* argv[]) {
    // The command line first: --help and --version need no display.
    QStringList arguments;
    // Built by hand because QCoreApplication::arguments() needs an application object, which does
    // not exist yet.
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const cadastra::LigneCommande ligne = cadastra::lireLigneCommande(arguments);
    switch (ligne.suite) {
        case cadastra::LigneCommande::Suite::Aide:
            std::fputs(cadastra::texteAide().toUtf8().constData(), stdout);
            return 0;
        case cadastra::LigneCommande::Suite::Version:
            std::printf("cadastra %s\n", CADASTRA_VERSION);
            return 0;
        case cadastra::LigneCommande::Suite::Erreur:
            // Goes to stderr, leaving standard output empty on an error.
            std::fprintf(stderr, "cadastra : %s\n\n%s", ligne.erreur.toUtf8().constData(),
                         cadastra::texteAide().toUtf8().constData());
            return 2;
        case cadastra::LigneCommande::Suite::Jouer:
            break;
    }

    cadastra::preparerPolicesEnAvance(cadastra::MomentPolices::AvantApplication);
    QApplication app(argc, argv);
    cadastra::preparerPolicesEnAvance(cadastra::MomentPolices::ApresApplication);
    QCoreApplication::setApplicationVersion(QStringLiteral(CADASTRA_VERSION));
    cadastra::preparerApplication(app);
    // Covers --rejoindre and --nouvelle-table alike; no local Session is made.
    if (ligne.options.rejoindre) return cadastra::rejoindreTable(*ligne.options.rejoindre);
    // Declared after app, so it is destroyed first, while the application still exists.
    cadastra::Session session(ligne.options, cadastra::Disque());
    return session.executer();
}

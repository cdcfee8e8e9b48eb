#include "windows/vuestatistiques.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace cadastra {

VueStatistiques* creerVueStatistiques(QWidget* parent, QString* raison) {
    // Beside the program in the build folder; once installed, in the game's
    // own library folder, found from the program's folder.
    const QString programme = QCoreApplication::applicationDirPath();
    const QStringList dossiers = {
        programme, QDir::cleanPath(programme + QStringLiteral("/" CADASTRA_DOSSIER_BIBLIOTHEQUES))};
    QString erreurs;
    for (const QString& dossier : dossiers) {
        // Never unloaded: the window's code stays while the program runs.
        const QString chemin = dossier + QStringLiteral("/libcadastra_statistiques.so");
        // Not there: said as such (the library loader would name the file
        // it tried last, another name than this one).
        if (!QFileInfo::exists(chemin)) {
            if (!erreurs.isEmpty()) erreurs += QStringLiteral(" ; ");
            erreurs += chemin + QStringLiteral(" : fichier absent");
            continue;
        }
        QLibrary bibliotheque(chemin);
        if (!bibliotheque.load()) {
            if (!erreurs.isEmpty()) erreurs += QStringLiteral(" ; ");
            erreurs += bibliotheque.errorString();
            continue;
        }
        auto creer = reinterpret_cast<CreateurStatistiques>(
            bibliotheque.resolve("cadastra_fenetre_statistiques"));
        if (creer) return creer(parent);
        erreurs = bibliotheque.errorString();
        break;
    }
    if (raison) *raison = erreurs;
    return nullptr;
}

}  // namespace cadastra

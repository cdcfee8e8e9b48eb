/*
 * Tries the program's own folder, then the game's library folder, and takes the entry point from
 * the first file that loads, gathering a reason for each folder that fails.
 */
#include "platform/bibliotheque.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace cadastra {

QFunctionPointer entreeBibliotheque(const QString& fichier, const char* nom, QString* raison) {
    const QString programme = QCoreApplication::applicationDirPath();
    const QStringList dossiers = {
        programme, QDir::cleanPath(programme + QStringLiteral("/" CADASTRA_DOSSIER_BIBLIOTHEQUES))};
    QString erreurs;
    for (const QString& dossier : dossiers) {
        const QString chemin = dossier + QLatin1Char('/') + fichier;
        // Not there: said as such (the library loader would name the file it
        // tried last, another name than this one).
        if (!QFileInfo::exists(chemin)) {
            if (!erreurs.isEmpty()) erreurs += QStringLiteral(" ; ");
            erreurs += chemin + QStringLiteral(" : fichier absent");
            continue;
        }
        // Destroying this local object does not unload the library, so the pointer returned below
        // stays valid.
        QLibrary bibliotheque(chemin);
        if (!bibliotheque.load()) {
            if (!erreurs.isEmpty()) erreurs += QStringLiteral(" ; ");
            erreurs += bibliotheque.errorString();
            continue;
        }
        if (QFunctionPointer f = bibliotheque.resolve(nom)) return f;
        // A library that loads but lacks the entry point ends the search: its error replaces those
        // gathered from earlier folders.
        erreurs = bibliotheque.errorString();
        break;
    }
    // Written on failure only; the caller may pass null.
    if (raison) *raison = erreurs;
    return nullptr;
}

}  // namespace cadastra

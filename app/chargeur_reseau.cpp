#include "app/chargeur_reseau.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "app/session.h"
#include "platform/qtservices.h"

namespace cadastra {

namespace {
// The entry point of the network library, loaded once and never unloaded:
// its code stays while the program runs.
QFunctionPointer entree(const char* nom, QString* raison) {
    const QString programme = QCoreApplication::applicationDirPath();
    const QStringList dossiers = {
        programme, QDir::cleanPath(programme + QStringLiteral("/" CADASTRA_DOSSIER_BIBLIOTHEQUES))};
    QString erreurs;
    for (const QString& dossier : dossiers) {
        const QString chemin = dossier + QStringLiteral("/libcadastra_reseau.so");
        // Not there: said as such (the loader would name another file).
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
        if (QFunctionPointer f = bibliotheque.resolve(nom)) return f;
        erreurs = bibliotheque.errorString();
        break;
    }
    if (raison) *raison = erreurs;
    return nullptr;
}
}  // namespace

TableOuverte* ouvrirTable(Table& table, QString* raison) {
    auto ouvrir = reinterpret_cast<OuvreurTable>(entree("cadastra_ouvrir_table", raison));
    return ouvrir ? ouvrir(table) : nullptr;
}

int rejoindreTable(const Invitation& invitation) {
    QString raison;
    auto rejoindre = reinterpret_cast<RejoigneurTable>(entree("cadastra_rejoindre_table", &raison));
    if (rejoindre) return rejoindre(invitation);
    QtServices services(0);
    services.MsgBox("Le jeu en réseau ne peut pas être chargé : " + raison.toStdString(),
                    BOUTONS_OK, "Rejoindre une partie");
    return 1;
}

}  // namespace cadastra

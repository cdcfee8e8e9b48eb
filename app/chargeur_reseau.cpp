/*
 * Looks up an entry point of the network library by name at each call and passes the call on; a
 * failed lookup becomes a null table with its reason, or a message box and exit code 1.
 */
#include "app/chargeur_reseau.h"

#include <QCoreApplication>
#include <QLibrary>

#include "app/session.h"
#include "platform/bibliotheque.h"
#include "platform/qtservices.h"

namespace cadastra {

namespace {
// The entry point of the network library.
QFunctionPointer entree(const char* nom, QString* raison) {
    return entreeBibliotheque(QStringLiteral("libcadastra_reseau.so"), nom, raison);
}
}  // namespace

TableOuverte* ouvrirTable(Table& table, QString* raison) {
    // The compiler cannot check this cast: OuvreurTable has to match the signature the library
    // really exports.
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

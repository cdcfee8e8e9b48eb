/*
 * Looks up the statistics window's entry point by name in its shared library and calls it, or
 * returns null.
 */
#include "windows/vuestatistiques.h"

#include "platform/bibliotheque.h"

namespace cadastra {

VueStatistiques* creerVueStatistiques(QWidget* parent, QString* raison) {
    auto creer = reinterpret_cast<CreateurStatistiques>(entreeBibliotheque(
        QStringLiteral("libcadastra_statistiques.so"), "cadastra_fenetre_statistiques", raison));
    return creer ? creer(parent) : nullptr;
}

}  // namespace cadastra

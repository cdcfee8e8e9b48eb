/*
 * Draws a seat's pawn, as a widget or straight onto a caller's painter. Both ways go through the
 * same static drawing function, so the shape and colour for a seat stay the same everywhere.
 */
#include "board/pion.h"

#include <QPainter>

#include "ui/couleurs.h"

namespace cadastra {

QColor Pion::couleurSiege(int siege) { return cadastra::couleurSiege(siege); }

void Pion::dessiner(QPainter& peintre, const QRectF& zone, int siege) {
    const QColor couleur = couleurSiege(siege);
    peintre.save();
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(couleur, 1));
    peintre.setBrush(couleur);
    // The one-pixel pen is centred on the outline, so half a pixel comes off each side to keep the
    // stroke inside the box.
    const QRectF forme = zone.adjusted(0.5, 0.5, -0.5, -0.5);
    if (siege <= 3)
        peintre.drawEllipse(forme);
    else
        peintre.drawRect(forme);
    peintre.restore();
}

Pion::Pion(int siege, QWidget* parent)
    : QWidget(parent), siege_(siege), rond_(siege <= 3), couleur_(couleurSiege(siege)) {
    setObjectName(QStringLiteral("J%1").arg(siege));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Pion du joueur %1").arg(siege));
}

void Pion::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    dessiner(peintre, QRectF(rect()), siege_);
}

}  // namespace cadastra

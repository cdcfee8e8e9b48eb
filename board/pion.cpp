#include "board/pion.h"

#include <QPainter>

namespace cadastra {

namespace {
// Seats 1..3 are circles, 4..6 squares; black, red, blue in turn.
QColor couleurSiege(int siege) {
    switch ((siege - 1) % 3) {
    case 0: return QColor(0, 0, 0);
    case 1: return QColor(255, 0, 0);
    default: return QColor(0, 0, 255);
    }
}
}  // namespace

Pion::Pion(int siege, QWidget* parent)
    : QWidget(parent), rond_(siege <= 3), couleur_(couleurSiege(siege)) {
    setObjectName(QStringLiteral("J%1").arg(siege));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(QStringLiteral("Pion du joueur %1").arg(siege));
}

void Pion::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(couleur_, 1));
    peintre.setBrush(couleur_);
    const QRectF zone = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (rond_)
        peintre.drawEllipse(zone);
    else
        peintre.drawRect(zone);
}

}  // namespace cadastra

#include "board/artwork.h"

#include <QPainter>

namespace cadastra {

PlateauDessine::PlateauDessine(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Cadastra"));
}

void PlateauDessine::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.fillRect(rect(), QColor(205, 230, 208));
}

}  // namespace cadastra

// Colours of the colour groups, as the house labels carry them; the board's
// strips and the property grids use the same ones.
#pragma once

#include <QColor>

namespace cadastra {

struct CouleursMaison {
    QColor fond, texte;
};

// By category 1..8 (index 0 unused): the house label's background and text.
inline constexpr CouleursMaison COULEURS_GROUPES[9] = {
    {},
    {QColor(192, 0, 192), QColor(0, 255, 0)},
    {QColor(0, 255, 255), QColor(0, 128, 0)},
    {QColor(255, 128, 255), QColor(0, 128, 0)},
    {QColor(255, 128, 0), QColor(0, 128, 0)},
    {QColor(255, 0, 0), QColor(0, 128, 0)},
    {QColor(255, 255, 0), QColor(0, 128, 0)},
    {QColor(0, 192, 0), QColor(0, 0, 0)},
    {QColor(0, 0, 255), QColor(0, 255, 0)},
};

// Each seat's pawn colour: black, red, blue, then again for seats 4 to 6.
inline QColor couleurSiege(int siege) {
    switch ((siege - 1) % 3) {
        case 0:
            return QColor(0, 0, 0);
        case 1:
            return QColor(255, 0, 0);
        default:
            return QColor(0, 0, 255);
    }
}

}  // namespace cadastra

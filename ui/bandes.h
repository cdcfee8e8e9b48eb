// Qt's raster painter shares any fill of about a hundred rows or more out to
// its pool threads, starting them if need be, then waits for them. For a
// control's thin lines and small gradients, and for copying the board
// picture, waking those threads costs far more than the fill itself: the
// board's first paint waited on them about ninety times (the grids' scroll
// bars most), two milliseconds or more on a two-core machine, more when it
// is busy. Painted through bands of fewer rows, a fill stays on the window's
// thread; the pixels are the same.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace cadastra {

// Rows of the screen in one band: the toolkit counts the pieces of rows it
// fills in one go, and shares out from 96 on; a band of 40 rows stays under
// it with two pieces a row (a rectangle's two sides). An antialiased shape
// has up to five a row (its edges' shaded pixels): it asks for fewer rows.
inline constexpr int LIGNES_PAR_BANDE = 40;
inline constexpr int LIGNES_PAR_BANDE_LISSEE = 16;

// Rows of `lignes` screen rows at `echelle` screen rows a row.
inline int rangees(int lignes, qreal echelle) {
    return static_cast<int>(std::clamp<qreal>(lignes / echelle, 1, 1 << 20));
}

// Whether bands follow the screen's rows: not for a turned painter, nor for
// one that shrinks (an antialiased shape clipped to a band comes out a
// shade different there).
inline bool bandesPossibles(const QPainter& peintre) {
    const QTransform t = peintre.deviceTransform();
    const qreal echelle = std::abs(t.m22());
    return !t.isRotating() && std::isfinite(echelle) && echelle >= 1;
}

// Calls dessin() once per band of `exposee`, the region a paint event asks
// for (in the widget's coordinates: the painter's without its own
// transformation), the painter clipped to the band: each band is a piece of
// one of the region's rectangles, so that its rows hold one piece each even
// where the region has holes. Neighbouring bands meet exactly: no row
// painted twice, none left out. The drawing must not set a clip of its own.
template <class Dessin>
void peindreParBandes(QPainter& peintre, const QRegion& exposee, Dessin&& dessin,
                      int lignes = LIGNES_PAR_BANDE) {
    if (!bandesPossibles(peintre)) {
        dessin();
        return;
    }
    // Screen rows per row of the widget: the painter's scale aside.
    const int pas =
        rangees(lignes, std::abs(peintre.deviceTransform().m22() / peintre.worldTransform().m22()));
    for (const QRect& morceau : exposee) {
        for (int y = morceau.top(); y <= morceau.bottom(); y += pas) {
            peintre.save();
            peintre.setWorldMatrixEnabled(false);
            peintre.setClipRect(
                QRect(morceau.left(), y, morceau.width(), std::min(pas, morceau.bottom() - y + 1)),
                Qt::IntersectClip);
            peintre.setWorldMatrixEnabled(true);
            dessin();
            peintre.restore();
        }
    }
}

// A drawing that sets its own clip, which would undo a band's (a scroll
// bar's: the style clips its groove), made into a picture of `taille` at
// `ratio` device pixels a point: each band drawn on its own rows of the
// picture, which begins transparent. The drawing's coordinates are the
// picture's.
template <class Dessin>
QImage imageParBandes(QSize taille, int ratio, Dessin&& dessin) {
    QImage image(taille * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int pas = std::max(1, LIGNES_PAR_BANDE / ratio);
    for (int y = 0; y < taille.height(); y += pas) {
        const int hauteur = std::min(pas, taille.height() - y);
        // The band's rows of the picture, as a picture of their own.
        QImage bande(image.scanLine(y * ratio), image.width(), hauteur * ratio,
                     image.bytesPerLine(), image.format());
        bande.setDevicePixelRatio(ratio);
        QPainter p(&bande);
        p.translate(0, -y);
        dessin(p);
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

// Copies `image` with its top left corner at `coin`, band after band.
inline void copierParBandes(QPainter& peintre, QPoint coin, const QImage& image) {
    const qreal ratio = image.devicePixelRatio();
    const int hauteur = image.height();
    for (int y = 0; y < hauteur; y += LIGNES_PAR_BANDE) {
        const int h = std::min(LIGNES_PAR_BANDE, hauteur - y);
        peintre.drawImage(QRectF(coin.x(), coin.y() + y / ratio, image.width() / ratio, h / ratio),
                          image, QRectF(0, y, image.width(), h));
    }
}

}  // namespace cadastra

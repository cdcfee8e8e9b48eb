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

namespace detail {

// Rows of the painter's own coordinates making one band, or 0 where bands
// would not follow the screen's rows (a turned painter).
inline int pasDeBande(const QPainter& peintre, int lignes) {
    const QTransform t = peintre.deviceTransform();
    const qreal echelle = std::abs(t.m22());
    if (t.isRotating() || echelle <= 0) return 0;
    return std::max(1, static_cast<int>(lignes / echelle));
}

}  // namespace detail

// Calls dessin() once per band of `exposee`, the region a paint event asks
// for (in the widget's coordinates, whatever the painter's own), the painter
// clipped to the band: each band is a piece of one of the region's
// rectangles, so that its rows hold one piece each even where the region has
// holes. Neighbouring bands meet exactly: no row painted twice, none left
// out. The drawing must not set a clip of its own.
template <class Dessin>
void peindreParBandes(QPainter& peintre, const QRegion& exposee, Dessin&& dessin,
                      int lignes = LIGNES_PAR_BANDE) {
    if (detail::pasDeBande(peintre, lignes) == 0) {
        dessin();
        return;
    }
    // Rows of the widget's coordinates: the painter's own, its scale aside.
    const qreal ratio = std::abs(peintre.deviceTransform().m22() / peintre.worldTransform().m22());
    const int pas = std::max(1, static_cast<int>(lignes / std::max<qreal>(ratio, 1e-6)));
    for (const QRect& morceau : exposee) {
        for (int y = morceau.top(); y <= morceau.bottom(); y += pas) {
            peintre.save();
            const QTransform monde = peintre.worldTransform();
            peintre.resetTransform();
            peintre.setClipRect(
                QRect(morceau.left(), y, morceau.width(), std::min(pas, morceau.bottom() - y + 1)),
                Qt::IntersectClip);
            peintre.setWorldTransform(monde);
            dessin();
            peintre.restore();
        }
    }
}

// For a drawing that sets its own clip, which would undo a band's (a scroll
// bar's: the style clips to its groove), and that covers its zone with
// opaque paint first: each band is drawn on a small picture of its own, then
// copied in place. Only for a painter that is merely moved by whole pixels
// at a whole-number density; otherwise drawn at once.
template <class Dessin>
void peindreParBandesIsolees(QPainter& peintre, const QRect& zone, Dessin&& dessin) {
    const QTransform monde = peintre.worldTransform();
    const QTransform t = peintre.deviceTransform();
    const qreal ratio = t.m11();
    const bool entier = ratio >= 1 && ratio == std::floor(ratio) && t.m22() == ratio &&
                        monde.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
                        t.dy() == std::floor(t.dy());
    const int pas = std::max(1, static_cast<int>(LIGNES_PAR_BANDE / std::max<qreal>(ratio, 1)));
    if (!entier || zone.height() <= pas || zone.isEmpty()) {
        dessin(peintre);
        return;
    }
    const int facteur = static_cast<int>(ratio);
    QImage bande(zone.width() * facteur, pas * facteur, QImage::Format_ARGB32_Premultiplied);
    bande.setDevicePixelRatio(ratio);
    for (int y = zone.top(); y <= zone.bottom(); y += pas) {
        bande.fill(Qt::transparent);
        {
            QPainter p(&bande);
            p.setRenderHints(peintre.renderHints());
            p.setFont(peintre.font());
            p.setPen(peintre.pen());
            p.setBrush(peintre.brush());
            p.setLayoutDirection(peintre.layoutDirection());
            p.translate(-zone.left(), -y);
            dessin(p);
        }
        const int hauteur = std::min(pas, zone.bottom() - y + 1);
        peintre.drawImage(QRectF(zone.left(), y, zone.width(), hauteur), bande,
                          QRectF(0, 0, zone.width() * facteur, hauteur * facteur));
    }
}

}  // namespace cadastra

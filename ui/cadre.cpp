#include "ui/cadre.h"

#include <QPainter>

namespace cadastra {

namespace {

// The caption sits this far from the frame's left, on a strip of the window's
// colour a margin wider than its text on each side.
constexpr int GAUCHE_TITRE = 6;
constexpr int MARGE_TITRE = 3;

}  // namespace

int CadreClassique::hautBordure() const { return fontMetrics().height() / 2; }

int CadreClassique::largeurTitre() const {
    return width() - 2 * (GAUCHE_TITRE + MARGE_TITRE);
}

void CadreClassique::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Drawn here: the desktop's style would put the border below the caption.
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fond = palette().color(QPalette::Window);
    p.setPen(QPen(fond.darker(135), 1));
    p.setBrush(fond.darker(103));
    p.drawRoundedRect(
        QRectF(rect().adjusted(0, hautBordure(), 0, 0)).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (title().isEmpty()) return;
    // The caption on the window's colour, over the border; its "&&" are the
    // "&" of a name.
    QString texte = title();
    texte.replace(QStringLiteral("&&"), QStringLiteral("&"));
    const QRect place(GAUCHE_TITRE, 0, fontMetrics().horizontalAdvance(texte) + 2 * MARGE_TITRE,
                      fontMetrics().height());
    p.fillRect(place, palette().brush(QPalette::Window));
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(place, Qt::AlignCenter | Qt::TextSingleLine, texte);
}

}  // namespace cadastra

/*
 * Lets the style paint an empty button, then draws the caption itself, wrapped and shrunk until it
 * fits the contents area.
 */
#include "ui/bouton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace cadastra {

void BoutonMultiligne::paintEvent(QPaintEvent*) {
    QStylePainter peintre(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString texte = option.text;
    // Cleared so that the style does not draw the caption as well, under the wrapped one.
    option.text.clear();
    peintre.drawControl(QStyle::CE_PushButton, option);
    QRect zone = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (isDown())
        zone.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                       style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    constexpr int drapeaux = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    QFont police = font();
    // From 9 points it tries 9, 8.5 and so on down to 5, kept even if too big; a font sized in
    // pixels gives -1 and skips the loop.
    for (qreal taille = police.pointSizeF(); taille > 4.5; taille -= 0.5) {
        police.setPointSizeF(taille);
        const QRect besoin = QFontMetrics(police).boundingRect(zone, drapeaux, texte);
        if (besoin.height() <= zone.height() && besoin.width() <= zone.width()) break;
    }
    peintre.setFont(police);
    style()->drawItemText(&peintre, zone, drapeaux, palette(), isEnabled(), texte,
                          QPalette::ButtonText);
}

}  // namespace cadastra

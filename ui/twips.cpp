/*
 * Places widgets from rectangles given in twips and places them again when the scale changes. The
 * unscaled rectangle, font size and whole caption stay on the widget as dynamic properties, so a
 * rescale starts from the design and rounding never piles up. A new scale takes two steps:
 * fixerEchelle stores it on the window, then mettreAEchelle applies it to fonts and rectangles,
 * and lastly to captions, which depend on both.
 */
#include "ui/twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QVariant>

#include "ui/cadre.h"
#include "ui/texte.h"

namespace cadastra {

namespace {

// Where a widget keeps its design: its rectangle in twips, and the size in
// points of the font set on it.
constexpr const char* PROPRIETE_TWIPS = "cadastraTwips";
constexpr const char* PROPRIETE_POINTS = "cadastraPoints";
constexpr const char* PROPRIETE_ECHELLE = "cadastraEchelle";
constexpr const char* PROPRIETE_LEGENDE = "cadastraLegende";

// The rectangle holds left, top, width, height while rectTwips takes height first, hence the
// reordering. At scale 1.5 a height of 255 twips gives floor(25.5 + 0.5) = 26 pixels.
QRect enPixels(const QRect& twips, double echelle) {
    return rectTwips(twips.height(), twips.left(), twips.top(), twips.width(), echelle);
}

}  // namespace

double echelleDe(const QWidget* w) {
    // Climbs from window to owner until one has a scale of its own; a null w skips the loop and
    // gives 1.
    for (const QWidget* fenetre = w ? w->window() : nullptr; fenetre;
         fenetre = fenetre->parentWidget() ? fenetre->parentWidget()->window() : nullptr) {
        const QVariant e = fenetre->property(PROPRIETE_ECHELLE);
        if (e.isValid()) return e.toDouble();
    }
    return 1.0;
}

QPoint origineDesign(const QWidget* fenetre) {
    const auto* surface =
        fenetre->findChild<const QWidget*>(QStringLiteral("surface"), Qt::FindDirectChildrenOnly);
    // geometry() leaves out the title bar and borders; without a direct child named surface, the
    // window's own inner corner serves.
    return fenetre->geometry().topLeft() + (surface ? surface->pos() : QPoint());
}

void legender(QWidget* w, const QString& texte) {
    // Kept whole even when the widget shows a shortened text, so that a wider box can later show
    // more of it.
    w->setProperty(PROPRIETE_LEGENDE, texte);
    // The width the text has in its box.
    int place = w->contentsRect().width();
    if (qobject_cast<QRadioButton*>(w))
        place -= w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
                 w->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w) + 2;
    else if (qobject_cast<QCheckBox*>(w))
        place -= w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                 w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w) + 2;
    else if (auto* label = qobject_cast<QLabel*>(w))
        place -= 2 * label->margin() + label->indent() * (label->indent() > 0 ? 1 : 0);
    else if (auto* cadre = qobject_cast<CadreClassique*>(w))
        place = cadre->largeurTitre();
    const QString vue = w->fontMetrics().horizontalAdvance(texte) > place
                            ? w->fontMetrics().elidedText(texte, Qt::ElideRight, place)
                            : texte;
    // A tool tip left by an earlier, longer text is cleared once the caption fits.
    w->setToolTip(vue == texte ? QString() : infobulleBrute(texte));
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(vue);
    else if (auto* bouton = qobject_cast<QAbstractButton*>(w))
        bouton->setText(sansMnemonique(vue));
    else if (auto* cadre = qobject_cast<CadreClassique*>(w))
        cadre->setTitle(sansMnemonique(vue));
}

QString legende(const QWidget* w) {
    const QVariant texte = w->property(PROPRIETE_LEGENDE);
    if (texte.isValid()) return texte.toString();
    if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
    if (auto* bouton = qobject_cast<const QAbstractButton*>(w)) return bouton->text();
    return QString();
}

void PLACER(QWidget* obj, int Height, int Left, int Top, int Width) {
    const QRect twips(Left, Top, Width, Height);
    obj->setProperty(PROPRIETE_TWIPS, twips);
    QRect place = enPixels(twips, echelleDe(obj));
    // A control's place is relative to its parent, but a window's is on the screen: with the
    // design origin at (100, 80), a Left of 1515 at scale 1 lands at 101 + 100 = 201.
    if (obj->isWindow() && obj->parentWidget())
        place.translate(origineDesign(obj->parentWidget()->window()));
    obj->setGeometry(place);
}

void mettreAEchelle(QWidget* fenetre) {
    const double echelle = echelleDe(fenetre);
    QList<QWidget*> widgets = fenetre->findChildren<QWidget*>();
    widgets.prepend(fenetre);
    for (QWidget* w : widgets) {
        // Another window inside (a small window owned by the board) is scaled
        // on its own.
        if (w != fenetre && w->window() != fenetre) continue;
        if (w->testAttribute(Qt::WA_SetFont)) {
            QVariant points = w->property(PROPRIETE_POINTS);
            // Recorded once, before the first scaling: 8.25 points become 12.375 at scale 1.5,
            // then 16.5 at scale 2, not 24.75. A font set in pixels reports -1 here and is left
            // alone.
            if (!points.isValid() && w->font().pointSizeF() > 0) {
                points = w->font().pointSizeF();
                w->setProperty(PROPRIETE_POINTS, points);
            }
            if (points.isValid()) {
                QFont police = w->font();
                police.setPointSizeF(points.toDouble() * echelle);
                w->setFont(police);
            }
        }
        const QVariant twips = w->property(PROPRIETE_TWIPS);
        if (twips.isValid()) {
            const QRect place = enPixels(twips.toRect(), echelle);
            if (w->isWindow())
                w->resize(place.size());
            else
                w->setGeometry(place);
        }
    }
    // The captions fit their boxes at the new size.
    for (QWidget* w : widgets) {
        const QVariant texte = w->property(PROPRIETE_LEGENDE);
        // The list still holds the widgets of owned windows that the first loop skipped.
        if (texte.isValid() && (w == fenetre || w->window() == fenetre))
            legender(w, texte.toString());
    }
}

void fixerEchelle(QWidget* fenetre, double echelle) {
    fenetre->setProperty(PROPRIETE_ECHELLE, echelle);
}

}  // namespace cadastra

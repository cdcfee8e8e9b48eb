/*
 * Draws the game board and the program's icon with painter calls, and shows the board in a widget
 * as a ready-made picture. A grid of lines in twips gives each square its rectangle; side squares
 * are then painted in a frame turned to their side, around a middle with the dice tray, banner and
 * card piles. The widget takes a picture prepared on another thread, else one built into the
 * program if it matches, else paints one on the spot. It keeps the result in cache_ and copies it
 * at each repaint until the size or pixel ratio changes.
 */
#include "board/artwork.h"

#include <QFontMetricsF>
#include <QIconEngine>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "model/catalogue.h"
#include "model/montants.h"
#include "ui/bandes.h"
#include "ui/couleurs.h"
#include "ui/twips.h"

namespace cadastra {

namespace {

// Lines between the squares, in twips. The side squares are 750 apart; the
// pawns and the house labels of every side are placed on this grid.
constexpr int BORDS_X[12] = {0, 760, 1510, 2260, 3010, 3760, 4510, 5260, 6010, 6760, 7510, 8200};
// Twelve lines enclose eleven squares. The end rows are deeper than the 750 between the others:
// 790 at the top, 760 at the bottom.
constexpr int BORDS_Y[12] = {0, 790, 1540, 2290, 3040, 3790, 4540, 5290, 6040, 6790, 7540, 8300};
// LARGEUR and HAUTEUR must equal the last entries of BORDS_X and BORDS_Y, because ligneX and
// ligneY recognise the outer edge by them.
constexpr int LARGEUR = 8200;
constexpr int HAUTEUR = 8300;

// Depth of a lot's colour strip in pixels: the house label lies on it.
constexpr int BANDE = 17;

// The board's colours.
const QColor TRAIT(38, 42, 40);
const QColor CASE(247, 244, 232);
// Also the base from which the plan behind the middle takes its darker and lighter fields.
const QColor CENTRE(214, 233, 210);
const QColor ENCRE(28, 28, 28);
const QColor ROUGE_TITRE(176, 30, 40);

// In the order of the numbering, which runs leftwards along the bottom, up the left side,
// rightwards along the top and down the right side.
enum class Cote { Bas, Gauche, Haut, Droite };

// A corner goes with the side it ends: 11 is Bas, 21 Gauche, 31 Haut. Square 1 is Bas as well.
Cote coteDe(int numero) {
    if (numero <= 11) return Cote::Bas;
    if (numero <= 21) return Cote::Gauche;
    if (numero <= 31) return Cote::Haut;
    return Cote::Droite;
}

// The outer edge of the board falls on its last pixel column and row.
int ligneX(int twips) { return twips >= LARGEUR ? px(LARGEUR) - 1 : px(twips); }
int ligneY(int twips) { return twips >= HAUTEUR ? px(HAUTEUR) - 1 : px(twips); }

QString euros(long montant) { return QStringLiteral("%1 €").arg(montant); }

// Searches the catalogue for the deed of this square. A square without a deed gives 0, so callers
// ask only for squares of the Titre kind.
long prixCase(int numero) {
    for (const FicheTitre& f : CATALOGUE)
        if (f.caseNumero == numero) return f.prix;
    return 0;
}

// The families are tried in order, so the first one installed decides the look. Full hinting fits
// the strokes to the pixel grid, which matters at the 7 to 13 pixels used on the squares. The size
// is left to the caller.
QFont policeEtroite(bool gras) {
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("DejaVu Sans Condensed")});
    f.setBold(gras);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

QFont policeTitre() {
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman"),
                   QStringLiteral("DejaVu Serif")});
    f.setBold(true);
    return f;
}

// Writes the text in the box, wrapped at blanks, at the largest pixel size
// from `plus` down to `moins` that fits; narrower letters if even that is too
// wide. Returns the height the text takes.
qreal texteAjuste(QPainter& p, const QRectF& boite, const QString& texte, QFont police, int plus,
                  int moins, Qt::Alignment alignement = Qt::AlignCenter) {
    const int drapeaux = static_cast<int>(alignement) | Qt::TextWordWrap;
    // Words are measured one by one because wrapping breaks only at blanks: a single long word
    // would stick out sideways while the height still looked right.
    auto tient = [&](const QFont& f) {
        const QFontMetricsF fm(f, p.device());
        for (const QString& mot : texte.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (fm.horizontalAdvance(mot) > boite.width()) return false;
        // Up to half a pixel of excess height is accepted.
        const QRectF besoin = fm.boundingRect(boite, drapeaux, texte);
        return besoin.height() <= boite.height() + 0.5;
    };
    int taille = plus;
    // With 11 and 8 as limits, sizes 11, 10 and 9 are tested here and 8 is left to the loop below.
    // That loop then narrows the letters in steps of 5, from 95 % to 60 %. At 60 % the text is
    // drawn whether it fits or not.
    police.setPixelSize(taille);
    while (taille > moins && !tient(police)) police.setPixelSize(--taille);
    for (int etirement = 95; etirement >= 60 && !tient(police); etirement -= 5)
        police.setStretch(etirement);
    p.setFont(police);
    p.drawText(boite, drapeaux, texte);
    // Capped at the height of the box, so a caller that places something after the text never
    // starts beyond the box.
    return std::min(
        boite.height(),
        QFontMetricsF(police, p.device()).boundingRect(boite, drapeaux, texte).height());
}

// The largest square centred in the box, less the margin on each side: a box of 40 by 44 with a
// margin of 0.5 gives a square of 39.
QRectF carreAuCentre(const QRectF& r, qreal marge = 0) {
    const qreal d = std::min(r.width(), r.height()) - 2 * marge;
    return QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
}

// --- Small pictures of the squares, each drawn in a square box. ---

void pointInterrogation(QPainter& p, const QRectF& r) {
    // The half-pixel margin keeps the one-pixel outline of the disc inside the box.
    const QRectF c = carreAuCentre(r, 0.5);
    p.setPen(QPen(QColor(150, 70, 0), 1));
    p.setBrush(QColor(247, 150, 30));
    p.drawEllipse(c);
    QFont f = policeTitre();
    // A font's pixel size must be above 0, hence the floor of 1 for tiny boxes.
    f.setPixelSize(std::max(1, static_cast<int>(c.height() * 0.85)));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(c.translated(0, c.height() * 0.03), Qt::AlignCenter, QStringLiteral("?"));
}

// The measures are fractions of the square's side d, so the chest keeps its shape at any size.
void coffre(QPainter& p, const QRectF& r) {
    const QRectF c = carreAuCentre(r);
    const qreal d = c.width();
    const QRectF corps(c.left() + d * 0.08, c.top() + d * 0.42, d * 0.84, d * 0.46);
    const qreal hautCouvercle = d * 0.30;
    QPainterPath couvercle;
    couvercle.moveTo(corps.left(), corps.top());
    // The ellipse is twice as high as the lid and centred on the top edge of the body. Starting at
    // its left end and sweeping -180 degrees passes over the top, so the upper half alone becomes
    // the lid.
    couvercle.arcTo(
        QRectF(corps.left(), corps.top() - hautCouvercle, corps.width(), 2 * hautCouvercle), 180,
        -180);
    couvercle.closeSubpath();
    // The line thickens with the picture but never falls below 0.8 pixel, so the outline stays
    // visible on small squares. The other pictures use such floors too.
    const QPen contour(QColor(70, 40, 15), std::max<qreal>(0.8, d * 0.05));
    p.setPen(contour);
    p.setBrush(QColor(170, 110, 55));
    p.drawRect(corps);
    p.setBrush(QColor(190, 128, 66));
    p.drawPath(couvercle);
    // Iron bands and the lock.
    p.setPen(QPen(QColor(215, 170, 40), std::max<qreal>(0.8, d * 0.07)));
    // The bands stop at 0.85 of the lid's height because the lid is lower there than in the
    // middle: at 26 % and 74 % of the width its curve reaches about 0.88.
    for (qreal x : {0.26, 0.74}) {
        const qreal xx = corps.left() + corps.width() * x;
        p.drawLine(QPointF(xx, corps.top() - hautCouvercle * 0.85), QPointF(xx, corps.bottom()));
    }
    p.setPen(contour);
    p.setBrush(QColor(235, 195, 60));
    // The lock starts a little above the seam, so it lies across both lid and body. It is drawn
    // last to cover them.
    p.drawRect(QRectF(c.center().x() - d * 0.08, corps.top() - d * 0.04, d * 0.16, d * 0.18));
}

void piece(QPainter& p, const QRectF& r) {
    const QRectF c = carreAuCentre(r, 0.5);
    p.setPen(QPen(QColor(140, 100, 10), std::max<qreal>(0.8, c.width() * 0.06)));
    p.setBrush(QColor(236, 190, 60));
    p.drawEllipse(c);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 150, 30), std::max<qreal>(0.6, c.width() * 0.04)));
    // An inset of 14 % on each side leaves an inner ring of 72 % of the coin's diameter. It is
    // drawn without a brush, so the gold below stays.
    p.drawEllipse(
        c.adjusted(c.width() * 0.14, c.width() * 0.14, -c.width() * 0.14, -c.width() * 0.14));
    QFont f = policeTitre();
    f.setPixelSize(std::max(1, static_cast<int>(c.height() * 0.6)));
    p.setFont(f);
    p.setPen(QColor(120, 80, 0));
    p.drawText(c, Qt::AlignCenter, QStringLiteral("€"));
}

void diamant(QPainter& p, const QRectF& r) {
    const QRectF c = carreAuCentre(r);
    // Maps fractions of the box, from 0 to 1 across and down, to painter coordinates.
    auto pt = [&](qreal x, qreal y) {
        return QPointF(c.left() + c.width() * x, c.top() + c.height() * y);
    };
    const QPolygonF pierre{pt(0.28, 0.18), pt(0.72, 0.18), pt(0.95, 0.40), pt(0.5, 0.92),
                           pt(0.05, 0.40)};
    p.setPen(QPen(QColor(30, 80, 140), std::max<qreal>(0.8, c.width() * 0.05)));
    p.setBrush(QColor(190, 228, 250));
    p.drawPolygon(pierre);
    p.setPen(QPen(QColor(60, 120, 180), std::max<qreal>(0.5, c.width() * 0.03)));
    // The facet lines end on corners or edges of the outline or on each other, so moving one of
    // these points means changing it in each line that uses it.
    p.drawLine(pt(0.05, 0.40), pt(0.95, 0.40));
    p.drawLine(pt(0.28, 0.18), pt(0.38, 0.40));
    p.drawLine(pt(0.72, 0.18), pt(0.62, 0.40));
    p.drawLine(pt(0.38, 0.40), pt(0.5, 0.92));
    p.drawLine(pt(0.62, 0.40), pt(0.5, 0.92));
    p.drawLine(pt(0.5, 0.18), pt(0.38, 0.40));
    p.drawLine(pt(0.5, 0.18), pt(0.62, 0.40));
}

void ballon(QPainter& p, const QRectF& r) {
    const QRectF c = carreAuCentre(r, 0.5);
    const QPointF o = c.center();
    const qreal rayon = c.width() / 2;
    p.setPen(QPen(QColor(20, 20, 20), std::max<qreal>(0.8, rayon * 0.1)));
    p.setBrush(Qt::white);
    p.drawEllipse(c);
    QPolygonF pentagone;
    QPolygonF bords;
    // Five directions 72 degrees apart. The first is -90, which points up because y grows
    // downwards. Both polygons are filled in the same order, so point i of the pentagon and point
    // i on the rim lie on one radius, and the seams below can join them by index.
    for (int i = 0; i < 5; ++i) {
        const qreal a = (-90 + 72 * i) * M_PI / 180;
        pentagone << o + QPointF(std::cos(a), std::sin(a)) * rayon * 0.36;
        bords << o + QPointF(std::cos(a), std::sin(a)) * rayon;
    }
    p.setBrush(QColor(20, 20, 20));
    p.drawPolygon(pentagone);
    for (int i = 0; i < 5; ++i) p.drawLine(pentagone[i], bords[i]);
}

void eclair(QPainter& p, const QRectF& r) {
    const QRectF c = carreAuCentre(r);
    auto pt = [&](qreal x, qreal y) {
        return QPointF(c.left() + c.width() * x, c.top() + c.height() * y);
    };
    // The corners follow the outline in one direction; drawPolygon joins the last to the first.
    const QPolygonF forme{pt(0.60, 0.02), pt(0.18, 0.56), pt(0.46, 0.56), pt(0.34, 0.98),
                          pt(0.84, 0.40), pt(0.55, 0.40), pt(0.70, 0.02)};
    p.setPen(QPen(QColor(120, 85, 0), std::max<qreal>(0.8, c.width() * 0.05)));
    p.setBrush(QColor(255, 210, 30));
    p.drawPolygon(forme);
}

void goutte(QPainter& p, const QRectF& r) {
    const QRectF c = carreAuCentre(r);
    auto pt = [&](qreal x, qreal y) {
        return QPointF(c.left() + c.width() * x, c.top() + c.height() * y);
    };
    QPainterPath forme;
    forme.moveTo(pt(0.5, 0.02));
    forme.cubicTo(pt(0.56, 0.22), pt(0.82, 0.44), pt(0.82, 0.64));
    // The round bottom is the lower half of a circle centred at height 0.64. The first curve ends
    // at its right end, (0.82, 0.64), and the sweep of -180 degrees runs through the bottom to
    // (0.18, 0.64), where the second curve sets out. If these points did not agree, arcTo would
    // add a straight line to join them.
    forme.arcTo(QRectF(pt(0.18, 0.32), pt(0.82, 0.96)), 0, -180);
    forme.cubicTo(pt(0.18, 0.44), pt(0.44, 0.22), pt(0.5, 0.02));
    p.setPen(QPen(QColor(20, 70, 140), std::max<qreal>(0.8, c.width() * 0.05)));
    p.setBrush(QColor(60, 140, 225));
    p.drawPath(forme);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    // A half-transparent highlight, so the blue shows through.
    p.drawEllipse(QRectF(pt(0.30, 0.55), pt(0.42, 0.75)));
}

void panneauParc(QPainter& p, const QRectF& r) {
    const QRectF c = carreAuCentre(r, 0.5);
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(QColor(25, 90, 180));
    p.drawRoundedRect(c, c.width() * 0.18, c.width() * 0.18);
    QFont f = policeEtroite(true);
    // Replaces the narrow families by ones of normal width; the bold weight and the hinting set by
    // policeEtroite remain.
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPixelSize(std::max(1, static_cast<int>(c.height() * 0.8)));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(c, Qt::AlignCenter, QStringLiteral("P"));
}

void menottes(QPainter& p, const QRectF& r) {
    const QRectF c = carreAuCentre(r);
    const qreal d = c.width();
    const qreal epaisseur = std::max<qreal>(1.2, d * 0.11);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 64, 72), epaisseur));
    const QRectF gauche(c.left() + d * 0.05, c.top() + d * 0.38, d * 0.40, d * 0.50);
    const QRectF droite(c.left() + d * 0.55, c.top() + d * 0.12, d * 0.40, d * 0.50);
    p.drawEllipse(gauche);
    p.drawEllipse(droite);
    p.setPen(QPen(QColor(110, 114, 122), epaisseur * 0.7));
    // The link runs from the upper right of the left ring to the lower left of the right one. In
    // fractions of the side it goes from (0.39, 0.44) to (0.61, 0.56).
    p.drawLine(QPointF(gauche.right() - d * 0.06, gauche.top() + d * 0.06),
               QPointF(droite.left() + d * 0.06, droite.bottom() - d * 0.06));
}

// Fills the whole box, unlike the pictures that take a centred square. Five bars at sixths of the
// width leave six equal steps.
void barreaux(QPainter& p, const QRectF& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 170, 60));
    p.drawRect(r);
    p.setPen(QPen(QColor(30, 30, 30), std::max<qreal>(1.0, r.width() * 0.05)));
    for (int i = 1; i <= 5; ++i) {
        const qreal x = r.left() + r.width() * i / 6.0;
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    }
}

// The head takes 0.9 of the height in length and the shaft 0.4 in thickness: a box 12 high gives a
// head of 10.8 and a shaft of 4.8. The box must be wider than the head.
void flecheGauche(QPainter& p, const QRectF& r) {
    const qreal h = r.height();
    QPolygonF fleche{QPointF(r.left(), r.center().y()),
                     QPointF(r.left() + h * 0.9, r.top()),
                     QPointF(r.left() + h * 0.9, r.top() + h * 0.3),
                     QPointF(r.right(), r.top() + h * 0.3),
                     QPointF(r.right(), r.bottom() - h * 0.3),
                     QPointF(r.left() + h * 0.9, r.bottom() - h * 0.3),
                     QPointF(r.left() + h * 0.9, r.bottom())};
    p.setPen(QPen(QColor(110, 10, 10), 0.8));
    p.setBrush(QColor(210, 30, 35));
    p.drawPolygon(fleche);
}

// --- The squares. ---

// Turns the painter so that a side square reads from outside the board:
// its inner edge (where the strip is) becomes the top of the frame, except
// on the top row, which stays upright with its strip at the bottom. Returns
// the square's size in that frame.
QSizeF repere(QTransform& t, const QRect& interieur, Cote cote) {
    const QRectF r(interieur);
    switch (cote) {
        case Cote::Bas:
        case Cote::Haut:
            t.translate(r.left(), r.top());
            return r.size();
        case Cote::Gauche:
            // After a quarter turn clockwise, x runs down the screen and y runs left. The origin
            // is therefore set on the right edge, which is the inner one on this side, and y grows
            // towards the outside.
            t.translate(r.right() + 1, r.top());
            t.rotate(90);
            // Width and height change places because the frame lies on its side.
            return r.size().transposed();
        case Cote::Droite:
            // The opposite turn: x runs up the screen and y runs right, from the inner edge on the
            // left to the outside.
            t.translate(r.left(), r.bottom() + 1);
            t.rotate(-90);
            return r.size().transposed();
    }
    return r.size();
}

QSizeF repere(QPainter& p, const QRect& interieur, Cote cote) {
    QTransform t;
    const QSizeF taille = repere(t, interieur, cote);
    // Combined with the transform already on the painter, not put in its place; otherwise the
    // scale set by peindreImage would be lost.
    p.setTransform(t, true);
    return taille;
}

// Paints one square that is not a corner. Positions are depths from the inner edge, which `bande`
// turns into rectangles, so the same code serves the four sides. The painter's state is saved
// first and restored on both ways out.
void peindreCaseCote(QPainter& p, int numero, const QRect& interieur) {
    const CasePlateau& c = PLATEAU[numero];
    const Cote cote = coteDe(numero);
    p.save();
    const QSizeF taille = repere(p, interieur, cote);
    const qreal w = taille.width();
    const qreal h = taille.height();
    // The top row stays upright, so its inner edge is the bottom of the frame and depths are
    // counted upwards from there.
    const bool miroir = cote == Cote::Haut;
    // A band at `depuis` pixels from the inner edge, `epaisseur` deep.
    auto bande = [&](qreal depuis, qreal epaisseur) {
        return miroir ? QRectF(0, h - depuis - epaisseur, w, epaisseur)
                      : QRectF(0, depuis, w, epaisseur);
    };
    const QString nom = QString::fromUtf8(c.nom);
    // The amount lies 10 deep against the outer edge, with one pixel left free there.
    const QRectF prix = bande(h - 11, 10).adjusted(1, 0, -1, 0);
    p.setPen(ENCRE);

    // Categories 1 to 8 have a colour strip; the other title squares go on to the picture layout
    // below.
    if (c.genre == GenreCase::Titre && c.categorie <= 8) {
        p.fillRect(bande(0, BANDE), COULEURS_GROUPES[c.categorie].fond);
        p.fillRect(bande(BANDE, 1), TRAIT);
        p.setPen(ENCRE);
        // The name fills the space between strip and price: it starts at depth 18, after the 17 of
        // the strip and its line, and is h - 29 deep, so it ends at h - 11 where the price begins.
        texteAjuste(p, bande(BANDE + 1, h - BANDE - 12).adjusted(1, 0, -1, 0), nom,
                    policeEtroite(true), 11, 8);
        texteAjuste(p, prix, euros(prixCase(numero)), policeEtroite(false), 10, 8);
        p.restore();
        return;
    }

    // Other squares: the name on the inner side, a picture, then the amount.
    const Qt::Alignment cotInterieur = Qt::AlignHCenter | (miroir ? Qt::AlignBottom : Qt::AlignTop);
    // The name is aligned to the inner edge, so the unused part of its 20 pixels falls on the side
    // of the picture. The returned height plus the starting offset of 0.5 is the depth where the
    // name ends.
    const qreal hautNom = texteAjuste(p, bande(0.5, 20).adjusted(1, 0, -1, 0), nom,
                                      policeEtroite(true), 9, 7, cotInterieur) +
                          0.5;
    QString montant;
    // The amount is settled before any picture is drawn, because the picture gets more room when
    // there is none.
    switch (c.genre) {
        case GenreCase::Titre:
            montant = euros(prixCase(numero));
            break;
        case GenreCase::ImpotRevenu:
            montant = QStringLiteral("Payez ") + euros(IMPOT_REVENU);
            break;
        case GenreCase::TaxeLuxe:
            montant = QStringLiteral("Payez ") + euros(TAXE_LUXE);
            break;
        default:
            break;
    }
    // Without an amount the picture may reach almost to the outer edge; with one it stops before
    // the band of the price. A name on one line leaves a deeper picture than a name on two.
    const qreal basImage = montant.isEmpty() ? h - 2 : h - 11;
    const QRectF image = bande(hautNom + 0.5, basImage - hautNom - 1);
    switch (c.genre) {
        case GenreCase::Chance:
            pointInterrogation(p, image);
            break;
        case GenreCase::Caisse:
            coffre(p, image);
            break;
        case GenreCase::ImpotRevenu:
            piece(p, image);
            break;
        case GenreCase::TaxeLuxe:
            diamant(p, image);
            break;
        case GenreCase::Titre:
            // Title squares that get here have no colour strip: category 9 gets the ball, and the
            // others are told apart by `terrain`, 1 for the lightning and anything else for the
            // drop.
            if (c.categorie == 9)
                ballon(p, image);
            else if (c.terrain == 1)
                eclair(p, image);
            else
                goutte(p, image);
            break;
        default:
            break;
    }
    if (!montant.isEmpty()) {
        p.setPen(ENCRE);
        texteAjuste(p, prix, montant, policeEtroite(false), 10, 7);
    }
    p.restore();
}

// The four corners keep their pictures upright; pawns cross their middle.
void peindreCoin(QPainter& p, int numero, const QRectF& r) {
    // Two bands along the top and bottom edges, for text and small pictures; they leave the middle
    // of the square free.
    const QRectF haut(r.left() + 1, r.top() + 1, r.width() - 2, 22);
    const QRectF bas(r.left() + 1, r.bottom() - 14, r.width() - 2, 14);
    switch (numero) {
        case 1: {
            p.fillRect(r, QColor(255, 236, 228));
            p.setPen(ROUGE_TITRE);
            texteAjuste(p, haut.adjusted(0, 0, 0, -6), QStringLiteral("Départ"),
                        policeEtroite(true), 13, 8);
            // The title's box was cut to 16 pixels and ends 17 below the top, so the arrow, which
            // starts at 19, stays clear of it.
            flecheGauche(p, QRectF(r.left() + 4, r.top() + 19, r.width() - 8, 12));
            p.setPen(ENCRE);
            texteAjuste(p, bas.adjusted(0, -1, 0, 0), QStringLiteral("+") + euros(SALAIRE),
                        policeEtroite(true), 10, 7);
            break;
        }
        case 11: {
            // The cell in the inner corner; visitors stand around it.
            const QRectF cellule(r.left() + 15, r.top(), r.width() - 15, r.height() - 15);
            // The bars come first because they fill the whole cell with orange; the lines and the
            // name plate go over them.
            barreaux(p, cellule);
            // These two strips close the cell on the left and at the bottom, the sides where the
            // visitors stand. The extra pixel of height makes them meet at the corner.
            p.fillRect(QRectF(cellule.left() - 1, cellule.top(), 1, cellule.height() + 1), TRAIT);
            p.fillRect(QRectF(cellule.left() - 1, cellule.bottom(), cellule.width() + 1, 1), TRAIT);
            const QRectF plaque(cellule.left() + 2, cellule.top() + 2, cellule.width() - 4, 12);
            p.fillRect(plaque, QColor(30, 30, 30));
            p.setPen(Qt::white);
            texteAjuste(p, plaque, QStringLiteral("Prison"), policeEtroite(true), 10, 7);
            p.setPen(ENCRE);
            texteAjuste(p, QRectF(r.left() + 1, cellule.bottom() + 1, r.width() - 2, 14),
                        QStringLiteral("visite"), policeEtroite(true), 10, 7);
            p.save();
            // The origin goes to the middle of the 15-pixel strip left of the cell. After the
            // turn, the text box is as long as the cell is high, and the word reads upwards.
            p.translate(r.left() + 7.5, r.top() + cellule.height() / 2);
            p.rotate(-90);
            texteAjuste(p, QRectF(-cellule.height() / 2, -7, cellule.height(), 14),
                        QStringLiteral("Simple"), policeEtroite(true), 10, 7);
            p.restore();
            break;
        }
        case 21:
            p.setPen(ENCRE);
            texteAjuste(p, haut, QStringLiteral("Parc Gratuit"), policeEtroite(true), 10, 7);
            // The sign takes the largest square of this band: 15 high after the adjustment, less
            // half a pixel on each side, gives 14.
            panneauParc(p, bas.adjusted(0, -1, 0, 0));
            break;
        case 31:
            p.setPen(ROUGE_TITRE);
            texteAjuste(p, haut, QStringLiteral("Allez en prison"), policeEtroite(true), 10, 7);
            menottes(p, bas.adjusted(0, -2, 0, 0));
            break;
        default:
            break;
    }
}

// --- The middle of the board. ---

void pile(QPainter& p, QPointF centre, qreal angle, const QColor& fond, const QString& titre,
          void (*symbole)(QPainter&, const QRectF&)) {
    // Draws a card pile around `centre`, turned by `angle`. `symbole` is one of the picture
    // functions of the squares, so a pile shows the same sign as the squares it belongs to.
    p.save();
    p.translate(centre);
    p.rotate(angle);
    // Centred on the origin, so the card turns about its own middle.
    const QRectF carte(-52, -33, 104, 66);
    // From the lowest card to the highest: offsets of 6.6, 4.4 and 2.2 pixels, darkened by factors
    // of 136, 124 and 112. Each card covers part of the one before, so the order must stay.
    for (int i = 3; i >= 1; --i) {
        p.setPen(QPen(fond.darker(170), 1));
        p.setBrush(fond.darker(100 + 12 * i));
        p.drawRoundedRect(carte.translated(2.2 * i, 2.2 * i), 6, 6);
    }
    p.setPen(QPen(fond.darker(190), 1.2));
    p.setBrush(fond);
    p.drawRoundedRect(carte, 6, 6);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(carte.adjusted(4, 4, -4, -4), 4, 4);
    // The symbol takes 7 to 47 of the card's 104 pixels in width and the title 48 to 99, so the
    // two do not overlap.
    symbole(p, QRectF(carte.left() + 7, carte.top() + 11, 40, 44));
    p.setPen(QColor(40, 25, 10));
    texteAjuste(p, QRectF(carte.left() + 48, carte.top() + 7, carte.width() - 53, 52), titre,
                policeTitre(), 17, 10);
    p.restore();
}

void pisteDes(QPainter& p) {
    // The dice fall on a felt tray laid along the diagonal through both dice.
    const QRectF de1 = QRectF(rectTwips(585, 1800, 2160, 540));
    const QRectF de2 = QRectF(rectTwips(615, 3120, 3480, 615));
    // The tray is centred halfway between the two dice, so it follows if their rectangles are
    // changed here.
    const QPointF centre = (de1.center() + de2.center()) / 2;
    p.save();
    p.translate(centre);
    p.rotate(45);
    const QRectF piste(-112, -56, 224, 112);
    // The radius is half the tray's length, so the darkest green is reached at the two ends.
    QRadialGradient degrade(QPointF(0, 0), 112);
    degrade.setColorAt(0, QColor(48, 128, 78));
    degrade.setColorAt(1, QColor(30, 95, 56));
    p.setPen(QPen(QColor(120, 90, 30), 3));
    p.setBrush(QColor(200, 165, 70));
    // The rim is a larger shape drawn below the felt. Its corner radius grows with it, 56 + 4 =
    // 60, and the dashed line inside has 56 - 5 = 51, which keeps the curves parallel.
    p.drawRoundedRect(piste.adjusted(-4, -4, 4, 4), 60, 60);
    p.setPen(QPen(QColor(120, 90, 30), 1));
    p.setBrush(degrade);
    p.drawRoundedRect(piste, 56, 56);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(piste.adjusted(5, 5, -5, -5), 51, 51);
    p.restore();
}

// Draws the title ribbon, rising from lower left to upper right. Its length comes from the
// measured text plus 20 pixels at each end, so it fits whichever title font is installed.
void banniere(QPainter& p, QPointF centre) {
    p.save();
    p.translate(centre);
    p.rotate(-45);
    QFont f = policeTitre();
    f.setPixelSize(46);
    f.setCapitalization(QFont::SmallCaps);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    const QString nom = QStringLiteral("Cadastra");
    const qreal largeur = QFontMetricsF(f, p.device()).horizontalAdvance(nom);
    const qreal demi = largeur / 2 + 20;
    const qreal haut = 30;
    // Ribbon tails behind the band.
    for (int sens : {-1, 1}) {
        // `sens` mirrors the same five points for the left and right tails. They begin 10 pixels
        // inside the band and are drawn before it, so the band hides the joint.
        QPolygonF queue{QPointF(sens * (demi - 10), -haut + 10),
                        QPointF(sens * (demi + 26), -haut + 10), QPointF(sens * (demi + 14), 5),
                        QPointF(sens * (demi + 26), haut + 10),
                        QPointF(sens * (demi - 10), haut + 10)};
        p.setPen(QPen(QColor(90, 10, 15), 1));
        p.setBrush(QColor(140, 20, 30));
        p.drawPolygon(queue);
    }
    const QRectF bandeau(-demi, -haut, 2 * demi, 2 * haut);
    p.setPen(QPen(QColor(90, 10, 15), 1.2));
    p.setBrush(ROUGE_TITRE);
    p.drawRect(bandeau);
    p.setPen(QPen(QColor(235, 200, 90), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(bandeau.adjusted(4, 4, -4, -4));
    p.setFont(f);
    p.setPen(QColor(60, 0, 5));
    // The dark copy, moved by 1.5 pixels, is the shadow and must come before the light text.
    p.drawText(bandeau.translated(1.5, 1.5), Qt::AlignCenter, nom);
    p.setPen(QColor(255, 248, 230));
    p.drawText(bandeau, Qt::AlignCenter, nom);
    p.restore();
}

// Draws a compass rose whose measures follow `rayon`, apart from line widths and the box of the
// letter.
void roseDesVents(QPainter& p, QPointF centre, qreal rayon) {
    p.save();
    p.translate(centre);
    p.setPen(QPen(QColor(90, 110, 90), 1));
    p.setBrush(QColor(240, 246, 232));
    p.drawEllipse(QPointF(0, 0), rayon * 0.72, rayon * 0.72);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), rayon * 0.62, rayon * 0.62);
    for (int i = 0; i < 8; ++i) {
        // Even turns give the four main points and odd ones the shorter points between them: 40
        // and 24 pixels long for a radius of 40.
        const qreal longueur = i % 2 == 0 ? rayon : rayon * 0.6;
        const qreal largeurPointe = i % 2 == 0 ? rayon * 0.16 : rayon * 0.11;
        p.save();
        p.rotate(45 * i);
        // A point is drawn upwards as two triangles sharing its axis, one dark and one light,
        // which gives it relief. The rotation then puts it in its place, and the inner save and
        // restore stop the turns from adding up.
        QPolygonF gauche{QPointF(0, 0), QPointF(0, -longueur),
                         QPointF(-largeurPointe, -largeurPointe)};
        QPolygonF droite{QPointF(0, 0), QPointF(0, -longueur),
                         QPointF(largeurPointe, -largeurPointe)};
        p.setPen(QPen(QColor(50, 60, 50), 0.8));
        p.setBrush(i % 2 == 0 ? QColor(50, 60, 50) : QColor(120, 135, 120));
        p.drawPolygon(gauche);
        p.setBrush(QColor(250, 250, 245));
        p.drawPolygon(droite);
        p.restore();
    }
    QFont f = policeTitre();
    f.setPixelSize(std::max(1, static_cast<int>(rayon * 0.3)));
    p.setFont(f);
    p.setPen(QColor(50, 60, 50));
    // The letter is centred 1.22 radii above the middle, beyond the tip of the upper point.
    const qreal d = rayon * 1.22;
    p.drawText(QRectF(-10, -d - 8, 20, 16), Qt::AlignCenter, QStringLiteral("N"));
    p.setBrush(ROUGE_TITRE);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(0, 0), rayon * 0.07, rayon * 0.07);
    p.restore();
}

// A land-registry plan in faint lines behind the middle: fields of uneven
// shape, a few of them in a slightly different green. The same every time.
void planCadastral(QPainter& p, const QRectF& zone) {
    constexpr int N = 10;
    // Corner points are shared by the neighbouring fields, so moving one bends the fields around
    // it without opening a gap.
    QPointF noeuds[N + 1][N + 1];
    std::uint32_t graine = 20261213u;
    // A linear congruential generator that relies on unsigned arithmetic wrapping at 32 bits. The
    // low 8 bits, the least random ones, are dropped, and the other 24 give a value from -0.5 up
    // to but not including 0.5. The fixed seed and the order of the calls make the picture: one
    // more draw would change the fields after it.
    auto hasard = [&graine]() {
        graine = graine * 1664525u + 1013904223u;
        return static_cast<qreal>(graine >> 8) / static_cast<qreal>(1u << 24) - 0.5;
    };
    const qreal pasX = zone.width() / N;
    const qreal pasY = zone.height() / N;
    for (int i = 0; i <= N; ++i) {
        for (int j = 0; j <= N; ++j) {
            const bool bordX = i == 0 || i == N;
            const bool bordY = j == 0 || j == N;
            // Points on the border do not move across it, so the plan keeps straight edges.
            // Elsewhere a point moves by at most 0.275 of a step, so two neighbours in a row stay
            // at least 0.45 of a step apart and do not change places.
            const qreal dx = bordX ? 0 : hasard() * pasX * 0.55;
            const qreal dy = bordY ? 0 : hasard() * pasY * 0.55;
            noeuds[i][j] = QPointF(zone.left() + i * pasX + dx, zone.top() + j * pasY + dy);
        }
    }
    p.save();
    p.setClipRect(zone);
    for (int i = 0; i < N; ++i) {
        for (int j = 0; j < N; ++j) {
            const QPolygonF parcelle{noeuds[i][j], noeuds[i + 1][j], noeuds[i + 1][j + 1],
                                     noeuds[i][j + 1]};
            // About a quarter of the fields come out darker (above 0.25) and a fifth lighter
            // (below -0.3); the others keep the base green.
            const qreal teinte = hasard();
            QColor fond = CENTRE;
            if (teinte > 0.25)
                fond = CENTRE.darker(104);
            else if (teinte < -0.3)
                fond = CENTRE.lighter(103);
            p.setPen(QPen(CENTRE.darker(114), 0.8));
            p.setBrush(fond);
            p.drawPolygon(parcelle);
        }
    }
    p.restore();
}

void peindreCentre(QPainter& p, const QRect& centre) {
    // Painted from back to front: plan, frame, tray, banner, piles, rose. What comes later covers
    // what lies below it.
    p.fillRect(centre, CENTRE);
    planCadastral(p, QRectF(centre).adjusted(10, 10, -11, -11));
    // A fine double frame inside the ring of squares.
    p.setPen(QPen(QColor(150, 175, 145), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(centre).adjusted(6.5, 6.5, -7.5, -7.5));
    p.drawRect(QRectF(centre).adjusted(9.5, 9.5, -10.5, -10.5));

    const QPointF milieu = QRectF(centre).center();
    pisteDes(p);
    // The banner rises at 45 degrees, so a move of 56 right and 56 down is square to it and sets
    // it about 79 pixels off the middle.
    banniere(p, milieu + QPointF(56, 56));
    // The piles sit at the top right and bottom left, each centred 86 pixels from both edges of
    // its corner.
    pile(p, QPointF(centre.right() - 86, centre.top() + 86), 45, QColor(252, 212, 110),
         QStringLiteral("Chance"), pointInterrogation);
    pile(p, QPointF(centre.left() + 86, centre.bottom() - 86), 45, QColor(140, 196, 235),
         QStringLiteral("Caisse de communauté"), coffre);
    roseDesVents(p, QPointF(centre.right() - 62, centre.bottom() - 62), 40);
}

}  // namespace

PlateauDessine::PlateauDessine(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Cadastra"));
    // Tells Qt not to clear the widget before painting, so paintEvent has to cover the whole of
    // it. The picture does, as peindreImage fills it with the background colour first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The square's rectangle in twips, for numbers 1 to 40; others would read outside the line tables.
// Square 8 lies on the bottom row between BORDS_X[3] and BORDS_X[4], so it runs from 2260 to 3010
// across and from 7540 to 8300 down.
QRect PlateauDessine::rectCase(int numero) {
    int gauche = 0, haut = 0, droite = 0, bas = 0;
    if (numero <= 11) {
        gauche = BORDS_X[11 - numero], droite = BORDS_X[12 - numero];
        haut = BORDS_Y[10], bas = BORDS_Y[11];
    } else if (numero <= 21) {
        gauche = BORDS_X[0], droite = BORDS_X[1];
        haut = BORDS_Y[21 - numero], bas = BORDS_Y[22 - numero];
    } else if (numero <= 31) {
        gauche = BORDS_X[numero - 21], droite = BORDS_X[numero - 20];
        haut = BORDS_Y[0], bas = BORDS_Y[1];
    } else {
        gauche = BORDS_X[10], droite = BORDS_X[11];
        haut = BORDS_Y[numero - 31], bas = BORDS_Y[numero - 30];
    }
    return QRect(gauche, haut, droite - gauche, bas - haut);
}

// The pixel rectangle with its border lines included. Neighbours share the line between them, so
// callers take one pixel off each side to get the interior.
QRect PlateauDessine::rectCasePixels(int numero) {
    const QRect t = rectCase(numero);
    // Left plus width is used because QRect::right() is one less than the true edge. The two-point
    // constructor counts both corners as inside.
    return QRect(QPoint(ligneX(t.left()), ligneY(t.top())),
                 QPoint(ligneX(t.left() + t.width()), ligneY(t.top() + t.height())));
}

// Gives the frame in which the square is painted, for drawing on top of it. The transform leads
// from that frame to board pixels, and `taille` receives the interior's size in it.
QTransform PlateauDessine::repereCase(int numero, QSizeF& taille) {
    QTransform t;
    taille = repere(t, rectCasePixels(numero).adjusted(1, 1, -1, -1), coteDe(numero));
    return t;
}

void PlateauDessine::peindre(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRect tout(0, 0, px(LARGEUR), px(HAUTEUR));
    // The lines are what shows between the squares.
    p.fillRect(tout, TRAIT);
    // The area inside the ring, one pixel in from its lines so that they remain visible.
    const QRect centre(QPoint(ligneX(BORDS_X[1]) + 1, ligneY(BORDS_Y[1]) + 1),
                       QPoint(ligneX(BORDS_X[10]) - 1, ligneY(BORDS_Y[10]) - 1));
    peindreCentre(p, centre);
    for (int numero = 1; numero <= 40; ++numero) {
        // One pixel less on each side leaves the dark fill showing as the line around the square.
        const QRect interieur = rectCasePixels(numero).adjusted(1, 1, -1, -1);
        p.fillRect(interieur, CASE);
        // True for 1, 11, 21 and 31, the corners.
        if (numero % 10 == 1)
            peindreCoin(p, numero, QRectF(interieur));
        else
            peindreCaseCote(p, numero, interieur);
    }
}

namespace {

// The icon drawn in a box of `taille` pixels, from a 64-pixel drawing.
void dessinerIcone(QPainter& p, const QSizeF& taille) {
    p.setRenderHint(QPainter::Antialiasing);
    // From here on, coordinates are those of the 64-pixel drawing. The scale stays on the painter,
    // so the caller has to restore it.
    p.scale(taille.width() / 64.0, taille.height() / 64.0);
    p.setPen(QPen(TRAIT, 2));
    p.setBrush(CASE);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 6, 6);
    p.setPen(QPen(TRAIT, 1.2));
    p.setBrush(CENTRE);
    p.drawRect(QRectF(12, 12, 40, 40));
    // Strips along the four sides, in the colours of their groups.
    const int groupes[4][3] = {{1, 2, 1}, {4, 3, 3}, {5, 6, 6}, {7, 7, 8}};
    // One row of the table for each side: bottom, left, top, right. Strips start at 14, 27 and 40
    // and are 10 long, so the last ends at 50, within the inner square that ends at 52.
    for (int i = 0; i < 3; ++i) {
        const qreal d = 14 + 13 * i;
        p.fillRect(QRectF(d, 52, 10, 4), COULEURS_GROUPES[groupes[0][i]].fond);
        p.fillRect(QRectF(8, d, 4, 10), COULEURS_GROUPES[groupes[1][i]].fond);
        p.fillRect(QRectF(d, 8, 10, 4), COULEURS_GROUPES[groupes[2][i]].fond);
        p.fillRect(QRectF(52, d, 4, 10), COULEURS_GROUPES[groupes[3][i]].fond);
    }
    p.save();
    p.translate(32, 32);
    p.rotate(-45);
    p.setPen(QPen(QColor(90, 10, 15), 0.8));
    p.setBrush(ROUGE_TITRE);
    p.drawRect(QRectF(-19, -5, 38, 10));
    p.setPen(QPen(QColor(235, 200, 90), 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(-17, -3, 34, 6));
    p.restore();
    p.setPen(QPen(QColor(70, 62, 50), 1));
    p.setBrush(QColor(255, 253, 246));
    p.drawRoundedRect(QRectF(15, 15, 12, 12), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(28, 26, 24));
    // The five spots lie around (21, 21), the middle of the die drawn above.
    for (const QPointF& point :
         {QPointF(18, 18), QPointF(24, 18), QPointF(21, 21), QPointF(18, 24), QPointF(24, 24)})
        p.drawEllipse(point, 1.2, 1.2);
}

// Draws the icon only when a size of it is asked for: the window gets its
// icon at no cost at start-up.
class MoteurIcone : public QIconEngine {
public:
    // The painter belongs to the caller, and dessinerIcone changes its scale, pen and brush, hence
    // the save and restore.
    void paint(QPainter* p, const QRect& rect, QIcon::Mode, QIcon::State) override {
        p->save();
        p->translate(rect.topLeft());
        dessinerIcone(*p, rect.size());
        p->restore();
    }
    QPixmap pixmap(const QSize& taille, QIcon::Mode mode, QIcon::State etat) override {
        QPixmap image(taille);
        // A new pixmap has undefined contents; without this the area outside the rounded corners
        // would show them.
        image.fill(Qt::transparent);
        QPainter p(&image);
        paint(&p, QRect(QPoint(0, 0), taille), mode, etat);
        return image;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> tailles;
        for (int t : {16, 24, 32, 48, 64, 128, 256}) tailles.append(QSize(t, t));
        return tailles;
    }
    // The engine holds no state of its own, so a new one is as good as a copy. The caller owns it.
    QIconEngine* clone() const override { return new MoteurIcone; }
    QString key() const override { return QStringLiteral("cadastra"); }
};

}  // namespace

// QIcon takes ownership of the engine and deletes it.
QIcon PlateauDessine::icone() { return QIcon(new MoteurIcone); }

// Paints the board into an image of its own, from its arguments alone, without touching a widget;
// this is what lets preparer run it on another thread. `taille` is in logical pixels, so a ratio
// of 2 gives an image with twice as many pixels each way.
QImage PlateauDessine::peindreImage(QSize taille, qreal ratio, QColor fond, double echelle) {
    QImage image(taille * ratio, QImage::Format_RGB32);
    // Set before the painter is opened, so that it works in logical coordinates on the larger
    // image.
    image.setDevicePixelRatio(ratio);
    image.fill(fond);
    QPainter peintre(&image);
    peintre.scale(echelle, echelle);
    PlateauDessine::peindre(peintre);
    peintre.end();
    return image;
}

}  // namespace cadastra

// Carried by the program when the build painted it (see image_plateau.cpp.in);
// absent from the programs that paint it.
extern "C" const unsigned char cadastra_image_plateau[] __attribute__((weak));
// Marks the byte after the picture's last one. Being weak, both symbols have a null address in a
// program linked without the picture, and imageConstruite tests for that.
extern "C" const unsigned char cadastra_image_plateau_fin[] __attribute__((weak));

namespace cadastra {

// Reads the picture built into the program: four 32-bit values (mark, width, height, background
// colour), then 4 bytes for each pixel. Returns a null image if it is absent or its header does
// not agree with its length, and sets `fond`, which may be null, only on success.
QImage PlateauDessine::imageConstruite(QColor* fond) {
    const unsigned char* debut = cadastra_image_plateau;
    const unsigned char* fin = cadastra_image_plateau_fin;
    if (!debut || !fin || fin - debut < 16) return QImage();
    quint32 entete[4];
    // Copied out because a byte array need not be aligned for 32-bit reads.
    std::memcpy(entete, debut, sizeof entete);
    const auto largeur = static_cast<int>(entete[1]), hauteur = static_cast<int>(entete[2]);
    // The length must match exactly: 800 by 600 pixels need 16 + 1920000 bytes. The cast comes
    // before the multiplications, so they are done in the wider type and do not overflow an int.
    if (entete[0] != MARQUE_IMAGE || largeur <= 0 || hauteur <= 0 ||
        fin - debut != 16 + static_cast<std::ptrdiff_t>(largeur) * hauteur * 4)
        return QImage();
    if (fond) *fond = QColor::fromRgb(entete[3]);
    // The pixels stay where they are, in the program's read-only data.
    return QImage(debut + 16, largeur, hauteur, largeur * 4, QImage::Format_RGB32);
}

// The built-in picture has one size and one background painted in, so it serves only at a pixel
// ratio and scale of 1, at exactly the widget's size and over the same window colour. In other
// cases the null image tells the caller to paint.
QImage PlateauDessine::imageConstruiteSiConforme(qreal ratio) const {
    QColor fond;
    QImage image = imageConstruite(&fond);
    if (image.isNull() || ratio != 1.0 || echelleDe(this) != 1.0 || image.size() != size() ||
        fond.rgb() != palette().color(QPalette::Window).rgb())
        return QImage();
    return image;
}

// Gets the picture ready before the first paint. A matching built-in one goes straight into the
// cache; otherwise painting starts on another thread. Size, ratio, colour and scale are read here
// and passed by value, so that thread does not use the widget.
void PlateauDessine::preparer() {
    cache_ = imageConstruiteSiConforme(devicePixelRatioF());
    if (!cache_.isNull()) return;
    // Painting into an image is allowed away from the window's thread.
    preparation_ = std::async(std::launch::async, peindreImage, size(), devicePixelRatioF(),
                              palette().color(QPalette::Window), echelleDe(this));
}

void PlateauDessine::paintEvent(QPaintEvent* evenement) {
    const qreal ratio = devicePixelRatioF();
    // Passed on the first paint, after a resize that dropped the cache, and when the pixel ratio
    // has changed, as on a move to another screen.
    if (cache_.isNull() || cache_.devicePixelRatio() != ratio) {
        QImage image;
        // get() waits if the painting is not finished, and leaves the future invalid, so a
        // prepared picture is taken once.
        if (preparation_.valid()) image = preparation_.get();
        // The prepared picture may date from before a resize or a change of ratio; it is then
        // discarded and the next sources are tried.
        if (image.isNull() || image.devicePixelRatio() != ratio || image.size() != size() * ratio)
            image = imageConstruiteSiConforme(ratio);
        // Painted once, then every repaint copies the picture.
        if (image.isNull())
            image = peindreImage(size(), ratio, palette().color(QPalette::Window), echelleDe(this));
        cache_ = std::move(image);
    }
    QPainter ecran(this);
    peindreParBandes(ecran, evenement->region(), [&] { ecran.drawImage(0, 0, cache_); });
}

// A picture prepared for another size is painted again at the next paint.
void PlateauDessine::resizeEvent(QResizeEvent*) {
    // Compared in device pixels, like the image's own size. Only the cache is dropped here; a
    // picture still being prepared is checked when paintEvent collects it.
    if (cache_.size() != size() * devicePixelRatioF()) cache_ = QImage();
}

}  // namespace cadastra

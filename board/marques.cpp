#include "board/marques.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>

#include "board/artwork.h"
#include "board/pion.h"
#include "model/catalogue.h"
#include "platform/qtapp.h"
#include "ui/bandes.h"
#include "ui/twips.h"

namespace cadastra {

namespace {

// The owner mark: a pawn 8 pixels wide at the outer end of the square, beside
// the price, where no house label or pawn comes.
QRectF marqueDansCase(const QSizeF& taille, bool rangeeHaut) {
    return QRectF(taille.width() - 9, rangeeHaut ? 2 : taille.height() - 10, 8, 8);
}

bool rangeeHaut(int numero) { return numero >= 22 && numero <= 30; }

// The pot's sign is written in the type of the players' money (the current
// player's in bold): letters the board has loaded already.
QFont policeSigne(bool gras) {
    QFont f(familleDessin(QStringLiteral("Times New Roman")));
    f.setPointSizeF(9.75);
    f.setBold(gras);
    return f;
}

}  // namespace

MarquesPlateau::MarquesPlateau(QWidget* plateau) : QWidget(plateau) {
    setObjectName(QStringLiteral("marques"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(plateau->rect());
    plateau->installEventFilter(this);
}

bool MarquesPlateau::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == parentWidget() && evenement->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(objet, evenement);
}

QRect MarquesPlateau::rectMarque(int numero) {
    QSizeF taille;
    const QTransform t = PlateauDessine::repereCase(numero, taille);
    return t.mapRect(marqueDansCase(taille, rangeeHaut(numero))).toAlignedRect();
}

// In the middle of the top of the board, between the dice tray and the
// Chance cards.
QRect MarquesPlateau::rectPot() { return QRect(200, 64, 140, 34); }

QRect MarquesPlateau::versEcran(const QRect& r) const {
    const double e = echelleDe(this);
    if (e == 1.0) return r;
    return QRectF(r.x() * e, r.y() * e, r.width() * e, r.height() * e)
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

void MarquesPlateau::actualiser(const Etat& e) {
    bool change = false;
    for (int numero = 1; numero <= 40; ++numero) {
        const CasePlateau& c = PLATEAU[numero];
        Marque m;
        if (c.genre == GenreCase::Titre) {
            const Titre& d = e.terrains[c.categorie][c.terrain];
            m.proprietaire =
                d.proprietaire >= 1 && d.proprietaire <= NB_SIEGES ? d.proprietaire : 0;
            m.hypotheque = m.proprietaire != 0 && d.hypotheque != FAUX;
        }
        if (m == marques_[numero]) continue;
        marques_[numero] = m;
        change = true;
        update(versEcran(PlateauDessine::rectCasePixels(numero)));
    }
    if (!pot_ || montantPot_ != e.cagnotte) {
        pot_ = true;
        montantPot_ = e.cagnotte;
        change = true;
        update(versEcran(rectPot()));
    }
    if (change) decrire(e);
}

// What the marks say, for screen readers: each owned lot and its owner, then
// the pot.
void MarquesPlateau::decrire(const Etat& e) {
    QStringList lignes;
    for (int numero = 1; numero <= 40; ++numero) {
        const Marque& m = marques_[numero];
        if (m.proprietaire == 0) continue;
        QString ligne =
            QStringLiteral("%1 : %2").arg(QString::fromUtf8(PLATEAU[numero].nom),
                                          QString::fromStdString(e.joueurs[m.proprietaire].nom));
        if (m.hypotheque) ligne += QStringLiteral(" (hypothéqué)");
        lignes << ligne;
    }
    lignes << QStringLiteral("Parc Gratuit : ") + textePot();
    setAccessibleDescription(lignes.join(QStringLiteral(" ; ")));
}

void MarquesPlateau::effacer() {
    for (int numero = 1; numero <= 40; ++numero) {
        if (marques_[numero] == Marque()) continue;
        marques_[numero] = Marque();
        update(versEcran(PlateauDessine::rectCasePixels(numero)));
    }
    if (pot_) update(versEcran(rectPot()));
    pot_ = false;
    montantPot_ = 0;
    setAccessibleDescription(QString());
}

MarquesPlateau::Marque MarquesPlateau::marque(int numero) const {
    return numero >= 1 && numero <= 40 ? marques_[numero] : Marque();
}

QString MarquesPlateau::textePot() const {
    return pot_ ? QStringLiteral("%1 €").arg(montantPot_) : QString();
}

void MarquesPlateau::paintEvent(QPaintEvent* evenement) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The board picture is the design magnified by the window's scale.
    const double e = echelleDe(this);
    if (e != 1.0) p.scale(e, e);
    const QRect zone = evenement->rect();
    for (int numero = 1; numero <= 40; ++numero) {
        const Marque& m = marques_[numero];
        if (m.proprietaire == 0) continue;
        const QRect rc = PlateauDessine::rectCasePixels(numero);
        if (!versEcran(rc).intersects(zone)) continue;
        if (m.hypotheque) {
            // A grey veil and a red bar from corner to corner: the lot earns
            // nothing until it is lifted.
            const QRectF interieur = QRectF(rc.adjusted(1, 1, -1, -1));
            p.fillRect(interieur, QColor(70, 70, 70, 90));
            p.setPen(QPen(QColor(190, 20, 20, 200), 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(interieur.bottomLeft() + QPointF(3, -3),
                       interieur.topRight() + QPointF(-3, 3));
        }
        QSizeF taille;
        const QTransform t = PlateauDessine::repereCase(numero, taille);
        p.save();
        p.setTransform(t, true);
        const QRectF marque = marqueDansCase(taille, rangeeHaut(numero));
        // A white ring so that a black or blue mark shows on any strip.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 220));
        if (m.proprietaire <= 3)
            p.drawEllipse(marque.adjusted(-1, -1, 1, 1));
        else
            p.drawRect(marque.adjusted(-1, -1, 1, 1));
        Pion::dessiner(p, marque, m.proprietaire);
        p.restore();
    }
    if (pot_ && versEcran(rectPot()).intersects(zone)) {
        const QRectF signe = QRectF(rectPot()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(QColor(120, 90, 30), 1));
        p.setBrush(QColor(255, 250, 232, 235));
        const QRect auBord = versEcran(rectPot()).adjusted(-2, -2, 2, 2);
        peindreParBandes(
            p, evenement->region() & auBord, [&] { p.drawRoundedRect(signe, 5, 5); },
            LIGNES_PAR_BANDE_LISSEE);
        p.setPen(QColor(28, 28, 28));
        p.setFont(policeSigne(true));
        p.drawText(signe.adjusted(2, 2, -2, -signe.height() / 2), Qt::AlignCenter,
                   QStringLiteral("Parc Gratuit"));
        p.setFont(policeSigne(false));
        p.drawText(signe.adjusted(2, signe.height() / 2 - 2, -2, -2), Qt::AlignCenter, textePot());
    }
}

}  // namespace cadastra

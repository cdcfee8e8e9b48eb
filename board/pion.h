// A pawn: a small filled circle or square in its seat's colour.
#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace cadastra {

class Pion : public QWidget {
    Q_OBJECT
public:
    Pion(int siege, QWidget* parent);

    bool rond() const { return rond_; }
    // Seats 1..3 are circles, 4..6 squares; black, red, blue in turn.
    static QColor couleurSiege(int siege);
    // The pawn of a seat drawn in a box, for the board and the grid headers.
    static void dessiner(QPainter& peintre, const QRectF& zone, int siege);
    QColor couleur() const { return couleur_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int siege_;
    bool rond_;
    QColor couleur_;
};

}  // namespace cadastra

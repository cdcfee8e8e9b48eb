// The board picture: the 40 squares painted at the game's geometry, the two
// card piles, the dice tray and the game's name in the middle.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QTransform>
#include <QWidget>
#include <future>

namespace cadastra {

class PlateauDessine : public QWidget {
    Q_OBJECT
public:
    explicit PlateauDessine(QWidget* parent);

    // Square 1..40 on the board, in twips from the board's top-left corner.
    // Squares along a side are 750 twips apart; the corners are the rest.
    static QRect rectCase(int numero);
    // The same square in logical pixels, its lines included.
    static QRect rectCasePixels(int numero);

    // The frame a side square is drawn in: its inner edge (where a lot's
    // strip is) at the top, except on the top row, where the square stays
    // upright with its inner edge at the bottom. Maps the frame to logical
    // pixels; `taille` receives the square's size in the frame.
    static QTransform repereCase(int numero, QSizeF& taille);

    // Paints the whole board into a painter whose unit is the logical pixel.
    static void peindre(QPainter& peintre);

    // The game's icon, the same drawing as assets/cadastra.svg.
    static QIcon icone();

    // Starts painting the board picture on the other core, at the widget's
    // present size, while the rest of the window is being built; the first
    // paint then only has to copy it.
    void preparer();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    // The painted board, at the device-pixel ratio it was painted for; painted
    // again after a resize or when the window moves to a denser screen.
    QPixmap cache_;
    std::future<QImage> preparation_;
};

}  // namespace cadastra

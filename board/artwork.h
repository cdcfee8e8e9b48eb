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

    // The board at a window's scale, on a background of the given colour.
    static QImage peindreImage(QSize taille, qreal ratio, QColor fond, double echelle);

    // The picture painted when the game was built, at the window's first size
    // (scale 1, one device pixel per pixel), on the background it was painted
    // on; null when the program carries none.
    static QImage imageConstruite(QColor* fond = nullptr);
    // Its file format, written by the build and read here: four 32-bit words
    // (a mark, the width, the height, the background) then the pixels, RGB32.
    static constexpr quint32 MARQUE_IMAGE = 0x43445354;

    // Gets the board picture ready for the first paint, at the widget's
    // present size: the picture carried in the program when it fits, else
    // painted on the other core while the rest of the window is being built.
    // The first paint then only has to copy it.
    void preparer();
    // The picture the next paint copies (null until there is one).
    const QImage& image() const { return cache_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    // The carried picture when it fits this size, ratio and background.
    QImage imageConstruiteSiConforme(qreal ratio) const;

    // The board, at the device-pixel ratio it was painted for; painted again
    // after a resize or when the window moves to a denser screen.
    QImage cache_;
    std::future<QImage> preparation_;
};

}  // namespace cadastra

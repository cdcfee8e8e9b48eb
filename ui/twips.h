// The game's design is written in twips (1/1440 inch); widgets take logical
// pixels. 15 twips make one pixel at 96 dpi; Qt's device-pixel ratio does the
// rest on dense screens. A window may be shown larger or smaller than its
// design: its scale multiplies every place, size and font.
#pragma once

#include <QRect>
#include <QWidget>
#include <cmath>

namespace cadastra {

constexpr int px(int twips) { return (twips + 7) / 15; }

// The same at a scale (at scale 1, the same pixels as above).
inline int px(int twips, double echelle) {
    return static_cast<int>(std::floor(twips * echelle / 15.0 + 0.5));
}

// PLACER(obj, Height, Left, Top, Width) as a rectangle.
constexpr QRect rectTwips(int height, int left, int top, int width) {
    return QRect(px(left), px(top), px(width), px(height));
}
inline QRect rectTwips(int height, int left, int top, int width, double echelle) {
    return QRect(px(left, echelle), px(top, echelle), px(width, echelle), px(height, echelle));
}

// The scale of the window holding w: its own, else its owner's (a small
// window follows the board), else 1.
double echelleDe(const QWidget* w);

// Gives a window its own scale (then mettreAEchelle places it again).
void fixerEchelle(QWidget* fenetre, double echelle);

// Sets, in this order, the height, left, top and width of a window or of a
// control, in twips, at its window's scale; the place is kept so that a new
// scale can place it again. A window's place and size are those of its
// inside; a window owned by the board is placed from the board's top-left
// corner, where the design had the board at the screen's.
void PLACER(QWidget* obj, int Height, int Left, int Top, int Width);

// Places every control of a window again at its scale, and scales the fonts
// that were set on a control (the others follow their parent). A window keeps
// its place on the screen and only takes its new size.
void mettreAEchelle(QWidget* fenetre);

// Writes a caption on a label, an option, a check box or a frame's caption;
// where the box is too narrow it ends in "…" and the whole text is in its
// tool tip. Plain text: an "&" stays an "&". Written again when the window
// changes scale.
void legender(QWidget* w, const QString& texte);
// The whole caption given to legender (else the widget's own text).
QString legende(const QWidget* w);

// The top-left corner of a window's design, on the screen: the board's
// drawing area begins below its menu bar.
QPoint origineDesign(const QWidget* fenetre);

}  // namespace cadastra

// The game's design is written in twips (1/1440 inch); widgets take logical
// pixels. 15 twips make one pixel at 96 dpi; Qt's device-pixel ratio does the
// rest on dense screens.
#pragma once

#include <QRect>
#include <QWidget>

namespace cadastra {

constexpr int px(int twips) { return (twips + 7) / 15; }

// PLACER(obj, Height, Left, Top, Width) as a rectangle.
constexpr QRect rectTwips(int height, int left, int top, int width) {
    return QRect(px(left), px(top), px(width), px(height));
}

// Sets, in this order, the height, left, top and width of a window or of a
// control, in twips; a window's place and size are those of its inside.
inline void PLACER(QWidget* obj, int Height, int Left, int Top, int Width) {
    obj->setGeometry(rectTwips(Height, Left, Top, Width));
}

}  // namespace cadastra

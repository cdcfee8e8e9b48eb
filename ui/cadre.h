// A frame whose border runs through the middle of its caption, as the
// game's windows were drawn: the border passes above an option placed near
// the frame's top instead of through its text.
#pragma once

#include <QGroupBox>

namespace cadastra {

class CadreClassique : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

    // Where the top border runs, in pixels from the frame's top.
    int hautBordure() const;
    // The width the caption may take and stay inside the border.
    int largeurTitre() const;

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace cadastra

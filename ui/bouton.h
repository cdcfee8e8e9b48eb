// A command button of fixed size whose caption wraps onto further lines when
// it is wider than the button, as the game's narrow buttons need; a caption
// too long even then is drawn in a smaller font rather than cut.
#pragma once

#include <QPushButton>

namespace cadastra {

class BoutonMultiligne : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace cadastra

// The board picture: the 40 squares painted at the game's geometry.
#pragma once

#include <QWidget>

namespace cadastra {

class PlateauDessine : public QWidget {
    Q_OBJECT
public:
    explicit PlateauDessine(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace cadastra

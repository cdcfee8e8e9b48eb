// A pawn: a small filled circle or square in its seat's colour.
#pragma once

#include <QColor>
#include <QWidget>

namespace cadastra {

class Pion : public QWidget {
    Q_OBJECT
public:
    Pion(int siege, QWidget* parent);

    bool rond() const { return rond_; }
    QColor couleur() const { return couleur_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool rond_;
    QColor couleur_;
};

}  // namespace cadastra

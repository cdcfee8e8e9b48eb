#pragma once

#include <QWidget>

namespace cadastra {

struct Partie;

class frmmaison : public QWidget {
    Q_OBJECT
public:
    frmmaison(Partie& partie, QWidget* parent = nullptr);

private:
    Partie& partie_;
};

}  // namespace cadastra

#pragma once

#include <QWidget>

namespace cadastra {

struct Partie;

class frmtitre : public QWidget {
    Q_OBJECT
public:
    frmtitre(Partie& partie, QWidget* parent = nullptr);

private:
    Partie& partie_;
};

}  // namespace cadastra

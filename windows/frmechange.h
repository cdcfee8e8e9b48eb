#pragma once

#include <QWidget>

namespace cadastra {

struct Partie;

class FrmEchange : public QWidget {
    Q_OBJECT
public:
    FrmEchange(Partie& partie, QWidget* parent = nullptr);

private:
    Partie& partie_;
};

}  // namespace cadastra

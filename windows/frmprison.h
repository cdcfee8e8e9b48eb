#pragma once

#include <QWidget>

namespace cadastra {

struct Partie;

class frmprison : public QWidget {
    Q_OBJECT
public:
    frmprison(Partie& partie, QWidget* parent = nullptr);

private:
    Partie& partie_;
};

}  // namespace cadastra

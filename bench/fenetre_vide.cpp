// The yardstick for start-up: a bare Qt program showing an empty window of the
// board window's size.
#include <QApplication>
#include <QWidget>

#include "mesure.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget fenetre;
    fenetre.setFixedSize(1000, 667);
    cadastra::bench::PremierePeinture mesure(&fenetre);
    fenetre.show();
    return QApplication::exec();
}

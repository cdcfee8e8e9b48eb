// A second yardstick for start-up: the same bare window with one line of text,
// so that the price of starting the font library, which any window showing
// text pays and the empty window does not, shows on its own.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "mesure.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget fenetre;
    fenetre.setFixedSize(1000, 667);
    QLabel texte(QStringLiteral("Au tour de Joueur 1"), &fenetre);
    texte.move(567, 0);
    cadastra::bench::PremierePeinture mesure(&fenetre);
    fenetre.show();
    return QApplication::exec();
}

// The game's start-up, from process start to the board painted, with the
// set-up questions answered by a script: six players.
#include <QApplication>
#include <deque>

#include "board/form1.h"
#include "engine/partie.h"
#include "engine/plateau.h"
#include "mesure.h"
#include "platform/qtapp.h"
#include "platform/rng.h"
#include "services_banc.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    cadastra::preparerApplication(app);
    cadastra::bench::ServicesBanc services(42);
    cadastra::Form1 plateau;
    cadastra::Partie partie(services, plateau);
    plateau.attacher(partie);
    cadastra::CHARGEMENT(partie);
    cadastra::bench::PremierePeinture mesure(&plateau);
    plateau.show();
    return QApplication::exec();
}

#include "board/form1.h"
#include "engine/partie.h"
#include "engine/plateau.h"
#include "platform/qtapp.h"
#include "platform/qtservices.h"

#include <QApplication>
#include <chrono>

int main(int argc, char* argv[]) {
    cadastra::preparerPolices();
    QApplication app(argc, argv);
    cadastra::preparerApplication(app);

    const auto maintenant = std::chrono::system_clock::now().time_since_epoch().count();
    cadastra::QtServices services(static_cast<std::uint64_t>(maintenant));
    cadastra::Form1 plateau;
    cadastra::Partie partie(services, plateau);
    plateau.attacher(partie);
    if (!cadastra::CHARGEMENT(partie)) return 0;
    plateau.show();
    return QApplication::exec();
}

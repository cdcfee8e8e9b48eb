// Click to paint: the time from a click on "DE" to the board repainted and the
// game saved, against a bare repaint of the whole board window. Prints the two
// medians in microseconds and their ratio.
#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "board/form1.h"
#include "engine/partie.h"
#include "engine/plateau.h"
#include "engine/sauvegarde.h"
#include "platform/disque.h"
#include "platform/qtapp.h"
#include "platform/rng.h"
#include "services_banc.h"

namespace {

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F>
double chrono(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    cadastra::preparerApplication(app);
    cadastra::bench::ServicesBanc services(7);
    cadastra::Form1 plateau;
    cadastra::Partie partie(services);
    plateau.attacher(partie);
    cadastra::CHARGEMENT(partie);
    plateau.show();
    QCoreApplication::processEvents();

    QTemporaryDir dossier;
    const cadastra::Disque disque(dossier.path());

    const int tours = argc > 1 ? std::max(10, std::atoi(argv[1])) : 500;
    std::vector<double> clics, repeints;
    for (int i = 0; i < tours; ++i) {
        // Keep the game going: a fresh throw for the current player each time.
        cadastra::Etat e = partie.etat();
        e.aJoue = 0;
        e.nbDoubles = 0;
        for (int s = 1; s <= 6; ++s) {
            e.joueurs[s].prison = -1;
            e.joueurs[s].argent = 100000;
        }
        e.joueurCourant = static_cast<cadastra::Integer>(1 + i % 6);
        partie.reprendre(e);
        plateau.show();
        QCoreApplication::processEvents();
        // The program writes the game down after the click, before it is idle.
        clics.push_back(chrono([&] {
            plateau.cmdDE->click();
            disque.ecrire(cadastra::ecrireSauvegarde(cadastra::photographier(partie, 6)));
        }));
        repeints.push_back(chrono([&] { plateau.update(); }));
    }
    const double clic = mediane(clics);
    const double repeint = mediane(repeints);
    std::printf("%.1f %.1f %.2f\n", clic, repeint, clic / repeint);
    return 0;
}

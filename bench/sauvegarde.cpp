// Saving a game in full swing: the document built from the state and written
// to disk as the program does after every click (a temporary file, then
// renamed). Prints the median in microseconds.
#include "engine/sauvegarde.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/automate.h"
#include "platform/disque.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dossier;
    const cadastra::Disque disque(dossier.path());

    // Six automatic players, 150 turns in: lots bought, houses up, decks used.
    cadastra::ServicesAutomate services(2026);
    cadastra::AffichageAutomate affichage;
    cadastra::Partie partie(services, affichage);
    cadastra::preparerPartie(partie, 6);
    for (int tour = 0; tour < 150 && !partie.finie; ++tour) cadastra::jouerTour(partie, affichage);

    const int fois = argc > 1 ? std::max(10, std::atoi(argv[1])) : 500;
    std::vector<double> durees;
    for (int i = 0; i < fois; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        cadastra::Sauvegarde s = cadastra::photographier(partie, 6);
        s.graine = 2026;
        s.generateur = services.g.etat();
        s.journal.assign(600, "Joueur 3 paie 2200 € de loyer à Joueur 5 (Marne)");
        if (!disque.ecrire(cadastra::ecrireSauvegarde(s))) return 1;
        durees.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(durees.begin(), durees.end());
    std::printf("%.1f\n", durees[durees.size() / 2]);
    return 0;
}

// Saving a game in full swing: the document built from the state and written
// to disk as the program does after every click (a temporary file, then
// renamed). Prints the median in microseconds; `bench_sauvegarde N --detail`
// also prints the medians of its two parts, the document built and its write.
// With --ecrire FOLDER, writes that game once as FOLDER/cadastra/partie.json
// instead (the start-up benchmark takes it up again).
#include "engine/sauvegarde.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/automate.h"
#include "engine/journal.h"
#include "engine/statistiques.h"
#include "platform/disque.h"

namespace {
// The journal and the statistics, kept as the program keeps them.
struct Ecoute : cadastra::Observateur {
    cadastra::Journal journal;
    cadastra::Statistiques statistiques;
    void evenement(const cadastra::Partie& p, const cadastra::Evenement& ev) override {
        journal.evenement(p, ev);
        statistiques.noter(p.etat(), ev);
    }
};
}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dossier;
    const bool ecrireSeulement = argc > 2 && std::strcmp(argv[1], "--ecrire") == 0;
    const cadastra::Disque disque(ecrireSeulement ? QString::fromLocal8Bit(argv[2]) +
                                                        QStringLiteral("/cadastra")
                                                  : dossier.path());

    // Six automatic players, 150 turns in: lots bought, houses up, decks
    // used, a journal of about a thousand lines and 150 samples of statistics.
    cadastra::ServicesAutomate services(2026);
    cadastra::Partie partie(services);
    Ecoute ecoute;
    partie.observateurs = {&ecoute};
    cadastra::preparerPartie(partie, 6);
    for (int tour = 0; tour < 150 && !partie.finie(); ++tour)
        cadastra::jouerTour(partie);

    if (ecrireSeulement) {
        cadastra::Sauvegarde s = cadastra::photographier(partie, 6);
        s.graine = 2026;
        s.generateur = services.g.etat();
        s.journal = ecoute.journal.lignes();
        s.statistiques = ecoute.statistiques;
        return disque.ecrire(cadastra::ecrireSauvegarde(s)) ? 0 : 1;
    }

    const int fois = argc > 1 ? std::max(10, std::atoi(argv[1])) : 500;
    // With --detail after the count: also the median of each part, the
    // document built and its write to disk.
    const bool detail = argc > 2 && std::strcmp(argv[2], "--detail") == 0;
    std::vector<double> durees;
    std::vector<double> documents;
    std::vector<double> ecritures;
    const auto depuis = [](std::chrono::steady_clock::time_point t) {
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t)
            .count();
    };
    for (int i = 0; i < fois; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        cadastra::Sauvegarde s = cadastra::photographier(partie, 6);
        s.graine = 2026;
        s.generateur = services.g.etat();
        s.journal = ecoute.journal.lignes();
        s.statistiques = ecoute.statistiques;
        const std::string document = cadastra::ecrireSauvegarde(s);
        documents.push_back(depuis(t0));
        const auto t1 = std::chrono::steady_clock::now();
        if (!disque.ecrire(document)) return 1;
        ecritures.push_back(depuis(t1));
        durees.push_back(depuis(t0));
    }
    const auto mediane = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    if (detail)
        std::printf("%.1f document %.1f disk %.1f\n", mediane(durees), mediane(documents),
                    mediane(ecritures));
    else
        std::printf("%.1f\n", mediane(durees));
    return 0;
}

// soak: plays seeded games by random clicks and checks the game's rules after
// every click.
//
//   soak --games N --seed S --steps K --threads T [--computers]
//
// Game i plays from seed S + i, for at most K clicks. With --computers the
// games are played by computers only and K counts their moves. On the first broken rule
// it prints the game's seed, the step and what broke, and exits with 1; replay
// that game alone with --seed <its seed> --games 1.
#include "soak/soak.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool lireNombre(const char* texte, unsigned long long& valeur) {
    char* fin = nullptr;
    valeur = std::strtoull(texte, &fin, 10);
    return fin != texte && *fin == '\0' && texte[0] != '-';
}

int usage() {
    std::fprintf(stderr,
                 "usage: soak [--games N] [--seed S] [--steps K] [--threads T] [--computers]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long long parties = 1000, graine = 1, pas = 400, fils = 1;
    bool ordinateurs = false;
    for (int i = 1; i < argc; ++i) {
        unsigned long long* cible = nullptr;
        if (std::strcmp(argv[i], "--computers") == 0) {
            ordinateurs = true;
            continue;
        }
        if (std::strcmp(argv[i], "--games") == 0)
            cible = &parties;
        else if (std::strcmp(argv[i], "--seed") == 0)
            cible = &graine;
        else if (std::strcmp(argv[i], "--steps") == 0)
            cible = &pas;
        else if (std::strcmp(argv[i], "--threads") == 0)
            cible = &fils;
        else
            return usage();
        if (i + 1 >= argc || !lireNombre(argv[++i], *cible)) return usage();
    }
    if (pas > 100000000 || fils < 1 || fils > 256) return usage();

    const auto debut = std::chrono::steady_clock::now();
    const cadastra::soak::ResultatSerie r = cadastra::soak::jouerParties(
        graine, parties, static_cast<int>(pas), static_cast<int>(fils), ordinateurs);
    const double secondes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();

    const cadastra::soak::Compte& c = r.compte;
    std::printf("games %llu, steps %llu, time %.1f s (%.1f us a step)\n",
                static_cast<unsigned long long>(c.parties), static_cast<unsigned long long>(c.pas),
                secondes, c.pas ? secondes * 1e6 / static_cast<double>(c.pas) : 0.0);
    std::printf(
        "finished %llu, lots bought %llu, houses bought %llu, trades %llu, prison windows %llu, "
        "notices %llu\n",
        static_cast<unsigned long long>(c.finies), static_cast<unsigned long long>(c.achats),
        static_cast<unsigned long long>(c.maisons), static_cast<unsigned long long>(c.echanges),
        static_cast<unsigned long long>(c.prisons), static_cast<unsigned long long>(c.refus));
    if (r.pannes.empty()) {
        std::printf("no rule broken\n");
        return 0;
    }
    const cadastra::soak::Panne& p = r.pannes.front();
    std::printf("FAILED: seed %llu, step %d, after \"%s\":\n%s",
                static_cast<unsigned long long>(p.graine), p.pas, p.action.c_str(),
                p.rompus.c_str());
    return 1;
}

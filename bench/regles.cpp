// Rules throughput: seeded games of automatic players through the rules core,
// with nothing shown and every question answered Yes. Reports turns and games
// per second on one core.
//   bench_regles                 Google Benchmark's table
//   bench_regles --signature     the replay signature of the fixed set of games
//   bench_regles --adversaires [N] [GRAINE]
//                                the strong computer against the simple ones:
//                                N seeded 4-player games (2000), seeds GRAINE..
#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/automate.h"
#include "engine/ordinateur.h"
#include "engine/tour.h"

namespace {

using namespace cadastra;

// Games of 2 to 6 players, seeds in turn, at most 1000 turns each.
void Regles_Parties(benchmark::State& state) {
    std::uint64_t graine = 1;
    std::int64_t tours = 0;
    std::int64_t parties = 0;
    for (auto _ : state) {
        const ResultatPartie r = jouerPartie(graine, 2 + static_cast<int>(graine % 5), 1000);
        benchmark::DoNotOptimize(r);
        tours += r.tours;
        ++parties;
        ++graine;
    }
    state.counters["tours/s"] =
        benchmark::Counter(static_cast<double>(tours), benchmark::Counter::kIsRate);
    state.counters["parties/s"] =
        benchmark::Counter(static_cast<double>(parties), benchmark::Counter::kIsRate);
    state.counters["tours/partie"] =
        benchmark::Counter(static_cast<double>(tours) / static_cast<double>(parties));
}
BENCHMARK(Regles_Parties)->Unit(benchmark::kMicrosecond);

// One decision of the strong computer (what to buy, build, sell, lift,
// propose, how to leave prison), on states of games in full swing.
void Ordinateur_Decision(benchmark::State& state) {
    std::vector<Etat> etats;
    for (std::uint64_t graine = 1; graine <= 32; ++graine) {
        ServicesAutomate svc(graine);
        AffichageAutomate aff;
        Partie p(svc, aff);
        preparerPartie(p, 4);
        for (int i = 0; i < 120 && !p.finie(); ++i) jouerTour(p, aff);
        if (!p.finie()) etats.push_back(p.etat());
    }
    std::size_t i = 0;
    std::int64_t decisions = 0;
    for (auto _ : state) {
        const Etat& e = etats[i++ % etats.size()];
        const int s = e.joueurCourant;
        benchmark::DoNotOptimize(fort::acheter(e, s, Lot{6, 3}));
        benchmark::DoNotOptimize(fort::construire(e, s));
        benchmark::DoNotOptimize(fort::vendre(e, s));
        benchmark::DoNotOptimize(fort::lever(e, s));
        benchmark::DoNotOptimize(fort::prison(e, s));
        benchmark::DoNotOptimize(fort::proposition(e, s));
        decisions += 6;
    }
    state.counters["decision"] = benchmark::Counter(
        static_cast<double>(decisions), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(Ordinateur_Decision)->Unit(benchmark::kMicrosecond);

// The strong computer in seat 1 + graine % 4 against three simple ones, then
// four strong ones; at most 3000 turns a game, the richest winning a game
// that runs out of turns.
int adversaires(int nombre, std::uint64_t premiere) {
    int victoiresFort = 0;
    int finiesEn1000 = 0;
    int sieges[NB_SIEGES + 1] = {};
    for (int k = 0; k < nombre; ++k) {
        const std::uint64_t graine = premiere + static_cast<std::uint64_t>(k);
        NiveauxSieges niveaux;
        niveaux.fill(Niveau::Facile);
        const int siegeFort = 1 + static_cast<int>(graine % 4);
        niveaux[static_cast<std::size_t>(siegeFort)] = Niveau::Fort;
        const Affrontement r = jouerPartieNiveaux(graine, 4, niveaux, 3000);
        victoiresFort += r.gagnant == siegeFort;
        finiesEn1000 += r.finie && r.tours <= 1000;
        NiveauxSieges forts;
        forts.fill(Niveau::Fort);
        ++sieges[jouerPartieNiveaux(graine, 4, forts, 3000).gagnant];
    }
    const auto pc = [nombre](int n) { return 100.0 * n / nombre; };
    std::printf("%d games, seeds %" PRIu64 "..%" PRIu64 "\n", nombre, premiere,
                premiere + static_cast<std::uint64_t>(nombre) - 1);
    std::printf("fort vs 3 facile: fort wins %.1f%%, %.1f%% of games end within 1000 turns\n",
                pc(victoiresFort), pc(finiesEn1000));
    std::printf("4 fort: seat 1 %.1f%%, seat 2 %.1f%%, seat 3 %.1f%%, seat 4 %.1f%%\n",
                pc(sieges[1]), pc(sieges[2]), pc(sieges[3]), pc(sieges[4]));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--signature") == 0) {
            std::printf("%" PRIu64 "\n", signatureParties());
            return 0;
        }
        if (std::strcmp(argv[i], "--adversaires") == 0) {
            const int nombre = i + 1 < argc ? std::atoi(argv[i + 1]) : 2000;
            const std::uint64_t premiere =
                i + 2 < argc ? std::strtoull(argv[i + 2], nullptr, 10) : 1;
            return adversaires(nombre > 0 ? nombre : 2000, premiere);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

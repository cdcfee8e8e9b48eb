// Rules throughput: seeded games of automatic players through the rules core,
// with nothing shown and every question answered Yes. Reports turns and games
// per second on one core.
//   bench_regles                 Google Benchmark's table
//   bench_regles --signature     the replay signature of the fixed set of games,
//                                then the strong computers' ("signature fort: N")
//   bench_regles --adversaires [N] [GRAINE] [PARTIES]
//                                the computers against one another: N seeded
//                                games (2000) of each kind, seeds GRAINE..;
//                                PARTIES names the kinds to play (facile,
//                                expert, fort, fin; all by default)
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

// States of four-player games of the automatic players in full swing
// (120 turns in), one per seed that has not ended by then.
std::vector<Etat> etatsEnPleinJeu() {
    std::vector<Etat> etats;
    for (std::uint64_t graine = 1; graine <= 32; ++graine) {
        ServicesAutomate svc(graine);
        Partie p(svc);
        preparerPartie(p, 4);
        for (int i = 0; i < 120 && !p.finie(); ++i) jouerTour(p);
        if (!p.finie()) etats.push_back(p.etat());
    }
    return etats;
}

// One decision of the strong computer (what to buy, build, sell, lift,
// propose, how to leave prison), on states of games in full swing.
void Ordinateur_Decision(benchmark::State& state) {
    const std::vector<Etat> etats = etatsEnPleinJeu();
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

// One real choice of the "expert" computer, played out: a prisoner with
// money and a card choosing how to leave (three ways, each tried in its
// continuations), on the same states. Its time at "normale" pace.
void Expert_Decision(benchmark::State& state) {
    std::vector<Etat> etats = etatsEnPleinJeu();
    for (Etat& e : etats) {
        Joueur& j = e.courant();
        j.argent = 100000;
        j.liberationChance = VRAI;
        j.position = 11;
        j.prison = 1;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const Etat& e = etats[i++ % etats.size()];
        benchmark::DoNotOptimize(expert::prison(e, e.joueurCourant));
    }
}
BENCHMARK(Expert_Decision)->Unit(benchmark::kMillisecond);

double pc(int n, int sur) { return 100.0 * n / sur; }

// The levels by seat of a table of mixed computers: facile, fort and expert
// in turn from a seat that follows the seed.
NiveauxSieges melange(std::uint64_t graine) {
    NiveauxSieges niveaux;
    for (std::size_t s = 0; s <= NB_SIEGES; ++s) niveaux[s] = static_cast<Niveau>((graine + s) % 3);
    return niveaux;
}

// One level in seat 1 + graine % 4 against three of another: the share it
// wins; four "fort": the share each seat wins. At most 3000 turns a game, the
// richest winning a game that runs out of turns. Then tables of 2, 4 and 6
// computers of mixed levels: the share of games over within 1000 and 3000
// turns. `parties`: which of these to play (all when empty).
int adversaires(int nombre, std::uint64_t premiere, const char* parties) {
    const auto joue = [parties](const char* nom) {
        return !parties || std::strstr(parties, nom) != nullptr;
    };
    std::printf("%d games, seeds %" PRIu64 "..%" PRIu64 "\n", nombre, premiere,
                premiere + static_cast<std::uint64_t>(nombre) - 1);
    const auto contre = [&](Niveau un, Niveau autres, const char* texte) {
        int victoires = 0;
        int finiesEn1000 = 0;
        for (int k = 0; k < nombre; ++k) {
            const std::uint64_t graine = premiere + static_cast<std::uint64_t>(k);
            NiveauxSieges niveaux;
            niveaux.fill(autres);
            const int siege = 1 + static_cast<int>(graine % 4);
            niveaux[static_cast<std::size_t>(siege)] = un;
            const Affrontement r = jouerPartieNiveaux(graine, 4, niveaux, 3000);
            victoires += r.gagnant == siege;
            finiesEn1000 += r.finie && r.tours <= 1000;
        }
        std::printf("%s: wins %.1f%%, %.1f%% of games end within 1000 turns\n", texte,
                    pc(victoires, nombre), pc(finiesEn1000, nombre));
        std::fflush(stdout);
    };
    if (joue("facile")) contre(Niveau::Fort, Niveau::Facile, "fort vs 3 facile");
    if (joue("expert")) contre(Niveau::Expert, Niveau::Fort, "expert vs 3 fort");
    if (joue("fort")) {
        int sieges[NB_SIEGES + 1] = {};
        for (int k = 0; k < nombre; ++k) {
            NiveauxSieges forts;
            forts.fill(Niveau::Fort);
            ++sieges[jouerPartieNiveaux(premiere + static_cast<std::uint64_t>(k), 4, forts, 3000)
                         .gagnant];
        }
        std::printf("4 fort: seat 1 %.1f%%, seat 2 %.1f%%, seat 3 %.1f%%, seat 4 %.1f%%\n",
                    pc(sieges[1], nombre), pc(sieges[2], nombre), pc(sieges[3], nombre),
                    pc(sieges[4], nombre));
        std::fflush(stdout);
    }
    if (joue("fin")) {
        for (const int joueurs : {2, 4, 6}) {
            int en1000 = 0;
            int en3000 = 0;
            long long tours = 0;
            for (int k = 0; k < nombre; ++k) {
                const std::uint64_t graine = premiere + static_cast<std::uint64_t>(k);
                const Affrontement r = jouerPartieNiveaux(graine, joueurs, melange(graine), 3000);
                en1000 += r.finie && r.tours <= 1000;
                en3000 += r.finie;
                tours += r.tours;
            }
            std::printf(
                "%d computers of mixed levels: %.1f%% end within 1000 turns, %.1f%% within 3000 "
                "(%.0f turns a game)\n",
                joueurs, pc(en1000, nombre), pc(en3000, nombre),
                static_cast<double>(tours) / nombre);
            std::fflush(stdout);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--signature") == 0) {
            std::printf("%" PRIu64 "\n", signatureParties());
            std::printf("signature fort: %" PRIu64 "\n", signatureForts().valeur);
            return 0;
        }
        if (std::strcmp(argv[i], "--adversaires") == 0) {
            const int nombre = i + 1 < argc ? std::atoi(argv[i + 1]) : 2000;
            const std::uint64_t premiere =
                i + 2 < argc ? std::strtoull(argv[i + 2], nullptr, 10) : 1;
            return adversaires(nombre > 0 ? nombre : 2000, premiere,
                               i + 3 < argc ? argv[i + 3] : nullptr);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

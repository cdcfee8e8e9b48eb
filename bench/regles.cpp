// Rules throughput: seeded games of automatic players through the rules core,
// with nothing shown and every question answered Yes. Reports turns and games
// per second on one core.
//   bench_regles                 Google Benchmark's table
//   bench_regles --signature     the replay signature of the fixed set of games
#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/automate.h"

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

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--signature") == 0) {
            std::printf("%" PRIu64 "\n", signatureParties());
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

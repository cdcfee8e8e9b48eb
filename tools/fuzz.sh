#!/usr/bin/env bash
# Fuzzes the loader of saved games with libFuzzer (clang), starting from the
# files of the loader's table test, then the reader of what a remote player
# sends, starting from the messages of its own table test (a third of the time).
#   bash tools/fuzz.sh [seconds]     (default 60; after tools/setup.sh test)
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDES=${1:-60}
BUILD=build-fuzz
CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCADASTRA_FUZZ=ON >/dev/null
cmake --build "$BUILD" --target fuzz_sauvegarde fuzz_protocole -j"$(nproc)"

# One target for a while, from the cases its table test writes as seeds.
fuzzer() {  # target, core tests' filter, seconds, longest input
  local cible=$1 filtre=$2 duree=$3 longueur=$4
  mkdir -p "$BUILD/graines-$cible" "$BUILD/corpus-$cible"
  if [ -x build/core_tests ]; then
    CADASTRA_CORPUS="$BUILD/graines-$cible" build/core_tests --gtest_filter="$filtre" >/dev/null
  fi
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$BUILD/$cible" -max_total_time="$duree" -max_len="$longueur" -timeout=10 \
    -print_final_stats=1 "$BUILD/corpus-$cible" "$BUILD/graines-$cible"
}
fuzzer fuzz_sauvegarde 'Sauvegarde.EveryDamagedOrDoctoredFileIsRefusedWithItsReason' "$SECONDES" 65536
fuzzer fuzz_protocole 'Protocole.*' "$(( (SECONDES + 2) / 3 ))" 20000

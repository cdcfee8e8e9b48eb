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

# The seed corpus: every case of the table, written by the core tests.
mkdir -p "$BUILD/graines" "$BUILD/corpus"
if [ -x build/core_tests ]; then
  CADASTRA_CORPUS="$BUILD/graines" build/core_tests \
    --gtest_filter='Sauvegarde.EveryDamagedOrDoctoredFileIsRefusedWithItsReason' >/dev/null
fi
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$BUILD/fuzz_sauvegarde" -max_total_time="$SECONDES" -max_len=65536 -timeout=10 \
  -print_final_stats=1 "$BUILD/corpus" "$BUILD/graines"

mkdir -p "$BUILD/graines-protocole" "$BUILD/corpus-protocole"
if [ -x build/core_tests ]; then
  CADASTRA_CORPUS="$BUILD/graines-protocole" build/core_tests \
    --gtest_filter='Protocole.*' >/dev/null
fi
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  "$BUILD/fuzz_protocole" -max_total_time="$(( (SECONDES + 2) / 3 ))" -max_len=20000 -timeout=10 \
  -print_final_stats=1 "$BUILD/corpus-protocole" "$BUILD/graines-protocole"

#!/usr/bin/env bash
# Installs what the game needs from Debian's packages, then builds it.
#   tools/setup.sh run     build and start the game
#   tools/setup.sh test    build and run every test, then again under sanitizers
set -euo pipefail
cd "$(dirname "$0")/.."

PAQUETS=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n libgl-dev
  qt6-charts-dev libqt6opengl6-dev libfontconfig-dev qt6-websockets-dev
  nlohmann-json3-dev clang libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-liberation fonts-dejavu-core desktop-file-utils
  appstream librsvg2-bin hicolor-icon-theme dpkg-dev file lintian
  libqt6sql6-sqlite systemd man-db
  xvfb xauth xdotool imagemagick
  libqt6sql6-sqlite libqt6sql6-psql postgresql
)

installer() {
  local manquants=()
  for p in "${PAQUETS[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
  done
  if [ ${#manquants[@]} -gt 0 ]; then
    echo "Installing: ${manquants[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${manquants[@]}"
  fi
}

construire() {  # folder, extra cmake options...
  local dossier=$1
  shift
  cmake -S . -B "$dossier" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dossier" -j"$(nproc)"
}

case "${1:-}" in
  run)
    installer
    construire build -DCADASTRA_TESTS=OFF -DCADASTRA_BENCH=OFF
    cd build && exec ./cadastra
    ;;
  test)
    installer
    construire build
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    construire build-asan -DCADASTRA_SANITIZE=ON -DCADASTRA_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
    # The saved-game loader under libFuzzer, for a short while.
    bash tools/fuzz.sh 60
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

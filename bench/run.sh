#!/usr/bin/env bash
# Runs every benchmark and prints a short table.
#   bash bench/run.sh            (after tools/setup.sh has installed the packages)
# Set RUNS to change the number of start-ups measured (default 21).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=build-bench
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCADASTRA_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)" >/dev/null

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
RUNS=${RUNS:-21}

median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

cd "$BUILD"
# The game's start-up reads and writes its saved game and settings here, not
# in the user's folders: empty for a new game, a game in full swing to resume.
NEUF=$(mktemp -d); REPRISE=$(mktemp -d)
./bench/bench_sauvegarde --ecrire "$REPRISE/donnees"
vide_t=(); vide_m=(); jeu_t=(); jeu_m=(); texte_t=(); texte_m=(); rep_t=(); rep_m=(); pol_t=(); pol_m=()
for _ in $(seq "$RUNS"); do
  rm -rf "$NEUF/donnees"
  read -r t m < <(XDG_DATA_HOME=$REPRISE/donnees XDG_CONFIG_HOME=$REPRISE/config CADASTRA_T0=$(date +%s%N) ./bench/bench_demarrage_jeu --reprise)
  rep_t+=("$t"); rep_m+=("$m")
  read -r t m < <(CADASTRA_T0=$(date +%s%N) ./bench/bench_fenetre_vide)
  vide_t+=("$t"); vide_m+=("$m")
  read -r t m < <(XDG_DATA_HOME=$NEUF/donnees XDG_CONFIG_HOME=$NEUF/config CADASTRA_T0=$(date +%s%N) ./bench/bench_demarrage_jeu)
  jeu_t+=("$t"); jeu_m+=("$m")
  read -r t m < <(CADASTRA_T0=$(date +%s%N) ./bench/bench_fenetre_texte)
  texte_t+=("$t"); texte_m+=("$m")
  read -r t m < <(CADASTRA_T0=$(date +%s%N) ./bench/bench_fenetre_polices)
  pol_t+=("$t"); pol_m+=("$m")
done
tt=$(printf '%s\n' "${texte_t[@]}" | median); tm=$(printf '%s\n' "${texte_m[@]}" | median)
vt=$(printf '%s\n' "${vide_t[@]}" | median); vm=$(printf '%s\n' "${vide_m[@]}" | median)
jt=$(printf '%s\n' "${jeu_t[@]}" | median); jm=$(printf '%s\n' "${jeu_m[@]}" | median)
rt=$(printf '%s\n' "${rep_t[@]}" | median); rm_=$(printf '%s\n' "${rep_m[@]}" | median)
pt=$(printf '%s\n' "${pol_t[@]}" | median); pm=$(printf '%s\n' "${pol_m[@]}" | median)
rm -rf "$NEUF" "$REPRISE"
read -r clic repeint ratio_clic < <(./bench/bench_clic 500)
sauvegarde=$(./bench/bench_sauvegarde 500)
read -r res50 res95 _ vue_debut vue_fin lignes_fin < <(./bench/bench_reseau 400)
ecritures=$(./bench/bench_entrepot 6000)
# The server of tables: SERVEUR_TABLES tables of four simulated players (1000),
# two runs of SERVEUR_DUREE seconds (60), the second beside 50 bad clients; on
# a machine of 4 cores or more the server is pinned to cores 0 and 1, the
# players to the others.
SERVEUR_BANC=(./bench/bench_serveur --tables "${SERVEUR_TABLES:-1000}" --duree "${SERVEUR_DUREE:-60}" --fils 8)
if [ "$(nproc)" -ge 4 ]; then SERVEUR_BANC=(taskset -c 2-$(($(nproc) - 1)) "${SERVEUR_BANC[@]}" --coeurs 0,1); fi
read -r _ nb_tables s95 s99 scpu f95 f99 fcpu par_active par_inactive < <("${SERVEUR_BANC[@]}" 2>/dev/null | grep '^RESULTATS')

printf '\n%-34s %14s %14s %8s %8s\n' "benchmark" "game" "yardstick" "ratio" "target"
printf '%-34s %11.1f ms %11.1f ms %8.2f %8s\n' "start-up to first paint (median)" "$jt" "$tt" "$(awk -v a="$jt" -v b="$tt" 'BEGIN{print a/b}')" "<= 1.15"
printf '%-34s %11d kB %11d kB %8.2f %8s\n' "peak memory at first paint" "$jm" "$tm" "$(awk -v a="$jm" -v b="$tm" 'BEGIN{print a/b}')" "<= 1.10"
printf '%-34s %11.1f ms %11.1f ms %8.2f %8s\n' "start-up resuming a game in swing" "$rt" "$tt" "$(awk -v a="$rt" -v b="$tt" 'BEGIN{print a/b}')" "-"
printf '%-34s %11d kB %11d kB %8.2f %8s\n' "memory resuming a game in swing" "$rm_" "$tm" "$(awk -v a="$rm_" -v b="$tm" 'BEGIN{print a/b}')" "-"
printf '%-34s %11.1f ms %11.1f ms %8.2f %8s\n' "  start-up, bare empty window" "$jt" "$vt" "$(awk -v a="$jt" -v b="$vt" 'BEGIN{print a/b}')" "-"
printf '%-34s %11d kB %11d kB %8.2f %8s\n' "  memory, bare empty window" "$jm" "$vm" "$(awk -v a="$jm" -v b="$vm" 'BEGIN{print a/b}')" "-"
printf '%-34s %11.1f ms %11.1f ms %8.2f %8s\n' "  start-up, window in board fonts" "$jt" "$pt" "$(awk -v a="$jt" -v b="$pt" 'BEGIN{print a/b}')" "-"
printf '%-34s %11d kB %11d kB %8.2f %8s\n' "  memory, window in board fonts" "$jm" "$pm" "$(awk -v a="$jm" -v b="$pm" 'BEGIN{print a/b}')" "-"
printf '%-34s %11.1f us %11.1f us %8.2f %8s\n' "click on DE to repaint (median)" "$clic" "$repeint" "$ratio_clic" "<= 2"
printf '%-34s %11.1f us %14s %8s %8s\n' "save a game in full swing (median)" "$sauvegarde" "-" "-" "< 1 ms"
printf '%-34s %11.1f us %14s %8s %8s\n' "remote click to others' view, p50" "$res50" "-" "-" "-"
printf '%-34s %11.1f us %14s %8s %8s\n' "remote click to others' view, p95" "$res95" "-" "-" "<= 5 ms"
printf '%-34s %11d B  %14s %8s %8s\n' "whole view for a joining player" "$vue_debut" "-" "-" "-"
printf '%-34s %11d B  %14s %8s %8s\n' "  the same, $lignes_fin journal lines" "$vue_fin" "-" "-" "-"
printf '%-34s %11d /s %14s %8s %8s\n' "server's 10 kB writes, SQLite, 2 thr" "$ecritures" "-" "-" ">= 1500"
printf '%-34s %11.1f ms %14s %8s %8s\n' "server, $nb_tables tables: answer p95" "$s95" "-" "-" "<= 50 ms"
printf '%-34s %11.1f ms %14s %8s %8s\n' "  answer p99" "$s99" "-" "-" "<= 100 ms"
printf '%-34s %8.2f cores %14s %8s %8s\n' "  server's processor" "$scpu" "-" "-" "<= 1"
printf '%-34s %11.1f ms %14s %8s %8s\n' "  beside 50 bad clients: p95" "$f95" "-" "-" "<= 50 ms"
printf '%-34s %11.1f ms %14s %8s %8s\n' "  beside 50 bad clients: p99" "$f99" "-" "-" "<= 100 ms"
printf '%-34s %8.2f cores %14s %8s %8s\n' "  beside 50 bad clients: processor" "$fcpu" "-" "-" "<= 1"
printf '%-34s %11.1f kB %14s %8s %8s\n' "  memory per active table" "$par_active" "-" "-" "<= 200 kB"
printf '%-34s %11.1f kB %14s %8s %8s\n' "  memory per idle table" "$par_inactive" "-" "-" "<= 32 kB"
if [ -x ./bench/bench_regles ]; then
  echo
  ./bench/bench_regles --signature | sed '1s/^/replay signature: /'
  ./bench/bench_regles --benchmark_min_time=2 --benchmark_format=console 2>/dev/null | sed -n '/^Bench\|^---\|^Regles\|^Ordinateur\|^Expert\|^BM_/p'
  echo
  echo "computer opponents (targets: fort wins >= 80% against three facile, expert >= 40% against three fort;"
  echo "decision < 1 ms, expert's < 200 ms; every game of computers over within 3000 turns):"
  ./bench/bench_regles --adversaires 2000 1
fi

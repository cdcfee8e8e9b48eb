#!/usr/bin/env bash
# Installs the game into a scratch prefix and checks every file is there;
# then starts the installed game from / in a clean environment, the way the
# menu runs its entry's Exec line, and has the probe answer the start-up
# prompts and throw the dice: the dice must show the installed pictures and
# the board window the installed icon; then starts the installed server and
# checks the unit written for it.
#   installer.sh BUILD_FOLDER ID PROBE_FOLDER GAMES_FOLDER VERSION
set -euo pipefail
construction=$1 id=$2 sonde=$3 jeux=$4 version=$5
. "$(dirname "$0")/fichiers.sh"

racine=$(mktemp -d)
trap 'rm -rf "$racine"' EXIT
prefixe=$racine/jeu
cmake --install "$construction" --prefix "$prefixe" >/dev/null
# Under any prefix but /usr, the unit is in the prefix's own unit folder.
verifier_fichiers "$prefixe" "$id" "$jeux" lib/systemd/system/cadastra-serveur.service

lancer_par_le_menu "$prefixe" "$id" "$jeux" "$sonde" "$racine"
lancer_le_serveur "$prefixe/sbin/cadastra-serveur" "$version" "$racine"
verifier_unite "$prefixe/lib/systemd/system/cadastra-serveur.service" \
    "$prefixe/sbin/cadastra-serveur" / "$prefixe/share/man"
echo "installed game: files in place, die pictures and icon found from $prefixe, the server runs"

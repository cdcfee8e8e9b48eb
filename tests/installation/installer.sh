#!/usr/bin/env bash
# Installs the game into a scratch prefix and checks every file is there;
# then starts the installed game from / in a clean environment, the way the
# menu runs its entry's Exec line, and has the probe answer the start-up
# prompts and throw the dice: the dice must show the installed pictures and
# the board window the installed icon.
#   installer.sh BUILD_FOLDER ID PROBE_FOLDER GAMES_FOLDER
set -euo pipefail
construction=$1 id=$2 sonde=$3 jeux=$4
. "$(dirname "$0")/fichiers.sh"

racine=$(mktemp -d)
trap 'rm -rf "$racine"' EXIT
prefixe=$racine/jeu
cmake --install "$construction" --prefix "$prefixe" >/dev/null
verifier_fichiers "$prefixe" "$id" "$jeux"

entree=$prefixe/share/applications/$id.desktop
commande=$(sed -n 's/^Exec=//p' "$entree" | sed 's/ *%[fFuUick]//g')
[ -n "$commande" ] || { echo "no Exec line in $entree"; exit 1; }
grep -qx "Icon=$id" "$entree" || { echo "the entry's icon is not $id"; exit 1; }

mkdir -m 700 "$racine/maison" "$racine/run"
set +e
sortie=$(cd / && env -i HOME="$racine/maison" XDG_RUNTIME_DIR="$racine/run" LANG=C.UTF-8 \
    PATH="$prefixe/$jeux:/usr/bin:/bin" \
    QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$sonde" QT_QPA_GENERIC_PLUGINS=sonde \
    timeout 60 sh -c "exec $commande")
code=$?
set -e
echo "$sortie"
[ "$code" -eq 0 ] || { echo "the probe ended with code $code"; exit 1; }

images=$(readlink -f "$prefixe/share/cadastra")
for de in ImDe1 ImDe2; do
    fichier=$(echo "$sortie" | sed -n "s/^$de //p")
    case $(readlink -f "$fichier") in
        "$images"/Dé[1-6].BMP) ;;
        *) echo "$de shows '$fichier', not a picture from $images"; exit 1 ;;
    esac
done
# All six pictures of the theme, whatever order the theme lists them in.
tailles=$(echo "$sortie" | sed -n "s/^icone $id //p" | tr , '\n' | sort -n | tr '\n' ' ')
[ "$tailles" = "16 32 48 64 128 256 " ] ||
    { echo "the board window's icon is not $id from the theme's pictures"; exit 1; }
echo "installed game: files in place, die pictures and icon found from $prefixe"

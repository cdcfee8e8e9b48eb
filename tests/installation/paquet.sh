#!/usr/bin/env bash
# Builds the Debian package from the build folder, checks its control fields
# and, unpacked into a scratch root, its file list and that the game starts
# from its menu entry; lintian must report no error on it.
#   paquet.sh BUILD_FOLDER ID VERSION GAMES_FOLDER PROBE_FOLDER
set -euo pipefail
construction=$1 id=$2 version=$3 jeux=$4 sonde=$5
. "$(dirname "$0")/fichiers.sh"

racine=$(mktemp -d)
trap 'rm -rf "$racine"' EXIT
cpack --config "$construction/CPackConfig.cmake" -B "$racine/paquet" >"$racine/cpack.log" 2>&1 ||
    { cat "$racine/cpack.log"; exit 1; }
deb=$racine/paquet/cadastra_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "no $deb"; ls "$racine/paquet"; exit 1; }

champ() { dpkg-deb -f "$deb" "$1"; }
dpkg-deb -f "$deb"
[ "$(champ Package)" = cadastra ] || { echo "Package: $(champ Package)"; exit 1; }
[ "$(champ Version)" = "$version" ] || { echo "Version: $(champ Version)"; exit 1; }
[ "$(champ Section)" = games ] || { echo "Section: $(champ Section)"; exit 1; }
[ -n "$(champ Maintainer)" ] || { echo "no Maintainer"; exit 1; }
# The libraries the program links to, found from the binary, and what it
# loads by name.
depend=$(champ Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for paquet in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-translations-l10n \
    fonts-liberation; do
    echo "$depend" | grep -qxF "$paquet" || { echo "Depends lacks $paquet"; exit 1; }
done
champ Description | sed -n 2p | grep -q . || { echo "no long description"; exit 1; }

dpkg-deb -x "$deb" "$racine/racine"
[ "$(ls "$racine/racine")" = usr ] || { echo "files outside /usr:"; ls "$racine/racine"; exit 1; }
verifier_fichiers "$racine/racine/usr" "$id" "$jeux"
# The metainfo, its desktop entry and icon as a software centre finds them.
appstreamcli validate-tree --no-net "$racine/racine"
file -b "$racine/racine/usr/$jeux/cadastra" | grep -q ", stripped" ||
    { echo "the program is not stripped"; exit 1; }
# The packaged game, unpacked, starts from its menu entry.
lancer_par_le_menu "$racine/racine/usr" "$id" "$jeux" "$sonde" "$racine"

if command -v lintian >/dev/null; then
    lintian --no-tag-display-limit "$deb" 2>/dev/null | tee "$racine/lintian.log"
    if grep -q '^E:' "$racine/lintian.log"; then
        echo "lintian reports errors"
        exit 1
    fi
else
    echo "lintian not installed: tools/setup.sh installs it"
    exit 1
fi
echo "package $(basename "$deb"): fields and files checked"

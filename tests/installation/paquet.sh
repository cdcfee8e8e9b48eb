#!/usr/bin/env bash
# Builds the Debian package from the build folder, checks its control fields
# and, unpacked into a scratch root, its file list, that the game starts
# from its menu entry, the server's unit and that the server runs; runs its
# maintainer scripts against that scratch root; lintian must report no error
# nor warning on it.
#   paquet.sh BUILD_FOLDER ID VERSION GAMES_FOLDER PROBE_FOLDER
set -euo pipefail
construction=$1 id=$2 version=$3 jeux=$4 sonde=$5
. "$(dirname "$0")/fichiers.sh"

# essayer_scripts CONTROL ROOT FAKES: the maintainer scripts in CONTROL,
# run as dpkg runs them for a new install, an upgrade, a removal and a
# purge, against ROOT (DPKG_ROOT: the files they touch are there, and they
# leave systemd alone). deb-systemd-helper is the real one; getent and
# adduser, which know no DPKG_ROOT, are stand-ins in FAKES that read and
# write ROOT's /etc/passwd and note what they were asked; systemctl,
# deb-systemd-invoke and deluser only note it.
essayer_scripts() {
    local controle=$1 racine=$2 faux=$3 commande lien etat appels
    mkdir -p "$faux" "$racine/etc"
    : >"$racine/etc/passwd"
    cat >"$faux/getent" <<'FIN'
#!/bin/sh
[ "$1" = passwd ] && grep "^$2:" "$DPKG_ROOT/etc/passwd"
FIN
    cat >"$faux/adduser" <<'FIN'
#!/bin/sh
echo "adduser $*" >>"$APPELS"
for nom; do :; done
echo "$nom:x:999:999::/var/lib/$nom:/usr/sbin/nologin" >>"$DPKG_ROOT/etc/passwd"
FIN
    for commande in systemctl deb-systemd-invoke deluser delgroup; do
        printf '#!/bin/sh\necho "%s $*" >>"$APPELS"\n' "$commande" >"$faux/$commande"
    done
    chmod +x "$faux"/*
    appels=$faux/appels
    : >"$appels"
    script() {
        local nom=$1
        shift
        env DPKG_ROOT="$racine" DPKG_MAINTSCRIPT_PACKAGE=cadastra DPKG_MAINTSCRIPT_NAME="$nom" \
            APPELS="$appels" PATH="$faux:/usr/sbin:/usr/bin:/sbin:/bin" "$controle/$nom" "$@"
    }
    lien=$racine/etc/systemd/system/multi-user.target.wants/cadastra-serveur.service
    etat=$racine/var/lib/systemd/deb-systemd-helper-enabled/cadastra-serveur.service.dsh-also

    # A new install: the user made, the unit recorded, not enabled.
    script postinst configure
    [ "$(cat "$appels")" = "adduser --system --group --home /var/lib/cadastra \
--no-create-home --comment Serveur de tables de Cadastra --quiet cadastra" ] ||
        { echo "postinst on a new install asked:"; cat "$appels"; return 1; }
    grep -qxF "${lien#"$racine"}" "$etat" ||
        { echo "the unit's links are not recorded for a purge"; return 1; }
    [ ! -e "$lien" ] || { echo "the postinst enabled the unit"; return 1; }
    # An upgrade, the administrator having enabled the server, which has
    # tables: the user is not made again; the tables stay.
    mkdir -p "$(dirname "$lien")" "$racine/var/lib/cadastra"
    ln -s /lib/systemd/system/cadastra-serveur.service "$lien"
    echo tables >"$racine/var/lib/cadastra/tables.sqlite"
    : >"$appels"
    script prerm upgrade 1.0.0
    script postrm upgrade 1.0.0
    script postinst configure 1.0.0
    [ ! -s "$appels" ] || { echo "an upgrade asked:"; cat "$appels"; return 1; }
    # Removed: the tables and the administrator's choice stay until a purge.
    script prerm remove
    script postrm remove
    [ -L "$lien" ] && [ -f "$racine/var/lib/cadastra/tables.sqlite" ] ||
        { echo "a removal took away the tables or the unit's link"; return 1; }
    # Purged, twice over: the tables and the links go, the user stays.
    script postrm purge
    script postrm purge
    [ ! -e "$racine/var/lib/cadastra" ] || { echo "a purge left the tables"; return 1; }
    [ ! -L "$lien" ] && [ ! -e "$etat" ] || { echo "a purge left the unit's links"; return 1; }
    grep -q "^cadastra:" "$racine/etc/passwd" || { echo "the user went"; return 1; }
    [ ! -s "$appels" ] || { echo "a removal asked:"; cat "$appels"; return 1; }
    # Called wrongly, each says so and fails.
    for commande in postinst prerm postrm; do
        if script "$commande" nimporte 2>/dev/null; then
            echo "$commande accepts an unknown action"
            return 1
        fi
    done
    echo "maintainer scripts: install, upgrade, removal and purge against $racine"
}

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
    fonts-liberation libqt6network6 libqt6websockets6 libqt6sql6 libqt6sql6-sqlite adduser; do
    echo "$depend" | grep -qxF "$paquet" || { echo "Depends lacks $paquet"; exit 1; }
done
champ Description | sed -n 2p | grep -q . || { echo "no long description"; exit 1; }
champ Description | grep -q cadastra-serveur || { echo "the description lacks the server"; exit 1; }
champ Suggests | grep -qw libqt6sql6-psql || { echo "Suggests lacks libqt6sql6-psql"; exit 1; }

dpkg-deb -x "$deb" "$racine/racine"
# /usr, and the server's unit where Debian 12's packages keep theirs.
[ "$(ls "$racine/racine" | tr '\n' ' ')" = "lib usr " ] ||
    { echo "files outside /usr and /lib:"; ls "$racine/racine"; exit 1; }
[ "$(cd "$racine/racine" && find lib ! -type d)" = lib/systemd/system/cadastra-serveur.service ] ||
    { echo "files in /lib:"; (cd "$racine/racine" && find lib ! -type d); exit 1; }
verifier_fichiers "$racine/racine/usr" "$id" "$jeux"
# The metainfo, its desktop entry and icon as a software centre finds them.
appstreamcli validate-tree --no-net "$racine/racine"
file -b "$racine/racine/usr/$jeux/cadastra" | grep -q ", stripped" ||
    { echo "the program is not stripped"; exit 1; }
file -b "$racine/racine/usr/sbin/cadastra-serveur" | grep -q ", stripped" ||
    { echo "the server is not stripped"; exit 1; }
# The packaged game, unpacked, starts from its menu entry.
lancer_par_le_menu "$racine/racine/usr" "$id" "$jeux" "$sonde" "$racine"
# The packaged server runs, and its unit names it.
lancer_le_serveur "$racine/racine/usr/sbin/cadastra-serveur" "$version" "$racine"
verifier_unite "$racine/racine/lib/systemd/system/cadastra-serveur.service" \
    /usr/sbin/cadastra-serveur "$racine/racine" "$racine/racine/usr/share/man"

# The maintainer scripts: shell that parses, stops at the first error.
dpkg-deb -e "$deb" "$racine/controle"
for nom in postinst prerm postrm; do
    fichier=$racine/controle/$nom
    [ -x "$fichier" ] || { echo "no executable $nom"; exit 1; }
    [ "$(head -1 "$fichier")" = "#!/bin/sh" ] || { echo "$nom is not a /bin/sh script"; exit 1; }
    grep -qx "set -e" "$fichier" || { echo "$nom lacks set -e"; exit 1; }
    sh -n "$fichier" || { echo "$nom does not parse"; exit 1; }
done
[ ! -e "$racine/controle/preinst" ] || { echo "an unexpected preinst"; exit 1; }
essayer_scripts "$racine/controle" "$racine/racine" "$racine/faux"

if command -v lintian >/dev/null; then
    lintian --no-tag-display-limit "$deb" 2>/dev/null | tee "$racine/lintian.log"
    if grep -q '^[EW]:' "$racine/lintian.log"; then
        echo "lintian reports errors or warnings"
        exit 1
    fi
else
    echo "lintian not installed: tools/setup.sh installs it"
    exit 1
fi
echo "package $(basename "$deb"): fields and files checked"

# The files the game installs, relative to its prefix; sourced by the
# installation and package tests.
# verifier_fichiers PREFIX ID GAMES_FOLDER: the list must be exactly this
# one, each icon picture at its size.
verifier_fichiers() {
    local prefixe=$1 id=$2 jeux=$3 attendu trouve taille
    attendu=$(
        {
            echo "$jeux/cadastra"
            echo "sbin/cadastra-serveur"
            echo "lib/games/cadastra/libcadastra_statistiques.so"
            echo "lib/games/cadastra/libcadastra_reseau.so"
            for n in 1 2 3 4 5 6; do echo "share/cadastra/Dé$n.BMP"; done
            echo "share/applications/$id.desktop"
            echo "share/metainfo/$id.metainfo.xml"
            echo "share/icons/hicolor/scalable/apps/$id.svg"
            for t in 16 32 48 64 128 256; do echo "share/icons/hicolor/${t}x$t/apps/$id.png"; done
            echo share/man/man6/cadastra.6.gz
            echo share/doc/cadastra/copyright
            echo share/doc/cadastra/changelog.gz
            echo share/doc/cadastra/CHANGELOG.md.gz
        } | LC_ALL=C sort
    )
    trouve=$(cd "$prefixe" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
    if [ "$attendu" != "$trouve" ]; then
        echo "installed files differ from the expected list (< expected, > installed):"
        diff <(echo "$attendu") <(echo "$trouve") || true
        return 1
    fi
    for t in 16 32 48 64 128 256; do
        taille=$(file -b "$prefixe/share/icons/hicolor/${t}x$t/apps/$id.png")
        case $taille in
            "PNG image data, $t x $t,"*) ;;
            *) echo "icon ${t}x$t: $taille"; return 1 ;;
        esac
    done
    [ -x "$prefixe/$jeux/cadastra" ] || { echo "$jeux/cadastra is not executable"; return 1; }
    gzip -t "$prefixe"/share/man/man6/cadastra.6.gz "$prefixe"/share/doc/cadastra/*.gz
}

# lancer_par_le_menu PREFIX ID GAMES_FOLDER PROBE_FOLDER SCRATCH: starts the installed
# game from / in a clean environment, the way the menu runs its entry's Exec
# line, with the probe answering the start-up prompts and throwing the dice:
# the dice must show the installed pictures and the board window the
# installed icon.
lancer_par_le_menu() {
    local prefixe=$1 id=$2 jeux=$3 sonde=$4 travail=$5 entree commande sortie code images fichier
    local tailles
    entree=$prefixe/share/applications/$id.desktop
    commande=$(sed -n 's/^Exec=//p' "$entree" | sed 's/ *%[fFuUick]//g')
    [ -n "$commande" ] || { echo "no Exec line in $entree"; return 1; }
    grep -qx "Icon=$id" "$entree" || { echo "the entry's icon is not $id"; return 1; }

    mkdir -m 700 "$travail/maison" "$travail/run"
    set +e
    sortie=$(cd / && env -i HOME="$travail/maison" XDG_RUNTIME_DIR="$travail/run" LANG=C.UTF-8 \
        PATH="$prefixe/$jeux:/usr/bin:/bin" \
        QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$sonde" QT_QPA_GENERIC_PLUGINS=sonde \
        timeout 60 sh -c "exec $commande")
    code=$?
    set -e
    echo "$sortie"
    [ "$code" -eq 0 ] || { echo "the probe ended with code $code"; return 1; }

    images=$(readlink -f "$prefixe/share/cadastra")
    for de in ImDe1 ImDe2; do
        fichier=$(echo "$sortie" | sed -n "s/^$de //p")
        case $(readlink -f "$fichier") in
            "$images"/Dé[1-6].BMP) ;;
            *) echo "$de shows '$fichier', not a picture from $images"; return 1 ;;
        esac
    done
    echo "$sortie" | grep -qx "statistiques ouvertes" ||
        { echo "the statistics window did not open"; return 1; }
    echo "$sortie" | grep -qx "reseau charge" ||
        { echo "the network library did not load"; return 1; }
    # All six pictures of the theme, whatever order the theme lists them in.
    tailles=$(echo "$sortie" | sed -n "s/^icone $id //p" | tr , '\n' | sort -n | tr '\n' ' ')
    [ "$tailles" = "16 32 48 64 128 256 " ] ||
        { echo "the board window's icon is not $id from the theme's pictures"; return 1; }
}

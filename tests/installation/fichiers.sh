# The files the game installs, relative to its prefix; sourced by the
# installation and package tests.
# verifier_fichiers PREFIX ID GAMES_FOLDER: the list must be exactly this
# one, each icon picture at its size.
verifier_fichiers() {
    local prefixe=$1 id=$2 jeux=$3 attendu trouve taille
    attendu=$(
        {
            echo "$jeux/cadastra"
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

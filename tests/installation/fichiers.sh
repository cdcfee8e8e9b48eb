# The files the game installs, relative to its prefix; sourced by the
# installation and package tests.
# verifier_fichiers PREFIX ID GAMES_FOLDER [UNIT]: the list must be exactly
# this one, each icon picture at its size; UNIT is where the server's
# systemd unit is under the prefix (the package puts it outside /usr).
verifier_fichiers() {
    local prefixe=$1 id=$2 jeux=$3 unite=${4:-} attendu trouve taille
    attendu=$(
        {
            echo "$jeux/cadastra"
            echo "sbin/cadastra-serveur"
            [ -z "$unite" ] || echo "$unite"
            echo "lib/games/cadastra/libcadastra_statistiques.so"
            echo "lib/games/cadastra/libcadastra_reseau.so"
            for n in 1 2 3 4 5 6; do echo "share/cadastra/Dé$n.BMP"; done
            echo "share/applications/$id.desktop"
            echo "share/metainfo/$id.metainfo.xml"
            echo "share/icons/hicolor/scalable/apps/$id.svg"
            for t in 16 32 48 64 128 256; do echo "share/icons/hicolor/${t}x$t/apps/$id.png"; done
            echo share/man/man6/cadastra.6.gz
            echo share/man/man8/cadastra-serveur.8.gz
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
    [ -x "$prefixe/sbin/cadastra-serveur" ] || { echo "sbin/cadastra-serveur is not executable"; return 1; }
    gzip -t "$prefixe"/share/man/man6/cadastra.6.gz "$prefixe"/share/man/man8/cadastra-serveur.8.gz \
        "$prefixe"/share/doc/cadastra/*.gz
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

# verifier_unite UNIT SERVER ROOT MAN_FOLDER: the server's systemd unit runs
# SERVER as the cadastra user with its state folder, is started again on a
# failure, is hardened, and systemd finds nothing to say about it (nor
# about its man page, looked for in MAN_FOLDER). ROOT is the root the unit's
# paths are meant in: / for an installed prefix, or an unpacked package,
# which is given systemd's own units to be checked against.
verifier_unite() {
    local unite=$1 serveur=$2 racine=$3 pages=$4 ligne avis
    [ -f "$unite" ] || { echo "no unit $unite"; return 1; }
    for ligne in "ExecStart=$serveur \$OPTIONS" User=cadastra Group=cadastra \
        StateDirectory=cadastra Restart=on-failure NoNewPrivileges=yes ProtectSystem=strict \
        ProtectHome=yes PrivateTmp=yes PrivateDevices=yes CapabilityBoundingSet= \
        Documentation="man:cadastra-serveur(8)" WantedBy=multi-user.target; do
        grep -qxF "$ligne" "$unite" || { echo "the unit lacks the line $ligne"; return 1; }
    done
    # Its state folder is the only place it may write, and its base is
    # found there.
    if grep -E '^(ReadWritePaths|ExecStart=.*--base)' "$unite"; then
        echo "the unit writes elsewhere than its state folder"
        return 1
    fi
    command -v systemd-analyze >/dev/null ||
        { echo "systemd-analyze not installed: tools/setup.sh installs systemd"; return 1; }
    if [ "$racine" != / ]; then
        mkdir -p "$racine/usr/lib/systemd"
        cp -a /usr/lib/systemd/system "$racine/usr/lib/systemd/"
    fi
    # It warns (an unknown key, a missing program or page) and still ends
    # with code 0: any word is a failure.
    avis=$(MANPATH=$pages systemd-analyze verify --root="$racine" "$unite" 2>&1) ||
        { echo "systemd-analyze verify failed: $avis"; return 1; }
    [ -z "$avis" ] || { echo "systemd-analyze verify: $avis"; return 1; }
    # How exposed systemd judges the service, from 0 to 10: under 5 (this
    # unit is at 1.7; without its hardening lines it would be at 9.2,
    # "UNSAFE", and with NoNewPrivileges, ProtectSystem, ProtectHome and
    # PrivateTmp alone at 8.5).
    avis=$(systemd-analyze security --offline=yes --root="$racine" "$unite" 2>&1 | tail -1)
    echo "$avis"
    case $avis in
        *"exposure level for cadastra-serveur.service: "[0-4].[0-9]" "*) ;;
        *) echo "the unit is not hardened enough"; return 1 ;;
    esac
}

# lancer_le_serveur SERVER VERSION SCRATCH: the installed server tells its
# version and options, refuses an unknown option with code 2, and, started
# from / with no HOME as its unit starts it (its state folder in
# STATE_DIRECTORY), listens on the loopback on a free port, writes its base
# there and its log line, and stops with code 0 on SIGTERM. Run in a
# subshell of its own, which kills the server by its pid if it fails.
lancer_le_serveur() (
    serveur=$1 version=$2 travail=$3
    propre=(env -i PATH=/usr/bin:/bin LANG=C.UTF-8)
    journal='^tables [0-9]+, connexions [0-9]+, commandes [0-9]+\.[0-9]/s, réponse p95 [0-9]+ ms$'
    # Alive, not yet waited for (a zombie answers kill -0 too).
    vivant() {
        local etat
        etat=$(sed 's/.*) //; s/ .*//' "/proc/$1/stat" 2>/dev/null) && [ "$etat" != Z ]
    }

    sortie=$("${propre[@]}" timeout 20 "$serveur" --version) ||
        { echo "cadastra-serveur --version failed"; exit 1; }
    [ "$sortie" = "cadastra-serveur $version" ] || { echo "--version: $sortie"; exit 1; }
    sortie=$("${propre[@]}" timeout 20 "$serveur" --help) ||
        { echo "cadastra-serveur --help failed"; exit 1; }
    for option in --port --adresse --tables-max --ateliers --connexions --certificat --cle --base; do
        echo "$sortie" | grep -qE "^  $option " || { echo "--help lacks $option"; exit 1; }
    done
    code=0
    "${propre[@]}" timeout 20 "$serveur" --portee 1 >/dev/null 2>&1 || code=$?
    [ "$code" -eq 2 ] || { echo "an unknown option ended with code $code, not 2"; exit 1; }

    mkdir -m 750 "$travail/etat"
    (cd / && exec "${propre[@]}" STATE_DIRECTORY="$travail/etat" CADASTRA_INTERVALLE_JOURNAL=200 \
        "$serveur" --adresse 127.0.0.1 --port 0 >"$travail/serveur.out" 2>"$travail/serveur.err") &
    pid=$!
    trap 'kill -KILL "$pid" 2>/dev/null || true' EXIT
    port=
    for _ in $(seq 100); do
        port=$(sed -n 's/^serveur port \([0-9][0-9]*\)$/\1/p' "$travail/serveur.out")
        [ -z "$port" ] && vivant "$pid" || break
        sleep 0.1
    done
    [ -n "$port" ] && [ "$port" -gt 0 ] && [ "$port" -le 65535 ] || {
        echo "no \"serveur port N\" line within 10 s:"
        cat "$travail/serveur.out" "$travail/serveur.err"
        exit 1
    }
    # Listening there, on the loopback, with its base in the state folder.
    (exec 3<>"/dev/tcp/127.0.0.1/$port") || { echo "nothing listens on port $port"; exit 1; }
    [ -s "$travail/etat/tables.sqlite" ] ||
        { echo "no base in the state folder:"; ls -la "$travail/etat"; exit 1; }
    for _ in $(seq 50); do
        grep -qE "$journal" "$travail/serveur.err" && break
        sleep 0.1
    done
    grep -qE "$journal" "$travail/serveur.err" ||
        { echo "no log line within 5 s:"; cat "$travail/serveur.err"; exit 1; }

    kill -TERM "$pid"
    for _ in $(seq 200); do
        vivant "$pid" || break
        sleep 0.1
    done
    vivant "$pid" && { echo "the server still runs 20 s after SIGTERM"; exit 1; }
    code=0
    wait "$pid" || code=$?
    trap - EXIT
    [ "$code" -eq 0 ] ||
        { echo "the server ended with code $code on SIGTERM:"; cat "$travail/serveur.err"; exit 1; }
    echo "server: its version and options, port $port on the loopback, its base and log line," \
        "code 0 on SIGTERM"
)

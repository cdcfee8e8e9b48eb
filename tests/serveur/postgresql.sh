#!/usr/bin/env bash
# A PostgreSQL of the tests' own, from Debian's postgresql package, in a
# folder of its own: never the system's cluster.
#
#   postgresql.sh start DIR [PID]
#       makes DIR (new or empty), a base in it and starts PostgreSQL on
#       127.0.0.1 only, on a free port, its socket in DIR/socket. Prints two
#       lines: the address to open (postgresql://cadastra:PASSWORD@127.0.0.1:PORT/postgres)
#       and the server's pid. With PID, the server is stopped and DIR removed
#       by themselves once that process has gone (a test that crashed).
#       Exits 77 with the reason on stderr when it cannot be had here (not
#       root, package missing): the caller skips its PostgreSQL cases.
#   postgresql.sh stop DIR
#       stops that server by its pid (SIGINT: fast shutdown; SIGKILL after
#       20 s) and removes DIR.
#
# From a shell test:
#   url=$(tests/serveur/postgresql.sh start "$dossier" $$ | head -1)
#   trap 'tests/serveur/postgresql.sh stop "$dossier"' EXIT
# From a GoogleTest program: tests/serveur/postgresql_essai.h.
#
# The base runs as user postgres (made by the package): PostgreSQL refuses
# root. Connections over TCP need the password; the socket does not.
set -euo pipefail

BIN=/usr/lib/postgresql/15/bin

vivant() {  # pid: true while that process runs (a zombie has ended)
    local etat
    etat=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
    [ -n "$etat" ] && [ "$etat" != Z ] && [ "$etat" != X ]
}

arreter() {  # DIR
    local dir=$1 pid
    [ -f "$dir/pid" ] || { rm -rf -- "$dir"; return 0; }
    pid=$(cat "$dir/pid")
    # Only the postgres started in DIR, never a process that took its pid.
    if vivant "$pid" && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -qF -- "$dir/donnees"; then
        kill -INT "$pid" 2>/dev/null || true
        for _ in $(seq 200); do
            vivant "$pid" || break
            sleep 0.1
        done
        if vivant "$pid"; then
            echo "postgresql.sh: PostgreSQL $pid still runs after 20 s: SIGKILL" >&2
            kill -KILL "$pid" 2>/dev/null || true
            sleep 0.5
        fi
    fi
    if [ -f "$dir/veilleur" ]; then
        local veilleur
        veilleur=$(cat "$dir/veilleur")
        [ "$veilleur" != "${VEILLEUR_SOI:-}" ] && kill -TERM "$veilleur" 2>/dev/null || true
    fi
    rm -rf -- "$dir"
}

demarrer() {  # DIR [PID]
    local dir=$1 surveille=${2:-}
    if [ "$(id -u)" -ne 0 ]; then
        echo "PostgreSQL for the tests needs root (to run it as user postgres)" >&2
        exit 77
    fi
    if [ ! -x "$BIN/initdb" ] || [ ! -x "$BIN/postgres" ] || [ ! -x "$BIN/pg_isready" ]; then
        echo "PostgreSQL 15 is not installed ($BIN): package postgresql-15" >&2
        exit 77
    fi
    if ! id -u postgres >/dev/null 2>&1; then
        echo "no user postgres (made by the postgresql package)" >&2
        exit 77
    fi
    mkdir -p -- "$dir"
    dir=$(cd "$dir" && pwd)
    if [ -n "$(ls -A "$dir")" ]; then
        echo "postgresql.sh: $dir is not empty" >&2
        exit 1
    fi
    chown postgres:postgres "$dir"
    chmod 700 "$dir"

    local motdepasse
    motdepasse=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
    printf '%s\n' "$motdepasse" >"$dir/motdepasse"
    chown postgres:postgres "$dir/motdepasse"
    if ! runuser -u postgres -- "$BIN/initdb" -D "$dir/donnees" -U cadastra \
        --pwfile="$dir/motdepasse" --auth-local=trust --auth-host=scram-sha-256 \
        --encoding=UTF8 --no-locale --no-sync >"$dir/initdb.log" 2>&1; then
        cat "$dir/initdb.log" >&2
        exit 1
    fi
    runuser -u postgres -- mkdir "$dir/socket"

    # A free port: another program may take it between the look and the
    # start, then the next one is tried.
    local essai port pid=""
    for essai in $(seq 10); do
        port=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
        if ss -Hltn "sport = :$port" | grep -q .; then continue; fi
        # setpriv becomes postgres itself: its pid is the server's.
        setpriv --reuid=postgres --regid=postgres --init-groups -- \
            "$BIN/postgres" -D "$dir/donnees" -h 127.0.0.1 -p "$port" -k "$dir/socket" \
            -c fsync=off -c synchronous_commit=off -c full_page_writes=off \
            -c max_connections=50 -c shared_buffers=16MB \
            </dev/null >>"$dir/postgres.log" 2>&1 &
        pid=$!
        echo "$pid" >"$dir/pid"
        local pret=""
        for _ in $(seq 300); do
            if ! vivant "$pid"; then break; fi
            if "$BIN/pg_isready" -q -h 127.0.0.1 -p "$port" -t 1; then
                pret=1
                break
            fi
            sleep 0.1
        done
        if [ -n "$pret" ]; then break; fi
        if vivant "$pid"; then
            echo "postgresql.sh: PostgreSQL did not become ready in 30 s" >&2
            cat "$dir/postgres.log" >&2
            arreter "$dir"
            exit 1
        fi
        pid=""
        rm -f "$dir/pid"
    done
    if [ -z "$pid" ]; then
        echo "postgresql.sh: PostgreSQL could not start on a free port" >&2
        cat "$dir/postgres.log" >&2
        exit 1
    fi

    if [ -n "$surveille" ]; then
        # Stops the server once the process that asked for it has gone.
        (
            export VEILLEUR_SOI=$BASHPID
            while vivant "$surveille" && vivant "$pid"; do sleep 1; done
            arreter "$dir"
        ) </dev/null >/dev/null 2>&1 &
        echo $! >"$dir/veilleur"
    fi

    echo "postgresql://cadastra:$motdepasse@127.0.0.1:$port/postgres" | tee "$dir/url"
    echo "$pid"
}

case "${1:-}" in
    start)
        [ $# -ge 2 ] || { echo "usage: $0 start DIR [PID]" >&2; exit 2; }
        demarrer "$2" "${3:-}"
        ;;
    stop)
        [ $# -eq 2 ] || { echo "usage: $0 stop DIR" >&2; exit 2; }
        arreter "$2"
        ;;
    *)
        echo "usage: $0 start DIR [PID] | stop DIR" >&2
        exit 2
        ;;
esac

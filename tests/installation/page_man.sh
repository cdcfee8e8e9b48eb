#!/usr/bin/env bash
# Every option that the program's --help lists is in its man page, and the
# man page names no other (its examples, between .EX and .EE, run other
# commands with options of their own).
#   page_man.sh PROGRAM MAN_PAGE
set -euo pipefail
programme=$1 page=$2

aide=$(QT_QPA_PLATFORM=offscreen timeout 20 "$programme" --help) ||
    { echo "$(basename "$programme") --help failed ($?)"; exit 1; }
# Option lines start two spaces in ("  -h, --help", "  --graine <N>  text");
# their descriptions, and the lines they wrap onto, further in.
options_aide=$(echo "$aide" | awk '/^  -/ {
    sub(/^[ \t]+/, ""); split($0, colonnes, /  +/); n = split(colonnes[1], noms, /, /)
    for (i = 1; i <= n; i++) { sub(/ .*/, "", noms[i]); print noms[i] } }' | LC_ALL=C sort -u)
options_page=$(sed '/^\.\\"/d; /^\.EX/,/^\.EE/d; s/\\-/-/g' "$page" | grep -oE '(^|[ "])--?[a-zA-Z][a-zA-Z0-9-]*' |
    sed 's/^[ "]//' | LC_ALL=C sort -u)
if [ -z "$options_aide" ] || [ "$options_aide" != "$options_page" ]; then
    echo "--help and the man page disagree (< --help, > man page):"
    diff <(echo "$options_aide") <(echo "$options_page") || true
    exit 1
fi
echo "$(echo "$options_aide" | wc -l) options, the same in --help and the man page"

#!/bin/bash
# The real game on a virtual screen, played for two turns by mouse clicks,
# then photographed: the screenshots of docs/.
#   xvfb-run -a -s "-screen 0 1366x768x24" tools/ecrans.sh build 1366x768 docs/plateau-1366x768.png
#   xvfb-run -a -s "-screen 0 1920x1080x24" tools/ecrans.sh build 1920x1080 docs/plateau-1920x1080.png max
# (build folder, screen size, picture, "max" for a board filling the screen).
# Needs xdotool and ImageMagick's import; the game's settings and saved game
# go to a temporary folder.
set -u
BUILD=$(realpath "$1"); shift
SORTIE=$(realpath -m "$2")
TEMP=$(mktemp -d)
export XDG_DATA_HOME=$TEMP/data XDG_CONFIG_HOME=$TEMP/config XDG_RUNTIME_DIR=$TEMP/run
mkdir -p $XDG_RUNTIME_DIR; chmod 700 $XDG_RUNTIME_DIR
cd "$BUILD"
./cadastra --graine 11 > $TEMP/log.txt 2>&1 &
P=$!
sleep 2
xdotool type --delay 30 "4"; xdotool key Return; sleep 0.5
for n in Amélie Jean-Pierre Marie-Christine Zoé; do xdotool type --delay 30 "$n"; xdotool key Return; sleep 0.5; done
sleep 1
W=$(xdotool search --onlyvisible --name '^Cadastra$' | head -1)
J=$(xdotool search --onlyvisible --name 'Journal' | head -1)
[ -n "$J" ] && xdotool windowunmap $J
geo() { eval $(xdotool getwindowgeometry --shell $W); }
geo
if [ "${3:-}" = max ]; then
  SW=${1%x*}; SH=${1#*x}
  xdotool windowmove $W 0 0; xdotool windowsize $W $SW $SH; sleep 1
  geo
fi
# scale and drawing area: as the window computes it (menu bar about 20 px)
MENU=${MENU:-20}
E=$(python3 -c "print(min($WIDTH/1000, ($HEIGHT-$MENU)/(10000/15)))")
OX=$(python3 -c "print(int($X + max(0, ($WIDTH - round(15000*$E/15))/2)))")
OY=$(python3 -c "print(int($Y + $MENU + max(0, ($HEIGHT - $MENU - round(10000*$E/15))/2)))")
clic() { # twips x, y
  local x=$(python3 -c "print(int($OX + $1*$E/15))") y=$(python3 -c "print(int($OY + $2*$E/15))")
  xdotool mousemove $x $y click 1; sleep ${3:-0.4}
}
for tour in $(seq 1 2); do
  clic 8900 8325 0.6          # DE
  for i in 1 2; do xdotool key Return; sleep 0.3; done
  clic 10100 8325 0.6         # Action
  clic 4402 6917 0.6          # Acheter Terrain
  for i in 1 2; do xdotool key Return; sleep 0.3; done
  clic 4402 7877 0.6          # Fermer
  clic 11300 8325 0.6         # Joueur Suivant
  for i in 1 2; do xdotool key Return; sleep 0.3; done
done
clic 8900 8325 0.6
for i in 1 2; do xdotool key Return; sleep 0.3; done
import -window root "$SORTIE"
kill -0 $P 2>/dev/null || { echo "the game ended by itself:"; cat $TEMP/log.txt; }
kill $P 2>/dev/null; wait $P 2>/dev/null
rm -rf "$TEMP"

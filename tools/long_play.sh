#!/usr/bin/env bash
# A long session on the demo levels, to see whether the program's memory
# holds: a saved game continued again and again, each time a while of play in
# the first level (runs, jumps, blows, a crate, the pause menu) and back to the
# main menu. The resident memory is printed at each minute of play.
#
#   tools/long_play.sh [--sdl] [--minutes N] [--program FILE] [--data-maker FILE] [--folder DIR]
#
# Headless (the default) plays on the virtual clock, so half an hour takes a
# minute or so; the script's `memory` lines put the resident memory into the
# run log. --sdl plays the same road in the window in real time, on a virtual
# X display (Xvfb) with the mouse moved by xdotool and the dummy sound driver;
# the memory is read from /proc each minute.
#
# The program defaults to build/run/Karvessa and the demo data maker to
# build/test/make_demo_data (make build-test builds both).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
minutes=30
sdl=0
program=$root/build/run/Karvessa
maker=$root/build/test/make_demo_data
folder=""
while [ $# -gt 0 ]; do
  case $1 in
    --sdl) sdl=1 ;;
    --minutes) minutes=$2; shift ;;
    --program) program=$2; shift ;;
    --data-maker) maker=$2; shift ;;
    --folder) folder=$2; shift ;;
    *) echo "usage: $0 [--sdl] [--minutes N] [--program FILE] [--data-maker FILE] [--folder DIR]" >&2; exit 2 ;;
  esac
  shift
done
for f in "$program" "$maker"; do
  [ -x "$f" ] || { echo "$f is missing (make build-test builds it)" >&2; exit 2; }
done

if [ -z "$folder" ]; then
  folder=$(mktemp -d "${TMPDIR:-/tmp}/karvessa_long_play.XXXXXX")
fi
mkdir -p "$folder"
cp "$program" "$folder/Karvessa"
"$maker" "$folder" --save 0 >/dev/null

# Script lines at frame points of the plain build: its window shows the
# 540 x 320 frame turned a quarter and enlarged by one half, so frame point
# (x, y) is window point (480 - 1.5 y, 1.5 x).
script=$folder/long_play.txt
: >"$script"
point() { echo "$((480 - (3 * $2 + 1) / 2)) $((3 * $1 / 2))"; }
tap() { echo "at $1 tap $(point "$2" "$3")" >>"$script"; }
stylus() { echo "at $1 $2 $(point "$3" "$4")" >>"$script"; }

# The title, then one round a cycle from the main menu. The pad's centre is
# frame point (80, 240): right of it RIGHT, left LEFT, above it UP; the
# attack button is (477, 231); the pause key is (520, 35).
end=$((minutes * 60000))
cycle=50000
tap 17500 270 160
t=19350
while [ $t -lt $end ]; do
  tap $t 270 105                        # Continue
  tap $((t + 4650)) 270 160             # the loading prompt: play
  stylus $((t + 10210)) down 80 170     # UP: the running jump through the zone
  stylus $((t + 10950)) up 80 170
  stylus $((t + 13180)) down 140 240    # RIGHT: through the crate into the corner
  stylus $((t + 14720)) up 140 240
  for blow in 0 1 2 3 4 5; do           # blows at the air
    tap $((t + 16000 + blow * 900)) 477 231
  done
  stylus $((t + 22000)) down 20 240     # LEFT: back along the corner
  stylus $((t + 23500)) up 20 240
  stylus $((t + 24000)) down 80 170     # UP: a jump
  stylus $((t + 24400)) up 80 170
  stylus $((t + 26000)) down 140 240    # RIGHT
  stylus $((t + 27500)) up 140 240
  tap $((t + 30000)) 520 35             # pause
  tap $((t + 35560)) 270 221            # the fifth row: the main menu
  tap $((t + 41120)) 270 188            # Yes
  t=$((t + cycle))
done
for ((m = 0; m <= minutes; ++m)); do echo "at $((m * 60000)) memory" >>"$script"; done
echo "at $((end + 1000)) quit" >>"$script"

report() {
  # One line a minute: the resident memory and the part of it that no file
  # backs (the system may drop a program's file pages when memory is short),
  # each with its change since the first minute after warm-up (the fifth).
  awk -v warm=5 '{ printf "minute %3d  resident %7.2f MB", $1, $2 / 1024;
                   if ($1 >= warm && base == "") { base = $2; anon = $3 }
                   if (base != "") printf " (%+6.2f)", ($2 - base) / 1024;
                   printf "  of it anonymous %7.2f MB", $3 / 1024;
                   if (base != "") printf " (%+6.2f)", ($3 - anon) / 1024;
                   printf "\n" }'
}

# The spread of the resident memory after warm-up, and whether it holds
# within 1 MB; the exit status says the same.
verdict() {
  awk -v warm=5 '$1 >= warm { if (lo == "" || $2 < lo) lo = $2; if (hi == "" || $2 > hi) hi = $2 }
                 END { spread = (hi - lo) / 1024; held = spread <= 1.0;
                       printf "after warm-up the resident memory spans %.2f MB: %s\n", spread,
                              held ? "held within 1 MB" : "it grows"; exit held ? 0 : 1 }'
}

if [ $sdl -eq 0 ]; then
  (cd "$folder" && ./Karvessa --headless --script "$script" --log "$folder/run.log" --until $((end + 4000)))
  grep ' memory ' "$folder/run.log" | awk '{ print $1 / 60000, $3, $4 }' >"$folder/memory.txt"
  report <"$folder/memory.txt"
  echo "run log: $folder/run.log"
  verdict <"$folder/memory.txt"
  exit
fi

# The window: the same script played by the mouse in real time. The phone's
# screen (480 x 810 upright) is shown sideways, at its size when the display
# is large enough: screen point (x, y) is window point (y, 479 - x).
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; [ -n "${game:-}" ] && kill $game 2>/dev/null || true' EXIT
sleep 2
# A lock folder of its own, so that a game already running elsewhere does
# not take this one for a second instance.
mkdir -p -m 700 "$folder/runtime"
export DISPLAY=$display SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=$folder/runtime
(cd "$folder" && exec ./Karvessa --log "$folder/run.log") &
game=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name Karvessa 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the game's window did not open" >&2; exit 1; }
# The script's times count from the game's start as the headless run has it;
# in the window the boot's loading takes as long as the machine makes it, so
# the clock is set by the title screen's coming (15.4 s in headless).
title_ms=15372
for _ in $(seq 600); do
  grep -q ' CTitleScreen$' "$folder/run.log" 2>/dev/null && break
  sleep 0.1
done
start=$(($(date +%s%N) - title_ms * 1000000))
grep -v ' memory$' "$script" | sort -n -k2 | while read -r _ ms verb x y; do
  if [ "$verb" = quit ]; then break; fi
  wait_ns=$((start + ms * 1000000 - $(date +%s%N)))
  [ $wait_ns -gt 0 ] && sleep "$(printf '%d.%09d' $((wait_ns / 1000000000)) $((wait_ns % 1000000000)))"
  wx=$y
  wy=$((479 - x))
  case $verb in
    tap) xdotool mousemove --window "$window" $wx $wy mousedown 1 sleep 0.15 mouseup 1 ;;
    down) xdotool mousemove --window "$window" $wx $wy mousedown 1 ;;
    move) xdotool mousemove --window "$window" $wx $wy ;;
    up) xdotool mousemove --window "$window" $wx $wy mouseup 1 ;;
  esac
done &
driver=$!
for ((m = 0; m <= minutes; ++m)); do
  wait_ns=$((start + m * 60000000000 - $(date +%s%N)))
  [ $wait_ns -gt 0 ] && sleep "$(printf '%d.%09d' $((wait_ns / 1000000000)) $((wait_ns % 1000000000)))"
  kb=$(awk '/^VmRSS:/ { r = $2 } /^RssAnon:/ { a = $2 } END { print r, a }' "/proc/$game/status" 2>/dev/null)
  echo "$m ${kb:--1 -1}" >>"$folder/memory.txt"
  report <"$folder/memory.txt" | tail -n1
done
kill $driver 2>/dev/null || true
kill $game 2>/dev/null || true
wait $game 2>/dev/null || true
echo "run log: $folder/run.log"
verdict <"$folder/memory.txt"

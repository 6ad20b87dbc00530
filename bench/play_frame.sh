#!/bin/sh
# What one play frame of the first demo level costs on one core: the game is
# continued from a fresh save into the first level and left standing there,
# once for a short run and once for FRAMES frames more; the difference of the
# two wall times over FRAMES is one frame (world update, 3D scene, HUD and
# presentation, without the loading). The median of RUNS such pairs in
# milliseconds, of the processor time the program took (what a shared
# machine leaves steady) and of the wall time.
# Usage: bench/play_frame.sh [PROGRAM] [MAKE_DEMO_DATA]
#   PROGRAM         the game program (default build/run/Karvessa)
#   MAKE_DEMO_DATA  the demo data writer (default build/run/make_demo_data,
#                   else build/test/make_demo_data)
# Environment: CORE (the core to pin to, default 2), RUNS (default 7),
# FRAMES (default 3000).
set -eu
PROGRAM=${1:-build/run/Karvessa}
MAKER=${2:-build/run/make_demo_data}
[ -x "$MAKER" ] || MAKER=build/test/make_demo_data
CORE=${CORE:-2}
RUNS=${RUNS:-7}
FRAMES=${FRAMES:-3000}
STEP=62  # the headless frame step, ms of the virtual clock
DIR=$(mktemp -d)
trap 'rm -rf "$DIR"' EXIT
cp "$PROGRAM" "$DIR/game"
"$MAKER" "$DIR" --save 0 >/dev/null
cp "$DIR/data.sav" "$DIR/fresh.sav"  # every run continues from the same save
# The title, Continue, the loading screen's prompt (window points of the
# phone held upright); play begins at about 24 s.
cat >"$DIR/script.txt" <<EOF
at 17500 tap 240 405
at 19350 tap 322 405
at 24000 tap 240 405
EOF
SHORT=26000
LONG=$((SHORT + FRAMES * STEP))

# Wall and processor (user and system) milliseconds of one run to `until`.
run() {
  cp "$DIR/fresh.sav" "$DIR/data.sav"
  (cd "$DIR" && /usr/bin/time -o times.txt -f "%e %U %S" taskset -c "$CORE" ./game --headless \
    --script script.txt --until "$1" >/dev/null 2>&1)
  awk '{ printf "%d %d\n", $1 * 1000, ($2 + $3) * 1000 }' "$DIR/times.txt"
}

i=0
while [ $i -lt "$RUNS" ]; do
  short=$(run $SHORT)
  long=$(run $LONG)
  echo "$short $long" | awk -v frames="$FRAMES" '{ printf "%.4f %.4f\n", ($3 - $1) / frames, ($4 - $2) / frames }'
  i=$((i + 1))
done | awk -v runs="$RUNS" -v frames="$FRAMES" '
  { wall[NR] = $1; busy[NR] = $2 }
  function median(a, n,   i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return a[int((n + 1) / 2)]
  }
  END {
    printf "play frame, first demo level: median %.3f ms of processor time (least %.3f), median %.3f ms of wall time (%d pairs of runs, %d frames)\n",
           median(busy, NR), busy[1], median(wall, NR), runs, frames
  }'

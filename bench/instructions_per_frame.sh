#!/bin/sh
# Instructions per whole 3D frame, counted by callgrind (steady on a noisy
# machine). Usage: bench/instructions_per_frame.sh [BENCH] [FILTER]
#   BENCH   the benchmark program (default build/run/karvessa_bench)
#   FILTER  benchmark name pattern (default: both frame benchmarks)
# Only the frame itself is counted (callgrind --toggle-collect on DrawFrame,
# which draws one frame), then divided by the frames the program drew.
# Valgrind may not read clang's debug information, so a copy made with
# `strip -g` (the symbols stay) is what runs.
set -eu
BENCH=${1:-build/run/karvessa_bench}
FILTER=${2:-'^BM_Frame(Draw|WithPresent)$'}
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
strip -g -o "$OUT/bench" "$BENCH"
"$OUT/bench" --benchmark_list_tests --benchmark_filter="$FILTER" | while read -r name; do
  KARVESSA_COUNT_FRAMES=1 valgrind --tool=callgrind --callgrind-out-file="$OUT/cg" \
    --toggle-collect='*DrawFrame(*' "$OUT/bench" --benchmark_filter="^${name}\$" \
    --benchmark_min_time=0.3 >/dev/null 2>"$OUT/log"
  frames=$(grep '^frames ' "$OUT/log" | awk '{print $2}')
  instructions=$(grep '^totals:' "$OUT/cg" | awk '{print $2}')
  echo "$name $instructions $frames" |
    awk '{printf "%-24s %12.0f instructions a frame (%d frames)\n", $1, $2 / $3, $3}'
done

#!/bin/sh
# Instructions per pixel of span routines, counted by callgrind (steady on a
# noisy machine). Usage: bench/instructions_per_pixel.sh [BENCH] [FILTER]
#   BENCH   the benchmark program (default build/run/karvessa_bench)
#   FILTER  benchmark name pattern (default: every routine at 64x64, 540 pixels)
# Each benchmark's routine is counted alone (callgrind --toggle-collect on the
# routine the benchmark names), then divided by the pixels it was given.
# Valgrind may not read clang's debug information: pass a copy made with
# `strip -g` (the symbols stay).
set -eu
BENCH=${1:-build/run/karvessa_bench}
FILTER=${2:-'^Span[A-Za-z0-9]*/[a-z]*/(64x64/)?540/(pass|fail)$'}
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
"$BENCH" --benchmark_list_tests --benchmark_filter="$FILTER" | while read -r name; do
  pipeline=${name%%/*}
  rest=${name#*/}
  form=${rest%%/*}
  length=$(echo "$name" | awk -F/ '{print $(NF-1)}')
  case $form in
    sized) fn="Sized${pipeline#Span}" ;;
    *) fn="Reference${pipeline#Span}" ;;
  esac
  KARVESSA_COUNT_PIXELS=1 valgrind --tool=callgrind --callgrind-out-file="$OUT/cg" \
    --toggle-collect="*::${fn}(*" "$BENCH" --benchmark_filter="^${name}\$" \
    --benchmark_min_time=0.01 >/dev/null 2>"$OUT/log"
  pixels=$(grep '^pixels ' "$OUT/log" | awk '{print $2}')
  instructions=$(grep '^totals:' "$OUT/cg" | awk '{print $2}')
  echo "$name $instructions $pixels" |
    awk '{printf "%-44s %6.2f instructions a pixel\n", $1, $2 / $3}'
done

#!/usr/bin/env bash
# The link check of the game's layers: no layer's library may need a symbol
# that only a later layer (or a layer of its own rank, such as render and
# sound) defines. The include check cannot see such an edge: a header of the
# layer itself may declare what a later layer defines.
#
# Usage: tools/check_layer_links.sh NM RANK:NAME:LIBRARY...
#   NM       the nm program of the toolchain
#   RANK     the layer's place in the order (equal ranks may not use each other)
#   NAME     the layer's name in the messages
#   LIBRARY  the layer's static library
set -euo pipefail
nm_program=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -a ranks names
for layer in "$@"; do
  IFS=: read -r rank name library <<<"$layer"
  if [[ ! -f $library ]]; then
    echo "$name: no library at $library" >&2
    exit 2
  fi
  ranks+=("$rank")
  names+=("$name")
  # Defined symbols of any kind (weak ones too), and the symbols left undefined.
  "$nm_program" --defined-only -g "$library" 2>/dev/null | awk 'NF == 3 { print $3 }' | sort -u >"$work/$name.defined"
  "$nm_program" --undefined-only -g "$library" 2>/dev/null | awk '{ print $NF }' | sort -u >"$work/$name.undefined"
done

demangle() {
  if command -v c++filt >/dev/null; then c++filt; else cat; fi
}

status=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  # What the layer may use: its own symbols and those of the earlier ranks.
  cat "$work/$name.defined" >"$work/allowed"
  for j in "${!names[@]}"; do
    ((ranks[j] < ranks[i])) && cat "$work/${names[$j]}.defined" >>"$work/allowed"
  done
  sort -u "$work/allowed" -o "$work/allowed"
  comm -23 "$work/$name.undefined" "$work/allowed" >"$work/needed"
  for j in "${!names[@]}"; do
    ((j == i || ranks[j] < ranks[i])) && continue
    while read -r symbol; do
      echo "$name needs $(demangle <<<"$symbol"), defined only by the later layer ${names[$j]}"
      status=1
    done < <(comm -12 "$work/needed" "$work/${names[$j]}.defined")
  done
done
[[ $status == 0 ]] && echo "layer links: every layer's library needs only itself and earlier layers"
exit $status

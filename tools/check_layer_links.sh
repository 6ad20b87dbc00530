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

# One line a symbol: RANK NAME D|U SYMBOL (defined, weak ones too, or needed).
for layer in "$@"; do
  IFS=: read -r rank name library <<<"$layer"
  if [[ ! -f $library ]]; then
    echo "$name: no library at $library" >&2
    exit 2
  fi
  # One listing: a defined symbol has its address, type and name; a needed
  # one its type and name.
  "$nm_program" -g "$library" 2>/dev/null |
    awk -v r="$rank" -v n="$name" 'NF == 3 { print r, n, "D", $3 } NF == 2 { print r, n, "U", $2 }'
done | sort -u | awk '
  $3 == "D" {
    if (!($4 in first) || $1 < first[$4]) first[$4] = $1
    definers[$4] = definers[$4] " " $1 ":" $2
    own[$2, $4] = 1
    next
  }
  { needs[++count] = $0 }
  END {
    for (k = 1; k <= count; ++k) {
      split(needs[k], f, " ")
      rank = f[1]; name = f[2]; symbol = f[4]
      # Outside the layers (host, libraries), its own, or an earlier layer'"'"'s.
      if (!(symbol in first) || own[name, symbol] || first[symbol] < rank) continue
      m = split(definers[symbol], d, " ")
      for (j = 1; j <= m; ++j) {
        split(d[j], rn, ":")
        if (rn[2] != name) print name "\t" symbol "\t" rn[2]
      }
    }
  }' >"$work/edges"

status=0
if [[ -s $work/edges ]]; then
  status=1
  # The symbols demangled in one go, a line each.
  demangle="cat"
  command -v c++filt >/dev/null && demangle=c++filt
  cut -f2 "$work/edges" | $demangle >"$work/names"
  paste "$work/edges" "$work/names" | while IFS=$'\t' read -r name _ later symbol; do
    echo "$name needs $symbol, defined only by the later layer $later"
  done
fi
[[ $status == 0 ]] && echo "layer links: every layer's library needs only itself and earlier layers"
exit $status

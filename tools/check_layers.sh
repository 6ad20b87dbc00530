#!/usr/bin/env bash
# The include check of the game's layers. Each layer may include headers of
# the layers before it and its own, never one of a later layer:
#
#   host <- base <- render, sound <- world parts <- actors <- enemies <- world
#        <- ui <- game object <- platform
#
# Usage: tools/check_layers.sh [ROOT]   (ROOT: the source tree, default: here)
# Back-edges not yet broken are listed in tools/layer_exceptions.txt as
# `FOLDER HEADER` (every file under FOLDER may include HEADER); an entry that
# no include uses any more is reported too, so the list only shrinks.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
exceptions=${LAYER_EXCEPTIONS:-$root/tools/layer_exceptions.txt}

# The layer of a path: rank and name in `rank` and `name`, both empty outside
# the layered folders. render and sound share a rank but may not include each
# other.
layer_of() {
  case $1 in
    host/*) rank=0 name=host ;;
    core/game/*) rank=8 name=game ;;
    core/*) rank=1 name=base ;;
    render/*) rank=2 name=render ;;
    sound/*) rank=2 name=sound ;;
    world/objects/* | world/collision/*) rank=3 name=world-parts ;;
    actors/enemies/*) rank=5 name=enemies ;;
    actors/*) rank=4 name=actors ;;
    world/*) rank=6 name=world ;;
    ui/*) rank=7 name=ui ;;
    platform/*) rank=9 name=platform ;;
    *) rank="" name="" ;;
  esac
}

declare -A excused used
if [[ -f $exceptions ]]; then
  while read -r folder header _; do
    [[ -z $folder || $folder == \#* ]] && continue
    excused["$folder $header"]=1
  done <"$exceptions"
fi

excused_by() {  # file header: sets `entry` to the exception that covers it, if any
  local dir=$1
  entry=""
  while [[ $dir == */* ]]; do
    dir=${dir%/*}
    if [[ -n ${excused["$dir $2"]+x} ]]; then
      entry="$dir $2"
      return
    fi
  done
}

status=0
cd "$root"
while IFS=: read -r file header; do
  layer_of "$file"
  from_rank=$rank from_name=$name
  layer_of "$header"
  to_rank=$rank to_name=$name
  [[ -z $from_name || -z $to_name || $to_name == "$from_name" ]] && continue
  ((to_rank < from_rank)) && continue
  excused_by "$file" "$header"
  if [[ -n $entry ]]; then
    used["$entry"]=1
    continue
  fi
  echo "$file: includes $header (layer $to_name, after $from_name)"
  status=1
done < <(find host core render sound world actors ui platform -type f \( -name '*.h' -o -name '*.cpp' \) \
           -exec grep -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' {} + 2>/dev/null |
           sed 's/^\([^:]*\):[^"]*"\([^"]*\)".*/\1:\2/' | sort)

for entry in "${!excused[@]}"; do
  if [[ -z ${used["$entry"]+x} ]]; then
    echo "$exceptions: no include needs \"$entry\" any more; remove it"
    status=1
  fi
done
[[ $status == 0 ]] && echo "layers: every include goes to an earlier layer"
exit $status

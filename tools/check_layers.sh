#!/usr/bin/env bash
# The include check of the game's layers. Each layer may include headers of
# the layers before it and its own, never one of a later layer:
#
#   host <- base <- render, sound <- world parts <- actors <- enemies <- world
#        <- ui <- game object <- platform
#
# The headers of the system are the host's: outside host/ the game (and the
# installer) includes only the C++ standard library's and the three named in
# `beyond_std` below, where they are named. A quoted include that names no
# file of the tree is read as one of the system's. The data writers, the
# tests and the benchmarks are not looked at.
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

# The C++ standard library's headers, with the C library's under the names
# the C++ standard keeps for them.
declare -A std_headers
for h in algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono \
  cinttypes climits clocale cmath codecvt compare complex concepts condition_variable coroutine csetjmp \
  csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception \
  execution filesystem format forward_list fstream functional future initializer_list iomanip ios iosfwd \
  iostream istream iterator latch limits list locale map memory memory_resource mutex new numbers numeric \
  optional ostream queue random ranges ratio regex scoped_allocator semaphore set shared_mutex \
  source_location span sstream stack stdexcept stop_token streambuf string string_view syncstream \
  system_error thread tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray \
  variant vector version assert.h ctype.h errno.h fenv.h float.h inttypes.h limits.h locale.h math.h \
  setjmp.h signal.h stdarg.h stddef.h stdint.h stdio.h stdlib.h string.h time.h uchar.h wchar.h wctype.h; do
  std_headers[$h]=1
done
# Beside them, headers that are no part of the system's interface, each where
# it may be included: the compression of the archives and the save
# (liblzma), the compiler's vector instructions for the span fillers, and the
# compiler's own demangler for the screens' names in the run log.
declare -A beyond_std=([lzma.h]="core/" [immintrin.h]="render/spans/" [cxxabi.h]="ui/screen.cpp")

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

# The system's headers: from a file outside host/, only the standard
# library's and those of beyond_std where they are named.
while IFS=: read -r file kind header; do
  [[ $file == host/* ]] && continue
  if [[ $kind == '"' ]]; then
    # A quoted include is the tree's when it names a file of the tree.
    [[ -f $header || -f $(dirname "$file")/$header ]] && continue
    shown="\"$header\""
  else
    shown="<$header>"
    [[ -n ${std_headers[$header]+x} ]] && continue
  fi
  if [[ -n ${beyond_std[$header]+x} && $file == "${beyond_std[$header]}"* ]]; then
    continue
  fi
  echo "$file: includes $shown, a header of the system (only host/ includes one)"
  status=1
done < <(find host core render sound world actors ui platform installer -type f \( -name '*.h' -o -name '*.cpp' \) \
           -exec grep -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' {} + 2>/dev/null |
           sed -n 's/^\([^:]*\):[^<"]*\([<"]\)\([^">]*\)[">].*/\1:\2:\3/p' | sort)

for entry in "${!excused[@]}"; do
  if [[ -z ${used["$entry"]+x} ]]; then
    echo "$exceptions: no include needs \"$entry\" any more; remove it"
    status=1
  fi
done
[[ $status == 0 ]] && echo "layers: every include goes to an earlier layer, and only host/ includes the system's headers"
exit $status

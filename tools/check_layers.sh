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

# The C++ standard library's headers, with the C library's under the names
# the C++ standard keeps for them.
std_headers="algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono
  cinttypes climits clocale cmath codecvt compare complex concepts condition_variable coroutine csetjmp
  csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception
  execution filesystem format forward_list fstream functional future initializer_list iomanip ios iosfwd
  iostream istream iterator latch limits list locale map memory memory_resource mutex new numbers numeric
  optional ostream queue random ranges ratio regex scoped_allocator semaphore set shared_mutex
  source_location span sstream stack stdexcept stop_token streambuf string string_view syncstream
  system_error thread tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray
  variant vector version assert.h ctype.h errno.h fenv.h float.h inttypes.h limits.h locale.h math.h
  setjmp.h signal.h stdarg.h stddef.h stdint.h stdio.h stdlib.h string.h time.h uchar.h wchar.h wctype.h"
# Beside them, headers that are no part of the system's interface, each where
# it may be included (HEADER=PLACE): the compression of the archives and the
# save (liblzma), the compiler's vector instructions for the span fillers,
# and the compiler's own demangler for the screens' names in the run log.
beyond_std="lzma.h=core/ immintrin.h=render/spans/ cxxabi.h=ui/screen.cpp"

status=0
cd "$root"
# Every include of the game's folders and the installer's, as FILE:KIND:HEADER
# (KIND " or <), in one pass of awk: a quoted include of a layered file to a
# header of a later layer, and an include of the system's outside host/, are
# refused; the layer of a path is its rank and name, render and sound sharing
# a rank but never including each other.
find host core render sound world actors ui platform installer -type f \( -name '*.h' -o -name '*.cpp' \) \
  -exec grep -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' {} + 2>/dev/null |
  sed -n 's/^\([^:]*\):[^<"]*\([<"]\)\([^">]*\)[">].*/\1:\2:\3/p' | sort |
  awk -F: -v exceptions="$exceptions" -v std="$std_headers" -v beyond="$beyond_std" '
    function layer(path) {
      if (path ~ /^host\//) { rank = 0; return "host" }
      if (path ~ /^core\/game\//) { rank = 8; return "game" }
      if (path ~ /^core\//) { rank = 1; return "base" }
      if (path ~ /^render\//) { rank = 2; return "render" }
      if (path ~ /^sound\//) { rank = 2; return "sound" }
      if (path ~ /^world\/(objects|collision)\//) { rank = 3; return "world-parts" }
      if (path ~ /^actors\/enemies\//) { rank = 5; return "enemies" }
      if (path ~ /^actors\//) { rank = 4; return "actors" }
      if (path ~ /^world\//) { rank = 6; return "world" }
      if (path ~ /^ui\//) { rank = 7; return "ui" }
      if (path ~ /^platform\//) { rank = 9; return "platform" }
      rank = ""; return ""
    }
    function exists(path, line) {
      if ((getline line < path) < 0) return 0
      close(path)
      return 1
    }
    # The exception that covers the file including the header, if any.
    function excused_by(file, header, dir) {
      dir = file
      while (dir ~ /\//) {
        sub(/\/[^\/]*$/, "", dir)
        if ((dir " " header) in excused) return dir " " header
      }
      return ""
    }
    BEGIN {
      n = split(std, names, /[ \n]+/)
      for (i = 1; i <= n; i++) if (names[i] != "") standard[names[i]] = 1
      n = split(beyond, names, " ")
      for (i = 1; i <= n; i++) { split(names[i], pair, "="); place[pair[1]] = pair[2] }
      while ((getline line < exceptions) > 0) {
        if (split(line, fields, " ") == 0 || fields[1] ~ /^#/) continue
        excused[fields[1] " " fields[2]] = 1
      }
      status = 0
    }
    {
      file = $1; kind = $2; header = $3
      # The layers: only quoted includes, of the layered folders.
      if (kind == "\"") {
        from = layer(file); from_rank = rank
        to = layer(header); to_rank = rank
        if (from != "" && to != "" && to != from && to_rank + 0 >= from_rank + 0) {
          entry = excused_by(file, header)
          if (entry != "") used[entry] = 1
          else { layered[++nl] = file ": includes " header " (layer " to ", after " from ")"; status = 1 }
        }
      }
      # The system: from a file outside host/, only the standard library and
      # the named few where they are named. A quoted include is the tree'"'"'s when
      # it names a file of the tree.
      if (file ~ /^host\//) next
      if (kind == "\"") {
        dir = file; sub(/\/[^\/]*$/, "", dir)
        if (exists(header) || exists(dir "/" header)) next
        shown = "\"" header "\""
      } else {
        shown = "<" header ">"
        if (header in standard) next
      }
      if ((header in place) && index(file, place[header]) == 1) next
      system_lines[++ns] = file ": includes " shown ", a header of the system (only host/ includes one)"
      status = 1
    }
    END {
      for (i = 1; i <= nl; i++) print layered[i]
      for (i = 1; i <= ns; i++) print system_lines[i]
      for (entry in excused) if (!(entry in used)) {
        print exceptions ": no include needs \"" entry "\" any more; remove it"
        status = 1
      }
      exit status
    }' || status=1
[[ $status == 0 ]] && echo "layers: every include goes to an earlier layer, and only host/ includes the system's headers"
exit $status

#!/usr/bin/env bash
# The length check of the game's functions: no function of the game's
# folders (the layers' and the installer's; not the tests, tools or
# benchmarks) runs over LIMIT lines (150 by default), counted from the first
# line of its head to the line of its closing brace. A long function reads
# as a list of named steps instead.
#
# Usage: tools/check_function_lengths.sh [ROOT] [LIMIT]
#   ROOT: the source tree (default: here); LIMIT: the longest allowed.
# With FUNCTION_LENGTHS_LIST=N set it lists every function over N lines and
# does not fail.
# A long function not yet split is listed in tools/long_functions.txt as
# `FILE FUNCTION`; an entry whose function is no longer over the limit is
# reported too, so the list only shrinks.
#
# It reads the code as text, not as the compiler does: comments, strings and
# preprocessor lines are left out, and a brace at namespace or class scope
# opens a function when what comes before it since the last `;` or brace
# ends in a parameter list (with its qualifiers, a trailing return type or a
# constructor's initialisers after it). Lambdas and classes inside a
# function count as the function's lines.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
limit=${2:-150}
list=${FUNCTION_LENGTHS_LIST:-}
exceptions=${LONG_FUNCTIONS:-$root/tools/long_functions.txt}
cd "$root"
files=$(find host core render sound world actors ui platform installer -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
# shellcheck disable=SC2086
awk -v limit="${list:-$limit}" -v listing="${list:+1}" -v exceptions="$exceptions" '
  BEGIN {
    if (!listing) {
      while ((getline entry < exceptions) > 0) {
        if (entry ~ /^[ \t]*(#|$)/) continue
        split(entry, part, /[ \t]+/)
        excused[part[1] " " part[2]] = 1
      }
      close(exceptions)
    }
  }
  function reset_file() {
    depth = 0; in_comment = 0; in_macro = 0; stmt = ""; stmt_line = 0; fdepth = 0; init_depth = 0
  }
  # The text of a line without comments, strings and character literals.
  function clean(s,    out, i, c, n, q) {
    out = ""; n = length(s); i = 1
    while (i <= n) {
      c = substr(s, i, 1)
      if (in_comment) {
        if (c == "*" && substr(s, i + 1, 1) == "/") { in_comment = 0; i += 2; continue }
        i++; continue
      }
      if (c == "/" && substr(s, i + 1, 1) == "/") break
      if (c == "/" && substr(s, i + 1, 1) == "*") { in_comment = 1; i += 2; out = out " "; continue }
      if (c == "\"" || c == "\047") {
        q = c; i++
        while (i <= n) {
          c = substr(s, i, 1)
          if (c == "\\") { i += 2; continue }
          if (c == q) break
          i++
        }
        i++; out = out "0"; continue
      }
      out = out c; i++
    }
    return out
  }
  # Whether a statement at namespace or class scope, before a brace, is the
  # head of a function.
  function is_head(s,    t, p) {
    if (s ~ /^[ \t]*(template[ \t]*<.*>[ \t]*)?(class|struct|union|enum|namespace)([ \t]|$)/) return 0
    if (index(s, "(") == 0) return 0
    t = s
    while ((p = index(t, ")")) > 0) t = substr(t, p + 1)
    gsub(/::/, "", t)
    return t ~ /^[ \t]*(const|override|final|noexcept|mutable|volatile|&|&&|[ \t])*(->[^=;:]*)?(:.*)?[ \t]*$/
  }
  # Whether the head has a constructor initializer list after its parameters.
  function has_initializers(s,    t, p) {
    t = s
    while ((p = index(t, ")")) > 0) t = substr(t, p + 1)
    gsub(/::/, "", t)
    return t ~ /:/
  }
  function head_name(s,    p, t) {
    p = index(s, "(")
    t = substr(s, 1, p - 1)
    sub(/[ \t]+$/, "", t)
    if (match(t, /[A-Za-z_0-9:~<>,=+*\/!&|\[\]-]+$/)) t = substr(t, RSTART)
    return t
  }
  FNR == 1 { reset_file() }
  {
    line = $0
    if (!in_comment && (in_macro || line ~ /^[ \t]*#/)) {
      in_macro = (line ~ /\\$/)
      next
    }
    s = clean(line)
    n = length(s)
    for (i = 1; i <= n; i++) {
      c = substr(s, i, 1)
      if (fdepth > 0) {
        if (c == "{") depth++
        else if (c == "}") {
          depth--
          if (depth < fdepth) {
            len = FNR - fstart + 1
            if (len > limit) {
              if ((FILENAME " " fname) in excused) {
                used[FILENAME " " fname] = 1
              } else {
                printf "%s:%d: %s is %d lines\n", FILENAME, fstart, fname, len
                over++
              }
            }
            fdepth = 0; stmt = ""
          }
        }
        continue
      }
      if (c == ";") { stmt = ""; continue }
      # An access label starts what follows afresh.
      if (c == ":" && stmt ~ /^(public|private|protected)[ \t]*$/) { stmt = ""; continue }
      if (c == "{") {
        if (init_depth > 0) { init_depth++; stmt = stmt c; continue }
        prev = stmt; sub(/[ \t]+$/, "", prev)
        if (has_initializers(stmt) && prev ~ /[A-Za-z_0-9>]$/ && is_head(stmt)) { init_depth = 1; stmt = stmt c; continue }
        if (is_head(stmt)) { depth++; fdepth = depth; fstart = stmt_line; fname = head_name(stmt); continue }
        depth++; stmt = ""; continue
      }
      if (c == "}") {
        if (init_depth > 0) { init_depth--; stmt = stmt c; continue }
        depth--; stmt = ""; continue
      }
      if (stmt == "" && c ~ /[ \t]/) continue
      if (stmt == "") stmt_line = FNR
      stmt = stmt c
    }
    if (fdepth == 0 && stmt != "") stmt = stmt " "
  }
  END {
    if (listing) exit 0
    for (e in excused) {
      if (!(e in used)) {
        printf "tools/long_functions.txt: %s is no longer over %d lines: take it off the list\n", e, limit
        stale++
      }
    }
    if (over > 0) printf "%d function(s) over %d lines: split each into named steps\n", over, limit
    if (over > 0 || stale > 0) exit 1
  }
' $files

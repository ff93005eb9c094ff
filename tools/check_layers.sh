#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The dollshop developers
# SPDX-License-Identifier: MIT
# Fails, naming the file and the line, when a room of src/ includes a room above it or Qt it must not know.
#
# Every room shares src/ as its include root, so the compiler alone would let the toolkit include a shop
# header; this keeps the rooms in the order HACKING.md draws: pictures <- wardrobe <- shop, assortment <- app
# and pictures <- toolkit <- shop, assortment. Usage: check_layers.sh [source folder, src/ by default].
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"

# The rooms each room may include; "qt" stands for Qt's own headers, "ui" for the layouts uic makes.
declare -A allowed=(
  [pictures]="pictures"
  [wardrobe]="wardrobe pictures"
  [toolkit]="toolkit pictures qt"
  [shop]="shop assortment toolkit wardrobe pictures qt ui"
  [assortment]="assortment shop toolkit wardrobe pictures qt ui"
  [app]="app shop assortment toolkit wardrobe pictures qt"
)

# One pass of awk over every file: the room of a file is its first folder under src/.
mapfile -d '' files < <(find "$src" -mindepth 2 -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) -print0 | sort -z)
rules="$(for room in "${!allowed[@]}"; do echo "$room ${allowed[$room]}"; done)"
awk -v src="$src/" -v rules="$rules" -v self="$(basename "$0")" '
  BEGIN {
    split(rules, lines, "\n")
    for (i in lines) {
      n = split(lines[i], words, " ")
      for (j = 2; j <= n; ++j) may[words[1], words[j]] = 1
      known[words[1]] = 1
    }
  }
  FNR == 1 {
    room = substr(FILENAME, length(src) + 1)
    sub(/\/.*/, "", room)
    if (!(room in known)) {
      print FILENAME ": the room \x27" room "\x27 has no place in the layers; give it one in " self
      ++faults
    }
  }
  /^[ \t]*#[ \t]*include/ && (room in known) {
    target = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*/, "", target)
    sub(/[ \t]*(\/\/.*)?$/, "", target)
    if (target ~ /^<Q/) reach = "qt"
    else if (target ~ /^"ui_/) reach = "ui"
    else if (target ~ /^"[^"\/]*\//) { reach = substr(target, 2); sub(/\/.*/, "", reach) }
    else if (target ~ /^"/) { print FILENAME ":" FNR ": includes " target " without its room\x27s name"; ++faults; next }
    else next
    if (!((room, reach) in may)) { print FILENAME ":" FNR ": " room " may not include " target; ++faults }
  }
  END {
    if (faults) { print faults " includes cross the layers"; exit 1 }
    print "every room of " substr(src, 1, length(src) - 1) " includes only the rooms below it"
  }
' "${files[@]}"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The dollshop developers
# SPDX-License-Identifier: MIT
# Proves the fit check can fail: our earlier garments in misfits/, which did not fit, must each be caught.
# Usage: fit_check_catches_misfits.sh <dollshop_fit_check> <repository>
set -euo pipefail
check=$1
repository=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$repository/vamu" "$work/vamu"
cp "$repository"/tools/artwork/misfits/*.bmp "$work/vamu/"

if (cd "$work" && "$check") >"$work/report"; then
  echo "the fit check passed a wardrobe with garments that do not fit"
  exit 1
fi
status=0
expect() {
  if ! grep -q -- "$1" "$work/report"; then
    echo "not caught: $1"
    status=1
  fi
}
# The tutu that swallowed her hands, and left a line of skin beside a long sleeve.
expect "^skirt 5, blouse none, socks none, shoes none, hat none: a garment covers a hand, first at"
expect "^skirt 5, blouse 4, socks none, shoes none, hat none: a sliver of the doll shows between two garments"
# The pleated mini whose sides showed beside every blouse.
expect "^skirt 1, blouse 1, socks none, shoes none, hat none: the skirt shows beside the blouse above its hem"
# The frilly socks that stuck out of the ankle boots.
expect "^skirt none, blouse none, socks 1, shoes 3, hat none: a sock shows beside the shoe"
[ "$status" -eq 0 ] || cat "$work/report"
exit "$status"

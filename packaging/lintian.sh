#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The dollshop developers
# SPDX-License-Identifier: MIT
# Packs the game with CPack into a folder of its own and fails when lintian finds any error or warning in the
# package. Usage: lintian.sh CPACK CPACK_CONFIG
set -euo pipefail
cpack=$1
config=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$cpack" --config "$config" -B "$out" >/dev/null
package=$(find "$out" -maxdepth 1 -name '*.deb' | head -n 1)
[ -n "$package" ] || { echo "CPack made no package" >&2; exit 1; }
# Root is warned against, not refused; the tests run as whoever runs them.
lintian --fail-on error,warning --display-level '>=warning' "$package" 2> >(grep -v 'running with root privileges' >&2)
echo "lintian: no error or warning in $(basename "$package")"

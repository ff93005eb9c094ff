#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The dollshop developers
# SPDX-License-Identifier: MIT
# Runs every input we know of through the fuzz target once, under its ASan and UBSan and within
# 64 MB: the seeds, the crafted huge pictures, the BMP Suite, the game's artwork and every input
# that ever crashed it.
# Usage: fuzz/replay.sh <fuzz build folder>
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: fuzz/replay.sh <fuzz build folder>}"
mapfile -t inputs < <(
  find "$build/seeds" "$build/crafted" "$root/tests/data/bmpsuite" "$root/vamu" -type f -name '*.bmp'
  find "$root/fuzz/regressions" -type f ! -name '*.md'
)
# An empty list would make libFuzzer fuzz instead of replay.
[ "${#inputs[@]}" -gt 0 ] || { echo "no inputs to replay" >&2; exit 1; }
source "$root/fuzz/limits.sh"
# File arguments are run once each; the target exits non-zero at the first fault.
"$build/fuzz_picture" "${limits[@]}" "${inputs[@]}" 2>&1 | grep -v -e '^Running: ' -e '^Executed '
echo "replayed ${#inputs[@]} inputs"

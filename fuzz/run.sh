#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The dollshop developers
# SPDX-License-Identifier: MIT
# Fuzzes the picture reader and keyed drawing for the given number of minutes: fuzz/run.sh 10
# Further arguments go to libFuzzer (e.g. -jobs=2). New inputs gather in build-fuzz/corpus,
# crashing ones in build-fuzz/crashes/: copy those into fuzz/regressions/ once fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:?usage: fuzz/run.sh MINUTES [libFuzzer options...]}"
shift
source tools/packages.sh
ensure_packages cmake ninja-build clang libclang-rt-14-dev
[ -f build-fuzz/CMakeCache.txt ] || cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz
mkdir -p build-fuzz/corpus build-fuzz/crashes
source fuzz/limits.sh
# The first folder receives new inputs; the others only seed it.
exec build-fuzz/fuzz_picture -max_total_time=$((minutes * 60)) -print_final_stats=1 "${limits[@]}" \
  -dict=fuzz/bmp.dict -artifact_prefix=build-fuzz/crashes/ "$@" \
  build-fuzz/corpus build-fuzz/seeds build-fuzz/crafted tests/data/bmpsuite vamu fuzz/regressions

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The dollshop developers
# SPDX-License-Identifier: MIT
# Installs what is missing, builds, and runs every test headless: first the whole suite under
# AddressSanitizer, LeakSanitizer and UBSan, then the main build's, whose CTest summary ends the output.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
# Warnings fail the tests' builds; a player's first ./run.sh configures without that.
cmake --preset default -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
build_game
ctest --preset default

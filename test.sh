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
# The same build/ as ./run.sh's: what it built for the game is not built again.
cmake --preset default >/dev/null
cmake --build --preset default
ctest --preset default

#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless; CTest's summary ends the output.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
build_game
ctest --test-dir build --output-on-failure -j 2

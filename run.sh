#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The dollshop developers
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the game and starts it from here, where it finds vamu/.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"
build_game
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to show the game on: start it in a virtual one with 'xvfb-run -a ./run.sh'." >&2
  exit 1
fi
exec build/dollshop

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The dollshop developers
# SPDX-License-Identifier: MIT
# Renders docs/screenshot.png: the shop window with a dressed doll, drawn offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"
build_game
QT_QPA_PLATFORM=offscreen build/tools/screenshot/dollshop_screenshot . docs/screenshot.png
echo "docs/screenshot.png"

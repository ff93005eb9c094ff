#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The dollshop developers
# SPDX-License-Identifier: MIT
# Renders docs/outfits.png: eight outfits side by side, composed from vamu/ as the game composes the doll.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"
build_game
build/tools/artwork/dollshop_outfit_sheet docs/outfits.png
echo "docs/outfits.png"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The dollshop developers
# SPDX-License-Identifier: MIT
# Renders docs/wardrobe-before-after.png: a skirt drawn as a child might, soft-edged and with a magenta flower, on
# the sheet `dollshop-wardrobe export` gives, then after `dollshop-wardrobe build`: worn as the game draws it (the
# preview's outfit with skirt 3) and on its thumbnail card, twice its size.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" imagemagick
[ -f build/CMakeCache.txt ] || cmake --preset default
cmake --build build --target dollshop-wardrobe
tool=$PWD/build/dollshop-wardrobe
out=$PWD/docs/wardrobe-before-after.png
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r vamu "$work/vamu"
cd "$work"

"$tool" export vamu-src >/dev/null
# Drawn with ImageMagick's antialiasing on: every edge soft, as a brush leaves it.
convert -size 231x560 xc:none \
  -fill '#2BA39B' -stroke '#17625D' -strokewidth 2 \
  -draw "path 'M 80,247 L 150,247 Q 168,290 176,338 Q 148,350 116,347 Q 84,350 58,338 Q 64,290 80,247 Z'" \
  -fill '#17625D' -stroke none -draw "rectangle 80,247 150,256" \
  -fill white -draw "circle 90,280 90,284" -draw "circle 140,285 140,289" -draw "circle 100,320 100,324" \
  -draw "circle 150,322 150,326" -draw "circle 75,315 75,319" -draw "circle 124,270 124,274" \
  -fill '#FF00FF' -draw "circle 110,300 110,306" -draw "circle 122,300 122,306" -draw "circle 116,292 116,298" \
  -draw "circle 116,308 116,314" -fill '#FFD23C' -draw "circle 116,300 116,303" \
  vamu-src/skirt3.png
"$tool" build vamu-src >/dev/null 2>warnings || { cat warnings >&2; exit 1; }

# The preview's fourth doll wears skirt 3; its thumbnail is shown twice its size, pixel for pixel.
convert \
  \( -size 231x560 pattern:checkerboard vamu-src/skirt3.png -composite \) \
  \( vamu-preview.png -crop 231x560+725+8 +repage \) \
  \( vamu/sk3.bmp -filter point -resize 200% \) \
  -bordercolor white -border 8 -background white -gravity center +append -define png:exclude-chunks=date,time "$out"
echo "$out"

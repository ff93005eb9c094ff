#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The dollshop developers
# SPDX-License-Identifier: MIT
# Proves the fit check can fail: each of our earlier garments and thumbnails in misfits/, which did not fit, must be
# caught by `dollshop-wardrobe check --strict` when it takes the place of today's in a copy of the wardrobe. A misfit
# named "skirt1-beside-shorts.bmp" takes the place of skirt1.bmp.
# Usage: fit_check_catches_misfits.sh <dollshop-wardrobe> <repository>
set -euo pipefail
check=$1
repository=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
# caught MISFIT PATTERN: the fit check fails with MISFIT in the wardrobe, and its report has a line matching PATTERN.
caught() {
  local misfit=$1 pattern=$2
  local report="$work/${misfit%.bmp}.report"
  local replaced="${misfit%%-*}"
  replaced="${replaced%.bmp}.bmp"
  if [ ! -f "$report" ]; then
    rm -rf "$work/vamu"
    cp -r "$repository/vamu" "$work/vamu"
    cp "$repository/tools/artwork/misfits/$misfit" "$work/vamu/$replaced"
    if LC_ALL=C.UTF-8 "$check" check --strict --from "$work/vamu" >"$report" 2>&1; then
      echo "the fit check passed a wardrobe with $misfit, which does not fit"
      status=1
    fi
  fi
  if ! grep -qE -- "$pattern" "$report"; then
    echo "not caught with $misfit: $pattern"
    cat "$report"
    status=1
  fi
}
# The tutu that swallowed her hands, and left a line of skin beside a long sleeve.
caught skirt5.bmp "^warning: skirt5: a garment covers a hand, first at"
caught skirt5.bmp "^warning: skirt5 \+ blouse4: a sliver of the doll shows between two garments"
# The pleated mini whose sides showed beside every blouse.
caught skirt1.bmp "^warning: skirt1 \+ blouse1: the skirt shows beside the blouse above its hem"
# The frilly socks that stuck out of the ankle boots.
caught socks1.bmp "^warning: socks1 \+ shoes3: a sock shows beside the shoe"
# The ruffled skirt whose lower ruffle floated free below the upper one, the legs showing between.
caught skirt7.bmp "^error: .*/skirt7.bmp: the garment comes apart in 2 pieces of [0-9]+ and [0-9]+ pixels, where it is one piece, first at"
# The strap shoes whose straps floated above them: four pieces for two feet.
caught shoes1.bmp "^error: .*/shoes1.bmp: the garment comes apart in 4 pieces of [0-9]+, [0-9]+, [0-9]+ and [0-9]+ pixels, where it is one piece a foot"
# The cap and the bobble hat that sat down on her brows.
caught hat3.bmp "^warning: .*/hat3.bmp: the hat comes down to her brows"
caught hat4.bmp "^warning: .*/hat4.bmp: the hat comes down to her brows"
# The pleated mini drawn for her earlier body, her shorts showing beside it at her hips.
caught skirt1-beside-shorts.bmp "^warning: skirt1: her shorts show beside the skirt, first at"
# The striped knee socks drawn for it, joined into one band across the gap between her knees.
caught socks2-joined.bmp "^warning: .*/socks2.bmp: the pair is joined across her legs in a piece of [0-9]+ pixels on both legs, first at"
# The cards of the mini and the denim skirt drawn at the long skirt's scale, each skirt small in the middle of its card.
caught sk1-small.bmp "^warning: .*/skirt1.bmp: the garment is small on its card \(.*/vamu/sk1.bmp: [0-9]+ % across, [0-9]+ % down"
caught sk2-small.bmp "^warning: .*/skirt2.bmp: the garment is small on its card \(.*/vamu/sk2.bmp: [0-9]+ % across, [0-9]+ % down"
exit "$status"

#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The dollshop developers
# SPDX-License-Identifier: MIT
# Proves the fit check can fail: each of our earlier garments and thumbnails in misfits/, which did not fit, must be
# caught when it takes the place of today's in a copy of the wardrobe. A misfit named "skirt1-beside-shorts.bmp" takes
# the place of skirt1.bmp.
# Usage: fit_check_catches_misfits.sh <dollshop_fit_check> <repository>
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
    if (cd "$work" && "$check") >"$report"; then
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
caught skirt5.bmp "^skirt 5, blouse none, socks none, shoes none, hat none: a garment covers a hand, first at"
caught skirt5.bmp "^skirt 5, blouse 4, socks none, shoes none, hat none: a sliver of the doll shows between two garments"
# The pleated mini whose sides showed beside every blouse.
caught skirt1.bmp "^skirt 1, blouse 1, socks none, shoes none, hat none: the skirt shows beside the blouse above its hem"
# The frilly socks that stuck out of the ankle boots.
caught socks1.bmp "^skirt none, blouse none, socks 1, shoes 3, hat none: a sock shows beside the shoe"
# The ruffled skirt whose lower ruffle floated free below the upper one, the legs showing between.
caught skirt7.bmp "^skirt 7: the garment comes apart in 2 pieces of [0-9]+ and [0-9]+ pixels, where a skirt is one piece, first at"
# The strap shoes whose straps floated above them: four pieces for two feet.
caught shoes1.bmp "^shoes 1: the garment comes apart in 4 pieces of [0-9]+, [0-9]+, [0-9]+ and [0-9]+ pixels, where shoes are one piece a foot"
# The cap and the bobble hat that sat down on her brows.
caught hat3.bmp "^hat 3: the hat comes down to her brows"
caught hat4.bmp "^hat 4: the hat comes down to her brows"
# The pleated mini drawn for her earlier body, her shorts showing beside it at her hips.
caught skirt1-beside-shorts.bmp "^skirt 1, blouse none, socks none, shoes none, hat none: her shorts show beside the skirt, first at"
# The striped knee socks drawn for it, joined into one band across the gap between her knees.
caught socks2-joined.bmp "^socks 2: the pair is joined across her legs in a piece of [0-9]+ pixels on both legs, first at"
# The cards of the mini and the denim skirt drawn at the long skirt's scale, each skirt small in the middle of its card.
caught sk1-small.bmp "^skirt 1: the garment is small on its card \(vamu/sk1.bmp: [0-9]+ % across, [0-9]+ % down"
caught sk2-small.bmp "^skirt 2: the garment is small on its card \(vamu/sk2.bmp: [0-9]+ % across, [0-9]+ % down"
exit "$status"

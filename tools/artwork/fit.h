// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Whether the garments of a wardrobe fit: every garment alone, and every outfit the game can show.
#pragma once

#include "outfits.h"

#include <string>
#include <vector>

namespace fit {

// What the check found: a line for each garment at fault and for the first outfits at fault under each rule,
// then how many garments and outfits each rule caught; or the one line that says all fit.
struct Findings {
    std::vector<std::string> lines;
    bool fits = false;
};

// Checks the garments of the wardrobe, their thumbnails in vamu/ under the current folder, and all the outfits
// of everyOutfit() composed as the game composes them. Throws std::runtime_error naming a file the game cannot
// draw, or drawn otherwise than it reads.
Findings check(const outfits::Wardrobe &wardrobe);

}  // namespace fit

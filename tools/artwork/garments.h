// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The doll's wardrobe: 24 garments, each drawn by its own function from the body measurements.
#pragma once

#include "drawing.h"

#include <span>

namespace art {

struct Garment {
    const char *layer;  // file name of the full-sheet layer, without ".bmp"
    const char *thumbnail;  // file name of its 105 x 105 picture in the shop
    Drawing (*draw)();
};

std::span<const Garment> wardrobe();

}  // namespace art

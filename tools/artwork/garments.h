// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The doll's wardrobe: 24 garments, each drawn by its own function from the body measurements.
#pragma once

#include "drawing.h"

namespace art {

// Item `item` (1 upwards) of the category with code `code`, in the catalogue's numbering: skirt 5 is the
// pink tutu. Throws std::out_of_range for a garment we have not drawn.
Drawing drawGarment(int code, int item);

}  // namespace art

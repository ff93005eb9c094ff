// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What the game knows of garments: looking up categories and naming layer files.
#include "wardrobe/catalogue.h"

namespace wardrobe {

const Category *FindCategory(std::int32_t code)
{
    if (code < 1 || code > static_cast<std::int32_t>(kCategories.size()))
        return nullptr;
    return &kCategories[static_cast<std::size_t>(code - 1)];
}

std::string LayerPath(const Category &category, std::int32_t item)
{
    return std::string(category.layerStem) + std::to_string(item) + ".bmp";
}

}  // namespace wardrobe

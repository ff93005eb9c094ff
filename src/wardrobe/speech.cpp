// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What a screen reader says of the wardrobe: the garment in each thumbnail, and what the doll wears.
#include "wardrobe/speech.h"

namespace wardrobe {

namespace {

std::string itemName(const Category &category, std::int32_t item)
{
    return std::string(category.name) + ' ' + std::to_string(item);
}

}  // namespace

std::string slotName(const Category &category, int slot)
{
    if (slot < 1 || slot > category.items)
        return "Пусто";
    return itemName(category, slot);
}

std::string outfitDescription(const Outfit &outfit)
{
    // Read in the order she is dressed, so the same outfit always sounds the same.
    std::string worn;
    for (const Category *category : kLayerOrder) {
        const std::int32_t item = outfit[*category];
        if (item == 0)
            continue;
        worn += worn.empty() ? "Надето: " : ", ";
        worn += itemName(*category, item);
    }
    return worn.empty() ? "Ничего не надето" : worn;
}

}  // namespace wardrobe

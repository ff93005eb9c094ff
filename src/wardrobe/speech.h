// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What a screen reader says of the wardrobe: the garment in each thumbnail, and what the doll wears.
#pragma once

#include "wardrobe/catalogue.h"

#include <string>

namespace wardrobe {

// The garment in a thumbnail slot, counted from 1, such as "Юбка 3"; "Пусто" for a slot the category leaves empty.
std::string slotName(const Category &category, int slot);

// What the doll wears, bottom layer first, such as "Надето: Носки 2, Обувь 4, Юбка 3"; "Ничего не надето" for nothing.
std::string outfitDescription(const Outfit &outfit);

}  // namespace wardrobe

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What the game knows of garments: looking up categories and naming layer files.
#include "wardrobe/catalogue.h"

#include <algorithm>

namespace wardrobe {

const Category *findCategory(std::int32_t code)
{
    const auto found = std::ranges::find(kCategories, code, &Category::code);
    return found == kCategories.end() ? nullptr : &*found;
}

std::string layerPath(const Category &category, std::int32_t item)
{
    return std::string(category.layerStem) + std::to_string(item) + ".bmp";
}

std::string_view fileName(std::string_view path)
{
    return path.substr(path.rfind('/') + 1);
}

std::string inFolder(std::string_view path, const std::string &folder)
{
    return folder.empty() ? std::string(path) : folder + "/" + std::string(fileName(path));
}

}  // namespace wardrobe

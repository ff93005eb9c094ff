// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What the game knows of garments: the five categories, their picture files and the layer order.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace wardrobe {

inline constexpr int kSlots = 7;  // thumbnail places in the assortment window

struct Category {
    int code;  // 1 skirts, 2 blouses, 3 socks, 4 shoes, 5 headwear
    std::string_view button;  // object name of the shop window's button
    std::string_view name;  // the garment, in the player's words
    int items;  // thumbnail slots used, from slot 1 upwards
    std::array<std::string_view, kSlots> thumbnails;  // whole file names, in slot order
    std::string_view layerStem;  // layer of item n: stem, n, ".bmp"
    bool neededToBuy;  // a purchase needs a garment of this category
};

// In category-code order.
inline constexpr std::array<Category, 5> kCategories {{
    {1,
     "Skirt",
     "Юбка",
     7,
     {"vamu/sk1.bmp", "vamu/sk2.bmp", "vamu/sk3.bmp", "vamu/sk4.bmp", "vamu/sk5.bmp", "vamu/sk6.bmp", "vamu/sk7.bmp"},
     "vamu/skirt",
     true},
    {2,
     "Blouse",
     "Блузка",
     7,
     {"vamu/bl1.bmp", "vamu/bl2.bmp", "vamu/bl3.bmp", "vamu/bl4.bmp", "vamu/bl5.bmp", "vamu/bl6.bmp", "vamu/bl7.bmp"},
     "vamu/blouse",
     true},
    {3, "Socks", "Носки", 2, {"vamu/so1.bmp", "vamu/so2.bmp"}, "vamu/socks", false},
    {4, "Shoes", "Обувь", 4, {"vamu/sh1.bmp", "vamu/sh2.bmp", "vamu/sh3.bmp", "vamu/sh4.bmp"}, "vamu/shoes", true},
    {5, "hats", "Головной убор", 4, {"vamu/h1.bmp", "vamu/h2.bmp", "vamu/h3.bmp", "vamu/h4.bmp"}, "vamu/hat", false},
}};

// Bottom to top: socks, shoes, skirt, blouse, headwear.
inline constexpr std::array<int, 5> kLayerOrder {3, 4, 1, 2, 5};

inline constexpr std::string_view kBasePicture = "vamu/vamu.bmp";

// The category of a code, or nullptr for any other value (0 before the first choice).
const Category *FindCategory(std::int32_t code);

// Layer file of an item: the stem, the number in decimal, ".bmp".
std::string LayerPath(const Category &category, std::int32_t item);

// Item numbers worn, one per category, indexed by code minus 1; 0 means none.
using Outfit = std::array<std::int32_t, kCategories.size()>;

}  // namespace wardrobe

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What the game knows of garments: the five categories, their picture files and layer order, and what the doll wears.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace wardrobe {

inline constexpr int kSlots = 7;  // thumbnail places in the assortment window

// The category codes, by name for the code that stands for one category; 0 is none.
enum CategoryCode : int { kSkirts = 1, kBlouses = 2, kSocks = 3, kShoes = 4, kHeadwear = 5 };

struct Category {
    int code;  // a CategoryCode
    std::string_view button;  // object name of the shop window's button
    std::string_view name;  // the garment, in the player's words
    int items;  // thumbnail slots used, from slot 1 upwards
    std::array<std::string_view, kSlots> thumbnails;  // whole file names, in slot order
    std::string_view layerStem;  // layer of item n: stem, n, ".bmp"
    bool neededToBuy;  // a purchase needs a garment of this category
    int layer;  // place in the layer order, 1 for the bottom layer
};

// In category-code order.
inline constexpr std::array<Category, 5> kCategories {{
    {kSkirts,
     "Skirt",
     "Юбка",
     7,
     {"vamu/sk1.bmp", "vamu/sk2.bmp", "vamu/sk3.bmp", "vamu/sk4.bmp", "vamu/sk5.bmp", "vamu/sk6.bmp", "vamu/sk7.bmp"},
     "vamu/skirt",
     true,
     3},
    {kBlouses,
     "Blouse",
     "Блузка",
     7,
     {"vamu/bl1.bmp", "vamu/bl2.bmp", "vamu/bl3.bmp", "vamu/bl4.bmp", "vamu/bl5.bmp", "vamu/bl6.bmp", "vamu/bl7.bmp"},
     "vamu/blouse",
     true,
     4},
    {kSocks, "Socks", "Носки", 2, {"vamu/so1.bmp", "vamu/so2.bmp"}, "vamu/socks", false, 1},
    {kShoes,
     "Shoes",
     "Обувь",
     4,
     {"vamu/sh1.bmp", "vamu/sh2.bmp", "vamu/sh3.bmp", "vamu/sh4.bmp"},
     "vamu/shoes",
     true,
     2},
    {kHeadwear,
     "hats",
     "Головной убор",
     4,
     {"vamu/h1.bmp", "vamu/h2.bmp", "vamu/h3.bmp", "vamu/h4.bmp"},
     "vamu/hat",
     false,
     5},
}};

// Every place in the layer order holds exactly one category.
constexpr bool layerPlacesTakenOnce()
{
    std::array<bool, kCategories.size()> taken {};
    for (const Category &category : kCategories) {
        const auto place = static_cast<std::size_t>(category.layer - 1);
        if (place >= taken.size() || taken[place])
            return false;
        taken[place] = true;
    }
    return true;
}
static_assert(layerPlacesTakenOnce(), "every category has a place of its own in the layer order");

// The categories bottom layer first, as the doll is dressed: socks, shoes, skirt, blouse, headwear.
constexpr std::array<const Category *, kCategories.size()> inLayerOrder()
{
    std::array<const Category *, kCategories.size()> order {};
    for (const Category &category : kCategories)
        order[static_cast<std::size_t>(category.layer - 1)] = &category;
    return order;
}

inline constexpr std::array<const Category *, kCategories.size()> kLayerOrder = inLayerOrder();

inline constexpr std::string_view kBasePicture = "vamu/vamu.bmp";

// The category of a code, or nullptr for any other value (0 before the first choice).
const Category *findCategory(std::int32_t code);

constexpr const Category &categoryOf(CategoryCode code)
{
    return *std::ranges::find(kCategories, static_cast<int>(code), &Category::code);
}

// Layer file of an item: the stem, the number in decimal, ".bmp".
std::string layerPath(const Category &category, std::int32_t item);

// The name of a picture the game reads, without its folder: "skirt3.bmp" for "vamu/skirt3.bmp".
std::string_view fileName(std::string_view path);

// A picture the game reads from vamu/, in another folder: "mine/skirt3.bmp" for "vamu/skirt3.bmp" in "mine";
// the path as it is for no folder.
std::string inFolder(std::string_view path, const std::string &folder);

// What the doll wears: one item number per category, 0 for none.
class Outfit {
public:
    constexpr Outfit() = default;
    // Item numbers in category-code order.
    constexpr Outfit(std::int32_t skirt, std::int32_t blouse, std::int32_t socks, std::int32_t shoes,
                     std::int32_t headwear)
        : items_ {skirt, blouse, socks, shoes, headwear}
    { }

    constexpr std::int32_t operator[](const Category &category) const { return items_[slot(category)]; }
    constexpr std::int32_t &operator[](const Category &category) { return items_[slot(category)]; }

    friend constexpr bool operator==(const Outfit &, const Outfit &) = default;

private:
    static constexpr std::size_t slot(const Category &category) { return static_cast<std::size_t>(category.code - 1); }

    std::array<std::int32_t, kCategories.size()> items_ {};
};

}  // namespace wardrobe

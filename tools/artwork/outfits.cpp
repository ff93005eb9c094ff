// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The committed pictures composed into outfits exactly as the game composes the doll, for checks and the sheet.
#include "outfits.h"

#include <stdexcept>

namespace outfits {

namespace {

// Errors are thrown again with the path in front, so the caller learns which file failed. The key
// colour can only be taken after loading, since it is the picture's own pixel (1, 1).
std::unique_ptr<TBitmap> load(const std::string &path, bool transparent)
{
    auto bitmap = std::make_unique<TBitmap>();
    try {
        bitmap->LoadFromFile(path);
    } catch (const std::exception &error) {
        throw std::runtime_error(path + ": " + error.what());
    }
    bitmap->Transparent = transparent;
    bitmap->TransparentColor = bitmap->Pixel(1, 1);
    return bitmap;
}

}  // namespace

// Starts from one empty outfit and, for each category, replaces the list by a copy of every outfit
// with each item from 0 up. Two categories of 2 and 3 items would take it from 1 to 3 to 12
// outfits, the later category changing fastest. The list is thus the product of all counts plus
// one.
std::vector<wardrobe::Outfit> everyOutfit()
{
    std::vector<wardrobe::Outfit> outfits {wardrobe::Outfit {}};
    for (const wardrobe::Category &category : wardrobe::kCategories) {
        std::vector<wardrobe::Outfit> grown;
        for (const wardrobe::Outfit &outfit : outfits) {
            for (int item = 0; item <= category.items; ++item) {
                wardrobe::Outfit next = outfit;
                next[category] = item;
                grown.push_back(next);
            }
        }
        outfits = std::move(grown);
    }
    return outfits;
}

std::string garmentWord(const wardrobe::Category &category)
{
    const std::string_view stem = category.layerStem;
    return std::string(stem.substr(stem.rfind('/') + 1));
}

std::string describe(const wardrobe::Outfit &outfit)
{
    std::string text;
    for (const wardrobe::Category &category : wardrobe::kCategories) {
        text += (text.empty() ? "" : ", ") + garmentWord(category) + " "
            + (outfit[category] == 0 ? std::string("none") : std::to_string(outfit[category]));
    }
    return text;
}

// Items are loaded in rising order, so item n ends up at index n - 1, which layer() relies on. A
// file that fails to load throws out of the constructor, and no half-filled Wardrobe is left.
Wardrobe::Wardrobe() : base_(load(std::string(wardrobe::kBasePicture), false))
{
    for (const wardrobe::Category &category : wardrobe::kCategories) {
        auto &items = layers_[category.code];
        for (int item = 1; item <= category.items; ++item) {
            items.push_back(load(wardrobe::layerPath(category, item), true));
        }
    }
}

const TBitmap &Wardrobe::layer(int code, int item) const
{
    // Both lookups are checked: an unknown code, an item past the count or item 0, whose index
    // wraps to a huge number, throws std::out_of_range.
    return *layers_.at(code).at(static_cast<std::size_t>(item - 1));
}

void Wardrobe::compose(const wardrobe::Outfit &outfit, TBitmap &doll) const
{
    // As the game composes her, files read anew and all: what the player sees is what is checked.
    wardrobe::BitmapDisplay display(doll);
    // The compositor reports failures through the callback, so they are gathered here and turned
    // into an exception after the redraw. Only the first path is named.
    std::vector<std::string> failed;
    const wardrobe::Compositor compositor(display, [&](const std::string &path) { failed.push_back(path); });
    compositor.redraw(outfit);
    if (!failed.empty())
        throw std::runtime_error(failed.front() + ": cannot be drawn");
}

}  // namespace outfits

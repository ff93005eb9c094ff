// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// A wardrobe's pictures composed into outfits exactly as the game composes the doll, for checks and sheets.
#include "outfits.h"

#include <stdexcept>

namespace outfits {

namespace {

// Loads a wardrobe's pictures, lists the possible outfits and lays composed dolls out on one
// sheet. A Wardrobe reads the base and all layers when it is built and hands them out through base
// and layer. Its compose does not use those copies: it runs the game's compositor over the files
// in the same folder. The sheet takes its cell size from the base picture and copies each composed
// doll into its cell.
constexpr int kGap = 8;
constexpr QRgb kPaper = 0xFFFFFFFF;

std::unique_ptr<TBitmap> load(const std::string &path, bool transparent)
{
    auto bitmap = std::make_unique<TBitmap>();
    try {
        bitmap->LoadFromFile(path);
    } catch (const std::exception &error) {
        // The path is put in front so that the message names the file whatever the loader
        // reported.
        throw std::runtime_error(path + ": " + error.what());
    }
    bitmap->Transparent = transparent;
    bitmap->TransparentColor = bitmap->Pixel(1, 1);
    return bitmap;
}

}  // namespace

// Starts from one empty outfit and, category by category, replaces each outfit with a copy for
// every item, 0 included. Categories of 2 and 3 items would give 1 * 3 * 4 = 12 outfits.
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
    // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole stem is kept.
    return std::string(stem.substr(stem.rfind('/') + 1));
}

// Loading the base calls path, which reads folder_; folder_ must therefore stay declared before
// base_ in the class.
Wardrobe::Wardrobe(std::string folder) : folder_(std::move(folder)), base_(load(path(wardrobe::kBasePicture), false))
{
    for (const wardrobe::Category &category : wardrobe::kCategories) {
        auto &items = layers_[category.code];
        for (int item = 1; item <= category.items; ++item) {
            items.push_back(load(path(wardrobe::layerPath(category, item)), true));
        }
    }
}

const TBitmap &Wardrobe::layer(int code, int item) const
{
    // An unknown code or item throws std::out_of_range. Item 0 does too, as -1 becomes a huge
    // index.
    return *layers_.at(code).at(static_cast<std::size_t>(item - 1));
}

void Wardrobe::compose(const wardrobe::Outfit &outfit, TBitmap &doll) const
{
    // As the game composes her, files read anew and all: what the player sees is what is checked.
    wardrobe::BitmapDisplay display(doll);
    // The compositor reports failures through the callback, so they are gathered and the first is
    // thrown once redraw returns. By then the doll may be partly painted.
    std::vector<std::string> failed;
    const wardrobe::Compositor compositor(
        display, [&](const std::string &path) { failed.push_back(path); }, folder_);
    compositor.redraw(outfit);
    if (!failed.empty())
        throw std::runtime_error(failed.front() + ": cannot be drawn");
}

QImage sheet(const Wardrobe &wardrobe, const std::vector<wardrobe::Outfit> &outfits, int columns)
{
    const int width = wardrobe.base().Width();
    const int height = wardrobe.base().Height();
    const int count = static_cast<int>(outfits.size());
    // Rounds up so that a last, partly filled row gets its space: 9 outfits in 4 columns take (9 +
    // 3) / 4 = 3 rows. There must be at least one column.
    const int rows = (count + columns - 1) / columns;
    QImage paper(kGap + columns * (width + kGap), kGap + rows * (height + kGap), QImage::Format_RGB32);
    paper.fill(kPaper);
    // One bitmap serves all outfits, so each is copied to the paper before the next is composed.
    TBitmap doll;
    doll.SetSize(width, height, clWhite);
    for (int i = 0; i < count; ++i) {
        wardrobe.compose(outfits[static_cast<std::size_t>(i)], doll);
        const int left = kGap + i % columns * (width + kGap);
        const int top = kGap + i / columns * (height + kGap);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                paper.setPixel(left + x, top + y, 0xFF000000 | doll.Pixel(x, y));
            }
        }
    }
    return paper;
}

}  // namespace outfits

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// A wardrobe's pictures composed into outfits exactly as the game composes the doll, for checks and sheets.
#pragma once

#include "pictures/bitmap.h"
#include "wardrobe/catalogue.h"
#include "wardrobe/compositor.h"

#include <QImage>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace outfits {

// Every outfit the game can show: each category's item from 0 (none) to its count.
std::vector<wardrobe::Outfit> everyOutfit();

// The category's garment in file-name words: "skirt", "blouse", "socks", "shoes", "hat".
std::string garmentWord(const wardrobe::Category &category);

// The base picture and every layer of a wardrobe, read once.
class Wardrobe {
public:
    // The pictures of `folder`, or of vamu/ under the current folder for none. Throws std::runtime_error naming
    // the file that cannot be read.
    explicit Wardrobe(std::string folder = {});

    // Where a picture the game names vamu/<name> lies in this wardrobe.
    std::string path(std::string_view gamePath) const { return wardrobe::inFolder(gamePath, folder_); }
    const TBitmap &base() const { return *base_; }
    // Item 1 upwards of the category with that code; keyed on its pixel (1, 1), as the game keys it.
    const TBitmap &layer(int code, int item) const;

    // Composes the doll wearing the outfit through the game's own compositor, from the files; throws
    // std::runtime_error naming a file that cannot be drawn.
    void compose(const wardrobe::Outfit &outfit, TBitmap &doll) const;

private:
    std::string folder_;
    std::unique_ptr<TBitmap> base_;
    std::map<int, std::vector<std::unique_ptr<TBitmap>>> layers_;  // by category code, then item - 1
};

// The doll in each outfit, composed as the game composes her, side by side on white paper, `columns` to a row.
QImage sheet(const Wardrobe &wardrobe, const std::vector<wardrobe::Outfit> &outfits, int columns);

}  // namespace outfits

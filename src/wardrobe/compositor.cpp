// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Composes the doll from picture files onto a canvas: the base picture, then each worn garment colour-keyed.
#include "wardrobe/compositor.h"

#include <utility>

namespace wardrobe {

Compositor::Compositor(Display &display, std::function<void(const std::string &path)> failed, std::string folder)
    : display_(display), failed_(std::move(failed)), folder_(std::move(folder))
{ }

bool Compositor::drawLayer(const std::string &path, int x, int y, bool transparent) const
{
    try {
        // Only the part that falls on the display is decoded, keyed on the colour at (1, 1) wherever that lies;
        // the display's canvas is asked for only once the file has been read.
        return drawPictureFile(
            path, x, y, transparent, display_.width(), display_.height(), [this] { return display_.canvas(); },
            &spare_);
    } catch (...) {
        failed_(path);
        return false;
    }
}

void Compositor::redraw(const Outfit &outfit) const
{
    // Only the base picture erases the last composite; without it, start from white so that no
    // garment taken off stays on the doll.
    if (!drawLayer(inFolder(kBasePicture, folder_), 0, 0, false))
        display_.canvas()->Fill(clWhite);
    for (const Category *category : kLayerOrder) {
        if (const std::int32_t item = outfit[*category]; item != 0)
            drawLayer(inFolder(layerPath(*category, item), folder_), 0, 0, true);
    }
}

}  // namespace wardrobe

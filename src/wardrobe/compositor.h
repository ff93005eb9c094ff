// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Composes the doll from picture files onto a canvas: the base picture, then each worn garment colour-keyed.
#pragma once

#include "pictures/bitmap.h"
#include "wardrobe/catalogue.h"

#include <functional>
#include <string>

namespace wardrobe {

class Compositor {
public:
    // The canvas is asked for only once a picture file has been read, so that a display without a
    // picture keeps none while every file fails. failed hears the path of each file that could not
    // be drawn, as it was passed.
    Compositor(std::function<TCanvas *()> canvas, std::function<void(const std::string &path)> failed);

    // Draws one picture file with its top-left corner at (x, y). A transparent picture leaves out
    // the pixels of its colour at (1, 1), where a layer's background stands inside any one-pixel
    // frame. Tells whether anything was drawn: not for a file that failed, nor for a zero-byte one.
    bool drawLayer(const std::string &path, int x, int y, bool transparent) const;

    // The base picture opaque, then every worn garment keyed, in layer order, each failing alone.
    void redraw(const Outfit &outfit) const;

private:
    std::function<TCanvas *()> canvas_;
    std::function<void(const std::string &path)> failed_;
};

}  // namespace wardrobe

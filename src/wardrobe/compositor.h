// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Composes the doll from picture files onto a canvas: the base picture, then each worn garment colour-keyed.
#pragma once

#include "pictures/bitmap.h"
#include "wardrobe/catalogue.h"

#include <functional>
#include <string>

namespace wardrobe {

// Where the doll is drawn. Its size is known before any file is read, so that only what can fall on it
// is decoded; its canvas is asked for only once a file has been read, so that a display without a
// picture keeps none while every file fails.
class Display {
public:
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual TCanvas *canvas() = 0;

protected:
    ~Display() = default;
};

// A display that is a bitmap of its own: the doll of the tools, the tests and the benchmarks.
class BitmapDisplay : public Display {
public:
    explicit BitmapDisplay(TBitmap &bitmap) : bitmap_(bitmap) { }
    int width() const override { return bitmap_.Width(); }
    int height() const override { return bitmap_.Height(); }
    TCanvas *canvas() override { return bitmap_.Canvas(); }

private:
    TBitmap &bitmap_;
};

class Compositor {
public:
    // failed hears the path of each file that could not be drawn, as it was passed. The game's pictures are
    // those of vamu/; a tool may compose the doll from another folder's.
    Compositor(Display &display, std::function<void(const std::string &path)> failed, std::string folder = {});

    // Draws one picture file with its top-left corner at (x, y). A transparent picture leaves out
    // the pixels of its colour at (1, 1), where a layer's background stands inside any one-pixel
    // frame. Tells whether anything was drawn: not for a file that failed, nor for a zero-byte one.
    bool drawLayer(const std::string &path, int x, int y, bool transparent) const;

    // The base picture opaque, then every worn garment keyed, in layer order, each failing alone.
    void redraw(const Outfit &outfit) const;

private:
    Display &display_;
    std::function<void(const std::string &path)> failed_;
    std::string folder_;  // empty for vamu/ under the current folder
    // What the last drawing left, which the next one reads and decodes into.
    mutable bmp::Spare spare_;
};

}  // namespace wardrobe

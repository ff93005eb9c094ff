// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Pictures in memory and colour-keyed drawing between them; plain C++ so that it can be fuzzed alone.
#pragma once

#include "pictures/bmp_reader.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// A colour as 0x00RRGGBB.
using TColor = std::uint32_t;
inline constexpr TColor clWhite = 0xFFFFFF;
// No colour at all: it matches no pixel, so keying on it leaves nothing out.
inline constexpr TColor clNone = 0x1FFFFFFF;

class TBitmap;

// Drawing surface of a bitmap. Its owner may ask to hear of every change, to repaint.
class TCanvas {
public:
    explicit TCanvas(TBitmap &target) : target_(target) { }

    // Draws source at its own size with its top-left corner at (x, y), clipped to this canvas.
    // A transparent source leaves out the pixels of exactly its key colour; an empty one draws nothing.
    void Draw(int x, int y, const TBitmap &source);
    void Fill(TColor colour);
    TColor Pixel(int x, int y) const;

    std::function<void()> OnChange;

private:
    void Changed() const;

    TBitmap &target_;
};

class TBitmap {
public:
    TBitmap() = default;
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;

    // Replaces the picture by the file's; throws bmp::BitmapError. A zero-byte file gives the empty picture.
    void LoadFromFile(const std::string &path);
    void SetSize(int width, int height, TColor fill);

    int Width() const noexcept { return file_ ? file_->width() : picture_.width; }
    int Height() const noexcept { return file_ ? file_->height() : picture_.height; }
    bool Empty() const noexcept { return Width() == 0 || Height() == 0; }

    // Colour at (x, y) counted from the top-left corner as displayed; clNone outside the picture.
    TColor Pixel(int x, int y) const;

    // The picture scaled to width x height by nearest neighbour, as bmp::scale samples; a loaded
    // file is decoded straight to that size, never whole.
    bmp::Picture Scaled(int width, int height) const;

    // Rows of 0xFFRRGGBB pixels, top row first, Width() pixels each.
    const std::uint32_t *Bits() const;
    std::uint32_t *Bits();

    TCanvas *Canvas() noexcept { return &canvas_; }

    bool Transparent = false;
    TColor TransparentColor = clNone;

private:
    friend class TCanvas;

    // A picture loaded from a file stays as the file has it until its pixels are asked for: drawn,
    // it is decoded straight onto the canvas.
    void Decode() const;

    mutable bmp::Picture picture_;
    mutable std::optional<bmp::PictureFile> file_;
    TCanvas canvas_ {*this};
};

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

    // Draws the pixels source holds at its own size with its top-left corner at (x, y), clipped to this
    // canvas. A transparent source leaves out the pixels of exactly its key colour; an empty one draws nothing.
    void Draw(int x, int y, const TBitmap &source);
    void Fill(TColor colour);
    TColor Pixel(int x, int y) const;

    std::function<void()> OnChange;

private:
    friend bool drawPictureFile(const std::string &, int, int, bool, int, int, const std::function<TCanvas *()> &,
                                bmp::Spare *);

    void Changed() const;

    TBitmap &target_;
};

// Reads a picture file and draws it with its top-left corner at (x, y), as TCanvas::Draw draws the bitmap that
// LoadFromFile gives, keyed on its colour at (1, 1) when transparent, but straight from the file: only what falls
// on the canvas, of width x height, is decoded. canvasOf gives the canvas once the file has been read and
// checked, so that a file that fails asks for none and draws nothing; it throws bmp::BitmapError then. spare, if
// given, is kept by the caller from one drawing to the next, as bmp::Canvas says. Tells whether anything was
// drawn: nothing is for a zero-byte file.
bool drawPictureFile(const std::string &path, int x, int y, bool transparent, int width, int height,
                     const std::function<TCanvas *()> &canvasOf, bmp::Spare *spare = nullptr);

// A picture's decoded pixels; it never holds a file.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(const TBitmap &) = delete;
    TBitmap &operator=(const TBitmap &) = delete;

    // Replaces the picture by the whole of the file's; throws bmp::BitmapError and then keeps the
    // picture it had. A zero-byte file gives the empty picture.
    void LoadFromFile(const std::string &path);
    // The same, keeping only what the request asks for: the part of the picture in a window (its size
    // stays the file's), or the picture scaled.
    void LoadFromFile(const std::string &path, const bmp::Request &request);
    void SetSize(int width, int height, TColor fill);

    int Width() const noexcept { return decoded_.width; }
    int Height() const noexcept { return decoded_.height; }
    bool Empty() const noexcept { return decoded_.empty(); }

    // Colour at (x, y) counted from the top-left corner as displayed; clNone outside the picture and
    // where it was not decoded.
    TColor Pixel(int x, int y) const noexcept;

    // The pixels held: rows of 0xFFRRGGBB, top row first, of the whole picture unless it was loaded for
    // a window.
    const bmp::Picture &Held() const noexcept { return decoded_.part; }
    const bmp::Decoded &Contents() const noexcept { return decoded_; }
    const std::uint32_t *Bits() const noexcept { return decoded_.part.pixels.data(); }
    std::uint32_t *Bits() noexcept { return decoded_.part.pixels.data(); }

    TCanvas *Canvas() noexcept { return &canvas_; }

    bool Transparent = false;
    TColor TransparentColor = clNone;

private:
    friend class TCanvas;
    friend bool drawPictureFile(const std::string &, int, int, bool, int, int, const std::function<TCanvas *()> &,
                                bmp::Spare *);

    bmp::Decoded decoded_;
    std::optional<bmp::Point> probe_;
    TCanvas canvas_ {*this};
};

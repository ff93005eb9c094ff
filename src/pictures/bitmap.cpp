// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Pictures in memory and colour-keyed drawing between them.
#include "pictures/bitmap.h"

#include <algorithm>

namespace {

// Keeps a decoded picture, or only a window of it, as 0xFFRRGGBB pixels and draws into them from
// another bitmap or straight from a file. Loading and sizing replace the pixels without a word,
// while filling and drawing through the canvas end by calling OnChange. Colours go in with the top
// byte set and come out with it cleared.
constexpr std::uint32_t kOpaque = 0xFF000000;

}  // namespace

void TBitmap::LoadFromFile(const std::string &path)
{
    LoadFromFile(path, {});
}

void TBitmap::LoadFromFile(const std::string &path, const bmp::Request &request)
{
    // A load that throws leaves both members alone, so the probe always belongs to the picture
    // held.
    decoded_ = bmp::load(path, request);
    probe_ = request.probe;
}

void TBitmap::SetSize(int width, int height, TColor fill)
{
    // Clamped before the casts below: a negative side would turn into a huge unsigned count.
    width = std::max(width, 0);
    height = std::max(height, 0);
    decoded_ = {.width = width,
                .height = height,
                .part = {width, height,
                         std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                                    kOpaque | fill)}};
    probe_.reset();
}

TColor TBitmap::Pixel(int x, int y) const noexcept
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return clNone;
    const bmp::Picture &part = decoded_.part;
    // The part held may start inside the picture: with left at 10, x = 12 is column 2 of the part.
    const int column = x - decoded_.left;
    const int row = y - decoded_.top;
    if (column >= 0 && row >= 0 && column < part.width && row < part.height)
        return part.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(part.width)
                           + static_cast<std::size_t>(column)]
            & 0xFFFFFF;
    // The probed pixel answers even when it lies outside the part held.
    if (probe_ && probe_->x == x && probe_->y == y && decoded_.probed)
        return *decoded_.probed & 0xFFFFFF;
    return clNone;
}

TColor TCanvas::Pixel(int x, int y) const
{
    return target_.Pixel(x, y);
}

void TCanvas::Fill(TColor colour)
{
    std::ranges::fill(target_.decoded_.part.pixels, kOpaque | colour);
    Changed();
}

void TCanvas::Draw(int x, int y, const TBitmap &source)
{
    // Nothing matches a key outside the 24-bit colours, so a source keyed on none is drawn whole.
    const bool keyed = source.Transparent && source.TransparentColor <= 0xFFFFFF;
    // White becomes the key 0xFFFFFFFF; 0 equals no held pixel, since each has its top byte set.
    bmp::draw(source.decoded_, x, y, keyed ? kOpaque | source.TransparentColor : 0, target_.decoded_.part);
    Changed();
}

void TCanvas::Changed() const
{
    if (OnChange)
        OnChange();
}

bool drawPictureFile(const std::string &path, int x, int y, bool transparent, int width, int height,
                     const std::function<TCanvas *()> &canvasOf, bmp::Spare *spare)
{
    TCanvas *canvas = nullptr;
    const bool drawn = bmp::draw(path, x, y, transparent,
                                 {width, height,
                                  [&]() -> bmp::Picture & {
                                      canvas = canvasOf();
                                      return canvas->target_.decoded_.part;
                                  },
                                  spare});
    // Still null if no canvas was asked for, so nobody is told of a change.
    if (canvas)
        canvas->Changed();
    return drawn;
}

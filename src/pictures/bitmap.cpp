// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Pictures in memory and colour-keyed drawing between them.
#include "pictures/bitmap.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;

}  // namespace

void TBitmap::LoadFromFile(const std::string &path)
{
    bmp::PictureFile file = bmp::PictureFile::read(path);
    picture_ = {};
    file_ = std::move(file);
}

void TBitmap::SetSize(int width, int height, TColor fill)
{
    file_.reset();
    picture_.width = std::max(width, 0);
    picture_.height = std::max(height, 0);
    picture_.pixels.assign(static_cast<std::size_t>(picture_.width) * static_cast<std::size_t>(picture_.height),
                           kOpaque | fill);
}

TColor TBitmap::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return clNone;
    if (file_)
        return file_->pixel(x, y) & 0xFFFFFF;
    return picture_.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture_.width)
                           + static_cast<std::size_t>(x)]
        & 0xFFFFFF;
}

bmp::Picture TBitmap::Scaled(int width, int height) const
{
    return file_ ? file_->decodeScaled(width, height) : bmp::scale(picture_, width, height);
}

const std::uint32_t *TBitmap::Bits() const
{
    Decode();
    return picture_.pixels.data();
}

std::uint32_t *TBitmap::Bits()
{
    Decode();
    return picture_.pixels.data();
}

void TBitmap::Decode() const
{
    if (!file_)
        return;
    picture_ = file_->decode();
    file_.reset();
}

TColor TCanvas::Pixel(int x, int y) const
{
    return target_.Pixel(x, y);
}

void TCanvas::Fill(TColor colour)
{
    std::fill_n(target_.Bits(), static_cast<std::size_t>(target_.Width()) * static_cast<std::size_t>(target_.Height()),
                kOpaque | colour);
    Changed();
}

void TCanvas::Draw(int x, int y, const TBitmap &source)
{
    // Clip in 64 bits: positions near the int limits must not overflow.
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t {x} + source.Width(), target_.Width());
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t {y} + source.Height(), target_.Height());
    if (left >= right || top >= bottom)
        return;

    const std::optional<std::uint32_t> key = source.Transparent && source.TransparentColor <= 0xFFFFFF
        ? std::optional(kOpaque | source.TransparentColor)
        : std::nullopt;
    // First: a picture drawn on itself is decoded here.
    const bmp::Surface surface {target_.Bits(), target_.Width(), target_.Height()};
    if (source.file_) {
        source.file_->draw(surface, x, y, key);
    } else {
        const auto width = static_cast<std::size_t>(right - left);
        for (std::int64_t row = top; row < bottom; ++row)
            bmp::keyedCopy(source.picture_.pixels.data() + (row - y) * source.Width() + (left - x),
                           surface.pixels + row * surface.width + left, width, key);
    }
    Changed();
}

void TCanvas::Changed() const
{
    if (OnChange)
        OnChange();
}

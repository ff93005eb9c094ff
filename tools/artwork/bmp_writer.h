// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Our own writer of palettised Windows bitmaps: 8-bit (plain or RLE8) and 4-bit.
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

namespace art {

using Bytes = std::vector<std::uint8_t>;

// A picture as palette indices, top row first; the palette is sorted so that its order never varies.
struct Indexed {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;
    std::vector<std::uint8_t> pixels;
};

// Throws std::runtime_error when the picture has more than 256 colours.
Indexed palettise(const QImage &image);

// 8-bit, bottom-up, BI_RGB or BI_RLE8, whichever is smaller.
Bytes encodeBmp8(const Indexed &picture);
// 4-bit, bottom-up, BI_RGB; throws std::runtime_error above 16 colours.
Bytes encodeBmp4(const Indexed &picture);

}  // namespace art

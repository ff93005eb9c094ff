// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Our one writer of Windows bitmap files, of any layout the reader meets, broken ones too; plain C++.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace bmp_maker {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint32_t kRgb = 0;
inline constexpr std::uint32_t kRle8 = 1;
inline constexpr std::uint32_t kRle4 = 2;
inline constexpr std::uint32_t kBitFields = 3;
inline constexpr std::uint32_t kAlphaBitFields = 6;

// The parts of a file that vary; build() lays them out the way writers do. The header size picks
// the kind: 12 is OS/2 1.x with 16-bit sides and 3-byte palette entries, 16 and 64 are OS/2 2.x.
// Any header size is laid out, those no reader knows too: fields past its end are cut off.
struct Layout {
    std::string signature = "BM";
    std::uint32_t headerSize = 40;
    std::int32_t width = 1;
    std::int32_t height = 1;  // negative: top row first
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = kRgb;
    std::vector<std::uint32_t> palette = {};  // 0xRRGGBB
    std::optional<std::uint32_t> coloursUsed = {};  // the palette's size unless given
    std::vector<std::uint32_t> masks = {};  // inside Windows headers of 52 bytes or more, else after the header
    Bytes pixels = {};  // as stored
    std::uint32_t gap = 0;  // bytes between the palette and the pixels
    std::optional<std::uint32_t> dataOffset = {};  // where the pixels start unless given
    std::uint32_t reserved = 0;  // the file header's field that readers ignore
    std::optional<std::uint32_t> fileSize = {};  // the file header's size field, which readers ignore, unless given
};

Bytes build(const Layout &layout);

// Pixel values, top row first, packed into rows as stored: bottom row first unless the height is
// negative, each row padded to 32 bits. Values are palette indices up to 8 bits (the left pixel in
// the high bits), 0xRRGGBB at 24 bits, and the raw word at 16 and 32.
Bytes packRows(std::span<const std::uint32_t> values, int width, int height, int bitCount);

// 8-bit indices, top row first, as an RLE8 stream stored bottom row first: runs of two or more,
// absolute stretches for changing pixels, each row ended, the last by the end of the picture.
Bytes encodeRle8(std::span<const std::uint32_t> indices, int width, int height);

// A picture as palette indices, top row first, over a palette sorted by value, so that the same
// picture always gives the same file.
struct Indexed {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB
    std::vector<std::uint32_t> indices;
};

// Pixels as 0xRRGGBB, width times height of them, top row first; the top byte is ignored. Throws std::runtime_error
// when the picture has more than 256 colours.
Indexed palettise(std::span<const std::uint32_t> pixels, int width, int height);

// 8-bit, bottom row first, BI_RGB or BI_RLE8, whichever is smaller.
Bytes encodeBmp8(const Indexed &picture);
// 4-bit, bottom row first, BI_RGB, with a palette of 16 entries; throws std::runtime_error above 16 colours.
Bytes encodeBmp4(const Indexed &picture);
// 24-bit, bottom row first, BI_RGB, of pixels as 0xRRGGBB, top row first; the top byte is ignored.
Bytes encodeBmp24(std::span<const std::uint32_t> pixels, int width, int height);
// Whatever holds the picture's colours: 8-bit (encodeBmp8) up to 256 of them, else 24-bit.
Bytes encodeBmp(std::span<const std::uint32_t> pixels, int width, int height);

}  // namespace bmp_maker

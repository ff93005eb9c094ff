// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Writes Windows bitmap files of any layout the reader accepts, for fuzz seeds and benchmarks; plain C++.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace bmp_maker {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint32_t kRgb = 0;
inline constexpr std::uint32_t kRle8 = 1;
inline constexpr std::uint32_t kRle4 = 2;
inline constexpr std::uint32_t kBitFields = 3;
inline constexpr std::uint32_t kAlphaBitFields = 6;

// The parts of a file that vary; Build() lays them out the way writers do. The header size picks
// the kind: 12 is OS/2 1.x with 16-bit sides and 3-byte palette entries, 16 and 64 are OS/2 2.x.
struct Layout {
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
};

Bytes Build(const Layout &layout);

// Pixel values, top row first, packed into rows as stored: bottom row first unless the height is
// negative, each row padded to 32 bits. Values are palette indices up to 8 bits, 0xRRGGBB at 24
// bits, and the raw word at 16 and 32.
Bytes PackRows(const std::vector<std::uint32_t> &values, int width, int height, int bitCount);

// 8-bit indices, top row first, as an RLE8 stream of runs, ending each row and the picture.
Bytes EncodeRle8(const std::vector<std::uint32_t> &indices, int width, int height);

}  // namespace bmp_maker

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The reader's inside: what a bitmap's headers say, checked against a table of the kinds we draw.
#pragma once

#include "pictures/bmp_reader.h"

#include <array>
#include <cstdint>
#include <span>

namespace bmp {

using Bytes = std::span<const std::uint8_t>;
using Palette = std::array<std::uint32_t, 256>;

inline constexpr std::uint32_t kOpaque = 0xFF000000u;

[[noreturn]] void truncated(std::uint64_t needed);
[[noreturn]] void notValid(Reason reason, std::int64_t value);

enum class Coding { Indexed, Rgb24, Masked, Rle8, Rle4 };

// What the headers say about a picture, checked so that the pixel decoders can trust it.
struct Layout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    Coding coding = Coding::Indexed;
    std::array<std::uint32_t, 3> masks {};
    Palette palette {};
    std::uint64_t dataOffset = 0;
    std::uint64_t stride = 0;
    // Where the pixel data ends: exactly for plain rows (the last row may lack its padding), a ceiling
    // for RLE, which no sensible stream reaches.
    std::uint64_t dataEnd = 0;

    bool rle() const { return coding == Coding::Rle8 || coding == Coding::Rle4; }
};

// Checks the headers, colour masks and palette in prefix, the file's first bytes: all of them, or at
// least kLargestPrefix. Throws BitmapError at the first check that fails.
Layout readLayout(Bytes prefix);

}  // namespace bmp

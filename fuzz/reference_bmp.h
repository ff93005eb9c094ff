// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// A naive second reader of the game's bitmaps, written apart from the game's own and sharing no code with it:
// the fuzz target's judge of what every input should give.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace reference {

// What the game's reader should give for a whole file held in memory: the picture, or the fault with the
// same reason number, figure and message the game's BitmapError carries.
struct Outcome {
    bool failed = false;
    int reason = 0;
    std::int64_t value = 0;
    std::string message;
    int width = 0;
    int height = 0;
    // 0xFFRRGGBB, top row first; filled only when keepPixels allowed it.
    std::vector<std::uint32_t> pixels;
};

// Decodes the file; the pixels are kept only when the picture has at most keepPixels of them.
Outcome decode(std::span<const std::uint8_t> file, std::int64_t keepPixels);

// Which of `from` pixels each of `to` pixels shows when Qt scales fast (nearest neighbour).
std::vector<int> qtSampling(int from, int to);

}  // namespace reference

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The limits that hold whatever a picture file claims, and how they bound what the reader reads and holds.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bmp {

// The widest and tallest picture, and the most pixels in one.
inline constexpr int kMaxSide = 16384;
inline constexpr std::int64_t kMaxPixels = std::int64_t {64} * 1024 * 1024;
// The deepest pixel a file can store.
inline constexpr int kMaxBitCount = 32;

// The most of a file read at once, and so held: a file of up to this many bytes is read whole in one read,
// which a picture the size of the doll display is at any depth. A bigger one is read in reads that grow
// from what is first asked to this, so that a file broken at its start costs next to nothing.
inline constexpr std::size_t kReadBlock = 512 * 1024;

// The longest piece of an RLE stream taken at once: an escape and an absolute run of 255 indices
// with its padding.
inline constexpr std::size_t kLongestRleTake = 2 + 256;

// The headers, colour masks and palette of the largest kind: everything read before the pixels.
inline constexpr std::size_t kLargestPrefix = 14 + 124 + 16 + 256 * 4;

// A stored row of the widest, deepest picture fits one block, so every wanted row is read whole.
static_assert(std::size_t {kMaxSide} * kMaxBitCount / 8 <= kReadBlock);
// So do the headers and any piece of an RLE stream.
static_assert(kLargestPrefix <= kReadBlock && kLongestRleTake <= kReadBlock);
// The budget, not the sides, bounds a picture: the widest is never also the tallest.
static_assert(kMaxPixels < std::int64_t {kMaxSide} * kMaxSide);
// The largest whole picture, the icon's and the tests' way of reading, is at most 256 MB of pixels, and no
// count of its bytes can overflow.
static_assert(kMaxPixels * sizeof(std::uint32_t) <= std::size_t {256} * 1024 * 1024);
// An RLE stream is walked no further than four bytes a pixel and a row: a 64-bit offset never overflows.
static_assert(4 * (kMaxPixels + kMaxSide) + 2 < std::int64_t {1} << 62);

}  // namespace bmp

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Writes the fuzzer's seed corpus, one small file of every kind of bitmap the game can load, and the
// crafted files of huge pictures that once cost the game seconds and gigabytes.
#include "bmp_maker.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using bmp_maker::Bytes;
using bmp_maker::Layout;
using Values = std::vector<std::uint32_t>;

// Odd sides, so that every row has padding and no run fits a row exactly.
constexpr int kWidth = 7;
constexpr int kHeight = 5;

const Values kPalette = {0xFF00FF, 0x112233, 0xAABBCC, 0x0A0B0C, 0x405060, 0xFFFFFF, 0x000000, 0x808080,
                         0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0x7F7F00, 0x102030, 0xC0C0C0};

// A picture on a background of its key colour at (1, 1), as a garment is drawn.
Values garment(std::uint32_t colours, std::uint32_t (*colour)(std::uint32_t))
{
    Values values(static_cast<std::size_t>(kWidth) * kHeight, colour(0));
    for (int y = 2; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            values[static_cast<std::size_t>(y) * kWidth + x]
                = colour(1 + static_cast<std::uint32_t>(x + y) % (colours - 1));
    return values;
}

Values indices(std::uint32_t colours)
{
    return garment(colours, [](std::uint32_t index) { return index; });
}

Values colours()
{
    return garment(16, [](std::uint32_t index) { return kPalette[index]; });
}

// The same picture in 16 or 32 bits through masks: each channel's value scaled down to its width.
Values masked(const std::vector<std::uint32_t> &masks)
{
    Values values = colours();
    for (std::uint32_t &value : values) {
        const std::uint32_t colour = value;
        value = 0;
        for (int channel = 0; channel < 3; ++channel) {
            const std::uint32_t mask = masks[static_cast<std::size_t>(channel)];
            if (mask == 0)
                continue;
            const int shift = __builtin_ctz(mask);
            const std::uint32_t max = mask >> shift;
            const std::uint32_t level = colour >> (16 - 8 * channel) & 0xFF;
            value |= (level * max / 255) << shift & mask;
        }
    }
    return values;
}

Values paletteOf(int bitCount)
{
    return Values(kPalette.begin(), kPalette.begin() + (bitCount == 1 ? 2 : bitCount == 2 ? 4 : 16));
}

// A negative height stores the rows top row first.
Layout indexed(int bitCount, int height = kHeight)
{
    const Values palette = paletteOf(bitCount);
    return {.width = kWidth,
            .height = height,
            .bitCount = static_cast<std::uint16_t>(bitCount),
            .palette = palette,
            .pixels
            = bmp_maker::packRows(indices(static_cast<std::uint32_t>(palette.size())), kWidth, height, bitCount)};
}

Layout direct(int bitCount, std::uint32_t compression, const Values &masks, std::uint32_t headerSize = 40,
              int height = kHeight)
{
    const Values stored = bitCount == 24
        ? colours()
        : masked(masks.empty()
                     ? (bitCount == 16 ? Values {0x7C00, 0x03E0, 0x001F} : Values {0xFF0000, 0x00FF00, 0x0000FF})
                     : masks);
    return {.headerSize = headerSize,
            .width = kWidth,
            .height = height,
            .bitCount = static_cast<std::uint16_t>(bitCount),
            .compression = compression,
            .masks = masks,
            .pixels = bmp_maker::packRows(stored, kWidth, height, bitCount)};
}

Layout rle(int bitCount, Bytes stream)
{
    return {.width = kWidth,
            .height = kHeight,
            .bitCount = static_cast<std::uint16_t>(bitCount),
            .compression = bitCount == 8 ? bmp_maker::kRle8 : bmp_maker::kRle4,
            .palette = paletteOf(bitCount == 8 ? 8 : 4),
            .pixels = std::move(stream)};
}

template <typename Change>
Layout with(Layout layout, Change change)
{
    change(layout);
    return layout;
}

struct Seed {
    const char *name;
    Layout layout;
};

// Pictures bigger than the 512 KB the reader reads whole, which it reads in several reads growing from the
// first, so that the fuzzer reaches a stream or rows read on across the edges of reads: indices that change at
// almost every pixel. Both stay within the 1 MB that inputs may grow to.
constexpr int kLongWidth = 580;
constexpr int kRleHeight = 1000;
constexpr int kRgb24Height = 580;

Values scattered(std::uint32_t colours, int height)
{
    Values values(static_cast<std::size_t>(kLongWidth) * height);
    std::uint32_t state = 12345;
    for (std::uint32_t &value : values) {
        state = state * 1103515245 + 12345;
        value = (state >> 16) % colours;
    }
    return values;
}

Layout longRle8()
{
    return {.width = kLongWidth,
            .height = kRleHeight,
            .bitCount = 8,
            .compression = bmp_maker::kRle8,
            .palette = kPalette,
            .pixels = bmp_maker::encodeRle8(scattered(16, kRleHeight), kLongWidth, kRleHeight)};
}

Layout longRgb24()
{
    Values pixels = scattered(16, kRgb24Height);
    for (std::uint32_t &pixel : pixels)
        pixel = kPalette[pixel];
    return {.width = kLongWidth,
            .height = -kRgb24Height,
            .pixels = bmp_maker::packRows(pixels, kLongWidth, -kRgb24Height, 24)};
}

std::vector<Seed> seeds()
{
    const Values masks565 = {0xF800, 0x07E0, 0x001F};
    const Values masks4444 = {0x0F00, 0x00F0, 0x000F, 0xF000};
    const Values masksXbgr = {0x000000FF, 0x0000FF00, 0x00FF0000};
    const Values masks10 = {0x3FF00000, 0x000FFC00, 0x000003FF};
    return {
        {"pal1", indexed(1)},
        {"pal2", indexed(2)},
        {"pal4", indexed(4)},
        {"pal8", indexed(8)},
        {"pal8-topdown", indexed(8, -kHeight)},
        {"pal8-short-palette", with(indexed(8), [](Layout &l) { l.coloursUsed = 3; })},
        // The fuzz target draws at the place its reserved field names: here (-3, 100).
        {"pal8-drawn-elsewhere", with(indexed(8), [](Layout &l) { l.reserved = 0xFFFD | 100u << 16; })},
        {"pal8-gap", with(indexed(8), [](Layout &l) { l.gap = 6; })},
        {"pal8-os2-12", with(indexed(8), [](Layout &l) { l.headerSize = 12; })},
        {"pal1-os2-12", with(indexed(1), [](Layout &l) { l.headerSize = 12; })},
        {"pal8-os2-16", with(indexed(8), [](Layout &l) { l.headerSize = 16; })},
        {"pal4-os2-64", with(indexed(4), [](Layout &l) { l.headerSize = 64; })},
        {"pal8-v4", with(indexed(8), [](Layout &l) { l.headerSize = 108; })},
        {"pal8-v5", with(indexed(8), [](Layout &l) { l.headerSize = 124; })},
        {"rgb24", direct(24, bmp_maker::kRgb, {})},
        {"rgb24-topdown", direct(24, bmp_maker::kRgb, {}, 40, -kHeight)},
        {"rgb24-last-row-unpadded",
         with(direct(24, bmp_maker::kRgb, {}), [](Layout &l) { l.pixels.resize(l.pixels.size() - 3); })},
        {"rgb16-555", direct(16, bmp_maker::kRgb, {})},
        {"rgb32", direct(32, bmp_maker::kRgb, {})},
        {"rgb16-565-bitfields", direct(16, bmp_maker::kBitFields, masks565)},
        {"rgb16-565-v4", direct(16, bmp_maker::kBitFields, masks565, 108)},
        {"rgba16-4444-alphabitfields", direct(16, bmp_maker::kAlphaBitFields, masks4444)},
        {"rgba16-4444-h56", direct(16, bmp_maker::kAlphaBitFields, masks4444, 56)},
        {"rgb32-xbgr-bitfields", direct(32, bmp_maker::kBitFields, masksXbgr)},
        {"rgb32-10bit-h52", direct(32, bmp_maker::kBitFields, masks10, 52)},
        {"rgb32-v5", direct(32, bmp_maker::kBitFields, {0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000}, 124)},
        // Runs and padded absolute stretches, as the game's artwork is written.
        {"rle8-encoded", rle(8, bmp_maker::encodeRle8(indices(8), kWidth, kHeight))},
        // Absolute run, delta, end of line, then a run clipped at the right edge.
        {"rle8-absolute-delta", rle(8, {0, 3, 1, 2, 3, 0, 2, 2, 0, 2, 2, 1, 1, 4, 0, 0, 9, 5, 0, 1})},
        {"rle8-no-end-of-bitmap",
         with(rle(8, bmp_maker::encodeRle8(indices(8), kWidth, kHeight)),
              [](Layout &l) { l.pixels.resize(l.pixels.size() - 2); })},
        // A run, end of line, a run and an absolute run clipped at the right edge, a delta, a run.
        {"rle4-runs", rle(4, {7, 0x12, 0, 0, 3, 0x34, 0, 5, 0x56, 0x70, 0x80, 0, 0, 0, 0, 2, 1, 1, 4, 0x9A, 0, 1})},
        {"rle8-several-blocks", longRle8()},
        {"rgb24-several-blocks-topdown", longRgb24()},
    };
}

// Huge pictures in a few bytes each: the fuzz target stretches its file with a hole of zeros to
// the size the file header states when that is whole megabytes, so that it stands for a huge file.
std::vector<Seed> crafted()
{
    constexpr std::uint32_t kMegabyte = 1024 * 1024;
    return {
        // A valid 8192 x 8192 RLE picture of 56 bytes, only an end-of-picture mark: a thumbnail of it
        // once cost 256 MB and seconds.
        {"rle8-8192x8192-claim",
         {.width = 8192, .height = 8192, .bitCount = 8, .compression = bmp_maker::kRle8, .pixels = {0, 1}}},
        // A valid 16384 x 4096 32-bit garment, 256 MB of zeros: every redraw once read it all.
        {"rgb32-16384x4096-garment", {.width = 16384, .height = 4096, .bitCount = 32, .fileSize = 257 * kMegabyte}},
        // 300 MB whose RLE stream moves past the last row at its first code: once read whole to be
        // turned away.
        {"rle8-300mb-broken-at-once",
         {.width = 16384,
          .height = 200,
          .bitCount = 8,
          .compression = bmp_maker::kRle8,
          .pixels = {0, 2, 0, 255},
          .fileSize = 300 * kMegabyte}},
        // 300 MB of RLE whose stream is all ends of line: turned away after a row too many.
        {"rle8-300mb-of-line-ends",
         {.width = 16384,
          .height = 4096,
          .bitCount = 8,
          .compression = bmp_maker::kRle8,
          .pixels = {0, 0},
          .fileSize = 300 * kMegabyte}},
        // A 1 x 1 picture at the start of 320 MB.
        {"rgb24-1x1-in-320mb", {.pixels = {1, 2, 3, 0}, .fileSize = 320 * kMegabyte}},
    };
}

bool write(const std::filesystem::path &folder, const std::vector<Seed> &seeds)
{
    std::filesystem::create_directories(folder);
    for (const Seed &seed : seeds) {
        const Bytes file = bmp_maker::build(seed.layout);
        std::ofstream out(folder / (std::string(seed.name) + ".bmp"), std::ios::binary);
        out.write(reinterpret_cast<const char *>(file.data()), static_cast<std::streamsize>(file.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", seed.name);
            return false;
        }
    }
    return true;
}

}  // namespace

// Usage: make_seeds <seed folder> <crafted folder>
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <seed folder> <crafted folder>\n", argv[0]);
        return 2;
    }
    return write(argv[1], seeds()) && write(argv[2], crafted()) ? 0 : 1;
}

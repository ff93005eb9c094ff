// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Checks a bitmap's headers, colour masks and palette against the tables of the kinds we draw.
#include "pictures/bmp_header.h"

#include <algorithm>
#include <iterator>

namespace bmp {

BitmapError::BitmapError(Reason reason, std::int64_t value, std::string message)
    : std::runtime_error(std::move(message)), reason_(reason), value_(value)
{ }

void truncated(std::uint64_t needed)
{
    throw BitmapError(Reason::Truncated, static_cast<std::int64_t>(needed), "Stream read error");
}

void notValid(Reason reason, std::int64_t value)
{
    throw BitmapError(reason, value, "Bitmap image is not valid");
}

namespace {

// Indices past a short palette show this; the game has no transparency to fall back on.
constexpr std::uint32_t kBlack = kOpaque;

constexpr std::uint64_t kFileHeaderSize = 14;
// The file header and the size of the info header that follows it.
constexpr std::uint64_t kLeadSize = kFileHeaderSize + 4;

std::uint16_t u16(Bytes bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t u32(Bytes bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8
        | static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

enum Compression : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kAlphaBitFields = 6,
};

// One row per info header the decoder accepts, told apart by their size.
struct HeaderKind {
    std::uint32_t size;
    bool os2Core;  // 16-bit width and height, no compression or palette size
    bool hasCompression;  // compression and colours-used fields present
    bool os2Compression;  // OS/2 2.x: 3 and 4 mean Huffman and RLE24, which we do not draw
    bool masksInHeader;  // red, green and blue masks live inside the header
    std::uint32_t paletteEntrySize;
};

constexpr HeaderKind kHeaderKinds[] = {
    {12, true, false, false, false, 3},  // OS/2 1.x core header
    {16, false, false, true, false, 4},  // OS/2 2.x, cut short after the bit count
    {40, false, true, false, false, 4},  // Windows 3
    {52, false, true, false, true, 4},  // 40 + RGB masks
    {56, false, true, false, true, 4},  // 40 + RGBA masks
    {64, false, true, true, false, 4},  // OS/2 2.x, full
    {108, false, true, false, true, 4},  // Windows 4
    {124, false, true, false, true, 4},  // Windows 5
};
static_assert(kFileHeaderSize + 124 + 16 + 256 * 4 == kLargestPrefix);

// Bit count and compression pairs that we can draw; everything else is not valid.
struct Format {
    std::uint32_t compression;
    std::uint16_t bitCount;
    Coding coding;
};

constexpr Format kFormats[] = {
    {kRgb, 1, Coding::Indexed},
    {kRgb, 2, Coding::Indexed},
    {kRgb, 4, Coding::Indexed},
    {kRgb, 8, Coding::Indexed},
    {kRgb, 16, Coding::Masked},
    {kRgb, 24, Coding::Rgb24},
    {kRgb, 32, Coding::Masked},
    {kRle8, 8, Coding::Rle8},
    {kRle4, 4, Coding::Rle4},
    {kBitFields, 16, Coding::Masked},
    {kBitFields, 32, Coding::Masked},
    {kAlphaBitFields, 16, Coding::Masked},
    {kAlphaBitFields, 32, Coding::Masked},
};
static_assert(std::ranges::all_of(kFormats, [](const Format &f) { return f.bitCount <= kMaxBitCount; }));

constexpr std::array<std::uint32_t, 3> kMasks555 = {0x7C00, 0x03E0, 0x001F};
constexpr std::array<std::uint32_t, 3> kMasks888 = {0xFF0000, 0x00FF00, 0x0000FF};

}  // namespace

Layout readLayout(Bytes prefix)
{
    const std::uint64_t fileSize = prefix.size();
    if (fileSize < kFileHeaderSize)
        truncated(kFileHeaderSize);
    if (prefix[0] != 'B' || prefix[1] != 'M')
        notValid(Reason::Signature, u16(prefix, 0));
    if (fileSize < kLeadSize)
        truncated(kLeadSize);

    const std::uint32_t headerSize = u32(prefix, kFileHeaderSize);
    const auto *kind = std::ranges::find(kHeaderKinds, headerSize, &HeaderKind::size);
    if (kind == std::end(kHeaderKinds))
        notValid(Reason::HeaderSize, headerSize);
    const std::uint64_t headerEnd = kFileHeaderSize + headerSize;
    if (fileSize < headerEnd)
        truncated(headerEnd);
    const Bytes info = prefix.subspan(kFileHeaderSize, headerSize);

    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    if (kind->os2Core) {
        width = u16(info, 4);
        height = u16(info, 6);
        planes = u16(info, 8);
        bitCount = u16(info, 10);
    } else {
        width = static_cast<std::int32_t>(u32(info, 4));
        height = static_cast<std::int32_t>(u32(info, 8));
        planes = u16(info, 12);
        bitCount = u16(info, 14);
    }
    const std::uint32_t compression = kind->hasCompression ? u32(info, 16) : kRgb;
    const std::uint32_t coloursUsed = kind->hasCompression ? u32(info, 32) : 0;

    if (planes != 1)
        notValid(Reason::Planes, planes);
    const std::int64_t storedHeight = height;
    const bool topDown = height < 0;
    height = topDown ? -height : height;
    if (width <= 0 || width > kMaxSide)
        notValid(Reason::Width, width);
    if (height == 0 || height > kMaxSide)
        notValid(Reason::Height, storedHeight);
    if (width * height > kMaxPixels)
        notValid(Reason::PixelBudget, width * height);

    const auto *format = std::ranges::find_if(
        kFormats, [&](const Format &f) { return f.compression == compression && f.bitCount == bitCount; });
    if (format == std::end(kFormats)) {
        // JPEG and PNG pictures carry bit count 0: the compression is what we cannot draw.
        if (std::ranges::find(kFormats, compression, &Format::compression) != std::end(kFormats)
            && std::ranges::find(kFormats, bitCount, &Format::bitCount) == std::end(kFormats)) {
            notValid(Reason::BitCount, bitCount);
        }
        notValid(Reason::Compression, compression);
    }
    if (kind->os2Compression && compression > kRle4)
        notValid(Reason::Compression, compression);

    Layout layout;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    layout.topDown = topDown;
    layout.bitCount = bitCount;
    layout.coding = format->coding;
    layout.dataOffset = u32(prefix, 10);
    // RLE pictures are stored bottom-up by definition; a top-down one is malformed.
    if (topDown && layout.rle())
        notValid(Reason::TopDownRle, storedHeight);

    std::uint64_t tablesEnd = headerEnd;
    if (format->coding == Coding::Masked) {
        if (compression == kRgb) {
            layout.masks = bitCount == 16 ? kMasks555 : kMasks888;
        } else if (kind->masksInHeader) {
            layout.masks = {u32(info, 40), u32(info, 44), u32(info, 48)};
        } else {
            const std::uint64_t maskBytes = compression == kAlphaBitFields ? 16 : 12;
            if (fileSize < headerEnd + maskBytes)
                truncated(headerEnd + maskBytes);
            layout.masks = {u32(prefix, headerEnd), u32(prefix, headerEnd + 4), u32(prefix, headerEnd + 8)};
            tablesEnd += maskBytes;
        }
        if (bitCount == 16) {
            for (auto &mask : layout.masks)
                mask &= 0xFFFF;
        }
    }
    if (layout.dataOffset < tablesEnd)
        notValid(Reason::DataOffset, static_cast<std::int64_t>(layout.dataOffset));

    layout.palette.fill(kBlack);
    if (format->coding == Coding::Indexed || layout.rle()) {
        const std::uint64_t capacity = std::uint64_t {1} << bitCount;
        if (coloursUsed > capacity)
            notValid(Reason::PaletteSize, coloursUsed);
        // OS/2 core headers tell a short palette only by where the pixels start.
        const std::uint64_t entrySize = kind->paletteEntrySize;
        const std::uint64_t count
            = std::min(coloursUsed == 0 ? capacity : coloursUsed, (layout.dataOffset - tablesEnd) / entrySize);
        if (fileSize < tablesEnd + count * entrySize)
            truncated(tablesEnd + count * entrySize);
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::size_t at = tablesEnd + i * entrySize;
            layout.palette[i]
                = kOpaque | std::uint32_t {prefix[at + 2]} << 16 | std::uint32_t {prefix[at + 1]} << 8 | prefix[at];
        }
    }

    const std::uint64_t rowBits = static_cast<std::uint64_t>(width) * bitCount;
    layout.stride = (rowBits + 31) / 32 * 4;
    if (layout.rle()) {
        // No sensible RLE stream spends more than 4 bytes per pixel and per row (unit deltas); the
        // ceiling keeps a file, or a device that never ends, from making us walk gigabytes.
        layout.dataEnd = layout.dataOffset + 4 * (width * height + height) + 2;
    } else {
        // Some writers leave the padding off the last row.
        layout.dataEnd = layout.dataOffset + layout.stride * (height - 1) + (rowBits + 7) / 8;
    }
    return layout;
}

}  // namespace bmp

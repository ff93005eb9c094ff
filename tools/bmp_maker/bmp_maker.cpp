// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Our one writer of Windows bitmap files, of any layout the reader meets, broken ones too.
#include "bmp_maker.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace bmp_maker {

namespace {

// Turns pixel values into the bytes of a bitmap in memory; nothing here touches the disk. The
// encodeBmp functions choose a depth, have packRows or encodeRle8 make the pixel bytes, fill a
// Layout and hand it to build, which puts headers, tables and pixels together. Input rows run top
// first, and the packers do the flipping. build takes the pixel bytes as they are and does not
// check them against the sizes or bit count in the header.
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dpi
constexpr int kLongestRun = 255;  // a count is one byte

// Lowest byte first, bytes above the asked count dropped: 0x1234 in two bytes gives 34 12, and a
// height of -2 in four gives FE FF FF FF.
void put(Bytes &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// One row of RLE8: runs of two or more as they are, single pixels and short runs between them
// gathered into absolute stretches, which must hold three pixels at least.
void encodeRle8Row(Bytes &stream, const std::uint32_t *row, int width)
{
    // Length of the run of equal values starting at i, at least 1, stopped by the row's end and by
    // what a count byte can hold.
    const auto runAt = [&](int i) {
        int n = 1;
        while (i + n < width && n < kLongestRun && row[i + n] == row[i])
            ++n;
        return n;
    };
    // For example 7 7 7 1 2 3 3 4 4 4 becomes 03 07, then 00 04 01 02 03 03, then 03 04: the pair
    // of 3s stays in the stretch, the three 4s end it.
    int i = 0;
    while (i < width) {
        const int run = runAt(i);
        if (run >= 2) {
            stream.push_back(static_cast<std::uint8_t>(run));
            stream.push_back(static_cast<std::uint8_t>(row[i]));
            i += run;
            continue;
        }
        // The stretch stops at a run worth a code of its own.
        int end = i;
        while (end < width && end - i < kLongestRun) {
            const int next = runAt(end);
            if (next >= 3 && end > i)
                break;
            // A pair met at 254 pixels would make 256, so it is cut at 255 and its second pixel
            // starts the next code.
            end = std::min(end + next, i + kLongestRun);
        }
        const int count = end - i;
        // After a zero byte, the counts 0, 1 and 2 are RLE8's escapes for end of row, end of
        // picture and a jump, so one or two pixels go out as runs of one.
        if (count < 3) {
            for (int k = i; k < end; ++k) {
                stream.push_back(1);
                stream.push_back(static_cast<std::uint8_t>(row[k]));
            }
        } else {
            stream.push_back(0);
            stream.push_back(static_cast<std::uint8_t>(count));
            for (int k = i; k < end; ++k)
                stream.push_back(static_cast<std::uint8_t>(row[k]));
            if (count % 2 != 0)
                stream.push_back(0);  // an absolute stretch ends on a 16-bit boundary
        }
        i = end;
    }
}

// Every colour of the pixels once, ascending, their top byte cleared.
std::vector<std::uint32_t> coloursOf(std::span<const std::uint32_t> pixels)
{
    std::vector<std::uint32_t> colours;
    colours.reserve(pixels.size());
    std::transform(pixels.begin(), pixels.end(), std::back_inserter(colours),
                   [](std::uint32_t pixel) { return pixel & 0xFFFFFF; });
    // unique drops only neighbours that are equal, so the sort must come first; palettise's binary
    // search relies on the order too.
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    return colours;
}

}  // namespace

Bytes build(const Layout &layout)
{
    // The fields are written in full for every kind and trimmed afterwards. With 2-byte sides the
    // first five take exactly 12 bytes, so an OS/2 1.x header ends after the bit count.
    const bool os2Core = layout.headerSize == 12;
    const int side = os2Core ? 2 : 4;
    Bytes info;
    put(info, layout.headerSize, 4);
    put(info, static_cast<std::uint32_t>(layout.width), side);
    put(info, static_cast<std::uint32_t>(layout.height), side);
    put(info, layout.planes, 2);
    put(info, layout.bitCount, 2);
    put(info, layout.compression, 4);
    put(info, static_cast<std::uint32_t>(layout.pixels.size()), 4);
    put(info, kPixelsPerMetre, 4);
    put(info, kPixelsPerMetre, 4);
    put(info, layout.coloursUsed.value_or(static_cast<std::uint32_t>(layout.palette.size())), 4);
    put(info, 0, 4);

    Bytes tables;
    // The eleven fields above fill 40 bytes, so masks added here start at offset 40. A 64-byte
    // header is OS/2's and has no masks there; they go ahead of the palette instead.
    const bool masksInHeader = layout.headerSize >= 52 && layout.headerSize != 64;
    for (const std::uint32_t mask : layout.masks)
        put(masksInHeader ? info : tables, mask, 4);
    // Cuts a short header or fills a long one with zeros, and must follow the masks, which would
    // otherwise land behind the padding.
    info.resize(layout.headerSize, 0);
    for (const std::uint32_t colour : layout.palette)
        put(tables, colour, os2Core ? 3 : 4);
    tables.resize(tables.size() + layout.gap, 0);

    // The 14 bytes count a two-character signature and three 4-byte fields. With a 40-byte header
    // and 256 colours the pixels start at 14 + 40 + 1024 = 1078.
    const auto start = static_cast<std::uint32_t>(kFileHeaderSize + info.size() + tables.size());
    Bytes file(layout.signature.begin(), layout.signature.end());
    put(file, layout.fileSize.value_or(start + static_cast<std::uint32_t>(layout.pixels.size())), 4);
    put(file, layout.reserved, 4);
    put(file, layout.dataOffset.value_or(start), 4);
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), tables.begin(), tables.end());
    file.insert(file.end(), layout.pixels.begin(), layout.pixels.end());
    return file;
}

Bytes packRows(std::span<const std::uint32_t> values, int width, int height, int bitCount)
{
    const bool topDown = height < 0;
    height = topDown ? -height : height;
    // Bits rounded up to whole 32-bit words, then turned into bytes: 3 pixels of 24 bits are 72
    // bits, 3 words, 12 bytes.
    const std::size_t stride = (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
    Bytes rows(stride * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t *row = rows.data() + stride * static_cast<std::size_t>(topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t value = values[static_cast<std::size_t>(y) * width + x];
            if (bitCount < 8) {
                const int bit = x * bitCount;
                // ORed into zeroed bytes, so a value must fit its bits or it spills into the pixel
                // to its left. At 4 bits, x = 1 gives bit 4 and a shift of 0, the low half.
                row[bit / 8] |= static_cast<std::uint8_t>(value << (8 - bitCount - bit % 8));
            } else {
                for (int byte = 0; byte < bitCount / 8; ++byte)
                    row[x * (bitCount / 8) + byte] = static_cast<std::uint8_t>(value >> (8 * byte));
            }
        }
    }
    return rows;
}

Bytes encodeRle8(std::span<const std::uint32_t> indices, int width, int height)
{
    Bytes stream;
    // Needs width times height indices, each below 256 since only the low byte is kept. A height
    // of zero gives an empty stream, without even the end code.
    for (int y = height - 1; y >= 0; --y) {
        encodeRle8Row(stream, indices.data() + static_cast<std::size_t>(y) * width, width);
        stream.push_back(0);
        stream.push_back(y > 0 ? 0 : 1);  // end of the row, or of the picture after the top row
    }
    return stream;
}

Indexed palettise(std::span<const std::uint32_t> pixels, int width, int height)
{
    Indexed picture {width, height, coloursOf(pixels), {}};
    if (picture.palette.size() > 256)
        throw std::runtime_error("picture has " + std::to_string(picture.palette.size()) + " colours, more than 256");
    picture.indices.reserve(pixels.size());
    for (const std::uint32_t pixel : pixels) {
        // Always an exact match, as the palette was made from these same pixels under the same
        // mask. Pixels FF0000 and 0000FF give the palette 0000FF, FF0000 and the indices 1, 0.
        const auto at = std::lower_bound(picture.palette.begin(), picture.palette.end(), pixel & 0xFFFFFF);
        picture.indices.push_back(static_cast<std::uint32_t>(at - picture.palette.begin()));
    }
    return picture;
}

Bytes encodeBmp8(const Indexed &picture)
{
    Layout layout {.width = picture.width, .height = picture.height, .bitCount = 8, .palette = picture.palette};
    Bytes plain = packRows(picture.indices, picture.width, picture.height, 8);
    Bytes packed = encodeRle8(picture.indices, picture.width, picture.height);
    // On equal sizes the uncompressed rows win.
    if (packed.size() < plain.size()) {
        layout.compression = kRle8;
        layout.pixels = std::move(packed);
    } else {
        layout.pixels = std::move(plain);
    }
    return build(layout);
}

Bytes encodeBmp4(const Indexed &picture)
{
    // Must come before the resize below, which would silently cut a longer palette down to 16.
    if (picture.palette.size() > 16)
        throw std::runtime_error("icon has " + std::to_string(picture.palette.size()) + " colours, more than 16");
    Layout layout {.width = picture.width,
                   .height = picture.height,
                   .bitCount = 4,
                   .palette = picture.palette,
                   .pixels = packRows(picture.indices, picture.width, picture.height, 4)};
    layout.palette.resize(16, 0);  // unused entries black, as the icon always carried them
    return build(layout);
}

Bytes encodeBmp24(std::span<const std::uint32_t> pixels, int width, int height)
{
    return build({.width = width, .height = height, .bitCount = 24, .pixels = packRows(pixels, width, height, 24)});
}

Bytes encodeBmp(std::span<const std::uint32_t> pixels, int width, int height)
{
    // Keeps palettise from throwing: exactly 256 colours still go to 8 bits, 257 to 24.
    if (coloursOf(pixels).size() > 256)
        return encodeBmp24(pixels, width, height);
    return encodeBmp8(palettise(pixels, width, height));
}

}  // namespace bmp_maker

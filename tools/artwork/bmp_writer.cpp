// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Our own writer of palettised Windows bitmaps: 8-bit (plain or RLE8) and 4-bit.
#include "bmp_writer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace art {

namespace {

// Turns an image into palette indices, and those into the bytes of a complete Windows bitmap.
// palettise() comes first, as both encoders take the Indexed picture it returns. An encoder builds
// the pixel data from the bottom line up, fetching each line through row(). withHeaders() then
// puts the headers and colour table in front, since the sizes written there depend on the finished
// data. Everything is built in memory, and no state is kept between calls.
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::int32_t kPixelsPerMetre = 2835;  // 72 dpi

// Bitmap fields are little-endian, so the low byte goes first: 0x1234 becomes 34 12. Bits above
// the lowest sixteen are dropped.
void put16(Bytes &out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(Bytes &out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

Bytes withHeaders(const Indexed &picture, int bitsPerPixel, std::uint32_t compression, std::uint32_t paletteSize,
                  const Bytes &pixelData)
{
    // Pixel data starts after both headers and four bytes per colour: with 16 colours, 14 + 40 +
    // 64 = 118.
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize + 4 * paletteSize;
    Bytes out;
    out.reserve(offset + pixelData.size());
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + static_cast<std::uint32_t>(pixelData.size()));
    put32(out, 0);
    put32(out, offset);
    put32(out, kInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(picture.width));
    put32(out, static_cast<std::uint32_t>(picture.height));  // positive: bottom row first
    put16(out, 1);
    put16(out, static_cast<std::uint32_t>(bitsPerPixel));
    put32(out, compression);
    put32(out, static_cast<std::uint32_t>(pixelData.size()));
    put32(out, kPixelsPerMetre);
    put32(out, kPixelsPerMetre);
    put32(out, paletteSize);
    put32(out, 0);
    for (std::uint32_t i = 0; i < paletteSize; ++i) {
        // A table longer than the palette is filled up with black; encodeBmp4() relies on this, as
        // it asks for 16 entries however few the picture has.
        const QRgb colour = i < picture.palette.size() ? picture.palette[i] : qRgb(0, 0, 0);
        out.push_back(static_cast<std::uint8_t>(qBlue(colour)));
        out.push_back(static_cast<std::uint8_t>(qGreen(colour)));
        out.push_back(static_cast<std::uint8_t>(qRed(colour)));
        out.push_back(0);
    }
    out.insert(out.end(), pixelData.begin(), pixelData.end());
    return out;
}

const std::uint8_t *row(const Indexed &picture, int fromBottom)
{
    return picture.pixels.data() + static_cast<std::size_t>(picture.height - 1 - fromBottom) * picture.width;
}

Bytes plainRows(const Indexed &picture)
{
    // Each line is padded to a multiple of four bytes: width 5 gives 8, so three zeros follow,
    // while width 8 gets none.
    const int stride = (picture.width + 3) / 4 * 4;
    Bytes data;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t *line = row(picture, y);
        data.insert(data.end(), line, line + picture.width);
        data.insert(data.end(), static_cast<std::size_t>(stride - picture.width), 0);
    }
    return data;
}

Bytes rle8Rows(const Indexed &picture)
{
    const int width = picture.width;
    Bytes data;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t *line = row(picture, y);
        const auto runAt = [&](int i) {
            int n = 1;
            // A run ends with its line, and at 255, the most a count byte can hold.
            while (i + n < width && n < 255 && line[i + n] == line[i]) {
                ++n;
            }
            return n;
        };
        int i = 0;
        while (i < width) {
            const int run = runAt(i);
            if (run >= 2) {
                data.push_back(static_cast<std::uint8_t>(run));
                data.push_back(line[i]);
                i += run;
                continue;
            }
            // Gather single pixels and short runs into one literal stretch, stopping at a run worth encoding.
            int end = i;
            while (end < width && end - i < 255) {
                const int next = runAt(end);
                if (next >= 3 && end > i) {
                    break;
                }
                end = std::min(end + next, i + 255);
            }
            const int count = end - i;
            // After a zero byte, the values 0, 1 and 2 mean end of line, end of bitmap and a jump,
            // so a count that small would be misread.
            if (count < 3) {
                // Absolute mode needs at least three pixels; fewer go as runs of their own.
                for (int k = i; k < end; ++k) {
                    data.push_back(1);
                    data.push_back(line[k]);
                }
            } else {
                data.push_back(0);
                data.push_back(static_cast<std::uint8_t>(count));
                data.insert(data.end(), line + i, line + end);
                // A literal stretch must take up an even number of bytes; the filler is not
                // included in count.
                if (count % 2 != 0) {
                    data.push_back(0);
                }
            }
            i = end;
        }
        data.push_back(0);
        data.push_back(y + 1 < picture.height ? 0 : 1);  // end of line, or end of bitmap after the top row
    }
    return data;
}

}  // namespace

Indexed palettise(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Indexed picture {rgb.width(), rgb.height(), {}, {}};
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // Forcing the top byte to 0xFF lets colours compare by red, green and blue alone. The
            // lookup below must do the same, or it would miss.
            picture.palette.push_back(line[x] | 0xFF000000u);
        }
    }
    std::sort(picture.palette.begin(), picture.palette.end());
    picture.palette.erase(std::unique(picture.palette.begin(), picture.palette.end()), picture.palette.end());
    if (picture.palette.size() > 256) {
        throw std::runtime_error("picture has " + std::to_string(picture.palette.size()) + " colours, more than 256");
    }
    picture.pixels.reserve(static_cast<std::size_t>(rgb.width()) * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // The first pass collected every colour, so this finds an exact match, and the limit
            // of 256 makes its index fit a byte.
            const auto at = std::lower_bound(picture.palette.begin(), picture.palette.end(), line[x] | 0xFF000000u);
            picture.pixels.push_back(static_cast<std::uint8_t>(at - picture.palette.begin()));
        }
    }
    return picture;
}

Bytes encodeBmp8(const Indexed &picture)
{
    const auto paletteSize = static_cast<std::uint32_t>(picture.palette.size());
    const Bytes plain = plainRows(picture);
    const Bytes packed = rle8Rows(picture);
    // On a tie the plain form is written.
    return packed.size() < plain.size() ? withHeaders(picture, 8, kRle8, paletteSize, packed)
                                        : withHeaders(picture, 8, kRgb, paletteSize, plain);
}

Bytes encodeBmp4(const Indexed &picture)
{
    if (picture.palette.size() > 16) {
        throw std::runtime_error("icon has " + std::to_string(picture.palette.size()) + " colours, more than 16");
    }
    // Two pixels share a byte and lines are padded to four bytes: width 9 needs five bytes and
    // gets 8.
    const int stride = (picture.width + 7) / 8 * 4;
    Bytes data;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t *line = row(picture, y);
        Bytes packed(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < picture.width; ++x) {
            const int shift = x % 2 == 0 ? 4 : 0;  // the left pixel of a byte is its high nibble
            // Indices below 16 fit a nibble, so neighbours 3 and 10 combine to 0x3A without
            // touching each other.
            packed[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(line[x] << shift);
        }
        data.insert(data.end(), packed.begin(), packed.end());
    }
    return withHeaders(picture, 4, kRgb, 16, data);
}

}  // namespace art

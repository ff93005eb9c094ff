// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Our own writer of indexed-colour PNG, for the desktop icon.
#include "png_writer.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>
#include <string>

namespace art {

namespace {

using bmp_maker::Bytes;

// The length field of a stored deflate block has 16 bits, so a longer stream must be split.
constexpr std::size_t kMaxStoredBlock = 65535;

// The CRC that PNG asks for, taken a byte at a time. The table is built on the first call and
// kept; each entry is the result of pushing one byte value through eight single-bit steps. The
// text "123456789" must give 0xCBF43926.
std::uint32_t crc32(const std::uint8_t *data, std::size_t size)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t {};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

// Both sums are reduced at every byte, so they cannot overflow 32 bits however long the data is.
// The single byte 97 gives a = 98 and b = 98, so 0x00620062.
std::uint32_t adler32(const Bytes &data)
{
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// PNG fields and the zlib checksum have the highest byte first, the reverse of put in
// bmp_maker.cpp.
void putBig32(Bytes &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void chunk(Bytes &out, const char (&type)[5], const Bytes &data)
{
    putBig32(out, static_cast<std::uint32_t>(data.size()));
    // Marks the place after the length, because the CRC covers the type and the data but not the
    // length, while the length counts the data alone.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBig32(out, crc32(out.data() + start, out.size() - start));
}

// Wraps the data in a zlib stream without compressing it. 70000 bytes become a block of 65535 and
// a last one of 4465. The loop runs once even for empty input, since the stream needs a block
// marked as last.
Bytes zlibStored(const Bytes &raw)
{
    Bytes out {0x78, 0x01};
    std::size_t done = 0;
    do {
        const std::size_t size = std::min(kMaxStoredBlock, raw.size() - done);
        const bool last = done + size == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(size));
        out.push_back(static_cast<std::uint8_t>(size >> 8));
        // Deflate wants the length followed by its ones' complement, both low byte first; a
        // decoder rejects the block if they disagree.
        out.push_back(static_cast<std::uint8_t>(~size));
        out.push_back(static_cast<std::uint8_t>(~size >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(done),
                   raw.begin() + static_cast<std::ptrdiff_t>(done + size));
        done += size;
    } while (done < raw.size());
    putBig32(out, adler32(raw));
    return out;
}

}  // namespace

Bytes encodePng(const bmp_maker::Indexed &picture)
{
    // The indices are cut to one byte each further down, so a larger palette would make colours
    // wrap round.
    if (picture.palette.size() > 256) {
        throw std::runtime_error("PNG palette holds at most 256 colours");
    }
    Bytes out {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putBig32(header, static_cast<std::uint32_t>(picture.width));
    putBig32(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8-bit palette indices, no interlace
    chunk(out, "IHDR", header);
    Bytes palette;
    // Palette values are 0xRRGGBB and PNG wants red first, so the bytes are taken from the top
    // down.
    for (std::uint32_t colour : picture.palette) {
        palette.insert(palette.end(),
                       {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                        static_cast<std::uint8_t>(colour)});
    }
    chunk(out, "PLTE", palette);
    // Each row is preceded by its filter byte, so the data is height * (width + 1) bytes: 1056 for
    // a 32-pixel icon.
    Bytes raw;
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(0);  // filter: none
        const auto *line = picture.indices.data() + static_cast<std::size_t>(y) * picture.width;
        std::transform(line, line + picture.width, std::back_inserter(raw),
                       [](std::uint32_t index) { return static_cast<std::uint8_t>(index); });
    }
    chunk(out, "IDAT", zlibStored(raw));
    chunk(out, "IEND", {});
    return out;
}

}  // namespace art

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Writes Windows bitmap files of any layout the reader accepts, for fuzz seeds and benchmarks.
#include "bmp_maker.h"

#include <algorithm>

namespace bmp_maker {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dpi

void Put(Bytes &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

Bytes Build(const Layout &layout)
{
    const bool os2Core = layout.headerSize == 12;
    const int side = os2Core ? 2 : 4;
    Bytes info;
    Put(info, layout.headerSize, 4);
    Put(info, static_cast<std::uint32_t>(layout.width), side);
    Put(info, static_cast<std::uint32_t>(layout.height), side);
    Put(info, layout.planes, 2);
    Put(info, layout.bitCount, 2);
    Put(info, layout.compression, 4);
    Put(info, static_cast<std::uint32_t>(layout.pixels.size()), 4);
    Put(info, kPixelsPerMetre, 4);
    Put(info, kPixelsPerMetre, 4);
    Put(info, layout.coloursUsed.value_or(static_cast<std::uint32_t>(layout.palette.size())), 4);
    Put(info, 0, 4);

    Bytes tables;
    const bool masksInHeader = layout.headerSize >= 52 && layout.headerSize != 64;
    for (const std::uint32_t mask : layout.masks)
        Put(masksInHeader ? info : tables, mask, 4);
    info.resize(layout.headerSize, 0);
    for (const std::uint32_t colour : layout.palette)
        Put(tables, colour, os2Core ? 3 : 4);
    tables.resize(tables.size() + layout.gap, 0);

    const auto start = static_cast<std::uint32_t>(kFileHeaderSize + info.size() + tables.size());
    Bytes file {'B', 'M'};
    Put(file, start + static_cast<std::uint32_t>(layout.pixels.size()), 4);
    Put(file, layout.reserved, 4);
    Put(file, layout.dataOffset.value_or(start), 4);
    file.insert(file.end(), info.begin(), info.end());
    file.insert(file.end(), tables.begin(), tables.end());
    file.insert(file.end(), layout.pixels.begin(), layout.pixels.end());
    return file;
}

Bytes PackRows(const std::vector<std::uint32_t> &values, int width, int height, int bitCount)
{
    const bool topDown = height < 0;
    height = topDown ? -height : height;
    const std::size_t stride = (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
    Bytes rows(stride * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        std::uint8_t *row = rows.data() + stride * static_cast<std::size_t>(topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t value = values[static_cast<std::size_t>(y) * width + x];
            if (bitCount < 8) {
                const int bit = x * bitCount;
                row[bit / 8] |= static_cast<std::uint8_t>(value << (8 - bitCount - bit % 8));
            } else {
                for (int byte = 0; byte < bitCount / 8; ++byte)
                    row[x * (bitCount / 8) + byte] = static_cast<std::uint8_t>(value >> (8 * byte));
            }
        }
    }
    return rows;
}

Bytes EncodeRle8(const std::vector<std::uint32_t> &indices, int width, int height)
{
    Bytes stream;
    for (int y = height - 1; y >= 0; --y) {
        const std::uint32_t *row = indices.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width;) {
            const int run = static_cast<int>(
                std::find_if(row + x, row + std::min(width, x + 255), [&](std::uint32_t v) { return v != row[x]; })
                - (row + x));
            stream.push_back(static_cast<std::uint8_t>(run));
            stream.push_back(static_cast<std::uint8_t>(row[x]));
            x += run;
        }
        if (y > 0) {
            stream.push_back(0);
            stream.push_back(0);
        }
    }
    stream.push_back(0);
    stream.push_back(1);
    return stream;
}

}  // namespace bmp_maker

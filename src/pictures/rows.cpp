// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The reader's inside: one unpacker per depth for stored rows, and one state machine for RLE streams.
#include "pictures/rows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

namespace bmp {

namespace {

// One colour channel cut out of a pixel by its mask and scaled to 0..255, so that a 5-bit 31 gives 255. Masks
// are used as given: a zero mask reads as 0, and overlapping or gappy masks read the bits they cover, scaled
// by the largest value those bits can hold.
struct Channel {
    explicit Channel(std::uint32_t mask) : mask(mask), shift(mask ? std::countr_zero(mask) : 0), largest(mask >> shift)
    { }

    std::uint32_t operator()(std::uint32_t pixel) const
    {
        const std::uint32_t value = (pixel & mask) >> shift;
        if (largest == 255 || largest == 0)
            return value;
        return static_cast<std::uint32_t>((std::uint64_t {value} * 255 + largest / 2) / largest);
    }

    std::uint32_t mask;
    int shift;
    std::uint32_t largest;
};

struct Channels {
    Channel red;
    Channel green;
    Channel blue;
};

// How a decoded pixel is put in place: over what is there, or keyed, leaving what is there where the pixel is of
// the colour that keeps it; the keyed one is a select, which the compiler makes vector code of where it can.
struct Over {
    void operator()(std::uint32_t &at, std::uint32_t colour) const { at = colour; }
};
struct Keyed {
    std::uint32_t keep;
    void operator()(std::uint32_t &at, std::uint32_t colour) const { at = colour == keep ? at : colour; }
};

// Each unpacker turns n pixels of a stored row into colours: src holds the first of them, firstBit bits in.
template <int Bits, typename Put>
void unpackIndexed(const std::uint8_t *src, int firstBit, int n, const Palette &palette, std::uint32_t *out, Put put)
{
    int i = 0;
    if constexpr (Bits == 8 && std::is_same_v<Put, Keyed>) {
        // Four indices of the colour that keeps what is there, as most of a garment's sheet is, are passed over at
        // a glance.
        const auto key = std::find(palette.begin(), palette.end(), put.keep);
        const std::uint32_t kept
            = key == palette.end() ? 0 : static_cast<std::uint32_t>(key - palette.begin()) * 0x01010101u;
        for (; key != palette.end() && i + 4 <= n; i += 4) {
            std::uint32_t four;
            std::memcpy(&four, src + i, sizeof four);
            if (four == kept)
                continue;
            for (int j = i; j < i + 4; ++j)
                put(out[j], palette[src[j]]);
        }
    }
    for (; i < n; ++i) {
        const int bit = firstBit + i * Bits;
        const unsigned index = Bits == 8 ? src[i] : (src[bit / 8] >> (8 - Bits - bit % 8)) & ((1 << Bits) - 1);
        put(out[i], palette[index]);
    }
}

// Whether Put is a keyed one, and the three words that hold four pixels of the colour it keeps as a file stores
// them: most of a garment's sheet, passed over at a glance.
template <typename Put>
std::array<std::uint32_t, 3> keptWords(Put put)
{
    if constexpr (std::is_same_v<Put, Keyed>) {
        const std::uint32_t rgb = put.keep & 0xFFFFFF;
        return {rgb | rgb << 24, rgb >> 8 | rgb << 16, rgb >> 16 | rgb << 8};
    }
    return {};
}

template <typename Put>
void unpack24(const std::uint8_t *src, int n, std::uint32_t *out, Put put)
{
    const std::array<std::uint32_t, 3> kept = keptWords(put);
    int i = 0;
    // Four pixels from the three little-endian words that hold them: a third of the loads of going byte by byte.
    for (; i + 4 <= n; i += 4, src += 12) {
        std::array<std::uint32_t, 3> w;
        std::memcpy(w.data(), src, sizeof w);
        if (std::is_same_v<Put, Keyed> && w == kept)
            continue;
        put(out[i], kOpaque | (w[0] & 0xFFFFFF));
        put(out[i + 1], kOpaque | w[0] >> 24 | (w[1] & 0xFFFF) << 8);
        put(out[i + 2], kOpaque | w[1] >> 16 | (w[2] & 0xFF) << 16);
        put(out[i + 3], kOpaque | w[2] >> 8);
    }
    for (; i < n; ++i, src += 3)
        put(out[i], kOpaque | std::uint32_t {src[2]} << 16 | std::uint32_t {src[1]} << 8 | src[0]);
}

template <int Bits, typename Put>
void unpackMasked(const std::uint8_t *src, int n, const Channels &c, std::uint32_t *out, Put put)
{
    for (int i = 0; i < n; ++i, src += Bits / 8) {
        std::uint32_t pixel = std::uint32_t {src[0]} | std::uint32_t {src[1]} << 8;
        if constexpr (Bits == 32)
            pixel |= std::uint32_t {src[2]} << 16 | std::uint32_t {src[3]} << 24;
        put(out[i], kOpaque | c.red(pixel) << 16 | c.green(pixel) << 8 | c.blue(pixel));
    }
}

template <typename Put>
void unpackRow(const Layout &layout, const Channels &channels, const std::uint8_t *src, int firstBit, int n,
               std::uint32_t *out, Put put)
{
    switch (layout.bitCount) {
    case 1:
        return unpackIndexed<1>(src, firstBit, n, layout.palette, out, put);
    case 2:
        return unpackIndexed<2>(src, firstBit, n, layout.palette, out, put);
    case 4:
        return unpackIndexed<4>(src, firstBit, n, layout.palette, out, put);
    case 8:
        return unpackIndexed<8>(src, firstBit, n, layout.palette, out, put);
    case 16:
        return unpackMasked<16>(src, n, channels, out, put);
    case 24:
        return unpack24(src, n, out, put);
    default:
        return unpackMasked<32>(src, n, channels, out, put);
    }
}

// Writes a run of one colour over columns [from, to) of a row, as far as they are wanted; a run of the colour
// that keeps what is there is not written at all.
inline void writeRun(const RowSink::Target &row, int from, int to, std::uint32_t colour)
{
    const int begin = std::max(from, row.from) - row.from;
    const int end = std::min(to, row.to) - row.from;
    if (colour == row.keep || begin >= end)
        return;
    // Most runs are a few pixels long, and a loop that ends after each of them mispredicts its end more often
    // than not. Where the row keeps nothing and has room, a run is written in whole blocks of sixteen instead,
    // past its end: the codes after it write over those pixels in turn, as they fill the row to its end.
    constexpr int kBlock = 16;
    if (row.keep == 0 && end + kBlock <= row.to - row.from) {
        for (int i = begin; i < end; i += kBlock)
            std::fill_n(row.pixels + i, kBlock, colour);
        return;
    }
    std::fill(row.pixels + begin, row.pixels + end, colour);
}

// Writes columns [from, to) of a row as far as they are wanted, pixel i of them in colourOf(i).
template <typename ColourOf>
void writeColumns(const RowSink::Target &row, int from, int to, ColourOf colourOf)
{
    for (int x = std::max(from, row.from); x < std::min(to, row.to); ++x)
        Keyed {row.keep}(row.pixels[x - row.from], colourOf(x - from));
}

}  // namespace

void storedRows(const Layout &layout, Input &input, RowSink &sink)
{
    // However little is wanted, a file without all its pixels was cut short: told by its size where it is
    // known, else by reading on to the last byte.
    if (input.end() && *input.end() < layout.dataEnd)
        truncated(layout.dataEnd);
    const Channels channels {Channel(layout.masks[0]), Channel(layout.masks[1]), Channel(layout.masks[2])};
    const auto bits = static_cast<std::uint64_t>(layout.bitCount);
    for (int stored = 0; stored < layout.height; ++stored) {
        const int y = layout.topDown ? stored : layout.height - 1 - stored;
        const RowSink::Target target = sink.wants(y);
        if (target.from >= target.to)
            continue;
        // Only the bytes that hold the wanted pixels.
        const std::uint64_t firstBit = static_cast<std::uint64_t>(target.from) * bits;
        const std::uint64_t endBit = static_cast<std::uint64_t>(target.to) * bits;
        input.skipTo(layout.dataOffset + layout.stride * static_cast<std::uint64_t>(stored) + firstBit / 8);
        const std::uint8_t *src = input.take(static_cast<std::size_t>((endBit + 7) / 8 - firstBit / 8));
        const int n = target.to - target.from;
        const int bit = static_cast<int>(firstBit % 8);
        if (target.keep == 0)
            unpackRow(layout, channels, src, bit, n, target.pixels, Over {});
        else
            unpackRow(layout, channels, src, bit, n, target.pixels, Keyed {target.keep});
        sink.done(y);
    }
    if (!input.end()) {
        input.skipTo(layout.dataEnd - 1);
        input.take(1);
    }
}

namespace {

// The state machine, built for RLE4 and for RLE8 apart: its loop decodes a code's value the one way or the other.
template <bool Four>
void rleStream(const Layout &layout, Input &input, RowSink &sink)
{
    constexpr bool four = Four;
    const Palette &palette = layout.palette;
    const int width = layout.width;
    const int height = layout.height;
    input.skipTo(layout.dataOffset);
    // A file, or a device, that goes on and on is not walked for ever.
    input.endAt(layout.dataEnd);
    // The stream's bytes at hand, [next, end), taken a code at a time without asking the input each time: kept
    // here, they stay in the processor's registers.
    Bytes held = input.held(kLongestRleTake);
    const std::uint8_t *first = held.data();
    const std::uint8_t *next = first;
    const std::uint8_t *end = first + held.size();
    const auto offset = [&] { return input.offset() + static_cast<std::uint64_t>(next - first); };
    // The next n bytes; null where the stream ends first.
    const auto take = [&](std::size_t n) -> const std::uint8_t * {
        if (static_cast<std::size_t>(end - next) < n) {
            input.skipTo(offset());
            held = input.held(n);
            first = next = held.data();
            end = first + held.size();
            if (held.size() < n)
                return nullptr;
        }
        next += n;
        return next - n;
    };
    const auto takeAll = [&](std::size_t n) {
        const std::uint8_t *taken = take(n);
        if (!taken)
            truncated(offset() + n);
        return taken;
    };
    // The cursor: the row being written, counted from the bottom as the stream counts, and the column of the
    // next pixel. The first row is asked for once the stream first writes or moves, so that a stream broken at
    // its first code costs no memory.
    int y = 0;
    int x = 0;
    RowSink::Target row {};
    bool started = false;
    const auto start = [&] {
        if (!started) {
            started = true;
            row = sink.wants(height - 1);
        }
    };
    // Hands the row over, the pixels the stream passed over at palette colour 0, and starts the next.
    const auto endRow = [&] {
        if (row.from < row.to) {
            writeRun(row, x, width, palette[0]);
            sink.done(height - 1 - y);
        }
        ++y;
        x = 0;
        row = y < height ? sink.wants(height - 1 - y) : RowSink::Target {};
    };
    // A code that writes or moves outside the picture is named by its first byte.
    const auto outside = [&](std::uint64_t codeBytes) {
        notValid(Reason::RleOutside, static_cast<std::int64_t>(offset() - codeBytes));
    };

    for (;;) {
        const std::uint8_t *code = take(2);
        if (!code) {
            // A stream may stop without an end of bitmap, but only once the picture is full.
            if (y >= height || (y == height - 1 && x >= width))
                break;
            truncated(offset() + 2);
        }
        const int count = code[0];
        const int value = code[1];
        if (count > 0) {  // a run of one index, or of two taking turns
            if (y >= height)
                outside(2);
            start();
            const int to = std::min(x + count, width);
            if (row.from < row.to && (!four || value >> 4 == (value & 0x0F)))
                writeRun(row, x, to, palette[value & (four ? 0x0F : 0xFF)]);
            else if (row.from < row.to)
                writeColumns(row, x, to, [&](int i) { return palette[i % 2 ? value & 0x0F : value >> 4]; });
            x = to;
        } else if (value == 1) {  // end of bitmap
            break;
        } else if (y >= height) {
            outside(2);
        } else if (value == 0) {  // end of line
            start();
            endRow();
        } else if (value == 2) {  // delta: on and down, the pixels passed over at palette colour 0
            const std::uint8_t *move = takeAll(2);
            const int toX = x + move[0];
            const int toY = y + move[1];
            if (toX > width || toY >= height)
                outside(4);
            start();
            while (y < toY)
                endRow();
            writeRun(row, x, toX, palette[0]);
            x = toX;
        } else {  // an absolute run of indices, padded to a 16-bit boundary
            const std::size_t bytes = four ? (value + 1u) / 2 : value;
            const std::uint8_t *src = takeAll(bytes + (bytes & 1));
            start();
            const int to = std::min(x + value, width);
            writeColumns(row, x, to,
                         [&](int i) { return palette[four ? (src[i / 2] >> (i % 2 ? 0 : 4)) & 0x0F : src[i]]; });
            x = to;
        }
    }
    start();
    while (y < height)
        endRow();
}

}  // namespace

void rleRows(const Layout &layout, Input &input, RowSink &sink)
{
    if (layout.coding == Coding::Rle4)
        rleStream<true>(layout, input, sink);
    else
        rleStream<false>(layout, input, sink);
}

}  // namespace bmp

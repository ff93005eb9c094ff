// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The reader's inside: one unpacker per depth for stored rows, and one state machine for RLE streams.
#include "pictures/rows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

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

// A pixel put in place over what is there, or keyed: a pixel of the colour keep leaves what is there. Both are
// plain selects, which the compiler makes vector code of where it can.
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
    for (int i = 0; i < n; ++i) {
        const int bit = firstBit + i * Bits;
        const unsigned index = Bits == 8 ? src[i] : (src[bit / 8] >> (8 - Bits - bit % 8)) & ((1 << Bits) - 1);
        put(out[i], palette[index]);
    }
}

template <typename Put>
void unpack24(const std::uint8_t *src, int n, std::uint32_t *out, Put put)
{
    for (int i = 0; i < n; ++i, src += 3)
        put(out[i], kOpaque | std::uint32_t {src[2]} << 16 | std::uint32_t {src[1]} << 8 | src[0]);
}

template <int Bits, typename Put>
void unpackMasked(const std::uint8_t *src, int n, const Layout &layout, std::uint32_t *out, Put put)
{
    const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]);
    for (int i = 0; i < n; ++i, src += Bits / 8) {
        std::uint32_t pixel = std::uint32_t {src[0]} | std::uint32_t {src[1]} << 8;
        if constexpr (Bits == 32)
            pixel |= std::uint32_t {src[2]} << 16 | std::uint32_t {src[3]} << 24;
        put(out[i], kOpaque | red(pixel) << 16 | green(pixel) << 8 | blue(pixel));
    }
}

template <typename Put>
void unpackRow(const Layout &layout, const std::uint8_t *src, int firstBit, int n, std::uint32_t *out, Put put)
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
        return unpackMasked<16>(src, n, layout, out, put);
    case 24:
        return unpack24(src, n, out, put);
    default:
        return unpackMasked<32>(src, n, layout, out, put);
    }
}

// Fills n > 0 pixels with one colour. Most runs of a picture are a few pixels long, and a loop over each of them
// mispredicts its end more often than not; stores of four or eight pixels that overlap in the middle cover every
// length alike.
void fill(std::uint32_t *pixels, int n, std::uint32_t colour)
{
    if (n < 4) {
        pixels[0] = pixels[n / 2] = pixels[n - 1] = colour;
    } else if (n <= 8) {
        std::fill_n(pixels, 4, colour);
        std::fill_n(pixels + n - 4, 4, colour);
    } else {
        for (int i = 0; i < n - 8; i += 8)
            std::fill_n(pixels + i, 8, colour);
        std::fill_n(pixels + n - 8, 8, colour);
    }
}

// Eight pixels of a key colour as a row of 8 or 24 bits, our pictures' depths, stores them: most of a garment's
// sheet is its key colour, and a keyed row passes over eight of its pixels at a time with one comparison.
struct KeptBytes {
    KeptBytes() = default;
    KeptBytes(const Layout &layout, std::uint32_t keep) : keep(keep)
    {
        if (layout.bitCount == 8) {
            const auto index = std::ranges::find(layout.palette, keep) - layout.palette.begin();
            if (index < 256) {
                bytes.fill(static_cast<std::uint8_t>(index));
                size = 1;
            }
        } else if (layout.bitCount == 24) {
            for (std::size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = static_cast<std::uint8_t>(keep >> 8 * (i % 3));
            size = 3;
        }
    }

    std::uint32_t keep = 0;
    std::array<std::uint8_t, 24> bytes {};
    std::size_t size = 0;  // the bytes a pixel; 0 where a row cannot store the colour so
};

// Unpacks a keyed row of Size bytes a pixel eight pixels at a time, passing over those stored as kept; gives how many
// it went through, leaving fewer than eight.
template <std::size_t Size>
int passKept(const Layout &layout, const std::uint8_t *src, int n, const KeptBytes &kept, std::uint32_t *out)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        if (std::memcmp(src + Size * i, kept.bytes.data(), 8 * Size) != 0)
            unpackRow(layout, src + Size * i, 0, 8, out + i, Keyed {kept.keep});
    }
    return i;
}

}  // namespace

void storedRows(const Layout &layout, Input &input, RowSink &sink)
{
    // However little is wanted, a file without all its pixels was cut short: told by its size where it is
    // known, else by reading on to the last byte.
    if (input.end() && *input.end() < layout.dataEnd)
        truncated(layout.dataEnd);
    const auto bits = static_cast<std::uint64_t>(layout.bitCount);
    KeptBytes kept;
    for (int stored = 0; stored < layout.height; ++stored) {
        const int y = layout.topDown ? stored : layout.height - 1 - stored;
        const RowSink::Target row = sink.wants(y);
        if (row.from >= row.to)
            continue;
        // Only the bytes that hold the wanted pixels.
        const std::uint64_t firstBit = static_cast<std::uint64_t>(row.from) * bits;
        const std::uint64_t endBit = static_cast<std::uint64_t>(row.to) * bits;
        input.skipTo(layout.dataOffset + layout.stride * static_cast<std::uint64_t>(stored) + firstBit / 8);
        const std::uint8_t *src = input.take(static_cast<std::size_t>((endBit + 7) / 8 - firstBit / 8));
        const int bit = static_cast<int>(firstBit % 8);
        const int n = row.to - row.from;
        if (row.keep == 0) {
            unpackRow(layout, src, bit, n, row.pixels, Over {});
        } else {
            if (kept.keep != row.keep)
                kept = KeptBytes(layout, row.keep);
            const int passed = kept.size == 1 ? passKept<1>(layout, src, n, kept, row.pixels)
                : kept.size == 3              ? passKept<3>(layout, src, n, kept, row.pixels)
                                              : 0;
            unpackRow(layout, src + kept.size * passed, bit, n - passed, row.pixels + passed, Keyed {row.keep});
        }
        sink.done(y);
    }
    if (!input.end()) {
        input.skipTo(layout.dataEnd - 1);
        input.take(1);
    }
}

namespace {

// The state machine, built for RLE4 and for RLE8 apart, so that its loop decodes a code's value one way without
// asking which each time.
template <bool four>
void rleStream(const Layout &layout, Input &input, RowSink &sink)
{
    const Palette &palette = layout.palette;
    const int width = layout.width;
    const int height = layout.height;
    input.skipTo(layout.dataOffset);
    // A file, or a device, that goes on and on is not walked for ever.
    input.endAt(layout.dataEnd);
    // The codes are taken from the bytes at hand, [next, end), which the input refills only where a code runs past
    // them: a picture held whole is walked without asking the input again.
    Bytes held = input.held(kLongestRleTake);
    const std::uint8_t *next = held.data();
    const std::uint8_t *end = next + held.size();
    const auto offset = [&] { return input.offset() + static_cast<std::uint64_t>(next - held.data()); };
    // The next n bytes, or null where the stream ends first.
    const auto take = [&](std::size_t n) -> const std::uint8_t * {
        if (static_cast<std::size_t>(end - next) < n) {
            input.skipTo(offset());
            held = input.held(std::max(n, kLongestRleTake));
            next = held.data();
            end = next + held.size();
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
        if (!started)
            row = sink.wants(height - 1);
        started = true;
    };
    // Writes columns [from, to) of the row as far as they are wanted, column i in colourOf(i - from).
    const auto write = [&](int from, int to, auto colourOf) {
        for (int i = std::max(from, row.from); i < std::min(to, row.to); ++i)
            Keyed {row.keep}(row.pixels[i - row.from], colourOf(i - from));
    };
    // A run of one colour, as it is: one of the colour that keeps what is there is not written at all.
    const auto run = [&](int from, int to, std::uint32_t colour) {
        const int begin = std::max(from, row.from);
        const int end = std::min(to, row.to);
        if (colour != row.keep && begin < end)
            fill(row.pixels + (begin - row.from), end - begin, colour);
    };
    // Hands the row over, the pixels the stream passed over at palette colour 0, and starts the next.
    const auto endRow = [&] {
        if (row.from < row.to) {
            run(x, width, palette[0]);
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
            const std::uint32_t high = palette[four ? value >> 4 : value];
            const std::uint32_t low = palette[four ? value & 0x0F : value];
            if (high == low)
                run(x, to, high);
            else
                write(x, to, [&](int i) { return i % 2 ? low : high; });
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
            run(x, toX, palette[0]);
            x = toX;
        } else {  // an absolute run of indices, padded to a 16-bit boundary
            const std::size_t bytes = four ? (value + 1u) / 2 : value;
            const std::uint8_t *src = takeAll(bytes + (bytes & 1));
            start();
            const int to = std::min(x + value, width);
            write(x, to, [&](int i) { return palette[four ? (src[i / 2] >> (i % 2 ? 0 : 4)) & 0x0F : src[i]]; });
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

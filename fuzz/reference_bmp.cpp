// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// A naive second reader of the game's bitmaps: the whole file in memory, every field read where the format
// puts it, every pixel set one at a time. Slow and plain on purpose, so that it is easy to believe.
#include "reference_bmp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace reference {

namespace {

// The game's reasons, by number.
enum : int {
    // The fuzz target compares these numbers with the reader's own enum cast to int, so a value
    // changed here without its counterpart there makes it abort on files that both readers reject
    // alike.
    kTruncated = 2,
    kSignature = 3,
    kHeaderSize = 4,
    kPlanes = 5,
    kWidth = 6,
    kHeight = 7,
    kPixelBudget = 8,
    kBitCount = 9,
    kCompression = 10,
    kTopDownRle = 11,
    kPaletteSize = 12,
    kDataOffset = 13,
    kRleOutside = 14,
};

// Carries a failed check out to run(), which turns it into an Outcome. The meaning of value
// depends on the reason: the file size needed for a truncation, the offset of the code for an RLE
// fault, otherwise the rejected field or figure itself.
struct Fault {
    int reason;
    std::int64_t value;
};

[[noreturn]] void fail(int reason, std::int64_t value)
{
    throw Fault {reason, value};
}

// A view of the file that owns nothing, so the caller's bytes must outlive it. Its reads go
// through at(), which turns a read past the end into a truncation fault.
class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> file) : file_(file) { }
    std::uint64_t size() const { return file_.size(); }
    // A byte the file must hold; past its end the file was cut short, needing `needed` bytes.
    std::uint32_t at(std::uint64_t offset, std::uint64_t needed) const
    {
        // The check is on offset alone; needed is just the figure reported. Callers that have
        // already checked the range pass 0.
        if (offset >= file_.size())
            fail(kTruncated, static_cast<std::int64_t>(needed));
        return file_[offset];
    }
    std::uint32_t u16(std::uint64_t offset) const { return at(offset, offset + 2) | at(offset + 1, offset + 2) << 8; }
    std::uint32_t u32(std::uint64_t offset) const
    {
        return at(offset, offset + 4) | at(offset + 1, offset + 4) << 8 | at(offset + 2, offset + 4) << 16
            | at(offset + 3, offset + 4) << 24;
    }

private:
    std::span<const std::uint8_t> file_;
};

// A channel's value under its mask, scaled to 0..255 with rounding.
std::uint32_t channel(std::uint32_t pixel, std::uint32_t mask)
{
    // Without this the loop below would find no set bit to stop at.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    // For mask 0x7C00 the largest value is 31, so a stored 16 gives (16 * 255 + 15) / 31 = 132.
    // The sum is in 64 bits because a wide mask's value times 255 overflows 32.
    const std::uint64_t largest = mask >> shift;
    const std::uint64_t value = (pixel & mask) >> shift;
    return static_cast<std::uint32_t>((value * 255 + largest / 2) / largest);
}

// Decodes one file once: header() fills the fields that rle() and stored() rely on, and run()
// moves the picture out at the end.
class Decoder {
public:
    Decoder(std::span<const std::uint8_t> file, std::int64_t keepPixels) : bytes_(file), keepPixels_(keepPixels)
    {
        // Indices past a short palette show black.
        for (std::uint32_t &colour : palette_)
            colour = 0xFF000000;
    }

    Outcome run()
    {
        Outcome outcome;
        // An empty file is not a failure: it gives the outcome as constructed, with no pixels.
        if (bytes_.size() == 0)
            return outcome;
        try {
            header();
            outcome.width = width_;
            outcome.height = height_;
            // A picture over the limit leaves picture_ empty, which the fuzz target takes as the
            // sign that there are no reference pixels to compare. The walks below still run, to
            // find faults.
            if (keep_)
                picture_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0xFF000000);
            if (compression_ == 1 || compression_ == 2)
                rle();
            else
                stored();
            outcome.pixels = std::move(picture_);
        } catch (const Fault &fault) {
            // The size may already be filled in when the pixel data fails, so the outcome is reset
            // before the fault is recorded.
            outcome = {};
            outcome.failed = true;
            outcome.reason = fault.reason;
            outcome.value = fault.value;
            outcome.message = fault.reason == kTruncated ? "Stream read error" : "Bitmap image is not valid";
        }
        return outcome;
    }

private:
    void header()
    {
        // The order of the checks in this method is part of the result: a file with several faults
        // is reported by the first one met, and the fuzz target compares that reason and figure.
        if (bytes_.size() < 14)
            fail(kTruncated, 14);
        if (bytes_.at(0, 14) != 'B' || bytes_.at(1, 14) != 'M')
            fail(kSignature, bytes_.u16(0));
        if (bytes_.size() < 18)
            fail(kTruncated, 18);
        const std::uint32_t size = bytes_.u32(14);
        if (size != 12 && size != 16 && size != 40 && size != 52 && size != 56 && size != 64 && size != 108
            && size != 124)
            fail(kHeaderSize, size);
        // After this the fixed fields below are in range: a 16-byte header ends at 30, just past
        // the bit count at 28, and a 12-byte one at 26.
        if (bytes_.size() < 14 + size)
            fail(kTruncated, 14 + size);
        const bool core = size == 12;
        const bool os2 = size == 16 || size == 64;
        std::int64_t width = 0;
        std::int64_t height = 0;
        std::uint32_t planes = 0;
        // The 12-byte header has unsigned 16-bit sides, so its height cannot be negative and its
        // rows run from the bottom.
        if (core) {
            width = bytes_.u16(18);
            height = bytes_.u16(20);
            planes = bytes_.u16(22);
            bits_ = bytes_.u16(24);
        } else {
            width = static_cast<std::int32_t>(bytes_.u32(18));
            height = static_cast<std::int32_t>(bytes_.u32(22));
            planes = bytes_.u16(26);
            bits_ = bytes_.u16(28);
        }
        compression_ = size >= 40 ? bytes_.u32(30) : 0;
        const std::uint32_t used = size >= 40 ? bytes_.u32(46) : 0;
        if (planes != 1)
            fail(kPlanes, planes);
        if (width <= 0 || width > 16384)
            fail(kWidth, width);
        topDown_ = height < 0;
        if (height == 0 || height > 16384 || height < -16384)
            fail(kHeight, height);
        width_ = static_cast<int>(width);
        height_ = static_cast<int>(topDown_ ? -height : height);
        // 16384 x 4096 is exactly the budget and passes; one more row fails.
        if (std::int64_t {width_} * height_ > std::int64_t {64} * 1024 * 1024)
            fail(kPixelBudget, std::int64_t {width_} * height_);
        keep_ = std::int64_t {width_} * height_ <= keepPixels_;

        const bool paletted = bits_ <= 8 && compression_ == 0 && (bits_ == 1 || bits_ == 2 || bits_ == 4 || bits_ == 8);
        const bool known = paletted || (compression_ == 0 && (bits_ == 16 || bits_ == 24 || bits_ == 32))
            || (compression_ == 1 && bits_ == 8) || (compression_ == 2 && bits_ == 4)
            || ((compression_ == 3 || compression_ == 6) && (bits_ == 16 || bits_ == 32));
        // The bit count is blamed only if the compression is a known one: 7 bits with compression
        // 0 fails as kBitCount with 7, while 8 bits with compression 3 fails as kCompression with
        // 3.
        if (!known) {
            const bool knownCompression = compression_ <= 3 || compression_ == 6;
            const bool knownBits
                = bits_ == 1 || bits_ == 2 || bits_ == 4 || bits_ == 8 || bits_ == 16 || bits_ == 24 || bits_ == 32;
            if (knownCompression && !knownBits)
                fail(kBitCount, bits_);
            fail(kCompression, compression_);
        }
        if (os2 && compression_ > 2)
            fail(kCompression, compression_);
        dataOffset_ = bytes_.u32(10);
        if (topDown_ && (compression_ == 1 || compression_ == 2))
            fail(kTopDownRle, height);

        // The end of the header and of any masks after it: 54 for a plain 40-byte header, 66 with
        // three masks, 70 with four. The palette starts here.
        std::uint64_t tablesEnd = 14 + size;
        if (bits_ == 16 || bits_ == 32) {
            if (compression_ == 0) {
                masks_[0] = bits_ == 16 ? 0x7C00 : 0xFF0000;
                masks_[1] = bits_ == 16 ? 0x03E0 : 0x00FF00;
                masks_[2] = bits_ == 16 ? 0x001F : 0x0000FF;
            } else {
                const bool inHeader = size >= 52;
                const std::uint64_t from = inHeader ? 14 + 40 : tablesEnd;
                if (!inHeader) {
                    // Compression 6 has a fourth mask, for alpha. Its bytes must be present and
                    // are stepped over, but its value is not used.
                    const std::uint64_t count = compression_ == 6 ? 16 : 12;
                    if (bytes_.size() < tablesEnd + count)
                        fail(kTruncated, static_cast<std::int64_t>(tablesEnd + count));
                    tablesEnd += count;
                }
                for (int i = 0; i < 3; ++i)
                    masks_[i] = bytes_.u32(from + 4 * i) & (bits_ == 16 ? 0xFFFF : 0xFFFFFFFF);
            }
        }
        // This also keeps the subtraction that limits the palette below from wrapping around.
        if (dataOffset_ < tablesEnd)
            fail(kDataOffset, dataOffset_);
        if (bits_ <= 8) {
            const std::uint64_t capacity = std::uint64_t {1} << bits_;
            if (used > capacity)
                fail(kPaletteSize, used);
            const std::uint64_t entry = core ? 3 : 4;
            std::uint64_t count = used == 0 ? capacity : used;
            // The palette stops where the pixels begin: with tables ending at 54 and data at 74,
            // there is room for (74 - 54) / 4 = 5 entries of four bytes, whatever the header
            // claims.
            count = std::min(count, (dataOffset_ - tablesEnd) / entry);
            if (bytes_.size() < tablesEnd + count * entry)
                fail(kTruncated, static_cast<std::int64_t>(tablesEnd + count * entry));
            for (std::uint64_t i = 0; i < count; ++i) {
                const std::uint64_t at = tablesEnd + i * entry;
                palette_[i] = 0xFF000000 | bytes_.at(at + 2, 0) << 16 | bytes_.at(at + 1, 0) << 8 | bytes_.at(at, 0);
            }
        }
    }

    // Checks no bounds: callers must pass a place inside the picture. With nothing kept the vector
    // is empty, so the test on keep_ is what prevents a write outside it.
    void set(int x, int y, std::uint32_t colour)
    {
        if (keep_)
            picture_[static_cast<std::size_t>(y) * width_ + x] = colour;
    }

    void stored()
    {
        const std::uint64_t rowBits = std::uint64_t {static_cast<std::uint32_t>(width_)} * bits_;
        // Rows are padded to four bytes: 7 pixels of 24 bits are 168 bits, or 21 bytes, and take
        // 24.
        const std::uint64_t stride = (rowBits + 31) / 32 * 4;
        // The last row may go without its padding.
        const std::uint64_t end = dataOffset_ + stride * (height_ - 1) + (rowBits + 7) / 8;
        // Comes before the return for pictures not kept, so that a big picture cut short is still
        // reported.
        if (bytes_.size() < end)
            fail(kTruncated, static_cast<std::int64_t>(end));
        if (!keep_)
            return;
        for (int row = 0; row < height_; ++row) {
            const int y = topDown_ ? row : height_ - 1 - row;
            const std::uint64_t start = dataOffset_ + stride * row;
            for (int x = 0; x < width_; ++x) {
                const std::uint64_t bit = std::uint64_t {static_cast<std::uint32_t>(x)} * bits_;
                const std::uint64_t at = start + bit / 8;
                std::uint32_t colour = 0;
                if (bits_ <= 8) {
                    const std::uint32_t byte = bytes_.at(at, end);
                    // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts the
                    // byte by 4 and x = 1 by 0.
                    const std::uint32_t index = (byte >> (8 - bits_ - bit % 8)) & ((1u << bits_) - 1);
                    colour = palette_[index];
                } else if (bits_ == 24) {
                    colour
                        = 0xFF000000 | bytes_.at(at + 2, end) << 16 | bytes_.at(at + 1, end) << 8 | bytes_.at(at, end);
                } else {
                    const std::uint32_t pixel = bits_ == 16 ? bytes_.u16(at) : bytes_.u32(at);
                    colour = 0xFF000000 | channel(pixel, masks_[0]) << 16 | channel(pixel, masks_[1]) << 8
                        | channel(pixel, masks_[2]);
                }
                set(x, y, colour);
            }
        }
    }

    // The stream: codes of two bytes, a count and a value. Rows run from the bottom; a pixel never reached
    // keeps palette colour 0.
    void rle()
    {
        const bool four = compression_ == 2;
        if (keep_)
            picture_.assign(picture_.size(), palette_[0]);
        // No stream is walked further than four bytes a pixel and a row.
        const std::uint64_t ceiling
            = dataOffset_ + 4 * (std::uint64_t {static_cast<std::uint32_t>(width_)} * height_ + height_) + 2;
        std::uint64_t at = dataOffset_;
        // The ceiling acts as a second end of file: a 7 x 5 picture's stream may reach 4 * (35 +
        // 5) + 2 = 162 bytes past the data offset, and a code that needs more fails as truncated
        // even if the file goes on.
        const auto byte = [&](std::uint64_t offset, std::uint64_t needed) {
            if (needed > ceiling)
                fail(kTruncated, static_cast<std::int64_t>(needed));
            return bytes_.at(offset, needed);
        };
        int x = 0;
        int y = 0;  // from the bottom
        // Pixels past the right edge are dropped but still counted in x, so each run is followed
        // by a clamp to the width. The row must have been checked already.
        const auto put = [&](std::uint32_t index) {
            if (x < width_)
                set(x, height_ - 1 - y, palette_[index]);
            ++x;
        };
        for (;;) {
            if (at + 2 > ceiling || at + 2 > bytes_.size()) {
                // A stream may end without its end mark if the picture is complete: for 7 x 5, at
                // y = 4 with x = 7, or at y = 5.
                const bool full = y >= height_ || (y == height_ - 1 && x >= width_);
                if (full)
                    return;
                fail(kTruncated, static_cast<std::int64_t>(at + 2));
            }
            const std::uint32_t count = byte(at, at + 2);
            const std::uint32_t value = byte(at + 1, at + 2);
            const std::uint64_t code = at;
            at += 2;
            // Tested before the row, because after the last row's end of line y equals the height
            // and an end mark is still valid there; any other code is not.
            if (count == 0 && value == 1)
                return;
            if (y >= height_)
                fail(kRleOutside, static_cast<std::int64_t>(code));
            if (count > 0) {
                // Four-bit runs alternate the two halves of the value, high half first: count 3
                // with 0x34 gives 3, 4, 3.
                for (std::uint32_t i = 0; i < count; ++i)
                    put(four ? (i % 2 == 0 ? value >> 4 : value & 15) : value);
                x = std::min(x, width_);
            } else if (value == 0) {
                x = 0;
                ++y;
            } else if (value == 2) {
                const std::uint32_t right = byte(at, at + 2);
                const std::uint32_t up = byte(at + 1, at + 2);
                at += 2;
                // A move may stop exactly at the right edge, but not on the row past the last one.
                // The fault gives the offset of the code, not of its two operands.
                if (x + right > static_cast<std::uint32_t>(width_) || y + up >= static_cast<std::uint32_t>(height_))
                    fail(kRleOutside, static_cast<std::int64_t>(code));
                x += static_cast<int>(right);
                y += static_cast<int>(up);
            } else {
                // An absolute run is padded to an even number of bytes: five 4-bit pixels take 3
                // bytes and are padded to 4.
                const std::uint64_t length = four ? (value + 1) / 2 : value;
                const std::uint64_t padded = length + length % 2;
                // Requires the whole run, padding included, before a pixel is set, and reports the
                // same needed size whichever byte is missing.
                for (std::uint64_t i = 0; i < padded; ++i)
                    byte(at + i, at + padded);
                for (std::uint32_t i = 0; i < value; ++i) {
                    const std::uint32_t b = bytes_.at(at + (four ? i / 2 : i), 0);
                    put(four ? (i % 2 == 0 ? b >> 4 : b & 15) : b);
                }
                x = std::min(x, width_);
                at += padded;
            }
        }
    }

    Bytes bytes_;
    std::int64_t keepPixels_;
    bool keep_ = false;
    int width_ = 0;
    int height_ = 0;
    bool topDown_ = false;
    std::uint32_t bits_ = 0;
    std::uint32_t compression_ = 0;
    std::uint64_t dataOffset_ = 0;
    std::uint32_t masks_[3] = {};
    // Has 256 entries at every depth, so an index from a byte or half a byte is in range without a
    // check.
    std::uint32_t palette_[256] = {};
    std::vector<std::uint32_t> picture_;
};

}  // namespace

Outcome decode(std::span<const std::uint8_t> file, std::int64_t keepPixels)
{
    return Decoder(file, keepPixels).run();
}

// Gives, for each of the `to` target positions along one side, the source index it is taken from.
// Both sizes must be above zero.
std::vector<int> qtSampling(int from, int to)
{
    // Qt steps through the source in 16.16 fixed point from the middle of the first pixel, the step worked
    // out back through the scale factor.
    const double factor = static_cast<double>(to) / from;
    // Simplifying this to from / to could round differently, and the truncation to fixed point
    // below can turn that into another sample.
    const double step = from / (from * factor);
    const auto fixedStep = static_cast<std::int64_t>(step * 65536);
    // For 4 pixels scaled to 2 the step is 131072 and the start 65535, which gives samples 0 and
    // 2; without the - 1 they would be 1 and 3.
    const auto start = static_cast<std::int64_t>(std::ceil(step * 65536 / 2)) - 1;
    std::vector<int> samples;
    for (int i = 0; i < to; ++i)
        samples.push_back(static_cast<int>(std::min<std::int64_t>((start + fixedStep * i) >> 16, from - 1)));
    return samples;
}

}  // namespace reference

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Decodes the game's BMP artwork (Windows and OS/2 bitmaps) into opaque 0xFFRRGGBB pixels, or
// straight onto a surface.
#include "pictures/bmp_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace bmp {

BitmapError::BitmapError(Reason reason, std::int64_t value, std::string message)
    : std::runtime_error(std::move(message)), reason_(reason), value_(value)
{ }

Failure BitmapError::failure() const noexcept
{
    switch (reason_) {
    case Reason::CannotOpen:
        return Failure::CannotOpen;
    case Reason::ReadFailed:
    case Reason::Truncated:
        return Failure::StreamRead;
    default:
        return Failure::NotValid;
    }
}

namespace {

// Whole-word loads of pixel data assume the file's byte order.
static_assert(std::endian::native == std::endian::little);

using Bytes = std::span<const std::uint8_t>;
using Palette = std::array<std::uint32_t, 256>;

constexpr std::uint32_t kOpaque = 0xFF000000u;
// Indices past a short palette show this; the game has no transparency to fall back on.
constexpr std::uint32_t kBlack = kOpaque;

constexpr std::uint64_t kFileHeaderSize = 14;
// The file header and the size of the info header that follows it: read first, so that a file that
// is no bitmap at all is read no further.
constexpr std::uint64_t kLeadSize = kFileHeaderSize + 4;
// The largest info header, colour masks and palette a file can carry: everything the decoder needs
// before the pixel data.
constexpr std::uint64_t kPrefixSize = kFileHeaderSize + 124 + 16 + 256 * 4;

[[noreturn]] void truncated(std::uint64_t needed)
{
    throw BitmapError(Reason::Truncated, static_cast<std::int64_t>(needed), "Stream read error");
}

[[noreturn]] void notValid(Reason reason, std::int64_t value)
{
    throw BitmapError(reason, value, "Bitmap image is not valid");
}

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

enum class Coding { Indexed, Rgb24, Masked, Rle8, Rle4 };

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

constexpr std::array<std::uint32_t, 3> kMasks555 = {0x7C00, 0x03E0, 0x001F};
constexpr std::array<std::uint32_t, 3> kMasks888 = {0xFF0000, 0x00FF00, 0x0000FF};

// What the headers say about a picture, checked so that the pixel decoders can trust it.
struct Layout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    Coding coding = Coding::Indexed;
    std::array<std::uint32_t, 3> masks {};
    Palette palette {};
    std::uint64_t dataOffset = 0;
    std::uint64_t stride = 0;
    std::uint64_t rowBytes = 0;  // a row without its padding
    // Bytes of pixel data to read: exact for plain rows, a ceiling for RLE.
    std::uint64_t dataSize = 0;
};

bool isRle(Coding coding)
{
    return coding == Coding::Rle8 || coding == Coding::Rle4;
}

// prefix holds the first bytes of the file: all of them, or at least kPrefixSize.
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
    // RLE pictures are stored bottom-up by definition; a top-down one is malformed.
    if (topDown && isRle(format->coding))
        notValid(Reason::TopDownRle, storedHeight);

    Layout layout;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    layout.topDown = topDown;
    layout.bitCount = bitCount;
    layout.coding = format->coding;
    layout.dataOffset = u32(prefix, 10);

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
    if (format->coding == Coding::Indexed || isRle(format->coding)) {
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
    layout.rowBytes = (rowBits + 7) / 8;
    if (isRle(format->coding)) {
        // No sensible RLE stream spends more than 4 bytes per pixel and per row (unit deltas); the
        // ceiling keeps a file, or a device that never ends, from making us walk gigabytes.
        layout.dataSize = 4 * (width * height + height) + 2;
    } else {
        // Some writers leave the padding off the last row.
        layout.dataSize = layout.stride * (height - 1) + layout.rowBytes;
    }
    return layout;
}

// Where a picture's bytes come from: a file kept open and read by position, or memory.
class Source {
public:
    explicit Source(Bytes memory) : memory_(memory) { }
    explicit Source(int fd) : fd_(fd) { }
    Source(const Source &) = delete;
    Source &operator=(const Source &) = delete;
    ~Source()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    // The whole file when it is held in memory, to be read in place.
    std::optional<Bytes> memory() const { return fd_ < 0 ? std::optional(memory_) : std::nullopt; }

    // Reads into buffer from offset as much as the file holds there: fewer bytes only where it
    // ends, whatever size the system reports for it.
    std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> buffer) const
    {
        if (fd_ < 0) {
            if (offset >= memory_.size())
                return 0;
            const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), memory_.size() - offset));
            std::memcpy(buffer.data(), memory_.data() + offset, n);
            return n;
        }
        std::size_t done = 0;
        while (done < buffer.size()) {
            const ssize_t got
                = ::pread(fd_, buffer.data() + done, buffer.size() - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                throw BitmapError(Reason::ReadFailed, errno, "Stream read error");
            if (got == 0)
                break;
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

    // Keeps length bytes from offset in memory, unless the file no longer holds them.
    void hold(std::uint64_t offset, std::size_t length)
    {
        std::vector<std::uint8_t> bytes(length);
        if (readAt(offset, bytes) != length)
            return;
        held_ = std::move(bytes);
        heldFrom_ = offset;
    }

    // The bytes held from offset on, when hold() kept some there.
    std::optional<Bytes> heldFrom(std::uint64_t offset) const
    {
        return !held_.empty() && heldFrom_ == offset ? std::optional<Bytes>(held_) : std::nullopt;
    }

private:
    int fd_ = -1;
    Bytes memory_;
    std::vector<std::uint8_t> held_;
    std::uint64_t heldFrom_ = 0;
};

// Bytes that the first n pixels of a stored row take.
std::uint64_t bytesFor(const Layout &layout, std::int64_t n)
{
    return (static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(layout.bitCount) + 7) / 8;
}

// Rows of uncompressed pixel data as stored, read in blocks as they are asked for, top row first:
// whole rows at a time while most of each row is wanted, else just the part wanted.
class StoredRows {
public:
    StoredRows(const Layout &layout, const Source &source) : layout_(layout), source_(source), memory_(source.memory())
    { }

    // Bytes [from, from + count) of row y, counted from the top; count is at most a row's bytes.
    const std::uint8_t *row(std::int64_t y, std::uint64_t from, std::uint64_t count)
    {
        const auto stored = static_cast<std::uint64_t>(layout_.topDown ? y : layout_.height - 1 - y);
        const std::uint64_t at = layout_.dataOffset + stored * layout_.stride + from;
        if (memory_)
            return memory_->data() + at;
        if (at >= held_ && at + count <= held_ + size_)
            return block_.get() + (at - held_);
        std::uint64_t start = at;
        std::uint64_t length = count;
        if (2 * count >= layout_.stride && 2 * layout_.stride <= kReadBlock) {
            // Callers go down the picture: the block holds this row and those that follow it.
            const std::uint64_t rows = kReadBlock / layout_.stride;
            const std::uint64_t first = layout_.topDown ? stored : stored + 1 - std::min(rows, stored + 1);
            start = layout_.dataOffset + first * layout_.stride;
            length = std::min(rows * layout_.stride, layout_.dataOffset + layout_.dataSize - start);
        }
        if (!block_)
            block_ = std::make_unique_for_overwrite<std::uint8_t[]>(kReadBlock);
        size_ = source_.readAt(start, std::span(block_.get(), static_cast<std::size_t>(length)));
        held_ = start;
        // The file was checked whole when it was opened: it has shrunk since.
        if (at + count > held_ + size_)
            truncated(at + count);
        return block_.get() + (at - held_);
    }

private:
    const Layout &layout_;
    const Source &source_;
    std::optional<Bytes> memory_;
    std::unique_ptr<std::uint8_t[]> block_;
    std::uint64_t held_ = 0;  // where in the file the block starts
    std::uint64_t size_ = 0;
};

// The longest piece of an RLE stream taken at once: an escape and an absolute run with its padding.
constexpr std::size_t kLongestTake = 2 + 256;

// An RLE stream read in blocks as it is walked, up to its ceiling or the file's end, whichever
// comes first. The first block is small, so that a stream broken at its start costs next to
// nothing.
class RleStream {
public:
    RleStream(const Layout &layout, const Source &source)
        : source_(source), offset_(layout.dataOffset), limit_(layout.dataOffset + layout.dataSize)
    {
        if (const auto memory = source.memory()) {
            inMemory_ = true;
            next_ = memory->data() + std::min<std::uint64_t>(offset_, memory->size());
            end_ = memory->data() + std::min<std::uint64_t>(limit_, memory->size());
        } else if (const auto held = source.heldFrom(offset_)) {
            // Walked once already, it ends where that walk ended.
            inMemory_ = true;
            next_ = held->data();
            end_ = held->data() + held->size();
        }
    }

    // Where in the file the next byte lies.
    std::uint64_t offset() const { return offset_; }

    // Whether the stream holds n more bytes, n at most kLongestTake.
    bool holds(std::size_t n)
    {
        if (static_cast<std::size_t>(end_ - next_) >= n)
            return true;
        if (!inMemory_)
            refill();
        return static_cast<std::size_t>(end_ - next_) >= n;
    }

    // The next n bytes, n at most kLongestTake; the file was cut short when they are not there.
    const std::uint8_t *take(std::size_t n)
    {
        if (!holds(n))
            truncated(offset_ + n);
        const std::uint8_t *taken = next_;
        next_ += n;
        offset_ += n;
        return taken;
    }

private:
    void refill()
    {
        const auto kept = static_cast<std::size_t>(end_ - next_);
        if (capacity_ < want_ + kLongestTake) {
            capacity_ = want_ + kLongestTake;
            auto larger = std::make_unique_for_overwrite<std::uint8_t[]>(capacity_);
            if (kept > 0)
                std::memcpy(larger.get(), next_, kept);
            block_ = std::move(larger);
        } else if (kept > 0) {
            std::memmove(block_.get(), next_, kept);
        }
        const std::uint64_t from = offset_ + kept;
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(want_, limit_ - from));
        const std::size_t got = source_.readAt(from, std::span(block_.get() + kept, want));
        next_ = block_.get();
        end_ = next_ + kept + got;
        want_ = std::min(want_ * 4, kReadBlock);
    }

    const Source &source_;
    std::uint64_t offset_;
    std::uint64_t limit_;
    bool inMemory_ = false;
    const std::uint8_t *next_ = nullptr;
    const std::uint8_t *end_ = nullptr;
    std::unique_ptr<std::uint8_t[]> block_;
    std::size_t capacity_ = 0;
    std::size_t want_ = 4096;
};

// Zeroed rather than filled with a colour: zeroing is a memset, a colour fill is a slow loop.
Picture makePicture(const Layout &layout)
{
    Picture picture;
    picture.width = layout.width;
    picture.height = layout.height;
    picture.pixels.resize(static_cast<std::size_t>(layout.width) * layout.height);
    return picture;
}

template <int Bits>
void indexedRow(const std::uint8_t *src, std::uint32_t *dst, int width, const Palette &palette)
{
    constexpr int kPerByte = 8 / Bits;
    constexpr unsigned kIndexMask = (1u << Bits) - 1;
    for (int x = 0; x < width; ++x) {
        const int shift = 8 - Bits * (x % kPerByte + 1);
        dst[x] = palette[(src[x / kPerByte] >> shift) & kIndexMask];
    }
}

// Most of the game's artwork is 8-bit; unrolling lets the lookups overlap (measured ~1.5x).
template <>
void indexedRow<8>(const std::uint8_t *src, std::uint32_t *dst, int width, const Palette &palette)
{
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        dst[x] = palette[src[x]];
        dst[x + 1] = palette[src[x + 1]];
        dst[x + 2] = palette[src[x + 2]];
        dst[x + 3] = palette[src[x + 3]];
    }
    for (; x < width; ++x)
        dst[x] = palette[src[x]];
}

// Four 24-bit pixels from the twelve bytes that hold them: three whole little-endian words, fewer
// loads than byte by byte.
void rgb24Quad(const std::uint8_t *src, std::uint32_t *dst)
{
    std::uint32_t w[3];
    std::memcpy(w, src, sizeof w);
    dst[0] = kOpaque | (w[0] & 0xFFFFFF);
    dst[1] = kOpaque | w[0] >> 24 | (w[1] & 0xFFFF) << 8;
    dst[2] = kOpaque | w[1] >> 16 | (w[2] & 0xFF) << 16;
    dst[3] = kOpaque | w[2] >> 8;
}

std::uint32_t rgb24Pixel(const std::uint8_t *src)
{
    return kOpaque | std::uint32_t {src[2]} << 16 | std::uint32_t {src[1]} << 8 | src[0];
}

void rgb24Row(const std::uint8_t *src, std::uint32_t *dst, int width)
{
    int x = 0;
    for (; x + 4 <= width; x += 4, src += 12)
        rgb24Quad(src, dst + x);
    for (; x < width; ++x, src += 3)
        dst[x] = rgb24Pixel(src);
}

// One colour channel cut out of a pixel by its mask and scaled to 0..255, so that a 5-bit 31
// gives 255. Masks are used as given: a zero mask reads as 0, and overlapping or gappy masks
// read the bits they cover, scaled by the largest value those bits can hold.
class Channel {
public:
    explicit Channel(std::uint32_t mask) : mask_(mask)
    {
        if (mask == 0) {
            table_.assign(1, 0);
            return;
        }
        shift_ = std::countr_zero(mask);
        max_ = mask >> shift_;
        if (max_ <= kTableLimit) {
            table_.resize(std::size_t {max_} + 1);
            for (std::uint32_t v = 0; v <= max_; ++v)
                table_[v] = scale(v);
        }
    }

    std::uint32_t operator()(std::uint32_t pixel) const
    {
        const std::uint32_t v = (pixel & mask_) >> shift_;
        return table_.empty() ? scale(v) : table_[v];
    }

private:
    // Wider channels only come from odd 32-bit masks; a table for them would be too big.
    static constexpr std::uint32_t kTableLimit = 0xFFFF;

    std::uint8_t scale(std::uint32_t v) const
    {
        return static_cast<std::uint8_t>((std::uint64_t {v} * 255 + max_ / 2) / max_);
    }

    std::uint32_t mask_;
    int shift_ = 0;
    std::uint32_t max_ = 0;
    std::vector<std::uint8_t> table_;
};

struct Channels {
    Channel red;
    Channel green;
    Channel blue;
};

template <int Bits>
void maskedRow(const std::uint8_t *src, std::uint32_t *dst, int width, const Channels &c)
{
    for (int x = 0; x < width; ++x) {
        std::uint32_t pixel = std::uint32_t {src[0]} | std::uint32_t {src[1]} << 8;
        if constexpr (Bits == 32) {
            pixel |= std::uint32_t {src[2]} << 16 | std::uint32_t {src[3]} << 24;
        }
        src += Bits / 8;
        dst[x] = kOpaque | c.red(pixel) << 16 | c.green(pixel) << 8 | c.blue(pixel);
    }
}

void xrgb32Row(const std::uint8_t *src, std::uint32_t *dst, int width)
{
    for (int x = 0; x < width; ++x, src += 4) {
        dst[x] = kOpaque | std::uint32_t {src[2]} << 16 | std::uint32_t {src[1]} << 8 | src[0];
    }
}

// The one palette index of a colour; none when no index or several have it.
std::optional<std::uint8_t> onlyIndexOf(const Palette &palette, std::uint32_t colour)
{
    const auto first = std::find(palette.begin(), palette.end(), colour);
    if (first == palette.end() || std::find(first + 1, palette.end(), colour) != palette.end()) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(first - palette.begin());
}

// 8-bit pixels drawn straight onto a surface, leaving out the key's index: eight background
// pixels in a row are passed over with one comparison, undecoded.
void keyedIndexed8Row(const std::uint8_t *src, std::uint32_t *dst, int width, const Palette &palette,
                      std::uint8_t keyIndex)
{
    const std::uint64_t background = 0x0101010101010101u * keyIndex;
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        std::uint64_t block;
        std::memcpy(&block, src + x, sizeof block);
        if (block == background)
            continue;
        for (int i = x; i < x + 8; ++i) {
            if (src[i] != keyIndex)
                dst[i] = palette[src[i]];
        }
    }
    for (; x < width; ++x) {
        if (src[x] != keyIndex)
            dst[x] = palette[src[x]];
    }
}

// 24-bit pixels drawn straight onto a surface, leaving out the key colour: eight background pixels
// are three 64-bit words equal to the key's, passed over with one test, undecoded.
void keyedRgb24Row(const std::uint8_t *src, std::uint32_t *dst, int width, std::uint32_t key)
{
    std::uint8_t eight[24];
    for (int i = 0; i < 24; i += 3) {
        eight[i] = static_cast<std::uint8_t>(key);
        eight[i + 1] = static_cast<std::uint8_t>(key >> 8);
        eight[i + 2] = static_cast<std::uint8_t>(key >> 16);
    }
    std::uint64_t background[3];
    std::memcpy(background, eight, sizeof background);
    int x = 0;
    for (; x + 8 <= width; x += 8, src += 24) {
        std::uint64_t words[3];
        std::memcpy(words, src, sizeof words);
        if (((words[0] ^ background[0]) | (words[1] ^ background[1]) | (words[2] ^ background[2])) == 0) {
            continue;
        }
        std::uint32_t pixels[8];
        rgb24Quad(src, pixels);
        rgb24Quad(src + 12, pixels + 4);
        for (int i = 0; i < 8; ++i) {
            if (pixels[i] != key)
                dst[x + i] = pixels[i];
        }
    }
    for (; x < width; ++x, src += 3) {
        const std::uint32_t pixel = rgb24Pixel(src);
        if (pixel != key)
            dst[x] = pixel;
    }
}

// Calls use(convert) with the converter of the layout's uncompressed rows: convert(src, dst, n) turns
// the first n pixels of a stored row into colours.
template <typename Use>
void withRowConverter(const Layout &layout, Use use)
{
    const Palette &palette = layout.palette;
    using Src = const std::uint8_t *;
    using Dst = std::uint32_t *;
    switch (layout.bitCount) {
    case 1:
        return use([&](Src s, Dst d, int n) { indexedRow<1>(s, d, n, palette); });
    case 2:
        return use([&](Src s, Dst d, int n) { indexedRow<2>(s, d, n, palette); });
    case 4:
        return use([&](Src s, Dst d, int n) { indexedRow<4>(s, d, n, palette); });
    case 8:
        return use([&](Src s, Dst d, int n) { indexedRow<8>(s, d, n, palette); });
    case 24:
        return use(rgb24Row);
    default:
        break;
    }
    if (layout.bitCount == 32 && layout.masks == kMasks888)
        return use(xrgb32Row);
    const Channels channels {Channel(layout.masks[0]), Channel(layout.masks[1]), Channel(layout.masks[2])};
    if (layout.bitCount == 16) {
        return use([&](Src s, Dst d, int n) { maskedRow<16>(s, d, n, channels); });
    }
    return use([&](Src s, Dst d, int n) { maskedRow<32>(s, d, n, channels); });
}

// An absolute run of RLE indices, 4 or 8 bits each, as colours.
void indexedRun(const std::uint8_t *src, std::uint32_t *dst, int n, int bits, const Palette &palette)
{
    if (bits == 4) {
        indexedRow<4>(src, dst, n, palette);
    } else {
        indexedRow<8>(src, dst, n, palette);
    }
}

// Walks an RLE stream and hands every pixel of the picture, exactly once, to the target:
// target.run(y, x, n, first, second) for n pixels alternating between two colours (one colour in
// 8-bit streams, and palette colour 0 for the pixels the stream never reaches), and
// target.indices(y, x, n, src, bits) for an absolute run; y counts from the top.
//
// A run that would cross the right edge is clipped; anything that writes or moves past the last
// row, or a delta past the right edge, is not valid, and the walk stops there, naming the code's
// byte. A stream that stops without an end-of-bitmap is accepted only once the picture is full;
// otherwise the file was cut short.
template <bool Four, typename Target>
std::uint64_t walkRle(const Layout &layout, const Source &source, Target &target)
{
    const std::uint32_t blank = layout.palette[0];
    const std::int64_t width = layout.width;
    const std::int64_t height = layout.height;
    std::int64_t x = 0;
    std::int64_t y = 0;  // rows from the bottom, as stored
    RleStream stream(layout, source);

    auto top = [&] { return height - 1 - y; };
    // The cursor only ever moves forward, so each pixel it skips is handed over exactly once here.
    auto skipTo = [&](std::int64_t toX, std::int64_t toY) {
        for (; y < toY; ++y, x = 0) {
            if (x < width)
                target.run(top(), x, width - x, blank, blank);
        }
        if (y < height && x < toX)
            target.run(top(), x, toX - x, blank, blank);
        x = toX;
    };

    for (;;) {
        const bool full = y >= height || (y == height - 1 && x >= width);
        if (full && !stream.holds(2))
            break;
        const auto at = static_cast<std::int64_t>(stream.offset());
        const std::uint8_t *pair = stream.take(2);
        const std::uint8_t count = pair[0];
        const std::uint8_t value = pair[1];
        if (count > 0) {
            if (y >= height)
                notValid(Reason::RleOutside, at);
            const std::int64_t n = std::min<std::int64_t>(count, width - x);
            if (n > 0) {
                target.run(top(), x, n, layout.palette[Four ? value >> 4 : value],
                           layout.palette[Four ? value & 0x0F : value]);
            }
            x += n;
        } else if (value == 0) {  // end of line
            if (y + 1 > height)
                notValid(Reason::RleOutside, at);
            skipTo(0, y + 1);
        } else if (value == 1) {  // end of bitmap
            break;
        } else if (value == 2) {  // delta
            const std::uint8_t *move = stream.take(2);
            if (x + move[0] > width || y + move[1] > height)
                notValid(Reason::RleOutside, at);
            skipTo(x + move[0], y + move[1]);
        } else {  // absolute run, padded to a 16-bit boundary
            if (y >= height)
                notValid(Reason::RleOutside, at);
            const std::size_t bytes = Four ? (value + 1u) / 2 : value;
            const std::uint8_t *src = stream.take(bytes + (bytes & 1));
            const std::int64_t n = std::min<std::int64_t>(value, width - x);
            if (n > 0)
                target.indices(top(), x, n, src, Four ? 4 : 8);
            x += n;
        }
    }
    skipTo(0, height);
    return stream.offset();
}

template <typename Target>
std::uint64_t walkRle(const Layout &layout, const Source &source, Target &target)
{
    return layout.coding == Coding::Rle4 ? walkRle<true>(layout, source, target)
                                         : walkRle<false>(layout, source, target);
}

// Takes nothing: walking the stream is enough to find what is wrong with it.
struct RleCheck {
    void run(std::int64_t, std::int64_t, std::int64_t, std::uint32_t, std::uint32_t) { }
    void indices(std::int64_t, std::int64_t, std::int64_t, const std::uint8_t *, int) { }
};

constexpr int kRunBlock = 8;

// Fills a whole picture.
class RlePicture {
public:
    RlePicture(Picture &picture, const Palette &palette) : picture_(picture), palette_(palette) { }

    void run(std::int64_t y, std::int64_t x, std::int64_t n, std::uint32_t first, std::uint32_t second)
    {
        std::uint32_t *dst = row(y) + x;
        const std::int64_t rounded = (n + kRunBlock - 1) / kRunBlock * kRunBlock;
        if (picture_.width - x >= rounded) {
            // Whole blocks spare most runs a mispredicted loop exit. What they write past the
            // run lies ahead of the cursor, so it is overwritten later.
            for (std::int64_t block = 0; block < rounded; block += kRunBlock) {
                for (int i = 0; i < kRunBlock; i += 2) {
                    dst[block + i] = first;
                    dst[block + i + 1] = second;
                }
            }
        } else {
            for (std::int64_t i = 0; i < n; ++i)
                dst[i] = (i & 1) ? second : first;
        }
    }

    void indices(std::int64_t y, std::int64_t x, std::int64_t n, const std::uint8_t *src, int bits)
    {
        indexedRun(src, row(y) + x, static_cast<int>(n), bits, palette_);
    }

private:
    std::uint32_t *row(std::int64_t y) { return picture_.pixels.data() + static_cast<std::size_t>(y) * picture_.width; }

    Picture &picture_;
    const Palette &palette_;
};

// The part of a picture at (x, y) that falls on a surface, in surface coordinates; empty when none.
struct Clip {
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;

    bool empty() const { return left >= right || top >= bottom; }
};

// Clipped in 64 bits: positions near the int limits must not overflow.
Clip clipOf(const Surface &surface, std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height)
{
    return {std::max<std::int64_t>(x, 0), std::max<std::int64_t>(y, 0),
            std::min<std::int64_t>(x + width, surface.width), std::min<std::int64_t>(y + height, surface.height)};
}

// Draws straight onto a surface: a key-coloured run costs nothing, another run is one fill.
class RleOnSurface {
public:
    RleOnSurface(const Surface &surface, std::int64_t x, std::int64_t y, std::optional<std::uint32_t> key,
                 const Palette &palette)
        : surface_(surface), x_(x), y_(y), key_(key), palette_(palette)
    { }

    void run(std::int64_t y, std::int64_t x, std::int64_t n, std::uint32_t first, std::uint32_t second)
    {
        const Stretch on = visible(y, x, n);
        if (on.left >= on.right)
            return;
        if (first == second) {
            if (first != key_)
                std::fill(on.row + on.left, on.row + on.right, first);
            return;
        }
        for (std::int64_t at = on.left; at < on.right; ++at) {
            const std::uint32_t colour = ((at - x_ - x) & 1) ? second : first;
            if (colour != key_)
                on.row[at] = colour;
        }
    }

    void indices(std::int64_t y, std::int64_t x, std::int64_t n, const std::uint8_t *src, int bits)
    {
        const Stretch on = visible(y, x, n);
        if (on.left >= on.right)
            return;
        std::array<std::uint32_t, 255> colours;
        indexedRun(src, colours.data(), static_cast<int>(n), bits, palette_);
        keyedCopy(colours.data() + (on.left - x_ - x), on.row + on.left, static_cast<std::size_t>(on.right - on.left),
                  key_);
    }

private:
    // Columns [left, right) of a surface row; empty when right <= left.
    struct Stretch {
        std::uint32_t *row;
        std::int64_t left;
        std::int64_t right;
    };

    // Where n pixels from (x, y) of the picture land on the surface. Asked for every run, so kept
    // to a few compares.
    Stretch visible(std::int64_t y, std::int64_t x, std::int64_t n) const
    {
        const std::int64_t top = y_ + y;
        if (top < 0 || top >= surface_.height)
            return {nullptr, 0, 0};
        return {surface_.pixels + top * surface_.width, std::max<std::int64_t>(x_ + x, 0),
                std::min<std::int64_t>(x_ + x + n, surface_.width)};
    }

    Surface surface_;
    std::int64_t x_;
    std::int64_t y_;
    std::optional<std::uint32_t> key_;
    const Palette &palette_;
};

// Finds the colour of one pixel.
class RlePixel {
public:
    RlePixel(std::int64_t x, std::int64_t y, const Palette &palette) : x_(x), y_(y), palette_(palette) { }

    void run(std::int64_t y, std::int64_t x, std::int64_t n, std::uint32_t first, std::uint32_t second)
    {
        if (y == y_ && x_ >= x && x_ < x + n)
            colour_ = ((x_ - x) & 1) ? second : first;
    }

    void indices(std::int64_t y, std::int64_t x, std::int64_t n, const std::uint8_t *src, int bits)
    {
        if (y != y_ || x_ < x || x_ >= x + n)
            return;
        std::array<std::uint32_t, 255> colours;
        indexedRun(src, colours.data(), static_cast<int>(x_ - x + 1), bits, palette_);
        colour_ = colours[static_cast<std::size_t>(x_ - x)];
    }

    std::uint32_t colour() const { return colour_; }

private:
    std::int64_t x_;
    std::int64_t y_;
    const Palette &palette_;
    std::uint32_t colour_ = kBlack;
};

// Which pixel of a side of `from` pixels each of `to` pixels shows: the one under its centre,
// stepped in 16.16 fixed point from the same floating-point figures as Qt's fast scaling, so that
// a thumbnail shows exactly what QImage::scaled(..., Qt::FastTransformation) would.
class Sampling {
public:
    Sampling(int from, int to) : from_(from)
    {
        const double factor = static_cast<double>(to) / from;
        const double step = from / (from * factor);
        step_ = static_cast<std::int64_t>(65536 * step);
        base_ = static_cast<std::int64_t>(std::ceil(0.5 * step * 65536)) - 1;
    }

    int operator[](std::int64_t i) const
    {
        return static_cast<int>(std::min<std::int64_t>((base_ + step_ * i) >> 16, from_ - 1));
    }

private:
    std::int64_t from_;
    std::int64_t step_;
    std::int64_t base_;
};

void checkScaledSize(int width, int height)
{
    if (width > kMaxSide || height > kMaxSide || std::int64_t {width} * height > kMaxPixels)
        throw std::length_error("scaled picture too large");
}

// A picture of width x height whose rows are made one at a time from rows of the source: each
// source row that some row of the result shows is handed to Take once, going down from the top or
// up from the bottom, and sampled.
class ScaledPicture {
public:
    ScaledPicture(int fromWidth, int fromHeight, int width, int height) : rows_(fromHeight, height), bottom_(height - 1)
    {
        checkScaledSize(width, height);
        picture_.width = width;
        picture_.height = height;
        picture_.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        const Sampling columns(fromWidth, width);
        columns_.resize(static_cast<std::size_t>(width));
        for (int x = 0; x < width; ++x)
            columns_[static_cast<std::size_t>(x)] = columns[x];
    }

    // Pixels of each source row that any column of the result shows.
    int used() const { return columns_.back() + 1; }
    // The column of the source that each column of the result shows, left to right.
    const std::vector<int> &columns() const { return columns_; }

    // Source rows as they come from the top: the next one that the result shows, or -1 when done.
    int nextRowDown() const { return top_ <= bottom_ ? rows_[top_] : -1; }
    // Source rows as they come from the bottom, as RLE stores them.
    int nextRowUp() const { return bottom_ >= top_ ? rows_[bottom_] : -1; }

    // Samples the source row y, which holds at least used() pixels, into every result row that shows it.
    void take(int y, const std::uint32_t *row)
    {
        while (top_ <= bottom_ && rows_[top_] == y)
            sample(top_++, row);
        while (bottom_ >= top_ && rows_[bottom_] == y)
            sample(bottom_--, row);
    }

    // As Take, for a row already sampled: one pixel for each column of the result.
    void takeSampled(int y, const std::uint32_t *sampled)
    {
        while (top_ <= bottom_ && rows_[top_] == y)
            std::copy_n(sampled, columns_.size(), resultRow(top_++));
        while (bottom_ >= top_ && rows_[bottom_] == y)
            std::copy_n(sampled, columns_.size(), resultRow(bottom_--));
    }

    Picture result() && { return std::move(picture_); }

private:
    std::uint32_t *resultRow(int at) { return picture_.pixels.data() + static_cast<std::size_t>(at) * picture_.width; }

    void sample(int at, const std::uint32_t *row)
    {
        std::uint32_t *dst = resultRow(at);
        for (std::size_t x = 0; x < columns_.size(); ++x)
            dst[x] = row[columns_[x]];
    }

    Picture picture_;
    Sampling rows_;
    std::vector<int> columns_;
    int top_ = 0;
    int bottom_;
};

// Keeps, of the one row of an RLE picture being walked, only the pixels that the scaled result's
// columns show, and hands them over once the walk has left the row: a thumbnail of a picture
// thousands of pixels wide samples a hundred pixels a row rather than filling thousands.
class RleScaled {
public:
    RleScaled(ScaledPicture &scaled, const Palette &palette, int fromWidth)
        : scaled_(scaled), palette_(palette), columns_(scaled.columns()), row_(columns_.size()),
          sameWidth_(static_cast<int>(columns_.size()) == fromWidth)
    { }

    void run(std::int64_t y, std::int64_t x, std::int64_t n, std::uint32_t first, std::uint32_t second)
    {
        if (!keeps(y))
            return;
        // A thumbnail as wide as its picture, as the game's own are, shows every column in order.
        if (sameWidth_ && first == second) {
            std::fill_n(row_.begin() + x, n, first);
            return;
        }
        for (std::int64_t column = nextColumn(x); column >= 0 && column < x + n; column = nextColumn(x)) {
            row_[next_++] = ((column - x) & 1) ? second : first;
        }
    }

    void indices(std::int64_t y, std::int64_t x, std::int64_t n, const std::uint8_t *src, int bits)
    {
        if (!keeps(y))
            return;
        if (sameWidth_) {
            indexedRun(src, row_.data() + x, static_cast<int>(n), bits, palette_);
            return;
        }
        for (std::int64_t column = nextColumn(x); column >= 0 && column < x + n; column = nextColumn(x)) {
            const auto i = static_cast<std::size_t>(column - x);
            const unsigned index = bits == 8 ? src[i] : (src[i / 2] >> ((i & 1) ? 0 : 4)) & 0x0F;
            row_[next_++] = palette_[index];
        }
    }

    void finish() { leave(); }

private:
    bool keeps(std::int64_t y)
    {
        if (y != current_) {
            leave();
            current_ = y;
            next_ = 0;
        }
        return current_ == scaled_.nextRowUp();
    }

    // The next column to sample that lies at x or right of it, or -1 when the row has none left.
    // Each pixel of a row is handed over once, left to right, so the columns are met in order.
    std::int64_t nextColumn(std::int64_t x)
    {
        while (next_ < columns_.size() && columns_[next_] < x)
            ++next_;
        return next_ < columns_.size() ? columns_[next_] : -1;
    }

    void leave()
    {
        if (current_ >= 0 && current_ == scaled_.nextRowUp())
            scaled_.takeSampled(static_cast<int>(current_), row_.data());
    }

    ScaledPicture &scaled_;
    const Palette &palette_;
    const std::vector<int> &columns_;
    std::vector<std::uint32_t> row_;  // the sampled pixels of the current row, one per column
    bool sameWidth_;  // each column of the result shows the same column of the picture
    std::size_t next_ = 0;  // the first column of the current row not yet sampled
    std::int64_t current_ = -1;
};

// Everything that can be wrong with the pixel data, thrown before any of it is used: uncompressed
// rows need only their last byte to be there, an RLE stream is walked through. An RLE stream of at
// most one block is then kept, as the game's own pictures are: drawing it, finding its key colour and
// scaling it each walk it again, and would otherwise read it again from the file each time.
void checkPixels(const Layout &layout, Source &source)
{
    if (isRle(layout.coding)) {
        RleCheck check;
        const std::uint64_t length = walkRle(layout, source, check) - layout.dataOffset;
        if (!source.memory() && length <= kReadBlock)
            source.hold(layout.dataOffset, static_cast<std::size_t>(length));
        return;
    }
    const std::uint64_t end = layout.dataOffset + layout.dataSize;
    std::uint8_t last;
    if (source.readAt(end - 1, std::span(&last, 1)) != 1)
        truncated(end);
}

}  // namespace

void keyedCopy(const std::uint32_t *from, std::uint32_t *to, std::size_t n, std::optional<std::uint32_t> key)
{
    if (!key) {
        std::copy_n(from, n, to);
        return;
    }
    const std::uint32_t k = *key;
    std::size_t i = 0;
    // Blocks of eight, copied in and out of locals so that no store can change a load, and without
    // a branch: the compiler turns each into a few vector compares and blends (measured ~3x).
    for (; i + 8 <= n; i += 8) {
        std::uint32_t source[8];
        std::uint32_t target[8];
        std::memcpy(source, from + i, sizeof source);
        std::memcpy(target, to + i, sizeof target);
        for (int j = 0; j < 8; ++j)
            target[j] = source[j] == k ? target[j] : source[j];
        std::memcpy(to + i, target, sizeof target);
    }
    for (; i < n; ++i) {
        if (from[i] != k)
            to[i] = from[i];
    }
}

// A picture's source with its headers read and checked.
struct PictureFile::CheckedSource {
    explicit CheckedSource(Bytes memory) : source(memory) { }
    explicit CheckedSource(int fd) : source(fd) { }

    // Reads the headers, then checks the pixel data; a file of no bytes leaves the empty picture.
    void check()
    {
        std::array<std::uint8_t, kPrefixSize> prefix;
        std::size_t got = source.readAt(0, std::span(prefix.data(), kLeadSize));
        if (got == 0)
            return;
        if (got == kLeadSize && prefix[0] == 'B' && prefix[1] == 'M')
            got += source.readAt(kLeadSize, std::span(prefix.data() + kLeadSize, kPrefixSize - kLeadSize));
        layout = readLayout(std::span(prefix.data(), got));
        checkPixels(layout, source);
    }

    Source source;
    Layout layout;
};

PictureFile::PictureFile(std::unique_ptr<CheckedSource> checked) : checked_(std::move(checked)) { }
PictureFile::PictureFile(PictureFile &&) noexcept = default;
PictureFile &PictureFile::operator=(PictureFile &&) noexcept = default;
PictureFile::~PictureFile() = default;

PictureFile PictureFile::view(std::span<const std::uint8_t> file)
{
    auto checked = std::make_unique<CheckedSource>(file);
    checked->check();
    return PictureFile(std::move(checked));
}

PictureFile PictureFile::read(const std::string &path)
{
    // O_NONBLOCK so that opening a FIFO cannot hang us before it is turned away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw BitmapError(Reason::CannotOpen, errno, "Cannot open file " + path);
    auto checked = std::make_unique<CheckedSource>(fd);
    struct stat status { };
    if (::fstat(fd, &status) != 0)
        throw BitmapError(Reason::CannotOpen, errno, "Cannot open file " + path);
    // Read by position, a pipe or socket could give its bytes only once; a folder is no file.
    if (S_ISDIR(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))
        throw BitmapError(Reason::CannotOpen, 0, "Cannot open file " + path);
    checked->check();
    return PictureFile(std::move(checked));
}

int PictureFile::width() const noexcept
{
    return checked_->layout.width;
}

int PictureFile::height() const noexcept
{
    return checked_->layout.height;
}

std::uint32_t PictureFile::pixel(int x, int y) const
{
    const Layout &layout = checked_->layout;
    if (isRle(layout.coding)) {
        RlePixel pixel(x, y, layout.palette);
        walkRle(layout, checked_->source, pixel);
        return pixel.colour();
    }
    StoredRows rows(layout, checked_->source);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(x) + 1);
    withRowConverter(layout,
                     [&](auto convert) { convert(rows.row(y, 0, bytesFor(layout, x + 1)), row.data(), x + 1); });
    return row.back();
}

Picture PictureFile::decode() const
{
    const Layout &layout = checked_->layout;
    Picture picture = makePicture(layout);
    if (isRle(layout.coding)) {
        RlePicture target(picture, layout.palette);
        walkRle(layout, checked_->source, target);
        return picture;
    }
    StoredRows rows(layout, checked_->source);
    withRowConverter(layout, [&](auto convert) {
        for (std::int64_t y = 0; y < layout.height; ++y) {
            convert(rows.row(y, 0, layout.rowBytes), picture.pixels.data() + static_cast<std::size_t>(y) * layout.width,
                    layout.width);
        }
    });
    return picture;
}

Picture PictureFile::decodeScaled(int width, int height) const
{
    const Layout &layout = checked_->layout;
    if (layout.width == 0 || width <= 0 || height <= 0)
        return {};
    ScaledPicture scaled(layout.width, layout.height, width, height);
    if (isRle(layout.coding)) {
        RleScaled target(scaled, layout.palette, layout.width);
        walkRle(layout, checked_->source, target);
        target.finish();
        return std::move(scaled).result();
    }
    StoredRows rows(layout, checked_->source);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(scaled.used()));
    // Whole-byte pixels are decoded only where a column of the result shows them: a thumbnail of a
    // wide picture decodes a hundred pixels of each row, not thousands.
    const int pixelBytes = layout.bitCount / 8;
    withRowConverter(layout, [&](auto convert) {
        for (int y = scaled.nextRowDown(); y >= 0; y = scaled.nextRowDown()) {
            const std::uint8_t *src = rows.row(y, 0, bytesFor(layout, scaled.used()));
            if (pixelBytes > 0) {
                for (const int column : scaled.columns())
                    convert(src + static_cast<std::ptrdiff_t>(column) * pixelBytes, row.data() + column, 1);
            } else {
                convert(src, row.data(), scaled.used());
            }
            scaled.take(y, row.data());
        }
    });
    return std::move(scaled).result();
}

void PictureFile::draw(Surface surface, std::int64_t x, std::int64_t y, std::optional<std::uint32_t> key) const
{
    const Layout &layout = checked_->layout;
    const Clip clip = clipOf(surface, x, y, layout.width, layout.height);
    if (clip.empty())
        return;
    if (isRle(layout.coding)) {
        RleOnSurface target(surface, x, y, key, layout.palette);
        walkRle(layout, checked_->source, target);
        return;
    }

    const std::int64_t skipped = clip.left - x;  // pixels of each row left of the surface
    const auto count = static_cast<int>(clip.right - clip.left);
    StoredRows rows(layout, checked_->source);
    // Only the rows on the surface are read, each from its first byte wanted.
    auto eachRow = [&](std::uint64_t from, std::uint64_t bytes, auto drawRow) {
        for (std::int64_t top = clip.top; top < clip.bottom; ++top)
            drawRow(rows.row(top - y, from, bytes), surface.pixels + top * surface.width + clip.left);
    };
    // Whole-byte pixels are read and decoded from the first visible one: unkeyed straight onto the
    // surface, keyed 8-bit and 24-bit ones passing over the key colour's stretches undecoded.
    const auto pixelBytes = static_cast<std::uint64_t>(layout.bitCount / 8);
    const auto from = static_cast<std::uint64_t>(skipped) * pixelBytes;
    const auto bytes = static_cast<std::uint64_t>(count) * pixelBytes;
    if (pixelBytes > 0 && !key) {
        withRowConverter(layout, [&](auto convert) {
            eachRow(from, bytes, [&](const std::uint8_t *src, std::uint32_t *dst) { convert(src, dst, count); });
        });
        return;
    }
    if (key && layout.bitCount == 24) {
        eachRow(from, bytes,
                [&](const std::uint8_t *src, std::uint32_t *dst) { keyedRgb24Row(src, dst, count, *key); });
        return;
    }
    if (key && layout.bitCount == 8) {
        if (const auto index = onlyIndexOf(layout.palette, *key)) {
            eachRow(from, bytes, [&](const std::uint8_t *src, std::uint32_t *dst) {
                keyedIndexed8Row(src, dst, count, layout.palette, *index);
            });
            return;
        }
    }
    // Anything else is decoded from the row's start into a buffer, then copied keyed.
    std::vector<std::uint32_t> row(static_cast<std::size_t>(clip.right - x));
    withRowConverter(layout, [&](auto convert) {
        eachRow(0, bytesFor(layout, clip.right - x), [&](const std::uint8_t *src, std::uint32_t *dst) {
            convert(src, row.data(), static_cast<int>(row.size()));
            keyedCopy(row.data() + skipped, dst, static_cast<std::size_t>(count), key);
        });
    });
}

Picture scale(const Picture &picture, int width, int height)
{
    if (picture.empty() || width <= 0 || height <= 0)
        return {};
    ScaledPicture scaled(picture.width, picture.height, width, height);
    for (int y = scaled.nextRowDown(); y >= 0; y = scaled.nextRowDown())
        scaled.take(y, picture.pixels.data() + static_cast<std::size_t>(y) * picture.width);
    return std::move(scaled).result();
}

Picture decode(std::span<const std::uint8_t> file)
{
    return PictureFile::view(file).decode();
}

Picture readFile(const std::string &path)
{
    return PictureFile::read(path).decode();
}

}  // namespace bmp

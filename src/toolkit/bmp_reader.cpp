// Decodes the game's BMP artwork (Windows and OS/2 bitmaps) into opaque 0xFFRRGGBB pixels.
#include "toolkit/bmp_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>

namespace bmp {

BitmapError::BitmapError(Failure failure, std::string message)
    : Exception(std::move(message)), failure_(failure) {}

namespace {

// Whole-word loads of pixel data assume the file's byte order.
static_assert(std::endian::native == std::endian::little);

using Bytes = std::span<const std::uint8_t>;
using Palette = std::array<std::uint32_t, 256>;

constexpr std::uint32_t kOpaque = 0xFF000000u;
// Indices past a short palette show this; the game has no transparency to fall back on.
constexpr std::uint32_t kBlack = kOpaque;

constexpr std::uint64_t kFileHeaderSize = 14;
// The largest info header, colour masks and palette a file can carry: everything the decoder
// needs before the pixel data, so ReadFile reads this much up front and no more.
constexpr std::uint64_t kPrefixSize = kFileHeaderSize + 124 + 16 + 256 * 4;

[[noreturn]] void StreamReadError() { throw BitmapError(Failure::StreamRead, "Stream read error"); }

[[noreturn]] void NotValid() { throw BitmapError(Failure::NotValid, "Bitmap image is not valid"); }

std::uint16_t U16(Bytes bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t U32(Bytes bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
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
    bool os2Core;         // 16-bit width and height, no compression or palette size
    bool hasCompression;  // compression and colours-used fields present
    bool os2Compression;  // OS/2 2.x: 3 and 4 mean Huffman and RLE24, which we do not draw
    bool masksInHeader;   // red, green and blue masks live inside the header
    std::uint32_t paletteEntrySize;
};

constexpr HeaderKind kHeaderKinds[] = {
    {12, true, false, false, false, 3},  // OS/2 1.x core header
    {16, false, false, true, false, 4},  // OS/2 2.x, cut short after the bit count
    {40, false, true, false, false, 4},  // Windows 3
    {52, false, true, false, true, 4},   // 40 + RGB masks
    {56, false, true, false, true, 4},   // 40 + RGBA masks
    {64, false, true, true, false, 4},   // OS/2 2.x, full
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
    std::array<std::uint32_t, 3> masks{};
    Palette palette{};
    std::uint64_t dataOffset = 0;
    std::uint64_t stride = 0;
    std::uint64_t rowBytes = 0;  // a row without its padding
    // Bytes of pixel data to read: exact for plain rows, a ceiling for RLE.
    std::uint64_t dataSize = 0;
};

bool IsRle(Coding coding) { return coding == Coding::Rle8 || coding == Coding::Rle4; }

// prefix holds the first min(fileSize, kPrefixSize) bytes of the file.
Layout ReadLayout(Bytes prefix, std::uint64_t fileSize) {
    if (fileSize < kFileHeaderSize) StreamReadError();
    if (prefix[0] != 'B' || prefix[1] != 'M') NotValid();
    if (fileSize < kFileHeaderSize + 4) StreamReadError();

    const std::uint32_t headerSize = U32(prefix, kFileHeaderSize);
    const auto *kind = std::ranges::find(kHeaderKinds, headerSize, &HeaderKind::size);
    if (kind == std::end(kHeaderKinds)) NotValid();
    const std::uint64_t headerEnd = kFileHeaderSize + headerSize;
    if (fileSize < headerEnd) StreamReadError();
    const Bytes info = prefix.subspan(kFileHeaderSize, headerSize);

    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    if (kind->os2Core) {
        width = U16(info, 4);
        height = U16(info, 6);
        planes = U16(info, 8);
        bitCount = U16(info, 10);
    } else {
        width = static_cast<std::int32_t>(U32(info, 4));
        height = static_cast<std::int32_t>(U32(info, 8));
        planes = U16(info, 12);
        bitCount = U16(info, 14);
    }
    const std::uint32_t compression = kind->hasCompression ? U32(info, 16) : kRgb;
    const std::uint32_t coloursUsed = kind->hasCompression ? U32(info, 32) : 0;

    if (planes != 1) NotValid();
    const bool topDown = height < 0;
    height = topDown ? -height : height;
    if (width <= 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        width * height > kMaxPixels) {
        NotValid();
    }

    const auto *format = std::ranges::find_if(kFormats, [&](const Format &f) {
        return f.compression == compression && f.bitCount == bitCount;
    });
    if (format == std::end(kFormats)) NotValid();
    if (kind->os2Compression && compression > kRle4) NotValid();
    // RLE pictures are stored bottom-up by definition; a top-down one is malformed.
    if (topDown && IsRle(format->coding)) NotValid();

    Layout layout;
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    layout.topDown = topDown;
    layout.bitCount = bitCount;
    layout.coding = format->coding;
    layout.dataOffset = U32(prefix, 10);

    std::uint64_t tablesEnd = headerEnd;
    if (format->coding == Coding::Masked) {
        if (compression == kRgb) {
            layout.masks = bitCount == 16 ? kMasks555 : kMasks888;
        } else if (kind->masksInHeader) {
            layout.masks = {U32(info, 40), U32(info, 44), U32(info, 48)};
        } else {
            const std::uint64_t maskBytes = compression == kAlphaBitFields ? 16 : 12;
            if (fileSize < headerEnd + maskBytes) StreamReadError();
            layout.masks = {U32(prefix, headerEnd), U32(prefix, headerEnd + 4),
                            U32(prefix, headerEnd + 8)};
            tablesEnd += maskBytes;
        }
        if (bitCount == 16) {
            for (auto &mask : layout.masks) mask &= 0xFFFF;
        }
    }
    if (layout.dataOffset < tablesEnd) NotValid();

    layout.palette.fill(kBlack);
    if (format->coding == Coding::Indexed || IsRle(format->coding)) {
        const std::uint64_t capacity = std::uint64_t{1} << bitCount;
        if (coloursUsed > capacity) NotValid();
        // OS/2 core headers tell a short palette only by where the pixels start.
        const std::uint64_t entrySize = kind->paletteEntrySize;
        const std::uint64_t count = std::min(coloursUsed == 0 ? capacity : coloursUsed,
                                             (layout.dataOffset - tablesEnd) / entrySize);
        if (fileSize < tablesEnd + count * entrySize) StreamReadError();
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::size_t at = tablesEnd + i * entrySize;
            layout.palette[i] = kOpaque | std::uint32_t{prefix[at + 2]} << 16 |
                                std::uint32_t{prefix[at + 1]} << 8 | prefix[at];
        }
    }

    const std::uint64_t rowBits = static_cast<std::uint64_t>(width) * bitCount;
    layout.stride = (rowBits + 31) / 32 * 4;
    layout.rowBytes = (rowBits + 7) / 8;
    if (IsRle(format->coding)) {
        // No sensible RLE stream spends more than 4 bytes per pixel and per row (unit deltas);
        // the ceiling keeps a file from making us read or walk gigabytes.
        layout.dataSize = 4 * (width * height + height) + 2;
    } else {
        // Some writers leave the padding off the last row.
        layout.dataSize = layout.stride * (height - 1) + layout.rowBytes;
    }
    return layout;
}

std::uint64_t PixelBytesToRead(const Layout &layout, std::uint64_t fileSize) {
    return fileSize > layout.dataOffset ? std::min(layout.dataSize, fileSize - layout.dataOffset)
                                        : 0;
}

void ReadAt(int fd, std::span<std::uint8_t> buffer, std::uint64_t offset) {
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t got = ::pread(fd, buffer.data() + done, buffer.size() - done,
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        // The file shrank under us, or the disk failed.
        if (got <= 0) StreamReadError();
        done += static_cast<std::size_t>(got);
    }
}

// Pixel data held in memory or read from a file a block at a time: a second buffer as big as
// the picture would cost as much as the decoding itself.
class PixelStream {
public:
    explicit PixelStream(Bytes memory)
        : next_(memory.data()), end_(memory.data() + memory.size()) {}

    PixelStream(int fd, std::uint64_t offset, std::uint64_t size)
        : fd_(fd), fileOffset_(offset), fileLeft_(size), buffer_(kBlockSize) {}

    std::uint64_t Left() const { return static_cast<std::uint64_t>(end_ - next_) + fileLeft_; }

    // The next n bytes, contiguous; running out of data means the file was cut short.
    const std::uint8_t *Take(std::size_t n) {
        if (static_cast<std::size_t>(end_ - next_) < n) Refill(n);
        const std::uint8_t *taken = next_;
        next_ += n;
        return taken;
    }

    // Everything left, in one piece: RLE data is small, and a plain span keeps its loop tight.
    Bytes Rest() {
        const auto n = static_cast<std::size_t>(Left());
        return Bytes(Take(n), n);
    }

private:
    static constexpr std::size_t kBlockSize = 64 * 1024;

    void Refill(std::size_t n) {
        const auto kept = static_cast<std::size_t>(end_ - next_);
        if (Left() < n) StreamReadError();
        if (kept > 0) std::memmove(buffer_.data(), next_, kept);
        // Only a row wider than a block needs more room.
        if (buffer_.size() < n) buffer_.resize(n);
        const auto fresh =
            static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size() - kept, fileLeft_));
        ReadAt(fd_, std::span(buffer_.data() + kept, fresh), fileOffset_);
        fileOffset_ += fresh;
        fileLeft_ -= fresh;
        next_ = buffer_.data();
        end_ = next_ + kept + fresh;
    }

    const std::uint8_t *next_ = nullptr;
    const std::uint8_t *end_ = nullptr;
    int fd_ = -1;
    std::uint64_t fileOffset_ = 0;
    std::uint64_t fileLeft_ = 0;
    std::vector<std::uint8_t> buffer_;
};

// Zeroed rather than filled with a colour: zeroing is a memset, a colour fill is a slow loop.
Picture MakePicture(const Layout &layout) {
    Picture picture;
    picture.width = layout.width;
    picture.height = layout.height;
    picture.pixels.resize(static_cast<std::size_t>(layout.width) * layout.height);
    return picture;
}

template <int Bits>
void IndexedRow(const std::uint8_t *src, std::uint32_t *dst, int width, const Palette &palette) {
    constexpr int kPerByte = 8 / Bits;
    constexpr unsigned kIndexMask = (1u << Bits) - 1;
    for (int x = 0; x < width; ++x) {
        const int shift = 8 - Bits * (x % kPerByte + 1);
        dst[x] = palette[(src[x / kPerByte] >> shift) & kIndexMask];
    }
}

// Most of the game's artwork is 8-bit; unrolling lets the lookups overlap (measured ~1.5x).
template <>
void IndexedRow<8>(const std::uint8_t *src, std::uint32_t *dst, int width, const Palette &palette) {
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        dst[x] = palette[src[x]];
        dst[x + 1] = palette[src[x + 1]];
        dst[x + 2] = palette[src[x + 2]];
        dst[x + 3] = palette[src[x + 3]];
    }
    for (; x < width; ++x) dst[x] = palette[src[x]];
}

void Rgb24Row(const std::uint8_t *src, std::uint32_t *dst, int width) {
    int x = 0;
    // Four pixels are three whole little-endian words: fewer loads than byte by byte.
    for (; x + 4 <= width; x += 4, src += 12) {
        std::uint32_t w[3];
        std::memcpy(w, src, sizeof w);
        dst[x] = kOpaque | (w[0] & 0xFFFFFF);
        dst[x + 1] = kOpaque | w[0] >> 24 | (w[1] & 0xFFFF) << 8;
        dst[x + 2] = kOpaque | w[1] >> 16 | (w[2] & 0xFF) << 16;
        dst[x + 3] = kOpaque | w[2] >> 8;
    }
    for (; x < width; ++x, src += 3) {
        dst[x] = kOpaque | std::uint32_t{src[2]} << 16 | std::uint32_t{src[1]} << 8 | src[0];
    }
}

// One colour channel cut out of a pixel by its mask and scaled to 0..255, so that a 5-bit 31
// gives 255. Masks are used as given: a zero mask reads as 0, and overlapping or gappy masks
// read the bits they cover, scaled by the largest value those bits can hold.
class Channel {
public:
    explicit Channel(std::uint32_t mask) : mask_(mask) {
        if (mask == 0) {
            table_.assign(1, 0);
            return;
        }
        shift_ = std::countr_zero(mask);
        max_ = mask >> shift_;
        if (max_ <= kTableLimit) {
            table_.resize(std::size_t{max_} + 1);
            for (std::uint32_t v = 0; v <= max_; ++v) table_[v] = Scale(v);
        }
    }

    std::uint32_t operator()(std::uint32_t pixel) const {
        const std::uint32_t v = (pixel & mask_) >> shift_;
        return table_.empty() ? Scale(v) : table_[v];
    }

private:
    // Wider channels only come from odd 32-bit masks; a table for them would be too big.
    static constexpr std::uint32_t kTableLimit = 0xFFFF;

    std::uint8_t Scale(std::uint32_t v) const {
        return static_cast<std::uint8_t>((std::uint64_t{v} * 255 + max_ / 2) / max_);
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
void MaskedRow(const std::uint8_t *src, std::uint32_t *dst, int width, const Channels &c) {
    for (int x = 0; x < width; ++x) {
        std::uint32_t pixel = std::uint32_t{src[0]} | std::uint32_t{src[1]} << 8;
        if constexpr (Bits == 32) {
            pixel |= std::uint32_t{src[2]} << 16 | std::uint32_t{src[3]} << 24;
        }
        src += Bits / 8;
        dst[x] = kOpaque | c.red(pixel) << 16 | c.green(pixel) << 8 | c.blue(pixel);
    }
}

void Xrgb32Row(const std::uint8_t *src, std::uint32_t *dst, int width) {
    for (int x = 0; x < width; ++x, src += 4) {
        dst[x] = kOpaque | std::uint32_t{src[2]} << 16 | std::uint32_t{src[1]} << 8 | src[0];
    }
}

template <typename ConvertRow>
Picture DecodeRows(const Layout &layout, PixelStream &data, ConvertRow convertRow) {
    // Checked before allocating, so that a short file cannot make us allocate a huge picture.
    if (data.Left() < layout.dataSize) StreamReadError();
    Picture picture = MakePicture(layout);
    for (int row = 0; row < layout.height; ++row) {
        const std::uint8_t *src =
            data.Take(row + 1 < layout.height ? layout.stride : layout.rowBytes);
        const int outRow = layout.topDown ? row : layout.height - 1 - row;
        convertRow(src, picture.pixels.data() + static_cast<std::size_t>(outRow) * layout.width);
    }
    return picture;
}

Picture DecodeUncompressed(const Layout &layout, PixelStream &data) {
    const int width = layout.width;
    const Palette &palette = layout.palette;
    using Src = const std::uint8_t *;
    using Dst = std::uint32_t *;
    switch (layout.bitCount) {
    case 1:
        return DecodeRows(layout, data, [&](Src s, Dst d) { IndexedRow<1>(s, d, width, palette); });
    case 2:
        return DecodeRows(layout, data, [&](Src s, Dst d) { IndexedRow<2>(s, d, width, palette); });
    case 4:
        return DecodeRows(layout, data, [&](Src s, Dst d) { IndexedRow<4>(s, d, width, palette); });
    case 8:
        return DecodeRows(layout, data, [&](Src s, Dst d) { IndexedRow<8>(s, d, width, palette); });
    case 24: return DecodeRows(layout, data, [&](Src s, Dst d) { Rgb24Row(s, d, width); });
    default: break;
    }
    if (layout.bitCount == 32 && layout.masks == kMasks888) {
        return DecodeRows(layout, data, [&](Src s, Dst d) { Xrgb32Row(s, d, width); });
    }
    const Channels channels{Channel(layout.masks[0]), Channel(layout.masks[1]),
                            Channel(layout.masks[2])};
    if (layout.bitCount == 16) {
        return DecodeRows(layout, data,
                          [&](Src s, Dst d) { MaskedRow<16>(s, d, width, channels); });
    }
    return DecodeRows(layout, data, [&](Src s, Dst d) { MaskedRow<32>(s, d, width, channels); });
}

constexpr int kRunBlock = 8;

// Pixels the stream never reaches get palette colour 0. A run that would cross the right edge
// is clipped; anything that writes or moves past the last row, or a delta past the right
// edge, is not valid. A stream that stops without an end-of-bitmap is accepted only once the
// picture is full; otherwise the file was cut short.

template <bool Four>
Picture DecodeRle(const Layout &layout, Bytes data) {
    Picture picture = MakePicture(layout);
    const Palette &palette = layout.palette;
    const std::int64_t width = layout.width;
    const std::int64_t height = layout.height;
    std::int64_t x = 0;
    std::int64_t y = 0;  // rows from the bottom, as stored
    const std::uint8_t *next = data.data();
    const std::uint8_t *const end = next + data.size();

    auto row = [&] {
        return picture.pixels.data() + static_cast<std::size_t>(height - 1 - y) * width;
    };
    // The cursor only ever moves forward, so each pixel it skips is filled exactly once here.
    auto skipTo = [&](std::int64_t toX, std::int64_t toY) {
        for (; y < toY; ++y, x = 0) std::fill(row() + x, row() + width, palette[0]);
        if (y < height) std::fill(row() + x, row() + toX, palette[0]);
        x = toX;
    };
    auto take = [&](std::size_t n) {
        if (static_cast<std::size_t>(end - next) < n) StreamReadError();
        const std::uint8_t *taken = next;
        next += n;
        return taken;
    };

    for (;;) {
        if (end - next < 2 && (y >= height || (y == height - 1 && x >= width))) break;
        const std::uint8_t *pair = take(2);
        const std::uint8_t count = pair[0];
        const std::uint8_t value = pair[1];
        if (count > 0) {
            if (y >= height) NotValid();
            const std::int64_t n = std::min<std::int64_t>(count, width - x);
            std::uint32_t *dst = row() + x;
            const std::uint32_t first = palette[Four ? value >> 4 : value];
            const std::uint32_t second = palette[Four ? value & 0x0F : value];
            const std::int64_t rounded = (n + kRunBlock - 1) / kRunBlock * kRunBlock;
            if (width - x >= rounded) {
                // Whole blocks spare most runs a mispredicted loop exit. What they write past
                // the run lies ahead of the cursor, so it is overwritten later.
                for (std::int64_t block = 0; block < rounded; block += kRunBlock) {
                    for (int i = 0; i < kRunBlock; i += 2) {
                        dst[block + i] = first;
                        dst[block + i + 1] = second;
                    }
                }
            } else {
                for (std::int64_t i = 0; i < n; ++i) dst[i] = (i & 1) ? second : first;
            }
            x += n;
        } else if (value == 0) {  // end of line
            if (y + 1 > height) NotValid();
            skipTo(0, y + 1);
        } else if (value == 1) {  // end of bitmap
            break;
        } else if (value == 2) {  // delta
            const std::uint8_t *move = take(2);
            if (x + move[0] > width || y + move[1] > height) NotValid();
            skipTo(x + move[0], y + move[1]);
        } else {  // absolute run, padded to a 16-bit boundary
            if (y >= height) NotValid();
            const std::size_t bytes = Four ? (value + 1u) / 2 : value;
            const std::uint8_t *src = take(bytes + (bytes & 1));
            const auto n = static_cast<int>(std::min<std::int64_t>(value, width - x));
            IndexedRow<Four ? 4 : 8>(src, row() + x, n, palette);
            x += n;
        }
    }
    skipTo(0, height);
    return picture;
}

Picture DecodePixels(const Layout &layout, PixelStream &data) {
    switch (layout.coding) {
    case Coding::Rle8: return DecodeRle<false>(layout, data.Rest());
    case Coding::Rle4: return DecodeRle<true>(layout, data.Rest());
    default: return DecodeUncompressed(layout, data);
    }
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

Picture Decode(std::span<const std::uint8_t> file) {
    if (file.empty()) return {};
    const Layout layout =
        ReadLayout(file.first(std::min<std::size_t>(file.size(), kPrefixSize)), file.size());
    const std::size_t offset = std::min<std::size_t>(layout.dataOffset, file.size());
    PixelStream data(file.subspan(offset, PixelBytesToRead(layout, file.size())));
    return DecodePixels(layout, data);
}

Picture ReadFile(const std::string &path) {
    // O_NONBLOCK so that a FIFO cannot hang us before fstat turns it away.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        throw BitmapError(Failure::CannotOpen, "Cannot open file " + path);
    }
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    if (fileSize == 0) return {};

    std::vector<std::uint8_t> prefix(std::min(fileSize, kPrefixSize));
    ReadAt(file.get(), prefix, 0);
    const Layout layout = ReadLayout(prefix, fileSize);
    PixelStream data(file.get(), layout.dataOffset, PixelBytesToRead(layout, fileSize));
    return DecodePixels(layout, data);
}

}  // namespace bmp

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Decodes Windows bitmap files into 32-bit pixels; plain C++ so that it can be fuzzed alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace bmp {

// Every way a picture file can fail, each with the text the player sees.
enum class Failure {
    CannotOpen,  // "Cannot open file <path>"
    StreamRead,  // "Stream read error": shorter than its headers or pixel data say
    NotValid,  // "Bitmap image is not valid": anything else that cannot be decoded
};

// Which check a file failed; BitmapError::value() holds the figure that failed it.
enum class Reason {
    CannotOpen,  // the system's error number; 0 for a directory, pipe or socket
    ReadFailed,  // the system's error number: the file could not be read where it holds bytes
    Truncated,  // the length the file needs for the part cut short
    Signature,  // the first two bytes, little-endian: not "BM"
    HeaderSize,  // the info header's size
    Planes,  // the plane count
    Width,  // the width
    Height,  // the height as stored: negative for top-down rows
    PixelBudget,  // width times height, over kMaxPixels
    BitCount,  // a bit count that no compression draws with
    Compression,  // a compression that the bit count or the header does not draw with
    TopDownRle,  // the (negative) height of an RLE picture stored top row first
    PaletteSize,  // the colours the header says the palette holds, more than its bits index
    DataOffset,  // where the header says the pixels start: inside the headers
    RleOutside,  // the byte of the file where an RLE code writes or moves outside the picture
};

// The player reads what(); failure() tells the kinds apart, reason() and value() the very check.
class BitmapError : public std::runtime_error {
public:
    BitmapError(Reason reason, std::int64_t value, std::string message);
    Failure failure() const noexcept;
    Reason reason() const noexcept { return reason_; }
    std::int64_t value() const noexcept { return value_; }

private:
    Reason reason_;
    std::int64_t value_;
};

// Limits that hold whatever a file claims.
inline constexpr int kMaxSide = 16384;
inline constexpr std::int64_t kMaxPixels = std::int64_t {64} * 1024 * 1024;
// The most a file is read at once.
inline constexpr std::size_t kReadBlock = 64 * 1024;

// A decoded picture: pixels as 0xFFRRGGBB, top row first, row after row; alpha is always opaque.
// A zero-byte file gives the empty picture (0 x 0).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool empty() const noexcept { return width == 0 || height == 0; }
};

// Somewhere to draw: rows of 0xFFRRGGBB pixels, top row first, width pixels each.
struct Surface {
    std::uint32_t *pixels;
    int width;
    int height;
};

// Copies n pixels, leaving out those of exactly the key colour (0xFFRRGGBB) when there is one.
void keyedCopy(const std::uint32_t *from, std::uint32_t *to, std::size_t n, std::optional<std::uint32_t> key);

// A picture file checked through: whatever is wrong with it has been thrown by the time it exists.
// Its pixels are read and decoded only where they are asked for, in blocks of at most kReadBlock
// bytes, so that neither drawing it nor scaling it needs a buffer as big as the picture, and keyed
// drawing of RLE passes over runs of the key colour whole.
class PictureFile {
public:
    // Opens the file and keeps it open, reading what it holds whatever size the system reports: the
    // headers, then what checking the pixel data needs (one byte at its end, or the RLE stream up
    // to its first fault). A file that cannot be opened, a directory, pipe or socket gives "Cannot
    // open file " + path.
    static PictureFile read(const std::string &path);
    // A whole file held in memory, which must outlive the object.
    static PictureFile view(std::span<const std::uint8_t> file);

    PictureFile(PictureFile &&) noexcept;
    PictureFile &operator=(PictureFile &&) noexcept;
    ~PictureFile();

    int width() const noexcept;
    int height() const noexcept;

    // The colour at (x, y), counted from the top-left corner; (x, y) must lie in the picture.
    std::uint32_t pixel(int x, int y) const;
    Picture decode() const;
    // The picture scaled to width x height by nearest neighbour, decoded straight to that size:
    // the memory is the result and one row of the picture. Samples as scale() does. A side of 0
    // or less, or an empty picture, gives the empty picture.
    Picture decodeScaled(int width, int height) const;
    // Draws the picture with its top-left corner at (x, y), clipped to the surface; pixels of
    // exactly the key colour are left out. Only the rows that fall on the surface are decoded.
    void draw(Surface surface, std::int64_t x, std::int64_t y, std::optional<std::uint32_t> key) const;

private:
    struct CheckedSource;
    explicit PictureFile(std::unique_ptr<CheckedSource> checked);

    std::unique_ptr<CheckedSource> checked_;
};

// The picture scaled to width x height by nearest neighbour, sampled as Qt's fast scaling samples
// (QImage::scaled with Qt::FastTransformation, for any enlargement below 512 times): each pixel
// takes the one under its centre, found in 16.16 fixed point. A side of 0 or less, or an empty
// picture, gives the empty picture; a size past the limits throws std::length_error.
Picture scale(const Picture &picture, int width, int height);

// Decodes a whole file held in memory. Throws BitmapError.
Picture decode(std::span<const std::uint8_t> file);

// Reads and decodes the file at path, reading no more of it than the picture needs.
// Throws BitmapError; a file that cannot be opened gives "Cannot open file " + path.
Picture readFile(const std::string &path);

}  // namespace bmp

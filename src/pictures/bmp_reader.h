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

// The player reads what(); failure() tells the kinds apart.
class BitmapError : public std::runtime_error {
public:
    BitmapError(Failure failure, std::string message);
    Failure failure() const noexcept { return failure_; }

private:
    Failure failure_;
};

// Limits that hold whatever a file claims.
inline constexpr int kMaxSide = 16384;
inline constexpr std::int64_t kMaxPixels = std::int64_t {64} * 1024 * 1024;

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
void KeyedCopy(const std::uint32_t *from, std::uint32_t *to, std::size_t n, std::optional<std::uint32_t> key);

// A picture file read and checked through: whatever is wrong with it has been thrown by the time
// it exists. Its pixels are decoded only where they are asked for, so that drawing it needs no
// buffer as big as the picture, and keyed drawing of RLE passes over runs of the key colour whole.
class PictureFile {
public:
    // Reads the headers and then all the pixel data the picture needs, one read each, and no
    // more of the file. A file that cannot be opened gives "Cannot open file " + path.
    static PictureFile Read(const std::string &path);
    // A whole file held in memory, which must outlive the object.
    static PictureFile View(std::span<const std::uint8_t> file);

    PictureFile(PictureFile &&) noexcept;
    PictureFile &operator=(PictureFile &&) noexcept;
    ~PictureFile();

    int Width() const noexcept;
    int Height() const noexcept;

    // The colour at (x, y), counted from the top-left corner; (x, y) must lie in the picture.
    std::uint32_t Pixel(int x, int y) const;
    Picture Decode() const;
    // The picture scaled to width x height by nearest neighbour, decoded straight to that size:
    // the memory is the result and one row of the picture. Samples as Scale() does. A side of 0
    // or less, or an empty picture, gives the empty picture.
    Picture DecodeScaled(int width, int height) const;
    // Draws the picture with its top-left corner at (x, y), clipped to the surface; pixels of
    // exactly the key colour are left out.
    void Draw(Surface surface, std::int64_t x, std::int64_t y, std::optional<std::uint32_t> key) const;

private:
    struct Parts;
    explicit PictureFile(std::unique_ptr<Parts> parts);

    std::unique_ptr<Parts> parts_;
};

// The picture scaled to width x height by nearest neighbour, sampled as Qt's fast scaling samples
// (QImage::scaled with Qt::FastTransformation, for any enlargement below 512 times): each pixel
// takes the one under its centre, found in 16.16 fixed point. A side of 0 or less, or an empty
// picture, gives the empty picture; a size past the limits throws std::length_error.
Picture Scale(const Picture &picture, int width, int height);

// Decodes a whole file held in memory. Throws BitmapError.
Picture Decode(std::span<const std::uint8_t> file);

// Reads and decodes the file at path, reading no more of it than the picture needs.
// Throws BitmapError; a file that cannot be opened gives "Cannot open file " + path.
Picture ReadFile(const std::string &path);

}  // namespace bmp

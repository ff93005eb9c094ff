// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Decodes Windows bitmap files into 32-bit pixels, reading each file front to back once; plain C++ so that
// it can be fuzzed alone.
#pragma once

#include "pictures/limits.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace bmp {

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
    Changed,  // the size the file has now: another program changed it while it was read
};

// The player reads what(), one of three messages: "Cannot open file " and the path, "Stream read error"
// for a file shorter than it says or changed while read, "Bitmap image is not valid" for anything else.
// reason() and value() tell the very check.
class BitmapError : public std::runtime_error {
public:
    BitmapError(Reason reason, std::int64_t value, std::string message);
    Reason reason() const noexcept { return reason_; }
    std::int64_t value() const noexcept { return value_; }

private:
    Reason reason_;
    std::int64_t value_;
};

// Memory for pixels and for a file's bytes, taken and given back through the spare blocks a thread
// keeps: a redraw lets go of a display's worth of pixels and of a file read whole, and asks for as much
// again at once, and handing that back and forth to the system would cost more than drawing it.
void *takeMemory(std::size_t bytes);
void giveMemory(void *block, std::size_t bytes) noexcept;

// Leaves new pixels unset: a decoder writes every one it gives, and zeroing a display's worth first
// would cost about as much as decoding it.
template <typename T>
struct Uninitialised {
    using value_type = T;
    Uninitialised() = default;
    template <typename U>
    Uninitialised(const Uninitialised<U> &) noexcept
    { }
    T *allocate(std::size_t n) { return static_cast<T *>(takeMemory(n * sizeof(T))); }
    void deallocate(T *block, std::size_t n) noexcept { giveMemory(block, n * sizeof(T)); }
    template <typename U, typename... Args>
    void construct(U *at, Args &&...args)
    {
        if constexpr (sizeof...(Args) == 0)
            ::new (static_cast<void *>(at)) U;
        else
            ::new (static_cast<void *>(at)) U(std::forward<Args>(args)...);
    }
    template <typename U>
    bool operator==(const Uninitialised<U> &) const noexcept
    {
        return true;
    }
};
using Pixels = std::vector<std::uint32_t, Uninitialised<std::uint32_t>>;

// Decoded pixels as 0xFFRRGGBB, top row first, row after row; alpha is always opaque.
struct Picture {
    int width = 0;
    int height = 0;
    Pixels pixels {};

    bool empty() const noexcept { return width == 0 || height == 0; }
};

// A rectangle of a picture's pixels. 64-bit, so that a picture drawn near the int limits can say
// which of its pixels fall on a display.
struct Window {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t width = kMaxSide;
    std::int64_t height = kMaxSide;
};

struct Point {
    int x = 0;
    int y = 0;
};

struct Size {
    int width = 0;
    int height = 0;
};

// What the caller wants of a picture, told before any of it is read, so that the reader decodes and
// keeps only that: the part inside a window (the whole picture unless told otherwise), or the whole
// picture decoded straight to a scaled size; and one pixel more, wherever it lies.
struct Request {
    Window window {};
    // The whole picture scaled to this size instead, as scale() samples; a side of 0 or less gives
    // the empty picture.
    std::optional<Size> scaledTo {};
    // A layer's key colour lies at (1, 1), whether or not that falls in the window.
    std::optional<Point> probe {};
};

// How a row of a decoded part is held: its pixels in columns [from, to) of the part as decoded, every
// other one of the plain colour, which is not written out. A garment's sheet is held so, its figure
// only: drawn keyed on the sheet's colour, nothing else need be read.
struct RowSpan {
    int from = 0;
    int to = 0;
    std::uint32_t plain = 0;
};

// What a read gives: the picture's size, and the pixels asked for.
struct Decoded {
    int width = 0;  // the picture's: as its file says, or as it was scaled to
    int height = 0;
    int left = 0;  // where the part's top-left pixel lies in the picture
    int top = 0;
    // The window met with the picture, empty where they do not meet. Of each row only the pixels its
    // span names are written, unless there are no spans.
    Picture part {};
    std::vector<RowSpan> spans {};
    std::optional<std::uint32_t> probed {};  // the colour at the probe, when it lies in the picture

    bool empty() const noexcept { return width == 0 || height == 0; }
    // The colour at (x, y) of the part.
    std::uint32_t pixel(int x, int y) const noexcept;
    // Writes out every plain pixel: the part then holds each of its pixels.
    void complete() noexcept;
};

// Opens the file, reads it front to back once (a file of up to kReadWhole bytes in one read, no more
// bytes than it holds), closes it and gives what was asked for; a zero-byte file gives the
// empty picture. Throws BitmapError: a file that cannot be opened, a directory, pipe or socket gives
// "Cannot open file " + path. Whatever is wrong with the file is thrown, however little of it was
// asked for, and so is a change to it while it was read: nothing half read is ever given.
Decoded load(const std::string &path, const Request &request);
// The same from a whole file held in memory.
Decoded decode(std::span<const std::uint8_t> file, const Request &request);

// decode() as built for any processor, which processors without AVX2 run: the tests and the fuzz target
// hold it to the same pixels as decode().
Decoded decodeAnywhere(std::span<const std::uint8_t> file, const Request &request);

// The whole picture, every pixel written: for the icon, the tools and the tests.
Picture readFile(const std::string &path);
Picture decode(std::span<const std::uint8_t> file);

// The picture scaled to width x height by nearest neighbour, sampled as Qt's fast scaling samples
// (QImage::scaled with Qt::FastTransformation, for any enlargement below 512 times): each pixel
// takes the one under its centre, found in 16.16 fixed point. A side of 0 or less, or an empty
// picture, gives the empty picture; a size past the limits throws std::length_error.
Picture scale(const Picture &picture, int width, int height);

// Copies n pixels, leaving out those of exactly the key colour (0xFFRRGGBB) when there is one.
void keyedCopy(const std::uint32_t *from, std::uint32_t *to, std::size_t n, std::optional<std::uint32_t> key);

}  // namespace bmp

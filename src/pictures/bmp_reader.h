// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Decodes Windows bitmap files into 32-bit pixels, reading each file front to back once; plain C++ so that
// it can be fuzzed alone.
#pragma once

#include "pictures/limits.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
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

// Decoded pixels as 0xFFRRGGBB, top row first, row after row; alpha is always opaque.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels {};

    bool empty() const noexcept { return width == 0 || height == 0; }
};

// A rectangle of a picture's pixels; 64-bit, so that a picture drawn near the int limits can say which of its
// pixels fall on a display.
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

// What the caller wants of a picture, told before any of it is read, so that only that is decoded and kept.
struct Request {
    // The part of the picture inside the window: the whole picture unless told otherwise.
    Window window {};
    // The whole picture scaled to this size instead, each pixel taking the one under its centre, as Qt's fast
    // scaling does. A side of 0 or less gives the empty picture; a size past the limits throws std::length_error.
    std::optional<Size> scaledTo {};
    // One pixel more, wherever it lies: a layer's key colour is at (1, 1), in the window or not.
    std::optional<Point> probe {};
};

// What a read gives: the picture's size, and the pixels asked for.
struct Decoded {
    int width = 0;  // the picture's: as its file says, or as it was scaled to
    int height = 0;
    int left = 0;  // where the part's top-left pixel lies in the picture
    int top = 0;
    Picture part {};  // the window met with the picture, empty where they do not meet
    std::optional<std::uint32_t> probed {};  // the colour at the probe, when it lies in the picture

    bool empty() const noexcept { return width == 0 || height == 0; }
};

// Opens the file, reads it front to back once (a file of up to kReadBlock bytes in one read of its size), closes
// it and gives what was asked for; a zero-byte file gives the empty picture. Throws BitmapError for whatever is
// wrong with the file, however little of it was asked for, and for a change to it while it was read: a file
// that cannot be opened, a directory, pipe or socket gives "Cannot open file " + path.
Decoded load(const std::string &path, const Request &request);
// The same from a whole file held in memory.
Decoded decode(std::span<const std::uint8_t> file, const Request &request);

// What a caller keeps from one drawing to the next, so that drawing asks the system for no memory: the bytes of the
// last file read, and the pixels of the last picture decoded aside. What they hold never matters.
struct Spare {
    std::vector<std::uint8_t> bytes;
    Picture pixels;
};

// Where draw() puts a picture: width x height pixels, asked for only once the file has been read and checked, so
// that a file that fails asks for none. A picture drawn opaque over the whole canvas is decoded into the spare
// pixels, if any, which become the canvas's, the canvas's last pixels the spare ones.
struct Canvas {
    int width = 0;
    int height = 0;
    std::function<Picture &()> pixels;
    Spare *spare = nullptr;
};

// Reads the file and draws it with its top-left corner at (x, y), clipped, as drawing the part load() gives
// would; keyed, it leaves out the pixels of its colour at (1, 1). Throws as load() does, and then draws nothing;
// gives whether anything was drawn: nothing is for a zero-byte file.
bool draw(const std::string &path, int x, int y, bool keyed, const Canvas &canvas);
// The same from a whole file held in memory.
bool draw(std::span<const std::uint8_t> file, int x, int y, bool keyed, const Canvas &canvas);

// Copies the part a read gave onto the picture `onto`, the picture's top-left corner at (x, y), clipped, leaving
// out the pixels of the colour keep (0xFFRRGGBB; 0 leaves none out).
void draw(const Decoded &decoded, int x, int y, std::uint32_t keep, Picture &onto);

// The whole picture: for the icon, the tools and the tests.
Picture readFile(const std::string &path);
Picture decode(std::span<const std::uint8_t> file);

}  // namespace bmp

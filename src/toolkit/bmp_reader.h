// Decodes Windows bitmap files into 32-bit pixels; plain C++ so that it can be fuzzed alone.
#pragma once

#include "toolkit/exception.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace bmp {

// Every way a picture file can fail, each with the text the player sees.
enum class Failure {
    CannotOpen,  // "Cannot open file <path>"
    StreamRead,  // "Stream read error": shorter than its headers or pixel data say
    NotValid,    // "Bitmap image is not valid": anything else that cannot be decoded
};

class BitmapError : public Exception {
public:
    BitmapError(Failure failure, std::string message);
    Failure failure() const noexcept { return failure_; }

private:
    Failure failure_;
};

// Limits that hold whatever a file claims.
inline constexpr int kMaxSide = 16384;
inline constexpr std::int64_t kMaxPixels = std::int64_t{64} * 1024 * 1024;

// A decoded picture: pixels as 0xFFRRGGBB, top row first, row after row; alpha is always opaque.
// A zero-byte file gives the empty picture (0 x 0).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool empty() const noexcept { return width == 0 || height == 0; }
};

// Decodes a whole file held in memory. Throws BitmapError.
Picture Decode(std::span<const std::uint8_t> file);

// Reads and decodes the file at path, reading no more of it than the picture needs.
// Throws BitmapError; a file that cannot be opened gives "Cannot open file " + path.
Picture ReadFile(const std::string &path);

}  // namespace bmp

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// libFuzzer target: the game's picture reader and keyed drawing onto the doll display.
#include "pictures/bitmap.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kDisplayWidth = 231;
constexpr int kDisplayHeight = 560;
constexpr TColor kBackground = 0x123456;

// Aborts so that libFuzzer keeps the input: a wrong answer is as much a finding as a crash.
void Expect(bool holds)
{
    if (!holds)
        std::abort();
}

// The game reads its pictures from files; a file in memory takes that same path without a disk.
struct MemoryFile {
    int fd;
    std::string path;
};

const MemoryFile &PictureFile()
{
    static const MemoryFile file = [] {
        const int fd = memfd_create("picture.bmp", MFD_CLOEXEC);
        Expect(fd >= 0);
        return MemoryFile {fd, "/proc/self/fd/" + std::to_string(fd)};
    }();
    return file;
}

void WritePictureFile(const std::uint8_t *data, std::size_t size)
{
    const int fd = PictureFile().fd;
    Expect(ftruncate(fd, 0) == 0);
    for (std::size_t done = 0; done < size;) {
        const ssize_t wrote = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        Expect(wrote > 0);
        done += static_cast<std::size_t>(wrote);
    }
}

// Which failure a read threw, if any.
template <typename Read>
std::optional<bmp::Failure> FailureOf(Read read)
{
    try {
        read();
    } catch (const bmp::BitmapError &error) {
        return error.failure();
    }
    return std::nullopt;
}

// A place to draw at, from a 16-bit field: small values as they are, the rest near the int limits.
int Place(std::uint16_t field)
{
    const auto value = static_cast<std::int16_t>(field);
    if (value >= -4096 && value <= 4096)
        return value;
    return value > 0 ? INT_MAX - (SHRT_MAX - value) : INT_MIN + (value - SHRT_MIN);
}

// Draws the layer at (x, y) and checks the whole display against what keyed drawing means,
// worked out pixel by pixel in 64 bits from the picture decoded whole, apart from the canvas.
void DrawAndCheck(TBitmap &display, const TBitmap &layer, const bmp::Picture &picture, int x, int y)
{
    // Kept between runs, as is the display: fresh half-megabyte blocks each run would cost more
    // under ASan than all the rest.
    static std::vector<std::uint32_t> expected;
    expected.assign(display.Bits(), display.Bits() + static_cast<std::size_t>(kDisplayWidth) * kDisplayHeight);
    const bool keyed = layer.Transparent && layer.TransparentColor <= 0xFFFFFF;
    for (std::int64_t row = 0; row < kDisplayHeight; ++row) {
        const std::int64_t from = row - y;
        if (from < 0 || from >= picture.height)
            continue;
        for (std::int64_t column = 0; column < kDisplayWidth; ++column) {
            const std::int64_t at = column - x;
            if (at < 0 || at >= picture.width)
                continue;
            const std::uint32_t pixel = picture.pixels[static_cast<std::size_t>(from * picture.width + at)];
            if (!keyed || (pixel & 0xFFFFFF) != layer.TransparentColor)
                expected[static_cast<std::size_t>(row * kDisplayWidth + column)] = pixel;
        }
    }
    display.Canvas()->Draw(x, y, layer);
    Expect(std::equal(expected.begin(), expected.end(), display.Bits()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    WritePictureFile(data, size);
    TBitmap layer;
    const auto fileFailure = FailureOf([&] { layer.LoadFromFile(PictureFile().path); });
    bmp::Picture decoded;
    const auto memoryFailure = FailureOf([&] { decoded = bmp::Decode({data, size}); });

    // Reading a file and decoding the same bytes in memory must agree, failures included.
    Expect(fileFailure == memoryFailure);
    if (fileFailure)
        return 0;
    Expect(layer.Width() == decoded.width && layer.Height() == decoded.height);
    const auto pixels = static_cast<std::size_t>(decoded.width) * static_cast<std::size_t>(decoded.height);
    Expect(decoded.pixels.size() == pixels);
    Expect(layer.Empty() || (layer.Width() <= bmp::kMaxSide && layer.Height() <= bmp::kMaxSide));
    // Opaque throughout: the display's pixels must stay opaque whatever is drawn on them.
    Expect(std::all_of(decoded.pixels.begin(), decoded.pixels.end(),
                       [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; }));

    // Made once and cleared here: the canvas's own fills are coverage-instrumented loops, slower
    // under the fuzzer than the whole decoding.
    static TBitmap display;
    if (display.Empty())
        display.SetSize(kDisplayWidth, kDisplayHeight, kBackground);
    std::fill_n(display.Bits(), static_cast<std::size_t>(kDisplayWidth) * kDisplayHeight, 0xFF000000 | kBackground);

    // As the game draws a garment: keyed on pixel (1, 1), at the doll's corner. The layer is still
    // as its file has it, so it is looked up and drawn without being decoded whole.
    layer.Transparent = true;
    layer.TransparentColor = layer.Pixel(1, 1);
    Expect(layer.TransparentColor
           == (decoded.width > 1 && decoded.height > 1
                   ? decoded.pixels[static_cast<std::size_t>(decoded.width) + 1] & 0xFFFFFF
                   : clNone));
    DrawAndCheck(display, layer, decoded, 0, 0);

    // Then elsewhere, where the file header's reserved field says: readers ignore it, so the
    // fuzzer steers the place without changing the picture. Its lowest bit turns keying off.
    if (size >= 10) {
        layer.Transparent = (data[6] & 1) == 0;
        DrawAndCheck(display, layer, decoded, Place(static_cast<std::uint16_t>(data[6] | data[7] << 8)),
                     Place(static_cast<std::uint16_t>(data[8] | data[9] << 8)));
    }

    // Last, decoded whole, as the game's own display and thumbnails are.
    Expect(std::equal(decoded.pixels.begin(), decoded.pixels.end(), layer.Bits()));
    return 0;
}

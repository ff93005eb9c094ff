// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// libFuzzer target: the game's picture reader and keyed drawing onto the doll display, judged by a reference
// reader of its own.
#include "pictures/bitmap.h"
#include "reference_bmp.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int kDisplayWidth = 231;
constexpr int kDisplayHeight = 560;
constexpr TColor kBackground = 0x123456;
constexpr int kThumbnail = 105;
// A file header's size field of whole megabytes, which readers ignore, stretches the file with a
// hole of zeros to that size, up to this: a few bytes of input stand for a file of hundreds of
// megabytes, as a huge garment. Other sizes leave the file as it is: random mutation seldom makes
// whole megabytes, so most runs stay small and fast.
constexpr std::uint64_t kMegabyte = 1024 * 1024;
constexpr std::uint64_t kLargestFile = 320 * kMegabyte;
// Pictures of up to this many pixels are also decoded whole, by the reference and by the game's reader, and
// drawing and scaling are checked against the reference's pixels. The game never decodes a file whole, so
// neither does the target for bigger ones: there, what is drawn from the file is checked against what is
// drawn from memory, and the reference judges only whether and how the file fails.
constexpr std::int64_t kReferencePixels = std::int64_t {1024} * 1024;

// Aborts so that libFuzzer keeps the input: a wrong answer is as much a finding as a crash.
void expect(bool holds)
{
    if (!holds)
        std::abort();
}

// The game reads its pictures from files; a file in memory takes that same path without a disk.
struct MemoryFile {
    int fd;
    std::string path;
};

const MemoryFile &pictureFile()
{
    static const MemoryFile file = [] {
        const int fd = memfd_create("picture.bmp", MFD_CLOEXEC);
        expect(fd >= 0);
        return MemoryFile {fd, "/proc/self/fd/" + std::to_string(fd)};
    }();
    return file;
}

// Writes the input as the picture file, stretched as its size field says; gives the file's size.
std::uint64_t writePictureFile(const std::uint8_t *data, std::size_t size)
{
    const int fd = pictureFile().fd;
    expect(ftruncate(fd, 0) == 0);
    for (std::size_t done = 0; done < size;) {
        const ssize_t wrote = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        expect(wrote > 0);
        done += static_cast<std::size_t>(wrote);
    }
    std::uint64_t fileSize = size;
    if (size >= 6) {
        const std::uint64_t stated = data[2] | data[3] << 8 | data[4] << 16 | std::uint64_t {data[5]} << 24;
        if (stated % kMegabyte == 0 && stated > size) {
            fileSize = std::min(stated, kLargestFile);
            expect(ftruncate(fd, static_cast<off_t>(fileSize)) == 0);
        }
    }
    return fileSize;
}

// The picture file mapped into memory, hole and all: the same bytes for the reader's memory path.
class Mapping {
public:
    explicit Mapping(std::uint64_t size) : size_(size)
    {
        if (size_ > 0) {
            address_ = mmap(nullptr, size_, PROT_READ, MAP_SHARED, pictureFile().fd, 0);
            expect(address_ != MAP_FAILED);
        }
    }
    Mapping(const Mapping &) = delete;
    Mapping &operator=(const Mapping &) = delete;
    ~Mapping()
    {
        if (size_ > 0)
            munmap(address_, size_);
    }

    std::span<const std::uint8_t> bytes() const { return {static_cast<const std::uint8_t *>(address_), size_}; }

private:
    std::size_t size_;
    void *address_ = nullptr;
};

// What a read threw, down to the check and its figure.
struct Error {
    std::string message;
    bmp::Reason reason;
    std::int64_t value;

    bool operator==(const Error &) const = default;
};

template <typename Read>
std::optional<Error> errorOf(Read read)
{
    try {
        read();
    } catch (const bmp::BitmapError &error) {
        return Error {error.what(), error.reason(), error.value()};
    }
    return std::nullopt;
}

// A place to draw at, from a 16-bit field: small values as they are, the rest near the int limits.
int place(std::uint16_t field)
{
    const auto value = static_cast<std::int16_t>(field);
    if (value >= -4096 && value <= 4096)
        return value;
    return value > 0 ? INT_MAX - (SHRT_MAX - value) : INT_MIN + (value - SHRT_MIN);
}

// Whether the game's reader failed as the reference says it must: with the same check, figure and message.
bool agrees(const std::optional<Error> &error, const reference::Outcome &truth)
{
    if (!error)
        return !truth.failed;
    return truth.failed && error->message == truth.message && static_cast<int>(error->reason) == truth.reason
        && error->value == truth.value;
}

// As the game asks for a garment drawn at (x, y): the part that falls on the display, and pixel (1, 1).
bmp::Request onDisplay(int x, int y)
{
    return {.window = {-std::int64_t {x}, -std::int64_t {y}, kDisplayWidth, kDisplayHeight},
            .probe = bmp::Point {1, 1}};
}

// The reference picture scaled as Qt scales fast.
std::vector<std::uint32_t> scaledReference(const reference::Outcome &truth, int width, int height)
{
    std::vector<std::uint32_t> scaled;
    const std::vector<int> rows = reference::qtSampling(truth.height, height);
    const std::vector<int> columns = reference::qtSampling(truth.width, width);
    for (const int y : rows)
        for (const int x : columns)
            scaled.push_back(truth.pixels[static_cast<std::size_t>(y) * truth.width + x]);
    return scaled;
}

// Loads the layer for (x, y) from the file, draws it and checks the whole display against what keyed drawing
// means, worked out pixel by pixel in 64 bits from the reference picture where there is one, else from the
// same window decoded from memory.
void drawAndCheck(TBitmap &display, const std::span<const std::uint8_t> bytes, const reference::Outcome &truth, int x,
                  int y, bool transparent)
{
    TBitmap layer;
    layer.LoadFromFile(pictureFile().path, onDisplay(x, y));
    const bmp::Decoded window = bmp::decode(bytes, onDisplay(x, y));
    const bmp::Decoded &fromFile = layer.Contents();
    expect(fromFile.width == window.width && fromFile.height == window.height && fromFile.left == window.left
           && fromFile.top == window.top && fromFile.probed == window.probed);
    expect(fromFile.part.width == window.part.width && fromFile.part.pixels == window.part.pixels);
    expect(window.width == truth.width && window.height == truth.height);
    const bool kept = !truth.pixels.empty();
    const auto truthAt = [&](std::int64_t column, std::int64_t row) {
        return truth.pixels[static_cast<std::size_t>(row * truth.width + column)];
    };
    const bool hasKey = truth.width > 1 && truth.height > 1;
    layer.Transparent = transparent;
    layer.TransparentColor = layer.Pixel(1, 1);
    if (kept)
        expect(layer.TransparentColor == (hasKey ? truthAt(1, 1) & 0xFFFFFF : clNone));
    const std::uint32_t key = 0xFF000000 | layer.TransparentColor;

    // Kept between runs, as is the display: fresh half-megabyte blocks each run would cost more under ASan
    // than all the rest.
    static std::vector<std::uint32_t> expected;
    expected.assign(display.Bits(), display.Bits() + static_cast<std::size_t>(kDisplayWidth) * kDisplayHeight);
    const bool keyed = transparent && hasKey;
    const bmp::Picture &part = window.part;
    for (std::int64_t row = 0; row < kDisplayHeight; ++row) {
        for (std::int64_t column = 0; column < kDisplayWidth; ++column) {
            const std::int64_t pictureX = column - x;
            const std::int64_t pictureY = row - y;
            if (pictureX < 0 || pictureY < 0 || pictureX >= truth.width || pictureY >= truth.height)
                continue;
            std::uint32_t pixel = 0;
            if (kept) {
                pixel = truthAt(pictureX, pictureY);
            } else {
                const std::int64_t partX = pictureX - window.left;
                const std::int64_t partY = pictureY - window.top;
                expect(partX >= 0 && partY >= 0 && partX < part.width && partY < part.height);
                pixel = part.pixels[static_cast<std::size_t>(partY * part.width + partX)];
            }
            if (!keyed || pixel != key)
                expected[static_cast<std::size_t>(row * kDisplayWidth + column)] = pixel;
        }
    }
    // Drawn straight from the file and from the bytes, as the game draws a layer, onto the display as it was.
    static bmp::Picture straight;
    static bmp::Spare spare;
    for (const bool fromFile : {true, false}) {
        straight = {kDisplayWidth, kDisplayHeight,
                    std::vector<std::uint32_t>(display.Bits(), display.Bits() + expected.size())};
        const bmp::Canvas onto {kDisplayWidth, kDisplayHeight, [&]() -> bmp::Picture & { return straight; }, &spare};
        if (fromFile)
            bmp::draw(pictureFile().path, x, y, transparent, onto);
        else
            bmp::draw(bytes, x, y, transparent, onto);
        expect(straight.pixels == expected);
    }
    display.Canvas()->Draw(x, y, layer);
    expect(std::equal(expected.begin(), expected.end(), display.Bits()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Mapping file(writePictureFile(data, size));
    const std::span<const std::uint8_t> bytes = file.bytes();
    // What a second reader, written apart from the game's, makes of the same bytes.
    const reference::Outcome truth = reference::decode(bytes, kReferencePixels);

    // As the assortment window shows it: a thumbnail decoded straight from the file. Reading a file and
    // reading the same bytes in memory must agree with each other and with the reference, down to the check
    // that failed; however little is asked of a file, all of it is checked.
    TBitmap thumbnail;
    const bmp::Request slot {.scaledTo = bmp::Size {kThumbnail, kThumbnail}};
    const auto fileError = errorOf([&] { thumbnail.LoadFromFile(pictureFile().path, slot); });
    bmp::Decoded scaled;
    const auto memoryError = errorOf([&] { scaled = bmp::decode(bytes, slot); });
    expect(fileError == memoryError);
    expect(agrees(fileError, truth));
    expect(errorOf([&] { bmp::decode(bytes, onDisplay(0, 0)); }) == fileError);
    if (fileError)
        return 0;
    expect(thumbnail.Held().pixels == scaled.part.pixels);
    const bool kept = !truth.pixels.empty();
    if (kept) {
        expect(scaled.part.pixels == scaledReference(truth, kThumbnail, kThumbnail));
        expect(bmp::decode(bytes).pixels == truth.pixels);
    }

    // Made once and cleared here: the canvas's own fills are coverage-instrumented loops, slower under the
    // fuzzer than the whole decoding.
    static TBitmap display;
    if (display.Empty())
        display.SetSize(kDisplayWidth, kDisplayHeight, kBackground);
    std::fill_n(display.Bits(), static_cast<std::size_t>(kDisplayWidth) * kDisplayHeight, 0xFF000000 | kBackground);

    // As the game draws a garment: keyed on pixel (1, 1), at the doll's corner.
    drawAndCheck(display, bytes, truth, 0, 0, true);

    // Then elsewhere, where the file header's reserved field says: readers ignore it, so the fuzzer steers
    // the place without changing the picture. Its lowest bit turns keying off.
    if (size >= 10) {
        drawAndCheck(display, bytes, truth, place(static_cast<std::uint16_t>(data[6] | data[7] << 8)),
                     place(static_cast<std::uint16_t>(data[8] | data[9] << 8)), (data[6] & 1) == 0);
    }

    // Last, a picture small enough is read whole from the file too, as the game's icon is.
    if (kept)
        expect(bmp::readFile(pictureFile().path).pixels == truth.pixels);
    return 0;
}

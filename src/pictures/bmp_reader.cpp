// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Decodes the game's BMP artwork (Windows and OS/2 bitmaps) in one pass over the file: a row source
// yields the rows in file order, decoding only the pixels its consumer wants, and the consumer keeps a
// window of the picture or the picture scaled.
#include "pictures/bmp_reader.h"

#include "pictures/bmp_header.h"
#include "pictures/byte_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace bmp {
namespace {

// Whole-word loads of pixel data assume the file's byte order.
static_assert(std::endian::native == std::endian::little);

}  // namespace

// A row walk has all it calls inlined, so that each build's loops are its own. Builds under
// AddressSanitizer check rather than race, and inlining everything there takes minutes to compile.
#if defined(__SANITIZE_ADDRESS__)
#define ROW_WALK
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROW_WALK
#endif
#endif
#ifndef ROW_WALK
#define ROW_WALK [[gnu::flatten]]
#endif

// The walk over the rows, built twice; each processor takes the build it can run.
namespace {
namespace anywhere {
#include "pictures/bmp_rows.inc"
}  // namespace anywhere
}  // namespace

#if defined(__x86_64__)
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace {
namespace withAvx2 {
#include "pictures/bmp_rows.inc"
}  // namespace withAvx2
}  // namespace
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

namespace {

using anywhere::allClear;
using anywhere::checkScaledSize;
using anywhere::fillPixels;
using anywhere::Four;
using anywhere::loadFour;
using anywhere::sampling;
using anywhere::storeFour;

Decoded decodeFrom(ByteInput &input, const Request &request)
{
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return withAvx2::decodeRows(input, request);
#endif
    return anywhere::decodeRows(input, request);
}

// Closes a file however its reading ends.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) { }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
    ~OpenFile() { ::close(fd_); }

private:
    int fd_;
};

}  // namespace

namespace {

// Blocks this big are a display's pixels or a file read whole: worth keeping for the next redraw.
constexpr std::size_t kSpareFrom = 256 * 1024;

struct SpareBlock {
    void *block = nullptr;
    std::size_t bytes = 0;
};

// Two, the last given back: a layer's pixels and its file's bytes are held at once. Left to the end of
// the thread, never destroyed: pixels of objects that outlive it, a static canvas, may still be given back.
thread_local std::array<SpareBlock, 2> spares;

}  // namespace

void *takeMemory(std::size_t bytes)
{
    for (SpareBlock &spare : spares) {
        if (spare.block && spare.bytes == bytes)
            return std::exchange(spare.block, nullptr);
    }
    return ::operator new(bytes);
}

void giveMemory(void *block, std::size_t bytes) noexcept
{
    if (bytes < kSpareFrom) {
        ::operator delete(block);
        return;
    }
    ::operator delete(spares[0].block);
    spares[0] = spares[1];
    spares[1] = {block, bytes};
}

std::uint32_t Decoded::pixel(int x, int y) const noexcept
{
    const std::uint32_t held
        = part.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(part.width) + static_cast<std::size_t>(x)];
    if (spans.empty())
        return held;
    const RowSpan &span = spans[static_cast<std::size_t>(y)];
    return x >= span.from && x < span.to ? held : span.plain;
}

void Decoded::complete() noexcept
{
    for (std::size_t y = 0; y < spans.size(); ++y) {
        std::uint32_t *row = part.pixels.data() + y * static_cast<std::size_t>(part.width);
        const RowSpan &span = spans[y];
        fillPixels(row, 0, std::min(span.from, part.width), span.plain);
        fillPixels(row, std::max(span.to, span.from), part.width, span.plain);
    }
    spans.clear();
}

Decoded load(const std::string &path, const Request &request)
{
    // O_NONBLOCK so that opening a FIFO cannot hang us before it is turned away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw BitmapError(Reason::CannotOpen, errno, "Cannot open file " + path);
    const OpenFile file(fd);
    struct stat status { };
    if (::fstat(fd, &status) != 0)
        throw BitmapError(Reason::CannotOpen, errno, "Cannot open file " + path);
    // A pipe or socket could be read only once and might never end; a folder is no file.
    if (S_ISDIR(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))
        throw BitmapError(Reason::CannotOpen, 0, "Cannot open file " + path);
    ByteInput input(fd, S_ISREG(status.st_mode) ? static_cast<std::uint64_t>(status.st_size) : 0);
    Decoded decoded = decodeFrom(input, request);
    // Rewritten in place between two reads, its first bytes may be the old picture's and the rest the
    // new one's: neither picture, so neither is shown. A file read in one read is one picture.
    struct stat after { };
    if (input.reads() > 1
        && (::fstat(fd, &after) != 0 || after.st_size != status.st_size || after.st_mtim.tv_sec != status.st_mtim.tv_sec
            || after.st_mtim.tv_nsec != status.st_mtim.tv_nsec))
        throw BitmapError(Reason::Changed, after.st_size, "Stream read error");
    return decoded;
}

Decoded decode(std::span<const std::uint8_t> file, const Request &request)
{
    ByteInput input(file);
    return decodeFrom(input, request);
}

Decoded decodeAnywhere(std::span<const std::uint8_t> file, const Request &request)
{
    ByteInput input(file);
    return anywhere::decodeRows(input, request);
}

Picture readFile(const std::string &path)
{
    Decoded decoded = load(path, {});
    decoded.complete();
    return std::move(decoded.part);
}

Picture decode(std::span<const std::uint8_t> file)
{
    Decoded decoded = decode(file, {});
    decoded.complete();
    return std::move(decoded.part);
}

Picture scale(const Picture &picture, int width, int height)
{
    if (picture.empty() || width <= 0 || height <= 0)
        return {};
    checkScaledSize(width, height);
    const std::vector<int> rows = sampling(picture.height, height);
    const std::vector<int> columns = sampling(picture.width, width);
    Picture scaled {width, height, Pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
    std::uint32_t *to = scaled.pixels.data();
    for (const int y : rows) {
        const std::uint32_t *from = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
        for (const int x : columns)
            *to++ = from[x];
    }
    return scaled;
}

void keyedCopy(const std::uint32_t *from, std::uint32_t *to, std::size_t n, std::optional<std::uint32_t> key)
{
    if (!key) {
        std::copy_n(from, n, to);
        return;
    }
    const Four keys = Four {} + *key;
    auto blend = [&](std::size_t at, Four source) {
        const Four keyed = reinterpret_cast<Four>(source == keys);
        storeFour(to + at, (loadFour(to + at) & keyed) | (source & ~keyed));
    };
    std::size_t i = 0;
    // Sixteen at a time in vector registers, with one branch: a block all of the key is passed over
    // without touching the target.
    for (; i + 16 <= n; i += 16) {
        const Four a = loadFour(from + i);
        const Four b = loadFour(from + i + 4);
        const Four c = loadFour(from + i + 8);
        const Four d = loadFour(from + i + 12);
        if (allClear((a ^ keys) | (b ^ keys) | (c ^ keys) | (d ^ keys)))
            continue;
        blend(i, a);
        blend(i + 4, b);
        blend(i + 8, c);
        blend(i + 12, d);
    }
    for (; i + 4 <= n; i += 4)
        blend(i, loadFour(from + i));
    // The last four once more, overlapping what is done: drawing a pixel twice draws it the same.
    if (i < n && n >= 4) {
        blend(n - 4, loadFour(from + n - 4));
        return;
    }
    for (; i < n; ++i) {
        if (from[i] != *key)
            to[i] = from[i];
    }
}

}  // namespace bmp

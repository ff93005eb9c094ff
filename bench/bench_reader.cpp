// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Benchmarks of the picture reader on huge files: a redraw of a 256 MB garment, thumbnails of huge
// pictures, and turning away a 300 MB file whose RLE breaks at once, each with the bytes it read and
// the most memory it held.
#include "allocation_hook.h"
#include "bench_support.h"
#include "bmp_maker.h"
#include "pictures/bitmap.h"
#include "read_hook.h"
#include "wardrobe/compositor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kDisplayWidth = 231;
constexpr int kDisplayHeight = 560;
constexpr int kThumbnail = 105;
constexpr std::uint32_t kKey = 0xFF00FF;
constexpr std::int64_t kMegabyte = 1024 * 1024;

// Figures of one run of the measured work: the most memory it held above what was held before, and
// the bytes it read.
class Cost {
public:
    Cost() : held_(allocation::held()) { allocation::resetMostHeld(); }

    void report(benchmark::State &state) const
    {
        state.counters["peak_KiB"] = static_cast<double>(allocation::mostHeld() - held_) / 1024;
        state.counters["read_KiB"] = static_cast<double>(reads_.bytes()) / 1024;
    }

private:
    std::int64_t held_;
    reads::Recorder reads_;
};

void writeFile(const std::string &path, const bmp_maker::Bytes &bytes, std::int64_t size)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(std::max<std::int64_t>(size, bytes.size())));
}

// A valid 16384 x 4096 32-bit garment, 256 MB: its top rows, the ones on the doll display, hold a
// pattern on the magenta key; the rest is a hole of zeros, which is black.
std::string makeHugeGarment(const std::string &folder)
{
    constexpr int kWidth = 16384;
    constexpr int kHeight = 4096;
    const std::string path = folder + "/garment.bmp";
    const bmp_maker::Bytes header = bmp_maker::build({.width = kWidth, .height = kHeight, .bitCount = 32});
    const std::int64_t rowBytes = std::int64_t {kWidth} * 4;
    writeFile(path, header, static_cast<std::int64_t>(header.size()) + rowBytes * kHeight);
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    std::vector<std::uint32_t> row(kWidth);
    for (int y = 0; y < kDisplayHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            row[static_cast<std::size_t>(x)] = (x / 16 + y / 16) % 3 == 0 ? 0x3366CC : kKey;
        // Stored bottom row first: the top row is the last.
        out.seekp(static_cast<std::streamoff>(header.size() + static_cast<std::size_t>(kHeight - 1 - y) * rowBytes));
        out.write(reinterpret_cast<const char *>(row.data()), static_cast<std::streamsize>(rowBytes));
    }
    if (!out)
        throw std::runtime_error("cannot write " + path);
    return path;
}

// A valid 16384 x 4096 RLE garment of 256 MB: every pixel passed over by a delta of its own, four bytes
// a pixel, so that the whole stream must be walked to reach the rows on the doll display, the last ones.
std::string makeRleGarment(const std::string &folder)
{
    constexpr int kWidth = 16384;
    constexpr int kHeight = 4096;
    const std::string path = folder + "/rle-garment.bmp";
    const bmp_maker::Bytes header = bmp_maker::build(
        {.width = kWidth, .height = kHeight, .bitCount = 8, .compression = bmp_maker::kRle8, .palette = {kKey}});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(header.data()), static_cast<std::streamsize>(header.size()));
    std::vector<char> row;
    for (int x = 0; x < kWidth; ++x)
        row.insert(row.end(), {0, 2, 1, 0});
    row.insert(row.end(), {0, 0});
    for (int y = 0; y < kHeight; ++y) {
        if (y == kHeight - 1)
            row.back() = 1;  // the last row ends the picture
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    if (!out)
        throw std::runtime_error("cannot write " + path);
    return path;
}

// 300 MB whose RLE stream moves past the last row at its first code.
std::string makeBrokenRle(const std::string &folder)
{
    const std::string path = folder + "/broken.bmp";
    writeFile(path,
              bmp_maker::build({.width = 16384,
                                .height = 200,
                                .bitCount = 8,
                                .compression = bmp_maker::kRle8,
                                .palette = {0, kKey},
                                .pixels = {0, 2, 0, 255}}),
              300 * kMegabyte);
    return path;
}

// 56 bytes claiming 8192 x 8192 pixels, with nothing but an end-of-picture mark.
std::string makeHugeClaim(const std::string &folder)
{
    const std::string path = folder + "/claim.bmp";
    writeFile(path,
              bmp_maker::build(
                  {.width = 8192, .height = 8192, .bitCount = 8, .compression = bmp_maker::kRle8, .pixels = {0, 1}}),
              0);
    return path;
}

// As the shop draws a garment, through the game's own compositor: the part on the doll display read,
// keyed on its pixel (1, 1), drawn.
void redraw(benchmark::State &state, const std::string &path)
{
    TBitmap display;
    display.SetSize(kDisplayWidth, kDisplayHeight, 0xFFFFFF);
    wardrobe::BitmapDisplay doll(display);
    bool failed = false;
    const wardrobe::Compositor compositor(doll, [&](const std::string &) { failed = true; });
    for (auto _ : state) {
        const Cost cost;
        compositor.drawLayer(path, 0, 0, true);
        benchmark::DoNotOptimize(display.Bits());
        cost.report(state);
    }
    if (failed)
        state.SkipWithError("the garment could not be drawn");
}

// As the assortment window shows a thumbnail: read, decoded straight to 105 x 105.
void thumbnail(benchmark::State &state, const std::string &path)
{
    for (auto _ : state) {
        const Cost cost;
        TBitmap picture;
        picture.LoadFromFile(path, {.scaledTo = bmp::Size {kThumbnail, kThumbnail}});
        benchmark::DoNotOptimize(picture.Bits());
        cost.report(state);
    }
}

// A file that must be turned away with its message.
void reject(benchmark::State &state, const std::string &path)
{
    for (auto _ : state) {
        const Cost cost;
        TBitmap layer;
        try {
            layer.LoadFromFile(path);
            state.SkipWithError("the broken file was read as a picture");
            return;
        } catch (const bmp::BitmapError &) { }
        cost.report(state);
    }
}

}  // namespace

// Usage: dollshop_bench_reader [Google Benchmark options]; it writes its files in a temporary folder.
int main(int argc, char **argv)
{
    return benchmarkMain(argc, argv, [](const ScratchFolder &folder) {
        const std::string garment = makeHugeGarment(folder.path());
        const std::string broken = makeBrokenRle(folder.path());
        const std::string claim = makeHugeClaim(folder.path());
        const std::string rleGarment = makeRleGarment(folder.path());
        repeatShortRuns(benchmark::RegisterBenchmark("Redraw/garment_16384x4096_32bit", redraw, garment));
        // Its read_KiB is the file's size: each byte read once.
        benchmark::RegisterBenchmark("Redraw/rle8_garment_16384x4096_256MB", redraw, rleGarment)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        repeatShortRuns(benchmark::RegisterBenchmark("Thumbnail/garment_16384x4096_32bit", thumbnail, garment));
        repeatShortRuns(benchmark::RegisterBenchmark("Thumbnail/rle8_claim_8192x8192", thumbnail, claim));
        repeatShortRuns(benchmark::RegisterBenchmark("Reject/rle8_300MB_broken_at_once", reject, broken));
    });
}

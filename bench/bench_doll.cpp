// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Benchmarks of drawing the doll and of start-up, against Qt's own reader and against reading and
// copying alone; ends with the ratios the README quotes.
#include "bench_support.h"
#include "bmp_maker.h"
#include "game_bench.h"
#include "pictures/bmp_reader.h"
#include "shop/shop.h"
#include "toolkit/application.h"
#include "wardrobe/catalogue.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One garment of every kind, as in the README's screenshot.
constexpr wardrobe::Outfit kOutfit {5, 3, 2, 4, 2};

// The six files a full redraw reads, relative to the game's folder, in drawing order.
std::vector<std::string> dollFiles()
{
    std::vector<std::string> files {std::string(wardrobe::kBasePicture)};
    for (const wardrobe::Category *category : wardrobe::kLayerOrder)
        files.push_back(wardrobe::layerPath(*category, kOutfit[*category]));
    return files;
}

enum class Encoding { Committed, Rle8, Indexed8, Rgb24 };

struct Variant {
    const char *name;
    Encoding encoding;
    int scale;  // per side: 2 gives four times the pixels
};

// The artwork as committed (8-bit RLE), then written anew in each encoding at 1, 4 and 16 times the pixels.
constexpr Variant kVariants[] = {
    {"art", Encoding::Committed, 1},     {"rle8", Encoding::Rle8, 1},     {"rle8_4x", Encoding::Rle8, 2},
    {"rle8_16x", Encoding::Rle8, 4},     {"8bit", Encoding::Indexed8, 1}, {"8bit_4x", Encoding::Indexed8, 2},
    {"8bit_16x", Encoding::Indexed8, 4}, {"24bit", Encoding::Rgb24, 1},   {"24bit_4x", Encoding::Rgb24, 2},
    {"24bit_16x", Encoding::Rgb24, 4},
};

// Every pixel becomes a block of scale x scale: the same picture, only bigger.
bmp::Picture enlarged(const bmp::Picture &picture, int scale)
{
    bmp::Picture scaled;
    scaled.width = picture.width * scale;
    scaled.height = picture.height * scale;
    scaled.pixels.resize(static_cast<std::size_t>(scaled.width) * static_cast<std::size_t>(scaled.height));
    for (int y = 0; y < scaled.height; ++y)
        for (int x = 0; x < scaled.width; ++x)
            scaled.pixels[static_cast<std::size_t>(y) * scaled.width + x]
                = picture.pixels[static_cast<std::size_t>(y / scale) * picture.width + x / scale];
    return scaled;
}

bmp_maker::Bytes encode(const bmp::Picture &picture, Encoding encoding)
{
    bmp_maker::Layout layout {.width = picture.width, .height = picture.height};
    if (encoding == Encoding::Rgb24) {
        layout.pixels = bmp_maker::packRows(picture.pixels, picture.width, picture.height, 24);
        return bmp_maker::build(layout);
    }
    // The artwork never has more than 256 colours.
    const bmp_maker::Indexed indexed = bmp_maker::palettise(picture.pixels, picture.width, picture.height);
    layout.bitCount = 8;
    layout.palette = indexed.palette;
    if (encoding == Encoding::Rle8) {
        layout.compression = bmp_maker::kRle8;
        layout.pixels = bmp_maker::encodeRle8(indexed.indices, picture.width, picture.height);
    } else {
        layout.pixels = bmp_maker::packRows(indexed.indices, picture.width, picture.height, 8);
    }
    return bmp_maker::build(layout);
}

// Writes the variant's six files into folder/vamu/, where the game looks for them.
void makeVariant(const std::string &folder, const Variant &variant)
{
    std::filesystem::create_directories(folder + "/vamu");
    for (const std::string &file : dollFiles()) {
        const std::string source = DOLLSHOP_SOURCE_DIR "/" + file;
        const std::string target = folder + "/" + file;
        if (variant.encoding == Encoding::Committed) {
            std::filesystem::copy_file(source, target);
            continue;
        }
        const bmp_maker::Bytes bytes = encode(enlarged(bmp::readFile(source), variant.scale), variant.encoding);
        std::ofstream out(target, std::ios::binary);
        out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + target);
    }
}

// Enters the variant's folder and gives the doll's display the size of its pictures.
void enterShop(const std::string &folder)
{
    enterFolder(folder);
    Shop->Image1->LoadFromFile(
        QString::fromLatin1(wardrobe::kBasePicture.data(), static_cast<qsizetype>(wardrobe::kBasePicture.size())));
}

// One layer, as the game draws a garment.
void drawLayer(benchmark::State &state, const std::string &folder)
{
    enterShop(folder);
    const std::string skirt = wardrobe::layerPath(wardrobe::categoryOf(wardrobe::kSkirts),
                                                  kOutfit[wardrobe::categoryOf(wardrobe::kSkirts)]);
    for (auto _ : state)
        Shop->DrawLayer(skirt, 0, 0, true);
}

// The doll wearing five garments, composed afresh; the display is as big as the variant's pictures.
void redrawDoll(benchmark::State &state, const std::string &folder)
{
    enterShop(folder);
    Shop->Outfit = kOutfit;
    for (auto _ : state)
        Shop->RedrawDoll();
}

// The peer: Qt's own reader decodes the six files and its painter draws them, unkeyed.
void peer(benchmark::State &state, const std::string &folder)
{
    enterFolder(folder);
    QStringList files;
    for (const std::string &file : dollFiles())
        files << QString::fromStdString(file);
    QImage canvas(QImage(files.front()).size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&canvas);
        for (const QString &file : files)
            painter.drawImage(0, 0, QImage(file));
    }
    benchmark::DoNotOptimize(canvas.constBits());
}

// Reads the whole file into the buffer, which keeps its memory from one call to the next.
bool readWhole(const std::string &path, std::vector<std::uint8_t> &buffer)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status { };
    bool read = ::fstat(fd, &status) == 0;
    if (read) {
        buffer.resize(static_cast<std::size_t>(status.st_size));
        read = ::read(fd, buffer.data(), buffer.size()) == status.st_size;
    }
    ::close(fd);
    return read;
}

// The floor: reading the six files and copying a finished picture per file, with no decoding at all.
void floorCopy(benchmark::State &state, const std::string &folder)
{
    enterFolder(folder);
    const std::vector<std::string> files = dollFiles();
    const bmp::Picture finished = bmp::readFile(files.front());
    std::vector<std::uint32_t> canvas(finished.pixels.size());
    std::vector<std::uint8_t> buffer;
    for (auto _ : state) {
        for (const std::string &file : files) {
            if (!readWhole(file, buffer)) {
                state.SkipWithError("cannot read the pictures");
                return;
            }
            std::copy(finished.pixels.begin(), finished.pixels.end(), canvas.begin());
            benchmark::DoNotOptimize(buffer.data());
            benchmark::DoNotOptimize(canvas.data());
            benchmark::ClobberMemory();
        }
    }
}

// From main to the doll's first paint in a fresh game process, timed by the process itself, which
// also tells its peak resident memory by then.
void startUp(benchmark::State &state, const std::string &folder)
{
    const std::string &directory = folder;
    char *const argv[] = {const_cast<char *>(DOLLSHOP_STARTUP_PROBE), nullptr};
    long peakKilobytes = 0;
    double fromFork = 0;
    for (auto _ : state) {
        int out[2];
        if (::pipe(out) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        const auto forked = std::chrono::steady_clock::now();
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Qt's remarks on a bare environment would fill the report, once per start.
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDERR_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            if (::chdir(directory.c_str()) == 0)
                ::execv(argv[0], argv);
            ::_exit(127);
        }
        ::close(out[1]);
        std::string text;
        char chunk[64];
        for (ssize_t got; (got = ::read(out[0], chunk, sizeof chunk)) > 0;)
            text.append(chunk, static_cast<std::size_t>(got));
        ::close(out[0]);
        const std::chrono::duration<double> total = std::chrono::steady_clock::now() - forked;
        int status = 0;
        double seconds = 0;
        long kilobytes = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0
            || std::sscanf(text.c_str(), "%lf %ld", &seconds, &kilobytes) != 2) {
            state.SkipWithError("the game did not paint the doll");
            break;
        }
        state.SetIterationTime(seconds);
        peakKilobytes = std::max(peakKilobytes, kilobytes);
        fromFork += total.count();
    }
    state.counters["peak_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
    state.counters["fork_to_paint_ms"] = benchmark::Counter(fromFork * 1000.0, benchmark::Counter::kAvgIterations);
}

// The figures the README quotes: each redraw against the peer and against the floor of the same pictures, from
// the median of each benchmark's repetitions.
void printRatios(const MedianReporter &report)
{
    std::printf("\nRedrawDoll as a share of the peer (Qt) and as a multiple of the floor (read and copy):\n");
    for (const Variant &variant : kVariants) {
        const std::string name = variant.name;
        if (report.has("RedrawDoll/" + name) && report.has("Peer/" + name) && report.has("Floor/" + name))
            std::printf("  %-10s  %.2f x peer   %.2f x floor\n", variant.name,
                        report.ratio("RedrawDoll/" + name, "Peer/" + name),
                        report.ratio("RedrawDoll/" + name, "Floor/" + name));
    }
}

}  // namespace

// Usage: dollshop_bench [Google Benchmark options]; it makes its own folders of pictures.
int main(int argc, char **argv)
{
    const OffscreenGame game;
    return benchmarkMain(
        argc, argv,
        [&](const ScratchFolder &scratch) {
            for (const Variant &variant : kVariants)
                makeVariant(scratch / variant.name, variant);
            game.makeShop(scratch / "art");

            repeatShortRuns(benchmark::RegisterBenchmark("DrawLayer/art", drawLayer, scratch / "art"));
            for (const Variant &variant : kVariants) {
                const std::string name = variant.name;
                const std::string folder = scratch / name;
                repeatShortRuns(benchmark::RegisterBenchmark(("RedrawDoll/" + name).c_str(), redrawDoll, folder));
                repeatShortRuns(benchmark::RegisterBenchmark(("Peer/" + name).c_str(), peer, folder));
                repeatShortRuns(benchmark::RegisterBenchmark(("Floor/" + name).c_str(), floorCopy, folder));
            }
            benchmark::RegisterBenchmark("StartUp", startUp, scratch / "art")
                ->UseManualTime()
                ->Iterations(10)
                ->Unit(benchmark::kMillisecond);
        },
        printRatios);
}

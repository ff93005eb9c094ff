// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Benchmarks of opening the assortment window: with our thumbnails and with hostile ones, against Qt's own
// reader, and over a long play; ends with the figures the README quotes.
#include "assortment/shopping.h"
#include "bench_support.h"
#include "bmp_maker.h"
#include "game_bench.h"
#include "pictures/bitmap.h"
#include "shop/shop.h"
#include "toolkit/application.h"
#include "wardrobe/catalogue.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

const wardrobe::Category &skirts()
{
    return *wardrobe::findCategory(1);
}

// A valid 8-bit RLE picture of 56 bytes that claims 8192 x 8192 pixels: its stream is only the end of
// the picture. A reader that believes the claim spends 64 Mpixels on it.
bmp_maker::Bytes hostileThumbnail()
{
    return bmp_maker::build(
        {.width = 8192, .height = 8192, .bitCount = 8, .compression = bmp_maker::kRle8, .pixels = {0, 1}});
}

// The game's own pictures; the hostile folder has the seven skirt thumbnails replaced.
void makeFolder(const std::string &folder, bool hostile)
{
    std::filesystem::create_directories(folder + "/vamu");
    for (const auto &entry : std::filesystem::directory_iterator(DOLLSHOP_SOURCE_DIR "/vamu"))
        if (entry.path().extension() == ".bmp")
            std::filesystem::copy_file(entry.path(), folder + "/vamu/" + entry.path().filename().string());
    if (!hostile)
        return;
    const bmp_maker::Bytes bytes = hostileThumbnail();
    for (const std::string_view thumbnail : skirts().thumbnails) {
        const std::string path = folder + "/" + std::string(thumbnail);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error("cannot write " + path);
    }
}

// The high-water mark starts again from what is resident now.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// What the player does: press Юбки, see the window with its seven thumbnails, close it. The game's loop
// then delivers what the windows posted; left undelivered, the queue would grow with every opening and
// slow each widget's destruction, which searches it.
void openAndClose()
{
    Shop->Skirt->click();
    const QPixmap shown = Shopping->grab();
    benchmark::DoNotOptimize(shown.cacheKey());
    Shopping->BitBtn1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
}

// The skirts window built, its thumbnails painted, and closed again; with the memory it took at most.
void openAssortment(benchmark::State &state, const std::string &folder)
{
    enterFolder(folder);
    openAndClose();
    const long before = statusKilobytes("VmRSS:");
    resetPeak();
    for (auto _ : state)
        openAndClose();
    state.counters["peak_above_MB"] = static_cast<double>(statusKilobytes("VmHWM:") - before) / 1024.0;
}

// The thumbnails' own share of an opening, the peer's work done our way: the seven files read and each
// decoded to the slot's size.
void thumbnails(benchmark::State &state, const std::string &folder)
{
    enterFolder(folder);
    for (auto _ : state) {
        for (const std::string_view thumbnail : skirts().thumbnails) {
            TBitmap picture;
            picture.LoadFromFile(std::string(thumbnail), {.scaledTo = bmp::Size {105, 105}});
            benchmark::DoNotOptimize(picture.Bits());
        }
    }
}

// The peer: Qt's own reader reads the seven thumbnails and scales each to the slot. Only for our own
// thumbnails: Qt's reader turns the hostile claim away as a null picture, so there is no peer to
// measure against there.
void peer(benchmark::State &state, const std::string &folder)
{
    enterFolder(folder);
    for (auto _ : state) {
        for (const std::string_view thumbnail : skirts().thumbnails) {
            const QImage shown = QImage(QString::fromLatin1(thumbnail.data(), static_cast<qsizetype>(thumbnail.size())))
                                     .scaled(105, 105, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            benchmark::DoNotOptimize(shown.constBits());
        }
    }
}

// A long play: a thousand openings and closings, after a few that let Qt settle its caches.
void longPlay(benchmark::State &state, const std::string &folder)
{
    enterFolder(folder);
    for (int opening = 0; opening < 20; ++opening)
        openAndClose();
    const long before = statusKilobytes("VmRSS:");
    for (auto _ : state)
        for (int opening = 0; opening < 1000; ++opening)
            openAndClose();
    state.counters["rss_growth_MB"] = static_cast<double>(statusKilobytes("VmRSS:") - before) / 1024.0;
}

// The figures the README quotes, from the median of each benchmark's repetitions.
void printFigures(const MedianReporter &report)
{
    if (report.has("OpenAssortment/art") && report.has("OpenAssortment/hostile"))
        std::printf("\nSeven hostile thumbnails: opening takes %.2f ms and %.2f MB more than with ours\n",
                    (report.seconds("OpenAssortment/hostile") - report.seconds("OpenAssortment/art")) * 1000.0,
                    report.counter("OpenAssortment/hostile:peak_above_MB")
                        - report.counter("OpenAssortment/art:peak_above_MB"));
    if (report.has("Peer/art")) {
        if (report.has("OpenAssortment/art"))
            std::printf("OpenAssortment as a share of the peer (Qt): %.3f x peer\n",
                        report.ratio("OpenAssortment/art", "Peer/art"));
        if (report.has("Thumbnails/art"))
            std::printf("Thumbnails as a share of the peer (Qt):     %.3f x peer\n",
                        report.ratio("Thumbnails/art", "Peer/art"));
    }
    if (report.has("LongPlay"))
        std::printf("1000 openings and closings: resident memory grows %.2f MB\n",
                    report.counter("LongPlay:rss_growth_MB"));
}

}  // namespace

// Usage: dollshop_bench_assortment [Google Benchmark options]; it makes its own folders of pictures.
int main(int argc, char **argv)
{
    const OffscreenGame game;
    return benchmarkMain(
        argc, argv,
        [&](const ScratchFolder &scratch) {
            for (const char *name : {"art", "hostile"})
                makeFolder(scratch / name, std::string(name) == "hostile");
            game.makeShop(scratch / "art");
            // The assortment window opens over a shown shop, as in the game.
            Shop->show();
            for (const char *name : {"art", "hostile"}) {
                repeatShortRuns(benchmark::RegisterBenchmark((std::string("OpenAssortment/") + name).c_str(),
                                                             openAssortment, scratch / name));
                repeatShortRuns(benchmark::RegisterBenchmark((std::string("Thumbnails/") + name).c_str(), thumbnails,
                                                             scratch / name));
            }
            repeatShortRuns(benchmark::RegisterBenchmark("Peer/art", peer, scratch / "art"));
            benchmark::RegisterBenchmark("LongPlay", longPlay, scratch / "art")
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        },
        printFigures);
}

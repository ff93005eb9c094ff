// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Checks the BMP reader against hand-made files, broken files, files that change while read and the BMP
// Suite corpus, and that it reads each file front to back once.
#include "allocation_hook.h"
#include "bmp_maker.h"
#include "pictures/bitmap.h"
#include "pictures/bmp_reader.h"
#include "read_hook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>

namespace {

using bmp::Reason;

constexpr int kDecodes = -1;  // in a reason column: no error expected
enum Source { File, Missing, Directory, Fifo, Unreadable };
// What another program does to a file while the game reads it: rewrites it in place, as it is or with its
// times put back as `touch -r` and `cp -p` do; cuts it short; or puts another file in its place.
enum Change { Rewritten, RewrittenTimesKept, Truncated, Replaced };

// What the player reads; %1 stands for the path as passed.
const QString kCannotOpen = QStringLiteral("Cannot open file %1");
const QString kStreamRead = QStringLiteral("Stream read error");
const QString kNotValid = QStringLiteral("Bitmap image is not valid");

QString messageFor(const QString &message, const QString &path)
{
    return message.contains(QLatin1String("%1")) ? message.arg(path) : message;
}

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

// What reading a picture gave: its pixels, or the error it threw.
struct Outcome {
    bmp::Picture picture;
    int reason = kDecodes;
    qint64 value = 0;
    QString message;
};

template <typename Read>
Outcome outcomeOf(Read read)
{
    Outcome outcome;
    try {
        outcome.picture = read();
    } catch (const bmp::BitmapError &error) {
        outcome.reason = static_cast<int>(error.reason());
        outcome.value = error.value();
        outcome.message = QString::fromUtf8(error.what());
    }
    return outcome;
}

Outcome readOutcome(const QString &path)
{
    return outcomeOf([&] { return bmp::readFile(path.toStdString()); });
}

std::span<const std::uint8_t> spanOf(const QByteArray &bytes)
{
    return {reinterpret_cast<const std::uint8_t *>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

Outcome decodeOutcome(const QByteArray &bytes)
{
    return outcomeOf([&] { return bmp::decode(spanOf(bytes)); });
}

QList<quint32> pixelsOf(const bmp::Picture &picture)
{
    return {picture.pixels.begin(), picture.pixels.end()};
}

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (int byte : values)
        out.append(static_cast<char>(byte));
    return out;
}

// Rows as stored, each padded to a 32-bit boundary.
QByteArray rows(std::initializer_list<std::initializer_list<int>> rows)
{
    QByteArray out;
    for (const auto &row : rows) {
        QByteArray bytes = bytesOf(row);
        out += bytes + QByteArray((4 - bytes.size() % 4) % 4, '\0');
    }
    return out;
}

// Palette colours as the reader should give them back.
constexpr std::uint32_t C0 = 0xFF405060, C1 = 0xFF112233, C2 = 0xFFAABBCC, C3 = 0xFF0A0B0C;
const QList<quint32> kPalette = {C0 & 0xFFFFFF, C1 & 0xFFFFFF, C2 & 0xFFFFFF, C3 & 0xFFFFFF};

// The parts of a BMP file a test cares about, written by our one writer. The defaults make a valid
// 2 x 2 8-bit picture, so a case names only what it changes.
struct Bmp {
    QByteArray signature = "BM";
    quint32 headerSize = 40;
    qint64 width = 2;
    qint64 height = 2;
    quint16 planes = 1;
    quint16 bitCount = 8;
    quint32 compression = kRgb;
    QList<quint32> palette = kPalette;  // 0xRRGGBB
    std::optional<quint32> coloursUsed = std::nullopt;  // the palette's size unless given
    QList<quint32> masks = {};  // inside a header of 52 bytes or more, else after it
    QByteArray pixels = rows({{1, 2}, {3, 0}});
    int gap = 0;  // bytes between the palette and the pixels
    std::optional<quint32> dataOffset = std::nullopt;
};

QByteArray build(const Bmp &bmp)
{
    const bmp_maker::Bytes file = bmp_maker::build({
        .signature = bmp.signature.toStdString(),
        .headerSize = bmp.headerSize,
        .width = static_cast<std::int32_t>(bmp.width),
        .height = static_cast<std::int32_t>(bmp.height),
        .planes = bmp.planes,
        .bitCount = bmp.bitCount,
        .compression = bmp.compression,
        .palette = {bmp.palette.begin(), bmp.palette.end()},
        .coloursUsed = bmp.coloursUsed,
        .masks = {bmp.masks.begin(), bmp.masks.end()},
        .pixels = {bmp.pixels.begin(), bmp.pixels.end()},
        .gap = static_cast<std::uint32_t>(bmp.gap),
        .dataOffset = bmp.dataOffset,
    });
    return {reinterpret_cast<const char *>(file.data()), static_cast<qsizetype>(file.size())};
}

// One row of 16- or 32-bit pixels.
Bmp masked(int bitCount, quint32 compression, QList<quint32> masks, QByteArray pixels, quint32 headerSize = 40)
{
    return {.headerSize = headerSize,
            .width = pixels.size() / (bitCount / 8),
            .height = 1,
            .bitCount = static_cast<quint16>(bitCount),
            .compression = compression,
            .palette = {},
            .masks = std::move(masks),
            .pixels = pixels + QByteArray((4 - pixels.size() % 4) % 4, '\0')};
}

Bmp rle(int bitCount, qint64 width, qint64 height, QByteArray stream)
{
    return {.width = width,
            .height = height,
            .bitCount = static_cast<quint16>(bitCount),
            .compression = bitCount == 8 ? kRle8 : kRle4,
            .pixels = std::move(stream)};
}

QString suite(const QString &file)
{
    return QStringLiteral(DOLLSHOP_TEST_DATA "/bmpsuite/") + file;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes bytes as picture.bmp in dir, extended to fileSize with a hole of zeros when that is more;
// gives its path, or an empty one when it cannot be written.
std::string writeStretched(const QTemporaryDir &dir, const QByteArray &bytes, qint64 fileSize)
{
    QFile file(dir.filePath("picture.bmp"));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
        || (fileSize > 0 && !file.resize(fileSize)))
        return {};
    return file.fileName().toStdString();
}

// Indices below colours, top row first, drawn from a seeded generator: the same picture on every run.
std::vector<std::uint32_t> scattered(int width, int height, unsigned seed, unsigned colours = 4)
{
    std::mt19937 random(seed);
    std::vector<std::uint32_t> indices;
    for (int i = 0; i < width * height; ++i)
        indices.push_back(random() % colours);
    return indices;
}

// Rows of indices as stored: bottom row first unless the height is negative.
QByteArray packed(const std::vector<std::uint32_t> &indices, int width, int height, int bits)
{
    const bmp_maker::Bytes rows = bmp_maker::packRows(indices, width, height, bits);
    return {reinterpret_cast<const char *>(rows.data()), static_cast<qsizetype>(rows.size())};
}

// An RLE stream that uses every kind of step on the way: runs, padded absolute runs, deltas, ends of
// line before the edge and an end of bitmap before the last row, chosen by a seeded generator.
QByteArray mixedRle(int bits, int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    QByteArray out;
    for (int y = 0; y < height; ++y) {
        int x = 0;
        while (x < width) {
            const int left = width - x;
            const int choice = below(10);
            if (choice == 0 && y > height * 3 / 4 && below(4) == 0)  // end of bitmap, all above left blank
                return out + bytesOf({0, 1});
            if (choice == 1) {  // end of line before the edge
                break;
            }
            if (choice == 2 && left > 1) {
                const int move = 1 + below(std::min(left - 1, 5));
                out += bytesOf({0, 2, move, 0});
                x += move;
            } else if (choice <= 5 || left < 3) {
                const int n = 1 + below(std::min(left, 40));
                out += bytesOf({n, bits == 4 ? below(4) << 4 | below(4) : below(4)});
                x += n;
            } else {
                const int n = 3 + below(std::min(left - 2, 20));
                const int bytes = bits == 4 ? (n + 1) / 2 : n;
                out += bytesOf({0, n});
                for (int i = 0; i < bytes; ++i)
                    out += static_cast<char>(bits == 4 ? below(4) << 4 | below(4) : below(4));
                if (bytes % 2)
                    out += '\0';
                x += n;
            }
        }
        out += bytesOf({0, 0});
    }
    return out + bytesOf({0, 1});
}

// Writes bytes as picture.bmp in dir; gives its path.
QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    return QString::fromStdString(writeStretched(dir, bytes, 0));
}

constexpr std::uint32_t kUntouched = 0xFF123456;

// Ways a file is read: whole, as the icon is, or drawn keyed on a 231 x 560 canvas, as the game draws a layer,
// which gives the canvas as the picture.
enum Reading { ReadWhole, DrawnAsALayer };

template <typename Source>
Outcome usedAs(Reading use, const Source &source)
{
    if (use == ReadWhole)
        return outcomeOf([&] {
            if constexpr (std::is_same_v<Source, std::string>)
                return bmp::readFile(source);
            else
                return bmp::decode(source);
        });
    bmp::Picture canvas {231, 560, std::vector<std::uint32_t>(231 * 560, kUntouched)};
    bmp::Spare spare;
    Outcome outcome = outcomeOf([&] {
        bmp::draw(source, 0, 0, true, {231, 560, [&]() -> bmp::Picture & { return canvas; }, &spare});
        return canvas;
    });
    if (!outcome.message.isEmpty())
        outcome.picture = canvas;
    return outcome;
}

// Empty when a canvas, kUntouched before, shows the picture drawn with its top-left corner at place, and keyed on
// its pixel (1, 1) when asked, as keyed drawing means; else where it does not.
QString canvasMismatch(const bmp::Picture &canvas, const bmp::Picture &picture, QPoint place, bool keyed)
{
    const auto at = [&](int x, int y) { return picture.pixels[static_cast<std::size_t>(y * picture.width + x)]; };
    const bool leavesKeyOut = keyed && picture.width > 1 && picture.height > 1;
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            const int fromX = x - place.x();
            const int fromY = y - place.y();
            const bool covered = fromX >= 0 && fromY >= 0 && fromX < picture.width && fromY < picture.height
                && !(leavesKeyOut && at(fromX, fromY) == at(1, 1));
            const std::uint32_t expected = covered ? at(fromX, fromY) : kUntouched;
            if (canvas.pixels[static_cast<std::size_t>(y * canvas.width + x)] != expected)
                return QStringLiteral("canvas pixel (%1, %2)").arg(x).arg(y);
        }
    }
    return {};
}

// Empty when windows of the picture, read from its file and from memory with a probe at (1, 1), hold
// exactly what decoding it whole gives there, and when drawing it keyed and unkeyed onto a canvas, from
// a window or straight from the file or the bytes, at places that clip the picture on every side and leave
// its key colour outside the window, gives what the whole picture's pixels give.
QString windowMismatch(const QString &path, const QByteArray &bytes, const bmp::Picture &decoded)
{
    const int width = decoded.width;
    const int height = decoded.height;
    const auto at
        = [&](std::int64_t x, std::int64_t y) { return decoded.pixels[static_cast<std::size_t>(y * width + x)]; };
    const int canvasWidth = width + 2;
    const int canvasHeight = height + 1;
    const bool hasKey = width > 1 && height > 1;
    for (const QPoint place :
         {QPoint(0, 0), QPoint(-1, -1), QPoint(2, 1), QPoint(width - 1, height - 1), QPoint(-2, -2), QPoint(-2, 0)}) {
        const QString where = QStringLiteral("at (%1, %2)").arg(place.x()).arg(place.y());
        const bmp::Request request {.window = {-place.x(), -place.y(), canvasWidth, canvasHeight},
                                    .probe = bmp::Point {1, 1}};
        const int left = std::clamp(-place.x(), 0, width);
        const int top = std::clamp(-place.y(), 0, height);
        const int right = std::clamp(canvasWidth - place.x(), left, width);
        const int bottom = std::clamp(canvasHeight - place.y(), top, height);
        // From the file, and from memory.
        for (const bmp::Decoded &window :
             {bmp::load(path.toStdString(), request), bmp::decode(spanOf(bytes), request)}) {
            const bool meets = left < right && top < bottom;
            if (window.width != width || window.height != height || window.left != left || window.top != top
                || window.part.width != (meets ? right - left : 0) || window.part.height != (meets ? bottom - top : 0))
                return where + QStringLiteral(": the window's size or place");
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    if (window.part.pixels[static_cast<std::size_t>((y - top) * window.part.width + x - left)]
                        != at(x, y))
                        return where + QStringLiteral(": pixel (%1, %2) of the window").arg(x).arg(y);
                }
            }
            if (window.probed != (hasKey ? std::optional(at(1, 1)) : std::nullopt))
                return where + QStringLiteral(": the probe at (1, 1)");
        }

        // The game's way, a layer loaded and drawn, and drawn straight from the file or the bytes: the key is the
        // layer's pixel (1, 1), wherever that lies.
        for (const bool keyed : {false, true}) {
            TBitmap canvas;
            canvas.SetSize(canvasWidth, canvasHeight, kUntouched & 0xFFFFFF);
            TBitmap layer;
            layer.LoadFromFile(path.toStdString(), request);
            layer.Transparent = keyed;
            layer.TransparentColor = layer.Pixel(1, 1);
            canvas.Canvas()->Draw(place.x(), place.y(), layer);
            const QString loaded = canvasMismatch(canvas.Held(), decoded, place, keyed);
            if (!loaded.isEmpty())
                return where + QStringLiteral(", loaded, keyed %1: ").arg(keyed) + loaded;
            for (const bool fromFile : {true, false}) {
                bmp::Picture straight {canvasWidth, canvasHeight,
                                       std::vector<std::uint32_t>(std::size_t(canvasWidth * canvasHeight), kUntouched)};
                bmp::Spare spare;
                const bmp::Canvas onto {canvasWidth, canvasHeight, [&]() -> bmp::Picture & { return straight; },
                                        &spare};
                if (fromFile)
                    bmp::draw(path.toStdString(), place.x(), place.y(), keyed, onto);
                else
                    bmp::draw(spanOf(bytes), place.x(), place.y(), keyed, onto);
                const QString drawn = canvasMismatch(straight, decoded, place, keyed);
                if (!drawn.isEmpty())
                    return where
                        + QStringLiteral(", drawn from the %1, keyed %2: ").arg(fromFile ? "file" : "bytes").arg(keyed)
                        + drawn;
            }
        }
    }
    // Drawn opaque over a canvas of its own size, as the doll's base is.
    bmp::Picture canvas {width, height, std::vector<std::uint32_t>(std::size_t(width) * height, kUntouched)};
    bmp::Spare spare;
    bmp::draw(path.toStdString(), 0, 0, false, {width, height, [&]() -> bmp::Picture & { return canvas; }, &spare});
    if (canvas.pixels != decoded.pixels)
        return QStringLiteral("drawn opaque over a canvas of its size");
    return {};
}

// Empty when the picture matches the reference within the tolerance per channel.
QString mismatchOf(const bmp::Picture &picture, const QImage &reference, int tolerance)
{
    if (QSize(picture.width, picture.height) != reference.size()) {
        return QStringLiteral("size %1x%2, reference %3x%4")
            .arg(picture.width)
            .arg(picture.height)
            .arg(reference.width())
            .arg(reference.height());
    }
    const QImage expected = reference.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const QRgb got = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
            const QRgb want = expected.pixel(x, y);
            if (qAlpha(got) != 255 || std::abs(qRed(got) - qRed(want)) > tolerance
                || std::abs(qGreen(got) - qGreen(want)) > tolerance || std::abs(qBlue(got) - qBlue(want)) > tolerance) {
                return QStringLiteral("pixel (%1, %2) is %3, reference %4")
                    .arg(x)
                    .arg(y)
                    .arg(got, 8, 16, QChar('0'))
                    .arg(want, 8, 16, QChar('0'));
            }
        }
    }
    return {};
}

// Which reference each suite picture should look like. Tolerance 1 for the 8-bit ones: the
// reference PNGs round a few palette levels the other way from the BMPs' palettes.
struct Look {
    const char *file;
    const char *reference;
    int tolerance;
};

constexpr Look kLooks[] = {
    {"g/pal1.bmp", "pal1.png", 0},
    {"g/pal1bg.bmp", "pal1bg.png", 0},
    {"g/pal1wb.bmp", "pal1.png", 0},
    {"g/pal4.bmp", "pal4.png", 0},
    {"g/pal4rle.bmp", "pal4.png", 0},
    {"g/pal8.bmp", "pal8.png", 1},
    {"g/pal8-0.bmp", "pal8.png", 1},
    {"g/pal8os2.bmp", "pal8.png", 1},
    {"g/pal8rle.bmp", "pal8.png", 1},
    {"g/pal8topdown.bmp", "pal8.png", 1},
    {"g/pal8v4.bmp", "pal8.png", 1},
    {"g/pal8v5.bmp", "pal8.png", 1},
    {"g/pal8nonsquare.bmp", "pal8nonsquare-e.png", 1},
    {"g/pal8w124.bmp", "pal8w124.png", 1},
    {"g/pal8w125.bmp", "pal8w125.png", 1},
    {"g/pal8w126.bmp", "pal8w126.png", 1},
    {"g/rgb16.bmp", "rgb16.png", 0},
    {"g/rgb16-565.bmp", "rgb16-565.png", 0},
    {"g/rgb16-565pal.bmp", "rgb16-565.png", 0},
    {"g/rgb24.bmp", "rgb24.png", 0},
    {"g/rgb24pal.bmp", "rgb24.png", 0},
    {"g/rgb32.bmp", "rgb24.png", 0},
    {"g/rgb32bf.bmp", "rgb24.png", 0},
    // Questionable and bad files that still carry the usual picture.
    {"q/pal8offs.bmp", "pal8.png", 1},
    {"q/pal8os2sp.bmp", "pal8.png", 1},
    {"q/pal8os2v2.bmp", "pal8.png", 1},
    {"q/pal8os2v2-16.bmp", "pal8.png", 1},
    {"q/rgb24largepal.bmp", "rgb24.png", 0},
    {"q/rgb24lprof.bmp", "rgb24.png", 0},
    {"q/rgb24prof.bmp", "rgb24.png", 0},
    {"q/rgb32bf-xbgr.bmp", "rgb24.png", 0},
    {"q/rgb32fakealpha.bmp", "rgb24.png", 0},
    {"q/rgb32h52.bmp", "rgb24.png", 0},
    {"q/rgb32-111110.bmp", "rgb24.png", 1},  // 10-bit blue
    {"b/badbitssize.bmp", "pal1.png", 0},
    {"b/baddens1.bmp", "pal1.png", 0},
    {"b/baddens2.bmp", "pal1.png", 0},
    {"b/badfilesize.bmp", "pal1.png", 0},
};

// Suite files we refuse, the check each fails and what the player reads; every other q/ and b/ file
// must decode.
struct Refusal {
    const char *file;
    Reason reason;
    const QString &message;
};

const Refusal kRefusals[] = {
    {"q/pal8oversizepal.bmp", Reason::PaletteSize, kNotValid},  // 300 colours for 8 bits
    {"q/rgb24jpeg.bmp", Reason::Compression, kNotValid},
    {"q/rgb24png.bmp", Reason::Compression, kNotValid},
    {"b/badbitcount.bmp", Reason::BitCount, kNotValid},
    {"b/badheadersize.bmp", Reason::HeaderSize, kNotValid},
    {"b/badpalettesize.bmp", Reason::PaletteSize, kNotValid},
    {"b/badplanes.bmp", Reason::Planes, kNotValid},
    {"b/badrle.bmp", Reason::RleOutside, kNotValid},
    {"b/badwidth.bmp", Reason::Width, kNotValid},
    {"b/reallybig.bmp", Reason::Width, kNotValid},
    {"b/rletopdown.bmp", Reason::TopDownRle, kNotValid},
    {"b/shortfile.bmp", Reason::Truncated, kStreamRead},
};

// An RLE stream as dense as they come: absolute runs of scattered indices between short runs, every
// row ended by an end of line.
QByteArray denseRle(int bits, int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto index = [&] { return bits == 4 ? below(4) << 4 | below(4) : below(4); };
    QByteArray out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width;) {
            const int left = width - x;
            if (left < 3 || below(3) == 0) {
                const int n = 1 + below(std::min(left, 8));
                out += bytesOf({n, index()});
                x += n;
                continue;
            }
            const int n = 3 + below(std::min(left - 2, 28));
            const int bytes = bits == 4 ? (n + 1) / 2 : n;
            out += bytesOf({0, n});
            for (int i = 0; i < bytes; ++i)
                out += static_cast<char>(index());
            if (bytes % 2)
                out += '\0';
            x += n;
        }
        out += bytesOf({0, 0});
    }
    return out + bytesOf({0, 1});
}

// Files this big take more than two reads of a whole block.
constexpr qsizetype kSeveralBlocks = qsizetype(2 * bmp::kReadBlock);

// An RLE picture whose stream is several blocks long, and a stored one of several blocks.
QByteArray longRle(int bits, unsigned seed = 11)
{
    const int height = bits == 4 ? 1700 : 1000;
    return build(rle(bits, 1000, height, denseRle(bits, 1000, height, seed)));
}

QByteArray longStored(int bits)
{
    const int height = static_cast<int>(kSeveralBlocks / ((1000 * bits / 8 + 3) / 4 * 4)) + 1;
    return build({.width = 1000,
                  .height = -height,
                  .bitCount = static_cast<quint16>(bits),
                  .palette = bits == 24 ? QList<quint32> {} : kPalette,
                  .pixels = packed(scattered(1000, height, 12), 1000, -height, bits)});
}

// A 24-bit picture of the doll display's size.
QByteArray displaySized()
{
    return build({.width = 231,
                  .height = 560,
                  .bitCount = 24,
                  .palette = {},
                  .pixels = packed(scattered(231, 560, 5, 0x1000000), 231, 560, 24)});
}

// Does to the file at path what another program would.
void changeFile(const QString &path, Change change, const QByteArray &replacement)
{
    const QByteArray name = QFile::encodeName(path);
    if (change == Replaced) {
        const QByteArray next = name + ".next";
        QFile out(QFile::decodeName(next));
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(replacement), replacement.size());
        out.close();
        QCOMPARE(::rename(next.constData(), name.constData()), 0);
        return;
    }
    struct stat before { };
    QCOMPARE(::stat(name.constData(), &before), 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    if (change == Truncated) {
        QVERIFY(file.resize(file.size() / 2));
        return;
    }
    QCOMPARE(file.write(replacement), replacement.size());
    file.close();
    if (change == RewrittenTimesKept) {
        const timespec times[] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
    }
}

}  // namespace

class TestBmpReader : public QObject {
    Q_OBJECT

private slots:
    void readFileOutcome_data();
    void readFileOutcome();
    void specialFiles_data();
    void specialFiles();
    void hugeClaimsStayCheap_data();
    void hugeClaimsStayCheap();
    void hugePicturesAreReadOnlyWhereShown_data();
    void hugePicturesAreReadOnlyWhereShown();
    void eachFileReadForwardOnce_data();
    void eachFileReadForwardOnce();
    void fileChangedWhileRead_data();
    void fileChangedWhileRead();
    void fileTornInsideOneRead_data();
    void fileTornInsideOneRead();
    void fileChangedAfterLoadDrawsAsLoaded();
    void failingFileDrawsNothing_data();
    void failingFileDrawsNothing();
    void madePictures_data();
    void madePictures();
    void picturesOfManyBlocks_data();
    void picturesOfManyBlocks();
    void suitePictures_data();
    void suitePictures();
    void suiteOddFiles_data();
    void suiteOddFiles();
    void scaledDecodeShowsWhatQtScalingShows_data();
    void scaledDecodeShowsWhatQtScalingShows();
    void scaledDecodeHoldsNoFullPicture();
};

void TestBmpReader::readFileOutcome_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("reason");
    QTest::addColumn<qint64>("value");  // the figure the reason names
    QTest::addColumn<QString>("message");
    const QByteArray small = build({});  // 2 x 2, 8-bit: headers to 54, palette to 70, pixels to 78
    auto file = [](const char *name, const QByteArray &bytes, Reason reason, qint64 value, const QString &message) {
        QTest::newRow(name) << int(File) << bytes << int(reason) << value << message;
    };
    auto bmp = [&](const char *name, const Bmp &bmp, Reason reason, qint64 value, const QString &message) {
        file(name, build(bmp), reason, value, message);
    };

    QTest::newRow("missing file") << int(Missing) << QByteArray() << int(Reason::CannotOpen) << qint64 {ENOENT}
                                  << kCannotOpen;
    QTest::newRow("directory") << int(Directory) << QByteArray() << int(Reason::CannotOpen) << qint64 {0}
                               << kCannotOpen;
    QTest::newRow("FIFO") << int(Fifo) << QByteArray() << int(Reason::CannotOpen) << qint64 {0} << kCannotOpen;
    QTest::newRow("unreadable file") << int(Unreadable) << small << int(Reason::CannotOpen) << qint64 {EACCES}
                                     << kCannotOpen;

    QTest::newRow("0 bytes: empty picture") << int(File) << QByteArray() << kDecodes << qint64 {0} << QString();
    file("1 byte", "B", Reason::Truncated, 14, kStreamRead);
    file("13 bytes", small.left(13), Reason::Truncated, 14, kStreamRead);
    file("14 bytes, not BM", QByteArray(14, 'x'), Reason::Signature, 0x7878, kNotValid);
    file("16 bytes, no header size", small.left(16), Reason::Truncated, 18, kStreamRead);
    bmp("signature BA", {.signature = "BA"}, Reason::Signature, 0x4142, kNotValid);
    bmp("0 planes", {.planes = 0}, Reason::Planes, 0, kNotValid);
    bmp("2 planes", {.planes = 2}, Reason::Planes, 2, kNotValid);

    file("header cut short", small.left(14 + 20), Reason::Truncated, 54, kStreamRead);
    file("bit field masks cut short",
         build(masked(16, kBitFields, {0xF800, 0x07E0, 0x001F}, bytesOf({0, 0}))).left(54 + 6), Reason::Truncated,
         54 + 12, kStreamRead);
    file("palette cut short", small.left(54 + 6), Reason::Truncated, 70, kStreamRead);
    file("pixels cut short", small.chopped(5), Reason::Truncated, 70 + 4 + 2, kStreamRead);
    // The last row may go without its padding, but not without a pixel.
    file("pixels one byte short", small.left(70 + 4 + 1), Reason::Truncated, 70 + 4 + 2, kStreamRead);
    bmp("pixels start past the end", {.dataOffset = 5000}, Reason::Truncated, 5000 + 4 + 2, kStreamRead);
    bmp("RLE stream cut short", rle(8, 4, 2, bytesOf({2, 1})), Reason::Truncated, 70 + 2 + 2, kStreamRead);
    bmp("RLE absolute run cut short", rle(8, 8, 1, bytesOf({0, 5, 1, 2})), Reason::Truncated, 70 + 2 + 6, kStreamRead);

    // With no header at all, the palette's first colour stands where the size should.
    bmp("header size 0", {.headerSize = 0}, Reason::HeaderSize, C0 & 0xFFFFFF, kNotValid);
    bmp("header size 41", {.headerSize = 41}, Reason::HeaderSize, 41, kNotValid);
    bmp("header size 100", {.headerSize = 100}, Reason::HeaderSize, 100, kNotValid);
    bmp("JPEG compression", {.compression = 4}, Reason::Compression, 4, kNotValid);
    bmp("PNG compression", {.compression = 5}, Reason::Compression, 5, kNotValid);
    bmp("compression 7", {.compression = 7}, Reason::Compression, 7, kNotValid);
    bmp("RLE8 with 4 bits", {.bitCount = 4, .compression = kRle8}, Reason::Compression, kRle8, kNotValid);
    bmp("bit fields with 24 bits", {.bitCount = 24, .compression = kBitFields}, Reason::Compression, kBitFields,
        kNotValid);
    bmp("OS/2 Huffman compression", {.headerSize = 64, .bitCount = 16, .compression = 3}, Reason::Compression, 3,
        kNotValid);
    bmp("bit count 0", {.bitCount = 0}, Reason::BitCount, 0, kNotValid);
    bmp("bit count 3", {.bitCount = 3}, Reason::BitCount, 3, kNotValid);
    bmp("bit count 64", {.bitCount = 64}, Reason::BitCount, 64, kNotValid);
    bmp("palette larger than 8 bits allow", {.coloursUsed = 257}, Reason::PaletteSize, 257, kNotValid);
    bmp("pixels start inside the header", {.dataOffset = 30}, Reason::DataOffset, 30, kNotValid);

    bmp("width 0", {.width = 0}, Reason::Width, 0, kNotValid);
    bmp("width -2", {.width = -2}, Reason::Width, -2, kNotValid);
    bmp("height 0", {.height = 0}, Reason::Height, 0, kNotValid);
    bmp("width 16385", {.width = bmp::kMaxSide + 1}, Reason::Width, bmp::kMaxSide + 1, kNotValid);
    bmp("height 16385", {.height = bmp::kMaxSide + 1}, Reason::Height, bmp::kMaxSide + 1, kNotValid);
    bmp("height -16385", {.height = -bmp::kMaxSide - 1}, Reason::Height, -bmp::kMaxSide - 1, kNotValid);
    bmp("height INT_MIN", {.height = INT_MIN}, Reason::Height, INT_MIN, kNotValid);
    bmp("16384 x 16384 pixels", {.width = bmp::kMaxSide, .height = bmp::kMaxSide}, Reason::PixelBudget,
        qint64 {bmp::kMaxSide} * bmp::kMaxSide, kNotValid);

    // RLE faults name the byte of the code at fault; the stream starts at byte 70.
    bmp("RLE top-down", rle(8, 2, -1, bytesOf({2, 1, 0, 1})), Reason::TopDownRle, -1, kNotValid);
    bmp("RLE run past the last row", rle(8, 2, 1, bytesOf({2, 1, 0, 0, 1, 1, 0, 1})), Reason::RleOutside, 74,
        kNotValid);
    bmp("RLE absolute run past the last row", rle(8, 2, 1, bytesOf({0, 0, 0, 3, 1, 1, 1, 0, 0, 1})), Reason::RleOutside,
        72, kNotValid);
    bmp("RLE end of line past the last row", rle(8, 2, 1, bytesOf({0, 0, 0, 0, 0, 1})), Reason::RleOutside, 72,
        kNotValid);
    bmp("RLE delta past the right edge", rle(8, 2, 2, bytesOf({0, 2, 3, 0, 0, 1})), Reason::RleOutside, 70, kNotValid);
    bmp("RLE delta one past the right edge", rle(8, 3, 2, bytesOf({1, 1, 0, 2, 3, 0, 0, 1})), Reason::RleOutside, 72,
        kNotValid);
    bmp("RLE delta past the last row", rle(4, 2, 2, bytesOf({0, 2, 0, 3, 0, 1})), Reason::RleOutside, 70, kNotValid);
    bmp("RLE delta onto the row past the last", rle(8, 2, 2, bytesOf({0, 2, 0, 2, 0, 1})), Reason::RleOutside, 70,
        kNotValid);
    // Without its end of bitmap a stream must fill the picture, to its very last pixel.
    bmp("RLE stream one pixel short without end of bitmap", rle(8, 3, 1, bytesOf({2, 1})), Reason::Truncated, 74,
        kStreamRead);
}

void TestBmpReader::readFileOutcome()
{
    QFETCH(int, source);
    QFETCH(QByteArray, bytes);
    QFETCH(int, reason);
    QFETCH(qint64, value);
    QFETCH(QString, message);
    if (source == Unreadable && geteuid() == 0)
        QSKIP("root can read any file");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("picture.bmp");
    if (source == Directory) {
        QVERIFY(QDir().mkdir(path));
    } else if (source == Fifo) {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (source != Missing) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        if (source == Unreadable)
            QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
    }

    const Outcome read = readOutcome(path);
    QCOMPARE(read.reason, reason);
    QCOMPARE(read.value, value);
    QCOMPARE(read.message, messageFor(message, path));
    if (reason == kDecodes) {
        QCOMPARE(read.picture.width, 0);
        QCOMPARE(read.picture.height, 0);
        QVERIFY(read.picture.pixels.empty());
    }
    if (source != File)
        return;
    const Outcome decoded = decodeOutcome(bytes);
    QCOMPARE(decoded.reason, reason);
    QCOMPARE(decoded.value, value);
    QCOMPARE(decoded.message, read.message);
    // However little of the picture is wanted, a fault anywhere in it is found.
    for (const bmp::Request &request : {bmp::Request {.window = {0, 0, 1, 1}}, bmp::Request {.window = {0, 0, 0, 0}},
                                        bmp::Request {.scaledTo = bmp::Size {1, 1}}}) {
        const Outcome part = outcomeOf([&] { return bmp::load(path.toStdString(), request).part; });
        QCOMPARE(part.reason, reason);
        QCOMPARE(part.value, value);
    }
}

// Files that the system reports a wrong size for, or that never end: read for what they hold, as
// far as their headers need and no further.
void TestBmpReader::specialFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("reason");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("endless zeros") << "/dev/zero" << int(Reason::Signature) << qint64 {0} << kNotValid;
    // Reported as 0 bytes, yet it holds "Name:\t..."; read as the empty picture, it would draw
    // nothing.
    QTest::newRow("size reads 0, holds text")
        << "/proc/self/status" << int(Reason::Signature) << qint64 {0x614E} << kNotValid;
    // Reported as a whole page, yet it holds a line.
    QTest::newRow("size overstated") << "/sys/devices/system/cpu/online" << int(Reason::Truncated) << qint64 {14}
                                     << kStreamRead;
}

void TestBmpReader::specialFiles()
{
    QFETCH(QString, path);
    QFETCH(int, reason);
    QFETCH(qint64, value);
    QFETCH(QString, message);
    if (!QFileInfo::exists(path))
        QSKIP("this system has no such file");
    allocation::resetLargest();
    const Outcome read = readOutcome(path);
    const std::size_t largest = allocation::largest();
    QCOMPARE(read.reason, reason);
    QCOMPARE(read.value, value);
    QCOMPARE(read.message, message);
    QVERIFY2(largest <= bmp::kReadBlock, qPrintable(QString("allocated %1 bytes").arg(largest)));
}

void TestBmpReader::hugeClaimsStayCheap_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("fileSize");  // the file is extended to this size with a hole
    QTest::addColumn<QString>("message");
    const qint64 twoGiB = qint64 {2} << 30;
    QTest::newRow("16384 x 16384 claimed")
        << build({.width = bmp::kMaxSide, .height = bmp::kMaxSide, .bitCount = 24}) << qint64 {0} << kNotValid;
    QTest::newRow("16384 x 4096 claimed, pixels missing")
        << build({.width = bmp::kMaxSide, .height = 4096, .bitCount = 24}) << qint64 {0} << kStreamRead;
    QTest::newRow("RLE picture followed by 2 GiB") << build(rle(8, 2, 1, bytesOf({2, 1, 0, 1}))) << twoGiB << QString();
    QTest::newRow("1 x 1 picture followed by 2 GiB")
        << build({.width = 1, .height = 1, .bitCount = 24, .pixels = rows({{1, 2, 3}})}) << twoGiB << QString();
}

// Even read whole, a file that claims more than it holds costs next to nothing.
void TestBmpReader::hugeClaimsStayCheap()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, fileSize);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = writeStretched(dir, bytes, fileSize);
    QVERIFY(!path.empty());

    allocation::resetLargest();
    const reads::Recorder recorder;
    const Outcome read = outcomeOf([&] { return bmp::readFile(path); });
    const std::size_t largest = allocation::largest();
    QCOMPARE(read.message, message);
    QVERIFY2(largest <= bmp::kReadBlock, qPrintable(QString("allocated %1 bytes").arg(largest)));
    QVERIFY2(recorder.bytes() <= bmp::kReadBlock, qPrintable(QString("read %1 bytes").arg(recorder.bytes())));
}

// Huge pictures cost what is shown of them: the doll display's part, or a thumbnail; a broken stream
// costs what is read up to its fault; a valid RLE garment is read once.
void TestBmpReader::hugePicturesAreReadOnlyWhereShown_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("fileSize");  // the file is extended to this size with a hole of zeros
    QTest::addColumn<bool>("thumbnail");  // decoded to 105 x 105 rather than for the display
    QTest::addColumn<int>("reason");
    QTest::addColumn<qint64>("readLimit");
    QTest::addColumn<qint64>("allocationLimit");
    const QByteArray garment
        = build({.width = bmp::kMaxSide, .height = 4096, .bitCount = 32, .palette = {}, .pixels = {}});
    const qint64 garmentSize = 54 + qint64 {bmp::kMaxSide} * 4096 * 4;
    const auto block = static_cast<qint64>(bmp::kReadBlock);
    const qint64 row = qint64 {bmp::kMaxSide} * 4;
    const qint64 display = 231 * 560 * 4;
    QTest::newRow("256 MB garment on the display")
        << garment << garmentSize << false << kDecodes << display + 4096 << display;
    QTest::newRow("256 MB garment as a thumbnail") << garment << garmentSize << true << kDecodes << 106 * row << block;
    QTest::newRow("300 MB file whose RLE breaks at once")
        << build(rle(8, bmp::kMaxSide, 100, bytesOf({0, 2, 0, 200}))) << qint64 {300} * 1024 * 1024 << false
        << int(Reason::RleOutside) << qint64 {8 * 1024} << qint64 {8 * 1024};
    QTest::newRow("56-byte 8192 x 8192 RLE claim as a thumbnail")
        << build({.width = 8192, .height = 8192, .compression = kRle8, .palette = {}, .pixels = bytesOf({0, 1})})
        << qint64 {0} << true << kDecodes << qint64 {4096} << qint64 {105 * 105 * 4};
    const QByteArray rleGarment = longRle(8);
    QTest::newRow("RLE garment of several blocks on the display")
        << rleGarment << qint64 {0} << false << kDecodes << qint64 {rleGarment.size()} << std::max(display, block);
}

void TestBmpReader::hugePicturesAreReadOnlyWhereShown()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, fileSize);
    QFETCH(bool, thumbnail);
    QFETCH(int, reason);
    QFETCH(qint64, readLimit);
    QFETCH(qint64, allocationLimit);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = writeStretched(dir, bytes, fileSize);
    QVERIFY(!path.empty());

    const bmp::Request request = thumbnail ? bmp::Request {.scaledTo = bmp::Size {105, 105}}
                                           : bmp::Request {.window = {0, 0, 231, 560}, .probe = bmp::Point {1, 1}};
    allocation::resetLargest();
    const reads::Recorder recorder;
    bmp::Decoded decoded;
    const Outcome outcome = outcomeOf([&] {
        decoded = bmp::load(path, request);
        return bmp::Picture {};
    });
    const std::size_t largest = allocation::largest();
    const auto read = static_cast<qint64>(recorder.bytes());
    QCOMPARE(outcome.reason, reason);
    QVERIFY2(read <= readLimit, qPrintable(QString("read %1 bytes").arg(read)));
    QVERIFY2(largest <= std::size_t(allocationLimit), qPrintable(QString("allocated %1 bytes").arg(largest)));
    if (reason != kDecodes || bytes.size() >= fileSize)
        return;
    // The hole reads as zeros, which are black; an RLE claim with nothing drawn is colour 0, black too.
    const auto black = [](std::uint32_t pixel) { return pixel == kBlack; };
    QCOMPARE(decoded.part.pixels.size(), thumbnail ? std::size_t {105 * 105} : std::size_t {231 * 560});
    QVERIFY(std::all_of(decoded.part.pixels.begin(), decoded.part.pixels.end(), black));
    if (!thumbnail)
        QCOMPARE(decoded.probed, std::optional(kBlack));
}

// A file is read front to back, never a byte twice nor one past what it holds: a small one in one or
// two reads, a bigger one in blocks, whatever is asked of it.
// What a load asks of a picture: the part on the doll display, a thumbnail, or all of it.
enum Use { OnDisplay, AsThumbnail, Whole };

void TestBmpReader::eachFileReadForwardOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("use");
    QTest::addColumn<int>("mostReads");
    const QByteArray small = build(rle(8, 231, 560, mixedRle(8, 231, 560, 13)));
    QVERIFY(small.size() <= qsizetype(bmp::kReadBlock));
    QTest::newRow("small RLE on the display") << small << int(OnDisplay) << 2;
    QTest::newRow("small RLE as a thumbnail") << small << int(AsThumbnail) << 2;
    const QByteArray display = displaySized();
    QVERIFY(display.size() <= qsizetype(bmp::kReadBlock));
    QTest::newRow("24-bit of the display's size on the display") << display << int(OnDisplay) << 1;
    // A bigger file in a handful of reads, growing fourfold to a block, however little of each row is wanted: a
    // picture wider than the display is not read a row at a time.
    const int handful = 8;
    QTest::newRow("RLE of several blocks on the display") << longRle(8) << int(OnDisplay) << handful;
    QTest::newRow("RLE4 of several blocks as a thumbnail") << longRle(4) << int(AsThumbnail) << handful;
    QTest::newRow("24-bit of several blocks, wider than the display, on the display")
        << longStored(24) << int(OnDisplay) << handful;
    QTest::newRow("8-bit of several blocks as a thumbnail") << longStored(8) << int(AsThumbnail) << handful;
    // Every row wanted: read on in reads that grow from the headers' to a block, and then a block at a time.
    const QByteArray stored = longStored(24);
    int reads = 0;
    for (std::size_t at = 0, read = bmp::kLargestPrefix; at < std::size_t(stored.size()); ++reads) {
        at += read;
        read = std::min(4 * read, bmp::kReadBlock);
    }
    QTest::newRow("24-bit of several blocks, all of it") << stored << int(Whole) << reads;
}

void TestBmpReader::eachFileReadForwardOnce()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, use);
    QFETCH(int, mostReads);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeFile(dir, bytes);
    const bmp::Request request = use == AsThumbnail ? bmp::Request {.scaledTo = bmp::Size {105, 105}}
        : use == OnDisplay ? bmp::Request {.window = {0, 0, 231, 560}, .probe = bmp::Point {1, 1}}
                           : bmp::Request {};

    const reads::Recorder recorder;
    bmp::load(path.toStdString(), request);
    const std::vector<reads::Read> made = recorder.reads();
    QVERIFY(!made.empty());
    QVERIFY2(int(made.size()) <= mostReads, qPrintable(QString("%1 reads").arg(made.size())));
    std::uint64_t readTo = 0;
    for (const reads::Read &read : made) {
        QVERIFY2(read.offset >= readTo, qPrintable(QString("read again or back from %1").arg(read.offset)));
        QVERIFY(read.got >= 0);
        QVERIFY(read.offset + read.asked <= std::uint64_t(bytes.size()));
        readTo = read.offset + static_cast<std::uint64_t>(read.got);
    }
    QVERIFY(recorder.bytes() <= std::uint64_t(bytes.size()));
}

// A file rewritten, cut short or replaced by another program while it is read gives the message, never a
// mix of the old picture and the new.
void TestBmpReader::fileChangedWhileRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("afterRead");
    QTest::addColumn<int>("use");
    const auto reversed = [](QByteArray bytes) {
        std::reverse(bytes.begin() + 54, bytes.end());
        return bytes;
    };
    const QByteArray rle8 = longRle(8);
    const QByteArray stored = longStored(24);
    // The old file loses its name when another takes its place, which is a change to it too. Read in one
    // read, a file changed before the reader looks again may have changed during the read.
    const QByteArray display = displaySized();
    const struct {
        const char *name;
        QByteArray bytes;
        QByteArray replacement;
        QList<int> afterReads;
    } files[] = {{"RLE of several blocks", rle8, longRle(8, 14), {1, 2}},
                 {"24-bit of several blocks", stored, reversed(stored), {1, 2}},
                 {"read whole", display, reversed(display), {1}}};
    const struct {
        Change change;
        const char *name;
    } changes[] = {{Rewritten, "rewritten"},
                   {RewrittenTimesKept, "rewritten, its times put back,"},
                   {Truncated, "truncated"},
                   {Replaced, "replaced"}};
    for (const Reading use : {ReadWhole, DrawnAsALayer}) {
        for (const auto &file : files) {
            for (const auto &change : changes) {
                for (const int afterRead : file.afterReads) {
                    QTest::addRow("%s, %s after read %d%s", file.name, change.name, afterRead,
                                  use == DrawnAsALayer ? ", drawn" : "")
                        << file.bytes << file.replacement << int(change.change) << afterRead << int(use);
                }
            }
        }
    }
}

void TestBmpReader::fileChangedWhileRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, replacement);
    QFETCH(int, change);
    QFETCH(int, afterRead);
    QFETCH(int, use);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeFile(dir, bytes);

    reads::afterRead(afterRead, [&] { changeFile(path, Change(change), replacement); });
    const Outcome read = usedAs(Reading(use), path.toStdString());
    reads::afterRead(0, {});
    QCOMPARE(read.message, kStreamRead);
    QCOMPARE(read.reason, int(Reason::Changed));
    if (use == DrawnAsALayer)
        QVERIFY2(std::ranges::all_of(read.picture.pixels, [](std::uint32_t p) { return p == kUntouched; }),
                 "drawn though changed");
}

// A read racing another program's writes can give part of the old bytes and part of the new, whatever the
// file's times say after: the picture is then the old one whole, the new one whole or the message.
void TestBmpReader::fileTornInsideOneRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("tornRead");
    QTest::addColumn<int>("use");
    const QByteArray display = displaySized();
    QByteArray displayOther = display;
    std::reverse(displayOther.begin() + 54, displayOther.end());
    const QByteArray stored = longStored(24);
    QByteArray storedOther = stored;
    std::reverse(storedOther.begin() + 54, storedOther.end());
    for (const Reading use : {ReadWhole, DrawnAsALayer}) {
        const char *drawn = use == DrawnAsALayer ? ", drawn" : "";
        QTest::addRow("read whole%s", drawn) << display << displayOther << int(Rewritten) << 1 << int(use);
        QTest::addRow("read whole, its times put back%s", drawn)
            << display << displayOther << int(RewrittenTimesKept) << 1 << int(use);
        QTest::addRow("24-bit of several blocks, second read, its times put back%s", drawn)
            << stored << storedOther << int(RewrittenTimesKept) << 2 << int(use);
        QTest::addRow("RLE of several blocks, second read%s", drawn)
            << longRle(8) << longRle(8, 14) << int(Rewritten) << 2 << int(use);
    }
}

void TestBmpReader::fileTornInsideOneRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, replacement);
    QFETCH(int, change);
    QFETCH(int, tornRead);
    QFETCH(int, use);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeFile(dir, bytes);
    const bmp::Picture before = usedAs(Reading(use), spanOf(bytes)).picture;
    const bmp::Picture after = usedAs(Reading(use), spanOf(replacement)).picture;

    reads::duringRead(tornRead, [&] { changeFile(path, Change(change), replacement); });
    const Outcome read = usedAs(Reading(use), path.toStdString());
    reads::duringRead(0, {});
    if (read.message.isEmpty()) {
        QVERIFY2(read.picture.pixels == before.pixels || read.picture.pixels == after.pixels, "a mix of the two");
    } else {
        QCOMPARE(read.message, kStreamRead);
        if (use == DrawnAsALayer)
            QVERIFY2(std::ranges::all_of(read.picture.pixels, [](std::uint32_t p) { return p == kUntouched; }),
                     "drawn though torn");
    }
}

// A picture is drawn whole or not at all: one whose fault lies past most of its pixels draws none of them, and
// the canvas is not even asked for. Opaque over the whole canvas, read in one read and keyed, or too big to read
// in one: each way of drawing it.
void TestBmpReader::failingFileDrawsNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("keyed");
    QTest::addColumn<int>("reason");
    const QByteArray stream = denseRle(8, 231, 560, 3);
    // Without its last codes the stream stops short in its last row.
    const QByteArray cutShort = build(rle(8, 231, 560, stream.chopped(10)));
    QTest::newRow("RLE cut short, opaque over the canvas") << cutShort << false << int(Reason::Truncated);
    QTest::newRow("RLE cut short, keyed") << cutShort << true << int(Reason::Truncated);
    const QByteArray pastTheTop = build(rle(8, 231, 560, stream.chopped(2) + bytesOf({0, 2, 0, 1, 0, 1})));
    QTest::newRow("RLE moving past its top at the end, keyed") << pastTheTop << true << int(Reason::RleOutside);
    const QByteArray big = longRle(8);
    QVERIFY(big.size() > qsizetype(bmp::kReadBlock));
    QTest::newRow("RLE of several blocks cut short, keyed") << big.chopped(6) << true << int(Reason::Truncated);
    QTest::newRow("24-bit rows cut short, keyed") << displaySized().chopped(700) << true << int(Reason::Truncated);
}

void TestBmpReader::failingFileDrawsNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, keyed);
    QFETCH(int, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = writeFile(dir, bytes).toStdString();
    bmp::Picture canvas {231, 560, std::vector<std::uint32_t>(231 * 560, kUntouched)};
    bmp::Spare spare;
    int asked = 0;
    const bmp::Canvas onto {231, 560, [&]() -> bmp::Picture & { return ++asked, canvas; }, &spare};
    for (const auto &draw : {std::function([&] { bmp::draw(path, 0, 0, keyed, onto); }),
                             std::function([&] { bmp::draw(spanOf(bytes), 0, 0, keyed, onto); })}) {
        const Outcome outcome = outcomeOf([&] {
            draw();
            return bmp::Picture {};
        });
        QCOMPARE(outcome.reason, reason);
        QCOMPARE(asked, 0);
        QVERIFY(
            std::all_of(canvas.pixels.begin(), canvas.pixels.end(), [](std::uint32_t p) { return p == kUntouched; }));
    }
}

// What a bitmap holds was decoded when it was loaded: whatever becomes of its file, it draws as loaded.
void TestBmpReader::fileChangedAfterLoadDrawsAsLoaded()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray bytes = longRle(8);
    const QString path = writeFile(dir, bytes);
    const bmp::Picture whole = bmp::decode(spanOf(bytes));
    TBitmap layer;
    layer.LoadFromFile(path.toStdString(), {.window = {0, 0, 231, 560}, .probe = bmp::Point {1, 1}});
    QVERIFY(QFile::remove(path));
    writeFile(dir, QByteArray(100, 'x'));

    TBitmap display;
    display.SetSize(231, 560, 0);
    display.Canvas()->Draw(0, 0, layer);
    for (int y = 0; y < 560; ++y) {
        for (int x = 0; x < 231; ++x)
            QCOMPARE(display.Held().pixels[static_cast<std::size_t>(y * 231 + x)],
                     y < whole.height ? whole.pixels[static_cast<std::size_t>(y * whole.width + x)] : kBlack);
    }
    // A load that fails keeps the picture there was.
    QVERIFY_THROWS_EXCEPTION(bmp::BitmapError, layer.LoadFromFile(path.toStdString()));
    QCOMPARE(layer.Width(), whole.width);
    QCOMPARE(layer.Pixel(1, 1), whole.pixels[static_cast<std::size_t>(whole.width + 1)] & 0xFFFFFF);
}

void TestBmpReader::madePictures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<quint32>>("pixels");  // top row first
    auto row = [](const char *name, const Bmp &bmp, const QList<quint32> &pixels) {
        QTest::newRow(name) << build(bmp) << int(bmp.width) << int(std::abs(bmp.height)) << pixels;
    };
    QList<quint32> greys;
    for (quint32 level = 0; level < 256; ++level)
        greys.append(level * 0x010101);

    // Paletted rows: bit order, row order and padding.
    row("1-bit, 9 wide, padding ignored",
        {.width = 9,
         .bitCount = 1,
         .palette = kPalette.first(2),
         .pixels = bytesOf({0xAA, 0x80, 0xFF, 0xFF, 0x0F, 0x7F, 0xFF, 0xFF})},
        {C0, C0, C0, C0, C1, C1, C1, C1, C0, C1, C0, C1, C0, C1, C0, C1, C0, C1});
    row("2-bit", {.width = 5, .height = 1, .bitCount = 2, .pixels = rows({{0x1B, 0xC0}})}, {C0, C1, C2, C3, C3});
    row("4-bit", {.width = 3, .height = 1, .bitCount = 4, .pixels = rows({{0x12, 0x0F}})}, {C1, C2, C0});
    row("8-bit, bottom-up", {}, {C3, C0, C1, C2});
    row("8-bit, top-down", {.height = -2}, {C1, C2, C3, C0});
    row("8-bit, index past a short palette is black",
        {.width = 4, .height = 1, .coloursUsed = 2, .pixels = rows({{0, 1, 2, 255}})}, {C0, C1, kBlack, kBlack});
    row("8-bit, colour count 0 means 256",
        {.height = 1, .palette = greys, .coloursUsed = 0, .pixels = rows({{255, 128}})}, {0xFFFFFFFF, 0xFF808080});
    row("8-bit, gap before the pixels", {.gap = 10}, {C3, C0, C1, C2});

    // Direct colour.
    row("24-bit, 5 wide",
        {.width = 5,
         .height = 1,
         .bitCount = 24,
         .pixels = rows({{1, 2, 3, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33, 0x41, 0x42, 0x43}})},
        {0xFF030201, 0xFF131211, 0xFF232221, 0xFF333231, 0xFF434241});
    row("24-bit, last row without its padding", {.width = 1, .bitCount = 24, .pixels = bytesOf({1, 2, 3, 0, 4, 5, 6})},
        {0xFF060504, 0xFF030201});
    row("16-bit, 5-5-5 by default", masked(16, kRgb, {}, bytesOf({0xFF, 0x7F, 0x00, 0x7C, 0x10, 0x00, 0x00, 0x80})),
        {0xFFFFFFFF, 0xFFFF0000, 0xFF000084, kBlack});
    row("16-bit, 5-6-5 bit fields",
        masked(16, kBitFields, {0xF800, 0x07E0, 0x001F}, bytesOf({0xFF, 0xFF, 0xE0, 0x07, 0x20, 0x00, 0x00, 0xF8})),
        {0xFFFFFFFF, 0xFF00FF00, 0xFF000400, 0xFFFF0000});
    row("32-bit, alpha bytes ignored", masked(32, kRgb, {}, bytesOf({1, 2, 3, 0, 4, 5, 6, 0x80})),
        {0xFF030201, 0xFF060504});
    row("32-bit, alpha bit fields after the header",
        masked(32, kAlphaBitFields, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}, bytesOf({1, 2, 3, 0x40})), {0xFF010203});
    row("32-bit, zero green mask", masked(32, kBitFields, {0xFF0000, 0, 0xFF}, bytesOf({1, 2, 3, 4})), {0xFF030001});
    row("32-bit, 10-bit channels",
        masked(32, kBitFields, {0x3FF00000, 0x000FFC00, 0x000003FF}, bytesOf({0, 0, 0xF8, 0x3F})), {0xFFFF8000});
    row("52-byte header holds the masks",
        masked(32, kBitFields, {0xFF000000, 0xFF0000, 0xFF00}, bytesOf({0x99, 1, 2, 3}), 52), {0xFF030201});
    row("56-byte header holds the masks",
        masked(16, kBitFields, {0xF800, 0x07E0, 0x001F, 0}, bytesOf({0x1F, 0xF8}), 56), {0xFFFF00FF});
    row("124-byte header, masks unused without bit fields",
        masked(32, kRgb, {0xFF, 0xFF00, 0xFF0000, 0}, bytesOf({1, 2, 3, 0}), 124), {0xFF030201});

    // A sheet of the key colour with a pixel of the garment at every column in turn: drawn keyed, stretches of the
    // key are passed over at a glance, and none of them may take a garment pixel along.
    for (const int bits : {8, 24}) {
        constexpr int kSide = 9;
        constexpr std::uint32_t kSheet = 0x20A040;
        const QList<quint32> palette = {kSheet, 0x20A041, 0x21A040};
        std::vector<std::uint32_t> stored(kSide * kSide, bits == 24 ? kSheet : 0);
        QList<quint32> pixels(kSide * kSide, kBlack | kSheet);
        for (int y = 0; y < kSide; ++y) {
            const int x = y == 1 ? 5 : y;  // (1, 1) keeps the key
            const std::uint32_t off = kSheet ^ (1u << (8 * (y % 3)));  // one byte off the sheet's colour
            stored[static_cast<std::size_t>(y * kSide + x)] = bits == 24 ? off : 1 + y % 2;
            pixels[y * kSide + x] = kBlack | (bits == 24 ? off : palette[1 + y % 2]);
        }
        row(bits == 8 ? "8-bit, a garment pixel at every column of a sheet"
                      : "24-bit, a garment pixel at every column of a sheet",
            {.width = kSide,
             .height = -kSide,
             .bitCount = static_cast<quint16>(bits),
             .palette = bits == 24 ? QList<quint32> {} : palette,
             .pixels = packed(stored, kSide, -kSide, bits)},
            pixels);
    }

    // OS/2 headers.
    row("OS/2 12-byte header, 3-byte palette",
        {.headerSize = 12, .height = 1, .bitCount = 1, .palette = kPalette.first(2), .pixels = rows({{0x40}})},
        {C0, C1});
    row("OS/2 12-byte header, palette ends where the pixels start",
        {.headerSize = 12, .height = 1, .palette = kPalette.first(3), .pixels = rows({{2, 3}})}, {C2, kBlack});
    row("OS/2 16-byte header", {.headerSize = 16, .height = 1, .pixels = rows({{1, 0}})}, {C1, C0});
    row("OS/2 64-byte header", {.headerSize = 64, .height = 1, .pixels = rows({{1, 3}})}, {C1, C3});

    // RLE: runs, absolute runs with their padding, moves, and what is never written.
    row("RLE8 run and padded absolute run", rle(8, 6, 1, bytesOf({3, 1, 0, 3, 2, 3, 0, 7, 0, 1})),
        {C1, C1, C1, C2, C3, C0});
    row("RLE8 delta and end of line leave colour 0", rle(8, 4, 3, bytesOf({1, 1, 0, 2, 2, 1, 1, 2, 0, 0, 2, 1, 0, 1})),
        {C1, C1, C0, C0, C0, C0, C0, C2, C1, C0, C0, C0});
    row("RLE8 short runs side by side", rle(8, 12, 1, bytesOf({3, 1, 2, 2, 0, 1})),
        {C1, C1, C1, C2, C2, C0, C0, C0, C0, C0, C0, C0});
    row("RLE8 run clipped at the right edge", rle(8, 3, 2, bytesOf({5, 1, 0, 0, 1, 2, 0, 1})),
        {C2, C0, C0, C1, C1, C1});
    row("RLE8 run across the right edge after others, and one past it",
        rle(8, 4, 2, bytesOf({2, 1, 5, 2, 3, 3, 0, 0, 4, 3, 0, 1})), {C3, C3, C3, C3, C1, C1, C2, C2});
    row("RLE8 full picture without end of bitmap", rle(8, 2, 1, bytesOf({2, 1})), {C1, C1});
    row("RLE8 delta ending exactly at the right edge", rle(8, 3, 2, bytesOf({1, 1, 0, 2, 2, 0, 0, 0, 3, 2, 0, 1})),
        {C2, C2, C2, C1, C0, C0});
    row("RLE4 run alternates nibbles, odd absolute run",
        rle(4, 10, 1, bytesOf({5, 0x12, 0, 5, 0x31, 0x23, 0x00, 0x77, 0, 1})),
        {C1, C2, C1, C2, C1, C3, C1, C2, C3, C0});
    row("RLE4 delta", rle(4, 4, 2, bytesOf({0, 2, 1, 1, 2, 0x33, 0, 1})), {C0, C3, C3, C0, C0, C0, C0, C0});
    row("RLE8 delta onto the last row", rle(8, 2, 2, bytesOf({0, 2, 1, 1, 1, 2, 0, 1})), {C0, C2, C0, C0});
    Bmp os2Rle8 = rle(8, 3, 1, bytesOf({2, 1, 1, 2, 0, 1}));
    os2Rle8.headerSize = 64;
    row("OS/2 64-byte header, RLE8", os2Rle8, {C1, C1, C2});
    Bmp os2Rle4 = rle(4, 3, 1, bytesOf({3, 0x12, 0, 1}));
    os2Rle4.headerSize = 64;
    row("OS/2 64-byte header, RLE4", os2Rle4, {C1, C2, C1});
    // Drawn keyed, white at (1, 1) leaves out every white pixel.
    row("24-bit, white at (1, 1)",
        {.width = 2,
         .height = -2,
         .bitCount = 24,
         .palette = {},
         .pixels = rows({{0xFF, 0xFF, 0xFF, 1, 2, 3}, {4, 5, 6, 0xFF, 0xFF, 0xFF}})},
        {0xFFFFFFFF, 0xFF030201, 0xFF060504, 0xFFFFFFFF});
}

void TestBmpReader::madePictures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QList<quint32>, pixels);

    const Outcome decoded = decodeOutcome(bytes);
    QCOMPARE(decoded.message, QString());
    QCOMPARE(decoded.picture.width, width);
    QCOMPARE(decoded.picture.height, height);
    QCOMPARE(pixelsOf(decoded.picture), pixels);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeFile(dir, bytes);
    const Outcome read = readOutcome(path);
    QCOMPARE(read.message, QString());
    QCOMPARE(pixelsOf(read.picture), pixels);
    const QString windows = windowMismatch(path, bytes, decoded.picture);
    QVERIFY2(windows.isEmpty(), qPrintable(windows));
}

// Pictures whose pixel data spans blocks, read from their files as from memory: whole, in windows
// and drawn.
void TestBmpReader::picturesOfManyBlocks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("RLE8") << longRle(8);
    QTest::newRow("RLE4") << longRle(4);
    QTest::newRow("24-bit, top-down") << longStored(24);
    QTest::newRow("4-bit, top-down") << longStored(4);
}

void TestBmpReader::picturesOfManyBlocks()
{
    QFETCH(QByteArray, bytes);
    QVERIFY2(bytes.size() > kSeveralBlocks, qPrintable(QString("only %1 bytes").arg(bytes.size())));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeFile(dir, bytes);
    const Outcome decoded = decodeOutcome(bytes);
    QCOMPARE(decoded.message, QString());
    const Outcome read = readOutcome(path);
    QCOMPARE(read.message, QString());
    QVERIFY(read.picture.pixels == decoded.picture.pixels);
    const QString windows = windowMismatch(path, bytes, decoded.picture);
    QVERIFY2(windows.isEmpty(), qPrintable(windows));
}

void TestBmpReader::suitePictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<int>("tolerance");
    QSet<QString> listed;
    for (const Look &look : kLooks) {
        listed.insert(look.file);
        QTest::newRow(look.file) << QString(look.file) << QString(look.reference) << look.tolerance;
    }
    // A good file added to the corpus without a reference fails below instead of going unseen.
    for (const QString &name : QDir(suite("g")).entryList({"*.bmp"}, QDir::Files)) {
        if (!listed.contains("g/" + name)) {
            QTest::newRow(qPrintable("g/" + name)) << "g/" + name << QString() << 0;
        }
    }
}

void TestBmpReader::suitePictures()
{
    QFETCH(QString, file);
    QFETCH(QString, reference);
    QFETCH(int, tolerance);
    QVERIFY2(!reference.isEmpty(), "no reference picture listed");
    const QImage expected(suite("html/" + reference));
    QVERIFY(!expected.isNull());

    const Outcome read = readOutcome(suite(file));
    QCOMPARE(read.message, QString());
    const QString mismatch = mismatchOf(read.picture, expected, tolerance);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(pixelsOf(decodeOutcome(contents(suite(file))).picture), pixelsOf(read.picture));
    const QString windows = windowMismatch(suite(file), contents(suite(file)), read.picture);
    QVERIFY2(windows.isEmpty(), qPrintable(windows));
}

void TestBmpReader::suiteOddFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("message");
    for (const char *folder : {"q", "b"}) {
        for (const QString &name : QDir(suite(folder)).entryList({"*.bmp"}, QDir::Files)) {
            const QString file = folder + ("/" + name);
            const auto *refusal = std::find_if(std::begin(kRefusals), std::end(kRefusals),
                                               [&](const Refusal &r) { return file == r.file; });
            if (refusal == std::end(kRefusals))
                QTest::newRow(qPrintable(file)) << file << kDecodes << QString();
            else
                QTest::newRow(qPrintable(file)) << file << int(refusal->reason) << refusal->message;
        }
    }
}

// Odd files either give a sane, fully opaque picture or fail with one of our messages.
void TestBmpReader::suiteOddFiles()
{
    QFETCH(QString, file);
    QFETCH(int, reason);
    QFETCH(QString, message);
    const Outcome read = readOutcome(suite(file));
    QCOMPARE(read.reason, reason);
    QCOMPARE(read.message, message);
    if (reason == kDecodes) {
        const bmp::Picture &picture = read.picture;
        QVERIFY(picture.width > 0 && picture.width <= bmp::kMaxSide);
        QVERIFY(picture.height > 0 && picture.height <= bmp::kMaxSide);
        QCOMPARE(picture.pixels.size(), std::size_t(picture.width) * picture.height);
        QVERIFY(std::all_of(picture.pixels.begin(), picture.pixels.end(),
                            [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; }));
    }
    const Outcome decoded = decodeOutcome(contents(suite(file)));
    QCOMPARE(decoded.reason, read.reason);
    QCOMPARE(pixelsOf(decoded.picture), pixelsOf(read.picture));
    if (reason == kDecodes) {
        const QString windows = windowMismatch(suite(file), contents(suite(file)), read.picture);
        QVERIFY2(windows.isEmpty(), qPrintable(windows));
    }
}

void TestBmpReader::scaledDecodeShowsWhatQtScalingShows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    auto bmp = [](const char *name, const Bmp &bmp) { QTest::newRow(name) << build(bmp); };
    bmp("8-bit 37 x 23", {.width = 37, .height = 23, .pixels = packed(scattered(37, 23, 1), 37, 23, 8)});
    bmp("8-bit top-down 5 x 300", {.width = 5, .height = -300, .pixels = packed(scattered(5, 300, 2), 5, -300, 8)});
    bmp("1-bit 61 x 2",
        {.width = 61,
         .height = 2,
         .bitCount = 1,
         .palette = kPalette.first(2),
         .pixels = packed(scattered(61, 2, 3, 2), 61, 2, 1)});
    bmp("4-bit 3 x 3", {.width = 3, .height = 3, .bitCount = 4, .pixels = packed(scattered(3, 3, 4), 3, 3, 4)});
    bmp("24-bit 1 x 1", {.width = 1, .height = 1, .bitCount = 24, .pixels = rows({{1, 2, 3}})});
    QByteArray rgb;
    std::mt19937 random(5);
    for (int y = 0; y < 90; ++y) {
        for (int i = 0; i < 120 * 3; ++i)
            rgb += static_cast<char>(random());
    }
    bmp("24-bit 120 x 90", {.width = 120, .height = 90, .bitCount = 24, .palette = {}, .pixels = rgb});
    bmp("RLE8 105 x 105", rle(8, 105, 105, mixedRle(8, 105, 105, 6)));
    bmp("RLE8 231 x 560", rle(8, 231, 560, mixedRle(8, 231, 560, 7)));
    bmp("RLE4 19 x 41", rle(4, 19, 41, mixedRle(4, 19, 41, 8)));
    bmp("RLE8 1 x 9", rle(8, 1, 9, mixedRle(8, 1, 9, 9)));
}

// A thumbnail decoded straight to its size shows the very pixels that Qt's fast scaling of the whole
// picture shows, down and up, on either side and to a single pixel.
void TestBmpReader::scaledDecodeShowsWhatQtScalingShows()
{
    QFETCH(QByteArray, bytes);
    const Outcome whole = decodeOutcome(bytes);
    QCOMPARE(whole.message, QString());
    const bmp::Picture &picture = whole.picture;
    const QImage image(reinterpret_cast<const uchar *>(picture.pixels.data()), picture.width, picture.height,
                       picture.width * 4, QImage::Format_RGB32);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = writeFile(dir, bytes).toStdString();
    const auto scaledTo = [](QSize size) { return bmp::Request {.scaledTo = bmp::Size {size.width(), size.height()}}; };

    const QSize sizes[] = {{1, 1},
                           {1, 105},
                           {105, 1},
                           {105, 105},
                           {210, 210},
                           {2, 3},
                           {104, 106},
                           {231, 560},
                           {17, 400},
                           {400, 17},
                           {511, 3},
                           image.size(),
                           {image.width() + 1, image.height() - 1 > 0 ? image.height() - 1 : 1},
                           image.size() * 3};
    for (const QSize size : sizes) {
        const QImage scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QList<quint32> expected;
        for (int y = 0; y < scaled.height(); ++y) {
            for (int x = 0; x < scaled.width(); ++x)
                expected.append(scaled.pixel(x, y));
        }
        const QByteArray where = QStringLiteral("scaled to %1 x %2").arg(size.width()).arg(size.height()).toUtf8();
        for (const bmp::Picture &got :
             {bmp::load(path, scaledTo(size)).part, bmp::decode(spanOf(bytes), scaledTo(size)).part}) {
            QVERIFY2(got.width == size.width() && got.height == size.height(), where.constData());
            QVERIFY2(pixelsOf(got) == expected, where.constData());
        }
    }
    for (const QSize none : {QSize(0, 5), QSize(5, 0), QSize(-1, -1)})
        QVERIFY(bmp::load(path, scaledTo(none)).empty());
}

// A file claiming a huge picture costs a thumbnail no block bigger than the thumbnail itself.
void TestBmpReader::scaledDecodeHoldsNoFullPicture()
{
    const QByteArray claim = build(rle(8, 8192, 8192, bytesOf({0, 1})));
    allocation::resetLargest();
    const bmp::Picture thumbnail = bmp::decode(spanOf(claim), {.scaledTo = bmp::Size {105, 105}}).part;
    const std::size_t largest = allocation::largest();
    QCOMPARE(thumbnail.pixels.size(), std::size_t {105 * 105});
    QVERIFY(std::all_of(thumbnail.pixels.begin(), thumbnail.pixels.end(), [](std::uint32_t p) { return p == C0; }));
    QVERIFY2(largest <= thumbnail.pixels.size() * 4, qPrintable(QString("allocated %1 bytes").arg(largest)));
}

QTEST_GUILESS_MAIN(TestBmpReader)
#include "test_bmp_reader.moc"

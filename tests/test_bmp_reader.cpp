// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Checks the BMP reader against hand-made files, broken files and the BMP Suite corpus.
#include "allocation_hook.h"
#include "bmp_maker.h"
#include "pictures/bmp_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <random>

namespace {

using bmp::Failure;
using bmp::Reason;

constexpr int kDecodes = -1;  // in a failure or reason column: no error expected
enum Source { File, Missing, Directory, Fifo, Unreadable };

// The message each check gives the player.
Failure failureOf(Reason reason)
{
    switch (reason) {
    case Reason::CannotOpen:
        return Failure::CannotOpen;
    case Reason::ReadFailed:
    case Reason::Truncated:
        return Failure::StreamRead;
    default:
        return Failure::NotValid;
    }
}
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

QString messageFor(int failure, const QString &path)
{
    switch (static_cast<Failure>(failure)) {
    case Failure::CannotOpen:
        return "Cannot open file " + path;
    case Failure::StreamRead:
        return "Stream read error";
    case Failure::NotValid:
        return "Bitmap image is not valid";
    }
    return {};
}

// What reading a picture gave: its pixels, or the error it threw.
struct Outcome {
    bmp::Picture picture;
    int failure = kDecodes;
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
        outcome.failure = static_cast<int>(error.failure());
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

Outcome decodeOutcome(const QByteArray &bytes)
{
    return outcomeOf([&] {
        return bmp::decode(
            {reinterpret_cast<const std::uint8_t *>(bytes.constData()), static_cast<std::size_t>(bytes.size())});
    });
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

// Bytes this process has read so far, as the kernel counts them; -1 where it does not say.
qint64 bytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    }
    return -1;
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

// Empty when the file, drawn straight from its bytes onto surfaces, keyed and not, at places that
// clip it on every side, gives what its decoded pixels give, and when pixels looked up one by one
// match them.
QString straightMismatch(const QByteArray &bytes, const bmp::Picture &decoded)
{
    const auto file = bmp::PictureFile::view(
        {reinterpret_cast<const std::uint8_t *>(bytes.constData()), static_cast<std::size_t>(bytes.size())});
    const int width = decoded.width;
    const int height = decoded.height;
    if (file.width() != width || file.height() != height)
        return QStringLiteral("size differs");
    const auto at
        = [&](std::int64_t x, std::int64_t y) { return decoded.pixels[static_cast<std::size_t>(y * width + x)]; };
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(width / 2, height / 2), QPoint(width - 1, 0),
                           QPoint(0, height - 1), QPoint(width - 1, height - 1)}) {
        if (p.x() < width && p.y() < height && file.pixel(p.x(), p.y()) != at(p.x(), p.y()))
            return QStringLiteral("pixel (%1, %2) looked up alone").arg(p.x()).arg(p.y());
    }

    constexpr std::uint32_t kUntouched = 0xFF123456;
    const int surfaceWidth = width + 2;
    const int surfaceHeight = height + 1;
    const std::optional<std::uint32_t> keys[]
        = {std::nullopt, at(std::min(1, width - 1), std::min(1, height - 1)), decoded.pixels.back()};
    for (const std::optional<std::uint32_t> key : keys) {
        for (const QPoint place : {QPoint(0, 0), QPoint(-1, -1), QPoint(2, 1), QPoint(width - 1, height - 1)}) {
            std::vector<std::uint32_t> drawn(static_cast<std::size_t>(surfaceWidth) * surfaceHeight, kUntouched);
            std::vector<std::uint32_t> expected = drawn;
            file.draw({drawn.data(), surfaceWidth, surfaceHeight}, place.x(), place.y(), key);
            for (std::int64_t y = 0; y < surfaceHeight; ++y) {
                for (std::int64_t x = 0; x < surfaceWidth; ++x) {
                    const std::int64_t fromX = x - place.x();
                    const std::int64_t fromY = y - place.y();
                    if (fromX < 0 || fromY < 0 || fromX >= width || fromY >= height || at(fromX, fromY) == key)
                        continue;
                    expected[static_cast<std::size_t>(y * surfaceWidth + x)] = at(fromX, fromY);
                }
            }
            if (drawn != expected) {
                return QStringLiteral("drawn at (%1, %2) keyed on %3")
                    .arg(place.x())
                    .arg(place.y())
                    .arg(key ? QString::number(*key, 16) : QStringLiteral("nothing"));
            }
        }
    }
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

// Suite files we refuse, and the check each fails; every other q/ and b/ file must decode.
struct Refusal {
    const char *file;
    Reason reason;
};

constexpr Refusal kRefusals[] = {
    {"q/pal8oversizepal.bmp", Reason::PaletteSize},  // 300 colours for 8 bits
    {"q/rgb24jpeg.bmp", Reason::Compression},
    {"q/rgb24png.bmp", Reason::Compression},
    {"b/badbitcount.bmp", Reason::BitCount},
    {"b/badheadersize.bmp", Reason::HeaderSize},
    {"b/badpalettesize.bmp", Reason::PaletteSize},
    {"b/badplanes.bmp", Reason::Planes},
    {"b/badrle.bmp", Reason::RleOutside},
    {"b/badwidth.bmp", Reason::Width},
    {"b/reallybig.bmp", Reason::Width},
    {"b/rletopdown.bmp", Reason::TopDownRle},
    {"b/shortfile.bmp", Reason::Truncated},
};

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
    void madePictures_data();
    void madePictures();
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
    const QByteArray small = build({});  // 2 x 2, 8-bit: headers to 54, palette to 70, pixels to 78
    auto file = [](const char *name, const QByteArray &bytes, Reason reason, qint64 value) {
        QTest::newRow(name) << int(File) << bytes << int(reason) << value;
    };
    auto bmp
        = [&](const char *name, const Bmp &bmp, Reason reason, qint64 value) { file(name, build(bmp), reason, value); };

    QTest::newRow("missing file") << int(Missing) << QByteArray() << int(Reason::CannotOpen) << qint64 {ENOENT};
    QTest::newRow("directory") << int(Directory) << QByteArray() << int(Reason::CannotOpen) << qint64 {0};
    QTest::newRow("FIFO") << int(Fifo) << QByteArray() << int(Reason::CannotOpen) << qint64 {0};
    QTest::newRow("unreadable file") << int(Unreadable) << small << int(Reason::CannotOpen) << qint64 {EACCES};

    QTest::newRow("0 bytes: empty picture") << int(File) << QByteArray() << kDecodes << qint64 {0};
    file("1 byte", "B", Reason::Truncated, 14);
    file("13 bytes", small.left(13), Reason::Truncated, 14);
    file("14 bytes, not BM", QByteArray(14, 'x'), Reason::Signature, 0x7878);
    file("16 bytes, no header size", small.left(16), Reason::Truncated, 18);
    bmp("signature BA", {.signature = "BA"}, Reason::Signature, 0x4142);
    bmp("0 planes", {.planes = 0}, Reason::Planes, 0);
    bmp("2 planes", {.planes = 2}, Reason::Planes, 2);

    file("header cut short", small.left(14 + 20), Reason::Truncated, 54);
    file("bit field masks cut short",
         build(masked(16, kBitFields, {0xF800, 0x07E0, 0x001F}, bytesOf({0, 0}))).left(54 + 6), Reason::Truncated,
         54 + 12);
    file("palette cut short", small.left(54 + 6), Reason::Truncated, 70);
    file("pixels cut short", small.chopped(5), Reason::Truncated, 70 + 4 + 2);
    bmp("pixels start past the end", {.dataOffset = 5000}, Reason::Truncated, 5000 + 4 + 2);
    bmp("RLE stream cut short", rle(8, 4, 2, bytesOf({2, 1})), Reason::Truncated, 70 + 2 + 2);
    bmp("RLE absolute run cut short", rle(8, 8, 1, bytesOf({0, 5, 1, 2})), Reason::Truncated, 70 + 2 + 6);

    // With no header at all, the palette's first colour stands where the size should.
    bmp("header size 0", {.headerSize = 0}, Reason::HeaderSize, C0 & 0xFFFFFF);
    bmp("header size 41", {.headerSize = 41}, Reason::HeaderSize, 41);
    bmp("header size 100", {.headerSize = 100}, Reason::HeaderSize, 100);
    bmp("JPEG compression", {.compression = 4}, Reason::Compression, 4);
    bmp("PNG compression", {.compression = 5}, Reason::Compression, 5);
    bmp("compression 7", {.compression = 7}, Reason::Compression, 7);
    bmp("RLE8 with 4 bits", {.bitCount = 4, .compression = kRle8}, Reason::Compression, kRle8);
    bmp("bit fields with 24 bits", {.bitCount = 24, .compression = kBitFields}, Reason::Compression, kBitFields);
    bmp("OS/2 Huffman compression", {.headerSize = 64, .bitCount = 16, .compression = 3}, Reason::Compression, 3);
    bmp("bit count 0", {.bitCount = 0}, Reason::BitCount, 0);
    bmp("bit count 3", {.bitCount = 3}, Reason::BitCount, 3);
    bmp("bit count 64", {.bitCount = 64}, Reason::BitCount, 64);
    bmp("palette larger than 8 bits allow", {.coloursUsed = 257}, Reason::PaletteSize, 257);
    bmp("pixels start inside the header", {.dataOffset = 30}, Reason::DataOffset, 30);

    bmp("width 0", {.width = 0}, Reason::Width, 0);
    bmp("width -2", {.width = -2}, Reason::Width, -2);
    bmp("height 0", {.height = 0}, Reason::Height, 0);
    bmp("width 16385", {.width = bmp::kMaxSide + 1}, Reason::Width, bmp::kMaxSide + 1);
    bmp("height 16385", {.height = bmp::kMaxSide + 1}, Reason::Height, bmp::kMaxSide + 1);
    bmp("height -16385", {.height = -bmp::kMaxSide - 1}, Reason::Height, -bmp::kMaxSide - 1);
    bmp("height INT_MIN", {.height = INT_MIN}, Reason::Height, INT_MIN);
    bmp("16384 x 16384 pixels", {.width = bmp::kMaxSide, .height = bmp::kMaxSide}, Reason::PixelBudget,
        qint64 {bmp::kMaxSide} * bmp::kMaxSide);

    // RLE faults name the byte of the code at fault; the stream starts at byte 70.
    bmp("RLE top-down", rle(8, 2, -1, bytesOf({2, 1, 0, 1})), Reason::TopDownRle, -1);
    bmp("RLE run past the last row", rle(8, 2, 1, bytesOf({2, 1, 0, 0, 1, 1, 0, 1})), Reason::RleOutside, 74);
    bmp("RLE absolute run past the last row", rle(8, 2, 1, bytesOf({0, 0, 0, 3, 1, 1, 1, 0, 0, 1})), Reason::RleOutside,
        72);
    bmp("RLE end of line past the last row", rle(8, 2, 1, bytesOf({0, 0, 0, 0, 0, 1})), Reason::RleOutside, 72);
    bmp("RLE delta past the right edge", rle(8, 2, 2, bytesOf({0, 2, 3, 0, 0, 1})), Reason::RleOutside, 70);
    bmp("RLE delta past the last row", rle(4, 2, 2, bytesOf({0, 2, 0, 3, 0, 1})), Reason::RleOutside, 70);
}

void TestBmpReader::readFileOutcome()
{
    QFETCH(int, source);
    QFETCH(QByteArray, bytes);
    QFETCH(int, reason);
    QFETCH(qint64, value);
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

    const int failure = reason == kDecodes ? kDecodes : static_cast<int>(failureOf(static_cast<Reason>(reason)));
    const Outcome read = readOutcome(path);
    QCOMPARE(read.reason, reason);
    QCOMPARE(read.value, value);
    QCOMPARE(read.failure, failure);
    QCOMPARE(read.message, messageFor(failure, path));
    if (failure == kDecodes) {
        QCOMPARE(read.picture.width, 0);
        QCOMPARE(read.picture.height, 0);
        QVERIFY(read.picture.pixels.empty());
    }
    if (source == File) {
        const Outcome decoded = decodeOutcome(bytes);
        QCOMPARE(decoded.reason, reason);
        QCOMPARE(decoded.value, value);
        QCOMPARE(decoded.message, read.message);
    }
}

// Files that the system reports a wrong size for, or that never end: read for what they hold, as
// far as their headers need and no further.
void TestBmpReader::specialFiles_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("reason");
    QTest::addColumn<qint64>("value");
    QTest::newRow("endless zeros") << "/dev/zero" << int(Reason::Signature) << qint64 {0};
    // Reported as 0 bytes, yet it holds "Name:\t..."; read as the empty picture, it would draw
    // nothing.
    QTest::newRow("size reads 0, holds text") << "/proc/self/status" << int(Reason::Signature) << qint64 {0x614E};
    // Reported as a whole page, yet it holds a line.
    QTest::newRow("size overstated") << "/sys/devices/system/cpu/online" << int(Reason::Truncated) << qint64 {14};
}

void TestBmpReader::specialFiles()
{
    QFETCH(QString, path);
    QFETCH(int, reason);
    QFETCH(qint64, value);
    if (!QFileInfo::exists(path))
        QSKIP("this system has no such file");
    allocation::resetLargest();
    const Outcome read = readOutcome(path);
    const std::size_t largest = allocation::largest();
    QCOMPARE(read.reason, reason);
    QCOMPARE(read.value, value);
    QCOMPARE(read.message, messageFor(static_cast<int>(failureOf(static_cast<Reason>(reason))), path));
    QVERIFY2(largest < 64 * 1024, qPrintable(QString("allocated %1 bytes").arg(largest)));
}

void TestBmpReader::hugeClaimsStayCheap_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("fileSize");  // the file is extended to this size with a hole
    QTest::addColumn<int>("failure");
    const qint64 twoGiB = qint64 {2} << 30;
    QTest::newRow("16384 x 16384 claimed") << build({.width = bmp::kMaxSide, .height = bmp::kMaxSide, .bitCount = 24})
                                           << qint64 {0} << int(Failure::NotValid);
    QTest::newRow("16384 x 4096 claimed, pixels missing")
        << build({.width = bmp::kMaxSide, .height = 4096, .bitCount = 24}) << qint64 {0} << int(Failure::StreamRead);
    QTest::newRow("RLE picture followed by 2 GiB") << build(rle(8, 2, 1, bytesOf({2, 1, 0, 1}))) << twoGiB << kDecodes;
    QTest::newRow("1 x 1 picture followed by 2 GiB")
        << build({.width = 1, .height = 1, .bitCount = 24, .pixels = rows({{1, 2, 3}})}) << twoGiB << kDecodes;
}

void TestBmpReader::hugeClaimsStayCheap()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, fileSize);
    QFETCH(int, failure);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = writeStretched(dir, bytes, fileSize);
    QVERIFY(!path.empty());

    allocation::resetLargest();
    const Outcome read = outcomeOf([&] { return bmp::readFile(path); });
    const std::size_t largest = allocation::largest();
    QCOMPARE(read.failure, failure);
    QVERIFY2(largest < 1024 * 1024, qPrintable(QString("allocated %1 bytes").arg(largest)));
}

// Huge pictures cost what is shown of them: the doll display's rows, or a thumbnail's; a broken
// stream costs what is read up to its fault. Bytes read are the kernel's count for this process.
void TestBmpReader::hugePicturesAreReadOnlyWhereShown_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("fileSize");  // the file is extended to this size with a hole of zeros
    QTest::addColumn<bool>("thumbnail");  // decoded to 105 x 105 rather than drawn on the display
    QTest::addColumn<int>("reason");
    QTest::addColumn<qint64>("readLimit");
    QTest::addColumn<qint64>("allocationLimit");
    const QByteArray garment
        = build({.width = bmp::kMaxSide, .height = 4096, .bitCount = 32, .palette = {}, .pixels = {}});
    const qint64 garmentSize = 54 + qint64 {bmp::kMaxSide} * 4096 * 4;
    const auto block = static_cast<qint64>(bmp::kReadBlock);
    QTest::newRow("256 MB garment drawn")
        << garment << garmentSize << false << kDecodes << qint64 {560 * 231 * 4 + 64 * 1024} << block;
    QTest::newRow("256 MB garment as a thumbnail")
        << garment << garmentSize << true << kDecodes << 106 * block << block;
    QTest::newRow("300 MB file whose RLE breaks at once")
        << build(rle(8, bmp::kMaxSide, 100, bytesOf({0, 2, 0, 200}))) << qint64 {300} * 1024 * 1024 << false
        << int(Reason::RleOutside) << qint64 {8 * 1024} << qint64 {8 * 1024};
    QTest::newRow("56-byte 8192 x 8192 RLE claim as a thumbnail")
        << build({.width = 8192, .height = 8192, .compression = kRle8, .palette = {}, .pixels = bytesOf({0, 1})})
        << qint64 {0} << true << kDecodes << qint64 {4096} << qint64 {105 * 105 * 4};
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
    if (bytesReadSoFar() < 0)
        QSKIP("the kernel does not count this process's reads");

    std::vector<std::uint32_t> display(231 * 560, 0xFF123456);
    bmp::Picture scaled;
    const qint64 readBefore = bytesReadSoFar();
    allocation::resetLargest();
    std::uint32_t key = 0;
    const Outcome outcome = outcomeOf([&] {
        const auto picture = bmp::PictureFile::read(path);
        if (thumbnail) {
            scaled = picture.decodeScaled(105, 105);
        } else {
            key = picture.pixel(1, 1);
            picture.draw({display.data(), 231, 560}, 0, 0, std::nullopt);
        }
        return bmp::Picture {};
    });
    const std::size_t largest = allocation::largest();
    const qint64 read = bytesReadSoFar() - readBefore;
    QCOMPARE(outcome.reason, reason);
    QVERIFY2(read <= readLimit, qPrintable(QString("read %1 bytes").arg(read)));
    QVERIFY2(largest <= std::size_t(allocationLimit), qPrintable(QString("allocated %1 bytes").arg(largest)));
    if (reason != kDecodes)
        return;
    // The hole reads as zeros, which are black; an RLE claim with nothing drawn is colour 0, black
    // too.
    const auto black = [](std::uint32_t pixel) { return pixel == kBlack; };
    if (thumbnail) {
        QCOMPARE(scaled.pixels.size(), std::size_t {105 * 105});
        QVERIFY(std::all_of(scaled.pixels.begin(), scaled.pixels.end(), black));
    } else {
        QCOMPARE(key, kBlack);
        QVERIFY(std::all_of(display.begin(), display.end(), black));
    }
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
    row("RLE8 full picture without end of bitmap", rle(8, 2, 1, bytesOf({2, 1})), {C1, C1});
    row("RLE4 run alternates nibbles, odd absolute run",
        rle(4, 10, 1, bytesOf({5, 0x12, 0, 5, 0x31, 0x23, 0x00, 0x77, 0, 1})),
        {C1, C2, C1, C2, C1, C3, C1, C2, C3, C0});
    row("RLE4 delta", rle(4, 4, 2, bytesOf({0, 2, 1, 1, 2, 0x33, 0, 1})), {C0, C3, C3, C0, C0, C0, C0, C0});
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
    QFile file(dir.filePath("picture.bmp"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();
    const Outcome read = readOutcome(file.fileName());
    QCOMPARE(read.message, QString());
    QCOMPARE(pixelsOf(read.picture), pixels);
    const QString straight = straightMismatch(bytes, decoded.picture);
    QVERIFY2(straight.isEmpty(), qPrintable(straight));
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
    const QString straight = straightMismatch(contents(suite(file)), read.picture);
    QVERIFY2(straight.isEmpty(), qPrintable(straight));
}

void TestBmpReader::suiteOddFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("reason");
    for (const char *folder : {"q", "b"}) {
        for (const QString &name : QDir(suite(folder)).entryList({"*.bmp"}, QDir::Files)) {
            const QString file = folder + ("/" + name);
            const auto *refusal = std::find_if(std::begin(kRefusals), std::end(kRefusals),
                                               [&](const Refusal &r) { return file == r.file; });
            const int reason = refusal == std::end(kRefusals) ? kDecodes : static_cast<int>(refusal->reason);
            QTest::newRow(qPrintable(file)) << file << reason;
        }
    }
}

// Odd files either give a sane, fully opaque picture or fail with one of our messages.
void TestBmpReader::suiteOddFiles()
{
    QFETCH(QString, file);
    QFETCH(int, reason);
    const int failure = reason == kDecodes ? kDecodes : static_cast<int>(failureOf(static_cast<Reason>(reason)));
    const Outcome read = readOutcome(suite(file));
    QCOMPARE(read.reason, reason);
    QCOMPARE(read.failure, failure);
    QCOMPARE(read.message, messageFor(failure, suite(file)));
    if (failure == kDecodes) {
        const bmp::Picture &picture = read.picture;
        QVERIFY(picture.width > 0 && picture.width <= bmp::kMaxSide);
        QVERIFY(picture.height > 0 && picture.height <= bmp::kMaxSide);
        QCOMPARE(picture.pixels.size(), std::size_t(picture.width) * picture.height);
        QVERIFY(std::all_of(picture.pixels.begin(), picture.pixels.end(),
                            [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; }));
    }
    const Outcome decoded = decodeOutcome(contents(suite(file)));
    QCOMPARE(decoded.failure, read.failure);
    QCOMPARE(pixelsOf(decoded.picture), pixelsOf(read.picture));
    if (failure == kDecodes) {
        const QString straight = straightMismatch(contents(suite(file)), read.picture);
        QVERIFY2(straight.isEmpty(), qPrintable(straight));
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
    QFile out(dir.filePath("picture.bmp"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(bytes), bytes.size());
    out.close();
    const auto read = bmp::PictureFile::read(out.fileName().toStdString());
    const auto view = bmp::PictureFile::view(
        {reinterpret_cast<const std::uint8_t *>(bytes.constData()), static_cast<std::size_t>(bytes.size())});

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
             {read.decodeScaled(size.width(), size.height()), view.decodeScaled(size.width(), size.height()),
              bmp::scale(picture, size.width(), size.height())}) {
            QVERIFY2(got.width == size.width() && got.height == size.height(), where.constData());
            QVERIFY2(pixelsOf(got) == expected, where.constData());
        }
    }
    for (const QSize none : {QSize(0, 5), QSize(5, 0), QSize(-1, -1)})
        QVERIFY(read.decodeScaled(none.width(), none.height()).empty());
}

// A file claiming a huge picture costs a thumbnail no block bigger than the thumbnail itself.
void TestBmpReader::scaledDecodeHoldsNoFullPicture()
{
    const QByteArray claim = build(rle(8, 8192, 8192, bytesOf({0, 1})));
    const auto file = bmp::PictureFile::view(
        {reinterpret_cast<const std::uint8_t *>(claim.constData()), static_cast<std::size_t>(claim.size())});
    allocation::resetLargest();
    const bmp::Picture thumbnail = file.decodeScaled(105, 105);
    const std::size_t largest = allocation::largest();
    QCOMPARE(thumbnail.pixels.size(), std::size_t {105 * 105});
    QVERIFY(std::all_of(thumbnail.pixels.begin(), thumbnail.pixels.end(), [](std::uint32_t p) { return p == C0; }));
    QVERIFY2(largest <= thumbnail.pixels.size() * 4, qPrintable(QString("allocated %1 bytes").arg(largest)));
}

QTEST_GUILESS_MAIN(TestBmpReader)
#include "test_bmp_reader.moc"

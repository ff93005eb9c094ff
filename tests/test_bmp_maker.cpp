// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Checks our bitmap writer through our reader, and that it writes the committed artwork byte for byte.
#include "bmp_maker.h"
#include "pictures/bmp_reader.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <stdexcept>

namespace {

using Values = std::vector<std::uint32_t>;

// The view handed to the reader borrows the bytes, so file has to stay alive for the whole call; a
// temporary passed in by a test does.
bmp::Picture decoded(const bmp_maker::Bytes &file)
{
    return bmp::decode({file.data(), file.size()});
}

// The top byte is forced to 0xFF whatever it held, so 0x00123456 and 0x7F123456 both become
// 0xFF123456, the form in which decoded pixels are compared.
QList<quint32> opaque(const Values &colours)
{
    QList<quint32> pixels;
    for (const std::uint32_t colour : colours)
        pixels.append(0xFF000000 | colour);
    return pixels;
}

// QCOMPARE on two QLists reports the first index that differs, which points at the bad pixel.
QList<quint32> pixels(const bmp::Picture &picture)
{
    return {picture.pixels.begin(), picture.pixels.end()};
}

// A picture of the given rows of palette indices, all of one width, top row first.
struct Rows {
    int width = 0;
    int height = 0;
    Values indices;
};

// The width is taken from the first row, so the list must hold at least one row, and the others
// must match it for indices to hold width * height values.
Rows of(std::initializer_list<Values> rows)
{
    Rows picture {static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()), {}};
    for (const Values &row : rows)
        picture.indices.insert(picture.indices.end(), row.begin(), row.end());
    return picture;
}

Values repeated(std::uint32_t index, int count)
{
    return Values(static_cast<std::size_t>(count), index);
}

// Values wrap from 255 to 0 and neighbours always differ, so a counting row contains no runs at
// all.
Values counting(int count, int first = 0)
{
    Values values;
    for (int i = 0; i < count; ++i)
        values.push_back(static_cast<std::uint32_t>(first + i) % 256);
    return values;
}

Values joined(std::initializer_list<Values> parts)
{
    Values joined;
    for (const Values &part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// 256 greys, so that any index decodes to a colour that names it.
Values allGreys()
{
    Values greys;
    // Multiplying by 0x010101 copies the level into all three channels: index 7 becomes 0x070707.
    for (std::uint32_t level = 0; level < 256; ++level)
        greys.push_back(level * 0x010101);
    return greys;
}

// A file that cannot be opened gives an empty array, which artworkWrittenAgain rejects by its size
// check.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Qt Test runs each private slot as a test, and calls the slot of the same name ending in _data
// first to fill the table whose rows QFETCH reads.
class TestBmpMaker : public QObject {
    Q_OBJECT

private slots:
    void rle8RoundTrip_data();
    void rle8RoundTrip();
    void packedRowsRoundTrip_data();
    void packedRowsRoundTrip();
    void smallerEncodingChosen();
    void tooManyColoursRefused();
    void depthHoldsEveryColour_data();
    void depthHoldsEveryColour();
    void artworkWrittenAgain_data();
    void artworkWrittenAgain();
};

void TestBmpMaker::rle8RoundTrip_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<quint32>>("indices");
    const auto row = [](const char *name, const Rows &rows) {
        QTest::newRow(name) << rows.width << rows.height << QList<quint32>(rows.indices.begin(), rows.indices.end());
    };
    row("one pixel", of({{7}}));
    row("two different pixels", of({{1, 2}}));
    row("run of two between single pixels", of({{1, 2, 2, 3}}));
    // The five differing indices take five bytes in an absolute stretch, and RLE8 pads such
    // stretches to an even length, so a sixth byte must be written and skipped.
    row("odd absolute stretch is padded", of({{1, 2, 3, 4, 5, 9, 9, 9}}));
    row("even absolute stretch", of({{1, 2, 3, 4, 9, 9, 9}}));
    row("short run inside a stretch", of({{1, 2, 2, 3, 4, 5, 5, 5, 5}}));
    // A count is one byte, at most 255, so 600 equal pixels need at least three runs, such as 255,
    // 255 and 90.
    row("run longer than a count holds", of({repeated(4, 600)}));
    row("stretch longer than a count holds", of({counting(600)}));
    // counting(256, 1) gives 1 to 255 and then 0, so with the added 0 the row is 257 wide and ends
    // in two equal indices right after 255 differing ones.
    row("stretch of 256 then a single pixel", of({joined({counting(256, 1), {0}})}));
    row("rows differ, bottom row stored first", of({{1, 1, 1}, {2, 3, 4}, {5, 6, 5}}));
}

// Every stream our reader takes back as the same picture: runs, stretches and their padding, the
// one-byte counts, the row ends and the end of the picture in their places.
void TestBmpMaker::rle8RoundTrip()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QList<quint32>, indices);
    const Values values(indices.begin(), indices.end());
    const Values greys = allGreys();
    const bmp_maker::Bytes file = bmp_maker::build({.width = width,
                                                    .height = height,
                                                    .bitCount = 8,
                                                    .compression = bmp_maker::kRle8,
                                                    .palette = greys,
                                                    .pixels = bmp_maker::encodeRle8(values, width, height)});
    Values expected;
    for (const std::uint32_t index : values)
        expected.push_back(greys[index]);
    const bmp::Picture picture = decoded(file);
    QCOMPARE(picture.width, width);
    QCOMPARE(picture.height, height);
    QCOMPARE(pixels(picture), opaque(expected));
}

void TestBmpMaker::packedRowsRoundTrip_data()
{
    QTest::addColumn<int>("bitCount");
    QTest::addColumn<int>("height");  // negative: top row first
    for (const int bitCount : {1, 2, 4, 8, 24}) {
        // The sign changes only the order in which rows are stored; both heights expect the same
        // decoded picture, top row first.
        for (const int height : {3, -3}) {
            QTest::addRow("%d bits, %s", bitCount, height < 0 ? "top-down" : "bottom-up") << bitCount << height;
        }
    }
}

// Seven wide, so that every row is padded and the low bits of the last byte are left over.
void TestBmpMaker::packedRowsRoundTrip()
{
    QFETCH(int, bitCount);
    QFETCH(int, height);
    constexpr int kWidth = 7;
    const std::size_t count = static_cast<std::size_t>(kWidth) * std::abs(height);
    const Values greys = allGreys();
    Values values;
    Values expected;
    for (std::size_t i = 0; i < count; ++i) {
        // The last remainder keeps the index inside a palette of 2^bitCount entries. At 4 bits,
        // pixel 8 gives 8 * 37 + 1 = 297, then 41, then 9.
        const std::uint32_t index
            = static_cast<std::uint32_t>(i * 37 + i / kWidth) % 256 % (1u << std::min(bitCount, 8));
        // The product is taken before the mask, which drops what overflows 24 bits: pixel 20 gives
        // 0x14283C0, stored as 0x4283C0.
        values.push_back(bitCount == 24 ? 0x102030 * static_cast<std::uint32_t>(i) & 0xFFFFFF : index);
        expected.push_back(bitCount == 24 ? values.back() : greys[index]);
    }
    bmp_maker::Layout layout {.width = kWidth,
                              .height = height,
                              .bitCount = static_cast<std::uint16_t>(bitCount),
                              .pixels = bmp_maker::packRows(values, kWidth, height, bitCount)};
    if (bitCount <= 8)
        layout.palette.assign(greys.begin(), greys.begin() + (1 << bitCount));
    // Rows are rounded up to whole 32-bit words. At 4 bits, 28 bits become 4 bytes, or 12 for
    // three rows; at 24 bits, 21 bytes become 24, or 72 in all.
    QCOMPARE(layout.pixels.size(), std::size_t((kWidth * bitCount + 31) / 32 * 4 * std::abs(height)));
    QCOMPARE(pixels(decoded(bmp_maker::build(layout))), opaque(expected));
}

// Flat colour packs best as runs, changing colour best as plain rows; both read back the same.
void TestBmpMaker::smallerEncodingChosen()
{
    constexpr int kWidth = 40;
    constexpr int kHeight = 4;
    const Values flat(kWidth * kHeight, 0xFF00FF);
    Values noisy;
    // 7919 and 200 share no factor, so the 160 pixels all get different colours: nothing forms a
    // run, and the count still fits a palette of 256.
    for (int i = 0; i < kWidth * kHeight; ++i)
        noisy.push_back(static_cast<std::uint32_t>(i * 7919) % 200 * 0x010203);
    for (const Values *source : std::initializer_list<const Values *> {&flat, &noisy}) {
        const bmp_maker::Bytes file = bmp_maker::encodeBmp8(bmp_maker::palettise(*source, kWidth, kHeight));
        // Byte 30 is the low byte of the header's little-endian compression field, after the
        // 14-byte file header and 16 bytes of the info header.
        const std::uint8_t compression = file[30];
        QCOMPARE(compression, source == &flat ? bmp_maker::kRle8 : bmp_maker::kRgb);
        QCOMPARE(pixels(decoded(file)), opaque(*source));
    }
    const Values few = {0x000000, 0xFFFFFF, 0x808080, 0xFFFFFF};
    QCOMPARE(pixels(decoded(bmp_maker::encodeBmp4(bmp_maker::palettise(few, 2, 2)))), opaque(few));
}

void TestBmpMaker::tooManyColoursRefused()
{
    const Values greys = allGreys();
    QCOMPARE(bmp_maker::palettise(greys, 256, 1).palette.size(), std::size_t(256));
    // 0x123456 has unequal channels, so it is no grey and makes the 257th colour.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, bmp_maker::palettise(joined({greys, {0x123456}}), 257, 1));
    const Values sixteen(greys.begin(), greys.begin() + 16);
    QCOMPARE(pixels(decoded(bmp_maker::encodeBmp4(bmp_maker::palettise(sixteen, 16, 1)))), opaque(sixteen));
    // Seventeen colours are well within what palettise accepts, so here the refusal is expected
    // from encodeBmp4.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             bmp_maker::encodeBmp4(bmp_maker::palettise(joined({sixteen, {0x123456}}), 17, 1)));
}

void TestBmpMaker::depthHoldsEveryColour_data()
{
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("bitCount");
    QTest::newRow("256 colours") << 256 << 8;
    QTest::newRow("257 colours") << 257 << 24;
}

// Up to 256 colours fit a palette; one more takes 24 bits a pixel. Whatever the top byte, the colour is kept.
void TestBmpMaker::depthHoldsEveryColour()
{
    QFETCH(int, colours);
    QFETCH(int, bitCount);
    Values values = allGreys();
    // With 256 colours this changes nothing; with 257 it appends the one colour that is not grey.
    values.resize(static_cast<std::size_t>(colours), 0x123456);
    values.back() |= 0x7F000000;
    // The copy is needed because inserting a vector's own range into itself is not allowed, as
    // growth would invalidate the iterators.
    const Values firstRow = values;
    values.insert(values.end(), firstRow.rbegin(), firstRow.rend());  // a second row, so that rows keep their order
    const bmp_maker::Bytes file = bmp_maker::encodeBmp(values, colours, 2);
    QCOMPARE(int {file[28]}, bitCount);
    QCOMPARE(pixels(decoded(file)), opaque(values));
}

void TestBmpMaker::artworkWrittenAgain_data()
{
    QTest::addColumn<QString>("path");
    const QString source = QStringLiteral(DOLLSHOP_SOURCE_DIR "/");
    const QStringList pictures = QDir(source + "vamu").entryList({"*.bmp"}, QDir::Files);
    // Without this check an empty or missing folder would leave just the icon's row, and the test
    // would pass having compared no other picture.
    QVERIFY(!pictures.isEmpty());
    for (const QString &name : pictures)
        QTest::newRow(qPrintable("vamu/" + name)) << source + "vamu/" + name;
    QTest::newRow("MAINICON.bmp") << source + "src/app/icons/MAINICON.bmp";
}

// The doll, her wardrobe and the icon, read and written anew, give the committed files exactly.
void TestBmpMaker::artworkWrittenAgain()
{
    QFETCH(QString, path);
    const QByteArray committed = contents(path);
    // The two headers take 14 + 40 = 54 bytes, so this also makes reading byte 28, the bit count,
    // valid.
    QVERIFY(committed.size() > 54);
    const bmp::Picture picture = bmp::readFile(path.toStdString());
    // The comparison covers the palette too, so a change in the order in which palettise lists
    // colours can fail here even when the picture looks the same.
    const bmp_maker::Indexed indexed = bmp_maker::palettise(picture.pixels, picture.width, picture.height);
    const int bitCount = static_cast<unsigned char>(committed[28]);
    const bmp_maker::Bytes written = bitCount == 4 ? bmp_maker::encodeBmp4(indexed) : bmp_maker::encodeBmp8(indexed);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(written.data()), static_cast<qsizetype>(written.size())),
             committed);
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestBmpMaker)
#include "test_bmp_maker.moc"

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Small bitmap files written by the tests themselves.
#include "bmp_file.h"

#include "bmp_maker.h"

#include <QFile>

// Reads the picture top row first whatever the layout says, packs each pixel into one number, and
// leaves padding and headers to bmp_maker.
QByteArray bmpBytes(const QImage &image, BmpLayout layout)
{
    const int width = image.width();
    const int height = image.height();
    std::vector<std::uint32_t> values;
    values.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb c = image.pixel(x, y);
            // Five bits a channel remain, the low three being dropped: kSky's D8, E8, FF become
            // 27, 29, 31, packed as 0x6FBF. Other depths keep 0xRRGGBB, with alpha above it only
            // at 32 bits.
            if (layout.bits == 16)
                values.push_back(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3));
            else
                values.push_back((c & 0xFFFFFF) | (layout.bits == 32 ? std::uint32_t {layout.alpha} << 24 : 0));
        }
    }
    // A negative height marks rows stored from the top down. The header and packRows must get the
    // same sign, or the picture would read upside down.
    const int storedHeight = layout.topDown ? -height : height;
    const bmp_maker::Bytes file = bmp_maker::build({
        .width = width,
        .height = storedHeight,
        .bitCount = static_cast<std::uint16_t>(layout.bits),
        .pixels = bmp_maker::packRows(values, width, storedHeight, layout.bits),
    });
    // QByteArray copies the bytes, so the local buffer may go.
    return {reinterpret_cast<const char *>(file.data()), static_cast<qsizetype>(file.size())};
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void writeBmp(const QString &path, const QImage &image, BmpLayout layout)
{
    writeFile(path, bmpBytes(image, layout));
}

QImage filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

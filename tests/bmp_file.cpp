// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Small bitmap files written by the tests themselves.
#include "bmp_file.h"

#include <QFile>

namespace {

void put16(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xFF)).append(char(value >> 8));
}

void put32(QByteArray &out, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xFF));
}

}  // namespace

QByteArray BmpBytes(const QImage &image, BmpLayout layout)
{
    const int width = image.width();
    const int height = image.height();
    const int rowBytes = (width * layout.bits / 8 + 3) / 4 * 4;
    QByteArray pixels;
    for (int i = 0; i < height; ++i) {
        const int y = layout.topDown ? i : height - 1 - i;
        QByteArray row;
        for (int x = 0; x < width; ++x) {
            const QRgb c = image.pixel(x, y);
            if (layout.bits == 16) {
                put16(row, quint16(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3)));
            } else {
                row.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
                if (layout.bits == 32)
                    row.append(char(layout.alpha));
            }
        }
        row.append(QByteArray(rowBytes - row.size(), '\0'));
        pixels += row;
    }
    QByteArray out("BM");
    put32(out, quint32(14 + 40 + pixels.size()));
    put32(out, 0);
    put32(out, 14 + 40);
    put32(out, 40);
    put32(out, quint32(width));
    put32(out, quint32(layout.topDown ? -height : height));
    put16(out, 1);
    put16(out, quint16(layout.bits));
    put32(out, 0);
    put32(out, quint32(pixels.size()));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    return out + pixels;
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void WriteBmp(const QString &path, const QImage &image, BmpLayout layout)
{
    WriteFile(path, BmpBytes(image, layout));
}

QImage Filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

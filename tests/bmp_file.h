// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Small bitmap files written by the tests themselves.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

struct BmpLayout {
    int bits = 24;  // 16 (5-5-5), 24 or 32
    bool topDown = false;
    unsigned char alpha = 0;  // the fourth byte of 32-bit pixels
};

// The image as an uncompressed bitmap file with a 40-byte header.
QByteArray bmpBytes(const QImage &image, BmpLayout layout = {});

void writeFile(const QString &path, const QByteArray &bytes);
void writeBmp(const QString &path, const QImage &image, BmpLayout layout = {});

// A picture filled with one colour, with optional single pixels set on top.
QImage filled(int width, int height, QRgb colour);

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Drawings as a paint program keeps them, PNG pictures with see-through parts, and the pictures the game draws:
// keying a drawing into a garment, and a wardrobe's pictures back into drawings.
#pragma once

#include "pictures/bitmap.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace maker {

// Pixels as the bitmap writer takes them: 0xRRGGBB, top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> values;

    QImage image() const;
};

Pixels pixelsOf(const QImage &image);

// A drawing read from a file, as 32-bit colour with its own opacity; throws std::runtime_error with the reader's
// reason when it cannot be read.
QImage readDrawing(const QString &path);

// A garment as the game draws it: every pixel at least half opaque keeps its colour, made opaque; every other is the
// key colour, magenta unless the garment uses it, else the nearest colour below magenta that it does not use.
struct Keyed {
    Pixels pixels;
    std::uint32_t key = 0;
    QRect bounds;  // of what is drawn, empty when nothing is
    bool drawnAt(int x, int y) const;
};

Keyed keyed(const QImage &drawing);

// The first pixel of the drawing, in reading order, that is not wholly opaque.
std::optional<QPoint> firstSeeThrough(const QImage &drawing);

// What a layer the game draws keyed shows on the doll's sheet of that size: its colours, opaque, and 0 wherever it
// leaves the doll showing.
std::vector<std::uint32_t> shownBy(const TBitmap &layer, int width, int height);
std::vector<std::uint32_t> shownBy(const Keyed &garment);

// The bounds of what a layer shows on the sheet.
QRect boundsOf(const std::vector<std::uint32_t> &shown, int width);

// What a layer shows as a drawing: transparent wherever the doll shows through.
QImage drawingOf(const std::vector<std::uint32_t> &shown, int width, int height);

}  // namespace maker

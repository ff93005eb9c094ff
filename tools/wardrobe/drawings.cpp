// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Drawings as a paint program keeps them, PNG pictures with see-through parts, and the pictures the game draws:
// keying a drawing into a garment, and a wardrobe's pictures back into drawings.
#include "drawings.h"

#include <QImageReader>
#include <algorithm>
#include <stdexcept>

namespace maker {

namespace {

// Converts between three forms of a picture: a QImage drawing with opacity, Pixels with a key
// colour, and a row-by-row list where 0 means that the doll shows through. keyed() turns a drawing
// into a garment; the two shownBy() overloads bring a garment or a game layer to the list, which
// boundsOf() and drawingOf() then read. In each buffer the pixel (x, y) sits at y * width + x, so
// values and width must belong together.
constexpr std::uint32_t kMagenta = 0xFF00FF;
// Setting the top byte keeps drawn black apart from nothing: black becomes 0xFF000000, while 0
// stays free to mean that the doll shows.
constexpr std::uint32_t kOpaque = 0xFF000000;
// Half opaque or more is drawn.
constexpr int kDrawnAlpha = 128;

}  // namespace

QImage Pixels::image() const
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, kOpaque | values[static_cast<std::size_t>(y * width + x)]);
    }
    return image;
}

Pixels pixelsOf(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Pixels pixels {rgb.width(), rgb.height(), {}};
    pixels.values.reserve(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x)
            pixels.values.push_back(rgb.pixel(x, y) & 0xFFFFFF);
    }
    return pixels;
}

QImage readDrawing(const QString &path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error(reader.errorString().toStdString());
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool Keyed::drawnAt(int x, int y) const
{
    return pixels.values[static_cast<std::size_t>(y * pixels.width + x)] != key;
}

Keyed keyed(const QImage &drawing)
{
    Keyed garment {{drawing.width(), drawing.height(), {}}, kMagenta, {}};
    std::vector<std::uint32_t> used;
    for (int y = 0; y < drawing.height(); ++y) {
        for (int x = 0; x < drawing.width(); ++x) {
            if (qAlpha(drawing.pixel(x, y)) >= kDrawnAlpha) {
                used.push_back(drawing.pixel(x, y) & 0xFFFFFF);
                garment.bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    // The key can be chosen only once every drawn colour is known, hence the second pass below to
    // fill the pixels. Sorting serves the binary search, and duplicates do it no harm. With
    // 0xFF00FF and 0xFF00FE both drawn, the key steps down to 0xFF00FD.
    std::sort(used.begin(), used.end());
    while (std::binary_search(used.begin(), used.end(), garment.key))
        --garment.key;
    for (int y = 0; y < drawing.height(); ++y) {
        for (int x = 0; x < drawing.width(); ++x) {
            const QRgb pixel = drawing.pixel(x, y);
            garment.pixels.values.push_back(qAlpha(pixel) >= kDrawnAlpha ? pixel & 0xFFFFFF : garment.key);
        }
    }
    return garment;
}

std::optional<QPoint> firstSeeThrough(const QImage &drawing)
{
    for (int y = 0; y < drawing.height(); ++y) {
        for (int x = 0; x < drawing.width(); ++x) {
            // Stricter than keyed(): a pixel of opacity 254 is reported here, though keyed() would
            // draw it.
            if (qAlpha(drawing.pixel(x, y)) != 255)
                return QPoint(x, y);
        }
    }
    return {};
}

std::vector<std::uint32_t> shownBy(const TBitmap &layer, int width, int height)
{
    // Starts as all zeros, so the part of the sheet that a smaller layer does not reach counts as
    // not shown; a larger layer is cut off at the sheet.
    std::vector<std::uint32_t> shown(static_cast<std::size_t>(width * height));
    for (int y = 0; y < std::min(height, layer.Height()); ++y) {
        for (int x = 0; x < std::min(width, layer.Width()); ++x) {
            if (const TColor colour = layer.Pixel(x, y); colour != layer.TransparentColor)
                shown[static_cast<std::size_t>(y * width + x)] = kOpaque | colour;
        }
    }
    return shown;
}

std::vector<std::uint32_t> shownBy(const Keyed &garment)
{
    std::vector<std::uint32_t> shown(garment.pixels.values.size());
    std::transform(garment.pixels.values.begin(), garment.pixels.values.end(), shown.begin(),
                   [&](std::uint32_t colour) { return colour == garment.key ? 0 : kOpaque | colour; });
    return shown;
}

QRect boundsOf(const std::vector<std::uint32_t> &shown, int width)
{
    QRect bounds;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The index gives back column and row: on a sheet 231 wide, index 500 is x = 38, y = 2.
        // Uniting with the null starting rectangle yields the other one, so the first pixel needs
        // no case of its own.
        if (shown[i] != 0)
            bounds |= QRect(static_cast<int>(i) % width, static_cast<int>(i) / width, 1, 1);
    }
    return bounds;
}

QImage drawingOf(const std::vector<std::uint32_t> &shown, int width, int height)
{
    QImage drawing(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            drawing.setPixel(x, y, shown[static_cast<std::size_t>(y * width + x)]);
    }
    return drawing;
}

}  // namespace maker

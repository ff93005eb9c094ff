// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Our thumbnails: each garment cropped to its bounds, scaled by its category's one rule and centred on a light card
// with a thin darker frame, a dark line all round it so that pale garments stand out from the card.
#include "thumbnail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace art {

namespace {

// Turns garments into square card pictures of kThumbnailSide pixels. thumbnailScales looks at a
// whole category and gives each garment its scale, and toCard makes that scale into a transform
// centred on the card. The garment is then either drawn through that transform or reduced from a
// finished sheet by shrunk. Both ways leave the key colour around it, which card needs to find the
// garment's edge before it adds background, outline and frame.
constexpr double kSmallestFill = 0.7;
constexpr double kLargestFill = 0.9;
constexpr QRgb kThumbnailFrame = 0xFFB4A8C0;
constexpr QRgb kThumbnailOutline = 0xFF5E5468;
// A garment of more colours than a palette holds keeps the averages themselves.
constexpr std::size_t kMostColours = 256;

// The garment's own colours, opaque, or none when there are more than a palette holds.
std::vector<QRgb> coloursOf(const QImage &sheet, QRgb key, const QRect &bounds)
{
    std::vector<QRgb> colours;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        for (int x = bounds.left(); x <= bounds.right(); ++x) {
            if (const QRgb colour = sheet.pixel(x, y) | 0xFF000000; colour != key) {
                colours.push_back(colour);
            }
        }
    }
    // unique removes only neighbouring duplicates, so the colours must be sorted first.
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    return colours.size() > kMostColours ? std::vector<QRgb> {} : colours;
}

// Picks the colour with the smallest squared distance in red, green and blue. With an empty list
// the rounded mean itself is returned, which is how garments of too many colours keep their
// averages.
QRgb nearest(const std::vector<QRgb> &colours, const std::array<double, 3> &mean)
{
    QRgb best = qRgb(static_cast<int>(std::lround(mean[0])), static_cast<int>(std::lround(mean[1])),
                     static_cast<int>(std::lround(mean[2])));
    double bestDistance = std::numeric_limits<double>::max();
    for (const QRgb colour : colours) {
        const double r = qRed(colour) - mean[0];
        const double g = qGreen(colour) - mean[1];
        const double b = qBlue(colour) - mean[2];
        if (const double distance = r * r + g * g + b * b; distance < bestDistance) {
            bestDistance = distance;
            best = colour;
        }
    }
    return best;
}

}  // namespace

std::vector<double> thumbnailScales(const std::vector<QRect> &category)
{
    std::vector<int> sizes;
    for (const QRect &box : category) {
        // The longer side counts as the size, and at least 1, so that empty bounds do not lead to
        // a division by zero below.
        sizes.push_back(std::max({1, box.width(), box.height()}));
    }
    const auto [smallest, largest] = std::minmax_element(sizes.begin(), sizes.end());
    std::vector<double> scales;
    for (int size : sizes) {
        // Sizes 40, 60 and 80 give 0, 0.5 and 1, so they fill 0.7, 0.8 and 0.9 of the card, with
        // scales of about 1.84, 1.4 and 1.18. If all sizes are equal, each garment gets the
        // largest fill.
        const double along = *largest > *smallest ? double(size - *smallest) / (*largest - *smallest) : 1;
        scales.push_back((kSmallestFill + (kLargestFill - kSmallestFill) * along) * kThumbnailSide / size);
    }
    return scales;
}

QTransform toCard(const QRect &bounds, double scale)
{
    QTransform transform;
    // Read from the bottom up: the middle of the bounds goes to the origin, is scaled there, then
    // moves to the card's middle at 52.5.
    transform.translate(kThumbnailSide / 2.0, kThumbnailSide / 2.0);
    transform.scale(scale, scale);
    transform.translate(-(bounds.x() + bounds.width() / 2.0), -(bounds.y() + bounds.height() / 2.0));
    return transform;
}

QImage shrunk(const QImage &sheet, QRgb key, const QRect &bounds, double scale)
{
    // Sheet pixels are made opaque before they are compared, so the key has to be opaque as well.
    key |= 0xFF000000;
    const std::vector<QRgb> colours = coloursOf(sheet, key, bounds);
    const QTransform toSheet = toCard(bounds, scale).inverted();
    QImage garment(kThumbnailSide, kThumbnailSide, QImage::Format_RGB32);
    garment.fill(key);
    for (int cy = 0; cy < kThumbnailSide; ++cy) {
        for (int cx = 0; cx < kThumbnailSide; ++cx) {
            // Works backwards from each card pixel to the sheet area beneath it, so no card pixel
            // is missed. At a scale of 0.5 that area is 2 by 2 sheet pixels.
            const QRectF under = toSheet.mapRect(QRectF(cx, cy, 1, 1));
            const QRectF within = under.intersected(QRectF(bounds));
            std::array<double, 3> sum {};
            double covered = 0;
            for (int y = static_cast<int>(std::floor(within.top())); y < within.bottom(); ++y) {
                for (int x = static_cast<int>(std::floor(within.left())); x < within.right(); ++x) {
                    const QRgb colour = sheet.pixel(x, y) | 0xFF000000;
                    const QRectF overlap = QRectF(x, y, 1, 1).intersected(within);
                    // Sheet pixels on the rim of the area count only by the part inside it. Key
                    // pixels are left out, so magenta never tints the average.
                    const double part = overlap.width() * overlap.height();
                    if (colour == key || part <= 0) {
                        continue;
                    }
                    covered += part;
                    sum[0] += part * qRed(colour);
                    sum[1] += part * qGreen(colour);
                    sum[2] += part * qBlue(colour);
                }
            }
            // Compared with the full area, not the part within the bounds: of an area of 4, at
            // least 2 must be garment. Otherwise the pixel keeps the key colour.
            if (covered > 0 && 2 * covered >= under.width() * under.height()) {
                garment.setPixel(cx, cy, nearest(colours, {sum[0] / covered, sum[1] / covered, sum[2] / covered}));
            }
        }
    }
    return garment;
}

QImage card(const QImage &garment, QRgb key)
{
    key |= 0xFF000000;
    // Places off the card count as empty, so the neighbour tests below may step over the edge.
    const auto isGarment = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < kThumbnailSide && y < kThumbnailSide && garment.pixel(x, y) != key;
    };
    QImage image(kThumbnailSide, kThumbnailSide, QImage::Format_RGB32);
    image.fill(kThumbnailCard);
    for (int y = 0; y < kThumbnailSide; ++y) {
        for (int x = 0; x < kThumbnailSide; ++x) {
            if (isGarment(x, y)) {
                // Neighbours are looked up in the garment and not in the picture being painted, so
                // the outline stays one pixel wide and never covers the garment.
                image.setPixel(x, y, garment.pixel(x, y));
            } else if (isGarment(x - 1, y) || isGarment(x + 1, y) || isGarment(x, y - 1) || isGarment(x, y + 1)) {
                image.setPixel(x, y, kThumbnailOutline);
            }
        }
    }
    // The frame comes last and so wins over anything at the rim. At the largest fill, 94.5 of 105
    // pixels, about 5 remain free on each side.
    for (int i = 0; i < kThumbnailSide; ++i) {
        for (QPoint p : {QPoint(i, 0), QPoint(i, kThumbnailSide - 1), QPoint(0, i), QPoint(kThumbnailSide - 1, i)}) {
            image.setPixel(p, kThumbnailFrame);
        }
    }
    return image;
}

}  // namespace art

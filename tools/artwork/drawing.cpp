// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Flat cartoon shapes with a darker border, rendered with hard edges at any scale.
#include "drawing.h"

#include "body.h"
#include "geometry.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace art {

// Collects shapes in painter's order and turns them into pixels. Drawing's methods append shapes,
// or move, bend, merge and clip those it holds; each shape may name an earlier one by index as its
// container. render() rasterises every shape to a Mask at the canvas's own scale, cuts it to its
// container's mask, paints the border, shrinks the mask by the border's width and fills the rest
// in up to three tones. Masks of containers are kept until the end of the pass, and outlines in
// front get the canvas's earlier pixels back.
QRgb shade(QRgb fill)
{
    const auto dark = [](int c) { return c * 7 / 10; };
    return qRgb(dark(qRed(fill)), dark(qGreen(fill)), dark(qBlue(fill)));
}

// Moves each channel 9/20 of the way to white, so 55 becomes 145. The result is opaque whatever
// alpha fill had.
QRgb tint(QRgb fill)
{
    const auto light = [](int c) { return c + (255 - c) * 9 / 20; };
    return qRgb(light(qRed(fill)), light(qGreen(fill)), light(qBlue(fill)));
}

QRgb shadeTone(QRgb fill)
{
    // Warm light leaves warm shadows: red keeps more of its strength than green and blue.
    return qRgb(qRed(fill) * 90 / 100, qGreen(fill) * 82 / 100, qBlue(fill) * 82 / 100);
}

QRgb lightTone(QRgb fill)
{
    const auto light = [](int c) { return c + (255 - c) * 3 / 10; };
    return qRgb(light(qRed(fill)), light(qGreen(fill)), light(qBlue(fill)));
}

int Drawing::shape(const QPainterPath &path, QRgb fill, int inside)
{
    return shape(path, fill, shade(fill), inside);
}

int Drawing::shape(const QPainterPath &path, QRgb fill, QRgb border, int inside)
{
    return shape(path, fill, border, kEdgeTones, inside);
}

int Drawing::shape(const QPainterPath &path, QRgb fill, Tones tones, int inside)
{
    return shape(path, fill, shade(fill), tones, inside);
}

// The other shape() overloads end here. The index returned is what a later call passes as inside;
// a negative inside means no container.
int Drawing::shape(const QPainterPath &path, QRgb fill, QRgb border, Tones tones, int inside)
{
    shapes_.push_back({path, fill, border, true, tones, inside, {}});
    return static_cast<int>(shapes_.size()) - 1;
}

int Drawing::flat(const QPainterPath &path, QRgb fill, int inside)
{
    shapes_.push_back({path, fill, fill, false, kNoTones, inside, {}});
    return static_cast<int>(shapes_.size()) - 1;
}

// Keeps the rectangle beside the path, so that render() can round it to whole pixels. The path
// serves once the bar is turned or warped, and for bounds().
int Drawing::bar(double left, double top, double right, double bottom, QRgb fill, int inside)
{
    const QRectF box(QPointF(left, top), QPointF(right, bottom));
    QPainterPath path;
    path.addRect(box);
    shapes_.push_back({path, fill, fill, false, kNoTones, inside, box});
    return static_cast<int>(shapes_.size()) - 1;
}

void Drawing::map(const QTransform &transform)
{
    for (Shape &shape : shapes_) {
        shape.path = transform.map(shape.path);
        if (shape.bar) {
            // Turned, a bar is no longer upright: it is drawn as its path.
            shape.bar = transform.isRotating() ? std::nullopt : std::optional(transform.mapRect(*shape.bar));
        }
    }
    // The outline in front has to move with the shapes, or render() would restore the canvas in
    // the wrong place.
    inFront_ = transform.map(inFront_);
}

void Drawing::warp(const std::function<QPointF(QPointF)> &to)
{
    for (Shape &shape : shapes_) {
        shape.path = warped(shape.path, to);
        // A free mapping need not keep a rectangle rectangular, so the bar is drawn from its
        // warped path.
        shape.bar.reset();
    }
    inFront_ = warped(inFront_, to);
}

// Container indices count from the start of a drawing, so they move by the number of shapes
// already here: with 5 present, an inside of 2 becomes 7.
void Drawing::add(const Drawing &other)
{
    const int offset = static_cast<int>(shapes_.size());
    for (Shape shape : other.shapes_) {
        if (shape.inside >= 0) {
            shape.inside += offset;
        }
        shapes_.push_back(shape);
    }
    inFront_ = inFront_.united(other.inFront_);
}

void Drawing::clip(const QPainterPath &allowed)
{
    for (Shape &shape : shapes_) {
        shape.path = shape.path.intersected(allowed);
        // A bar inside another shape stays within it as that is clipped; a bar alone becomes its clipped path.
        if (shape.inside < 0) {
            shape.bar.reset();
        }
    }
}

namespace {

// Which canvas pixels a shape covers, plus the box around them so that later passes stay small.
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> on;
    // Inclusive bounds, null when nothing is covered. After keepWithin() or inner() the box may be
    // larger than what is covered, but not smaller.
    QRect box;

    // Points off the canvas count as uncovered, so borders and tones treat the canvas edge as an
    // edge of the shape.
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && on[index(x, y)]; }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
};

Mask rasterise(const QPainterPath &path, const QTransform &toCanvas, QSize size)
{
    // Without anti-aliasing a pixel is in exactly when its centre is: hard edges, no fringe.
    QImage image(size, QImage::Format_Grayscale8);
    image.fill(0);
    {
        // The enclosing scope ends the painter before the image's rows are read.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setTransform(toCanvas);
        painter.fillPath(path, QColor(255, 255, 255));
    }
    Mask mask {size.width(),
               size.height(),
               std::vector<std::uint8_t>(static_cast<std::size_t>(size.width()) * size.height()),
               {}};
    int left = size.width();
    int top = size.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < size.height(); ++y) {
        const uchar *row = image.constScanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            if (row[x] >= 128) {
                mask.on[mask.index(x, y)] = 1;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    mask.box = right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    return mask;
}

// A bar's pixels: its left and top edges rounded to whole pixels and its width and height too, so that bars as wide
// as each other come out as wide as each other wherever they fall.
Mask rasteriseBar(const QRectF &bar, const QTransform &toCanvas, QSize size)
{
    const QRectF onCanvas = toCanvas.mapRect(bar);
    const int left = static_cast<int>(std::lround(onCanvas.left()));
    const int top = static_cast<int>(std::lround(onCanvas.top()));
    // The width is rounded by itself, not taken from a rounded right edge. Bars 3.4 wide at 10.4
    // and at 10.6 both come out 3 wide, whereas rounding both edges would give 4 and 3. At least
    // one pixel remains, so a thin bar does not vanish.
    const int right = left + std::max(1, static_cast<int>(std::lround(onCanvas.width())));
    const int bottom = top + std::max(1, static_cast<int>(std::lround(onCanvas.height())));
    Mask mask {size.width(),
               size.height(),
               std::vector<std::uint8_t>(static_cast<std::size_t>(size.width()) * size.height()),
               {}};
    const QRect box = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).intersected(QRect(QPoint(), size));
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            mask.on[mask.index(x, y)] = 1;
        }
    }
    mask.box = box;
    return mask;
}

// Pixels are matched by index, so both masks must be made for the same canvas size.
void keepWithin(Mask &mask, const Mask &limit)
{
    for (std::size_t i = 0; i < mask.on.size(); ++i) {
        mask.on[i] = mask.on[i] && limit.on[i];
    }
    mask.box = mask.box.intersected(limit.box);
}

// The pixels more than `width` away from the outside: the part within a border that wide.
Mask inner(const Mask &mask, int width)
{
    // The offsets form a disc: a width of 2 gives 13 of them, with (2, 0) but without (2, 1), as 5
    // > 4. A pixel stays if every offset from it lands in the mask, so a width of 0 changes
    // nothing.
    std::vector<std::pair<int, int>> reach;
    for (int dy = -width; dy <= width; ++dy) {
        for (int dx = -width; dx <= width; ++dx) {
            if (dx * dx + dy * dy <= width * width) {
                reach.emplace_back(dx, dy);
            }
        }
    }
    // The outer box is kept, so paintLit() measures a shape with its border included.
    Mask result {mask.width, mask.height, std::vector<std::uint8_t>(mask.on.size()), mask.box};
    if (mask.box.isEmpty()) {
        return result;
    }
    for (int y = mask.box.top(); y <= mask.box.bottom(); ++y) {
        for (int x = mask.box.left(); x <= mask.box.right(); ++x) {
            result.on[result.index(x, y)] = mask.at(x, y)
                && std::all_of(reach.begin(), reach.end(), [&](auto d) { return mask.at(x + d.first, y + d.second); });
        }
    }
    return result;
}

void paint(QImage &canvas, const Mask &mask, QRgb colour)
{
    if (mask.box.isEmpty()) {
        return;
    }
    for (int y = mask.box.top(); y <= mask.box.bottom(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(canvas.scanLine(y));
        for (int x = mask.box.left(); x <= mask.box.right(); ++x) {
            if (mask.on[mask.index(x, y)]) {
                row[x] = colour;
            }
        }
    }
}

int canvasPixels(double sheetPixels, double scale)
{
    // A tone wider than zero keeps at least one pixel: 2 at a scale of 0.2 would round to 0 but
    // gives 1.
    return sheetPixels <= 0 ? 0 : std::max(1, static_cast<int>(std::lround(sheetPixels * scale)));
}

// Fills the shape in three hard-edged tones: shade along the edges facing away from the light (down
// and to the right), a highlight along those facing it, the fill between. Shapes too small to
// hold all three keep one tone.
void paintLit(QImage &canvas, const Mask &mask, QRgb fill, Tones tones, double scale)
{
    const int shadeWidth = scale > 0 ? canvasPixels(tones.shade, scale) : 0;
    const int lit = scale > 0 ? canvasPixels(tones.light, scale) : 0;
    const int inset = scale > 0 && lit > 0 ? static_cast<int>(std::lround(tones.lightInset * scale)) : 0;
    // With shade 4, light 2 and inset 2 at a scale of 1 this is 12, so a shape 11 pixels wide gets
    // one tone. Without tones it is 0.
    const int needed = 3 * std::max(shadeWidth, inset + lit);
    if (needed == 0 || mask.box.width() < needed || mask.box.height() < needed) {
        paint(canvas, mask, fill);
        return;
    }
    const QRgb shadow = shadeTone(fill);
    const QRgb light = lightTone(fill);
    for (int y = mask.box.top(); y <= mask.box.bottom(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(canvas.scanLine(y));
        for (int x = mask.box.left(); x <= mask.box.right(); ++x) {
            if (!mask.on[mask.index(x, y)]) {
                continue;
            }
            // A pixel is in shade if the one shadeWidth right and down of it lies outside. It is
            // lit if it is still inside after inset steps up and left but outside after lit more,
            // which makes a band set in from the edge. Shade is tested first and wins where both
            // apply.
            if (shadeWidth > 0 && !mask.at(x + shadeWidth, y + shadeWidth)) {
                row[x] = shadow;
            } else if (lit > 0 && mask.at(x - inset, y - inset) && !mask.at(x - inset - lit, y - inset - lit)) {
                row[x] = light;
            } else {
                row[x] = fill;
            }
        }
    }
}

}  // namespace

// A container must come before its contents, whose masks are cut by its stored one. pen.border is
// in canvas pixels and does not follow toCanvas; pen.toneScale scales the tones.
void render(const Drawing &drawing, QImage &canvas, const QTransform &toCanvas, Pen pen, OnDoll onDoll)
{
    const auto &shapes = drawing.shapes();
    std::vector<bool> clips(shapes.size());
    for (const Shape &shape : shapes) {
        if (shape.inside >= 0) {
            clips[static_cast<std::size_t>(shape.inside)] = true;
        }
    }
    // Taken before anything is painted, since the outline in front is filled from it at the end.
    const QImage before = canvas.copy();
    std::vector<Mask> insides(shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const Shape &shape = shapes[i];
        Mask mask = shape.bar && !toCanvas.isRotating() ? rasteriseBar(*shape.bar, toCanvas, canvas.size())
                                                        : rasterise(shape.path, toCanvas, canvas.size());
        // The cut comes before the border, so the border also runs along the container's edge
        // where that trims the shape.
        if (shape.inside >= 0) {
            keepWithin(mask, insides[static_cast<std::size_t>(shape.inside)]);
        }
        if (shape.bordered) {
            paint(canvas, mask, shape.border);
            // From here on the mask leaves out the border, and in this form it is stored for the
            // contents, which therefore cannot paint over their container's border.
            mask = inner(mask, pen.border);
            paintLit(canvas, mask, shape.fill, shape.tones, pen.toneScale);
        } else {
            paint(canvas, mask, shape.fill);
        }
        if (clips[i]) {
            insides[i] = std::move(mask);
        }
    }
    if (onDoll == OnDoll::Yes && !drawing.inFront().isEmpty()) {
        const Mask front = rasterise(drawing.inFront(), toCanvas, canvas.size());
        for (int y = 0; y < canvas.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(canvas.scanLine(y));
            const auto *old = reinterpret_cast<const QRgb *>(before.constScanLine(y));
            for (int x = 0; x < canvas.width(); ++x) {
                if (front.on[front.index(x, y)]) {
                    row[x] = old[x];
                }
            }
        }
    }
}

// One byte per sheet pixel, row by row: (x, y) is at y * 231 + x.
std::vector<std::uint8_t> sheetMask(const QPainterPath &path)
{
    return rasterise(path, QTransform(), {kBody.sheetWidth, kBody.sheetHeight}).on;
}

QRect bounds(const Drawing &drawing)
{
    QRect box;
    for (const Shape &shape : drawing.shapes()) {
        // Contents are cut to their containers and cannot widen the box. With no shapes the result
        // is a null QRect.
        if (shape.inside < 0) {
            box = box.united(rasterise(shape.path, QTransform(), {kBody.sheetWidth, kBody.sheetHeight}).box);
        }
    }
    return box;
}

}  // namespace art

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Flat cartoon shapes with a darker border, rendered with hard edges at any scale.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QTransform>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace art {

// A shade darker than `fill`, for borders; a lighter tint of it, for the one highlight a shape may have.
QRgb shade(QRgb fill);
QRgb tint(QRgb fill);
// The tones of a shape's side away from the light and of its lit edge.
QRgb shadeTone(QRgb fill);
QRgb lightTone(QRgb fill);

// How a bordered shape is lit from the upper left, in sheet pixels: the shade tone along the edges facing away
// from the light, and a highlight along those facing it, `lightInset` in from the border. Wide, inset tones make
// a limb look round; none at all leave cloth to be shaded by its own folds.
struct Tones {
    double shade;
    double light;
    double lightInset;
};
inline constexpr Tones kEdgeTones {3, 1.5, 0};
inline constexpr Tones kRoundTones {6, 2.5, 3};
inline constexpr Tones kNoTones {0, 0, 0};

struct Shape {
    QPainterPath path;  // sheet coordinates
    QRgb fill;
    QRgb border;
    bool bordered;
    Tones tones;
    int inside;  // index of an earlier shape whose inner part (within its border) clips this one; -1: none
    // An upright bar of a stripe or a check, when the path is one: drawn whole pixels wide at any scale, so that
    // every bar of a pattern comes out as wide as the others.
    std::optional<QRectF> bar;
};

// The doll or one garment, as shapes painted in order.
class Drawing {
public:
    // Returns the index of the new shape, for patterns that must stay inside it.
    int shape(const QPainterPath &path, QRgb fill, int inside = -1);
    int shape(const QPainterPath &path, QRgb fill, QRgb border, int inside = -1);
    int shape(const QPainterPath &path, QRgb fill, Tones tones, int inside = -1);
    int shape(const QPainterPath &path, QRgb fill, QRgb border, Tones tones, int inside = -1);
    int flat(const QPainterPath &path, QRgb fill, int inside = -1);
    // A flat bar of a stripe or a check, from left to right and top to bottom.
    int bar(double left, double top, double right, double bottom, QRgb fill, int inside = -1);

    // Moves everything drawn so far, as a hat drawn upright moves onto her leaning head.
    void map(const QTransform &transform);
    // Moves every point drawn so far by `to`, as a skirt drawn upright hangs from her hips; bars lose their upright.
    void warp(const std::function<QPointF(QPointF)> &to);
    // Adds everything `other` draws, over what is drawn so far.
    void add(const Drawing &other);
    // Keeps every shape within `allowed`.
    void clip(const QPainterPath &allowed);

    // Parts of the doll that lie in front of this garment (her long hair over a blouse's shoulders).
    void behind(const QPainterPath &dollPart) { inFront_ = inFront_.united(dollPart); }

    const std::vector<Shape> &shapes() const { return shapes_; }
    const QPainterPath &inFront() const { return inFront_; }

private:
    std::vector<Shape> shapes_;
    QPainterPath inFront_;
};

enum class OnDoll { Yes, No };

// The width in canvas pixels of each bordered shape's border, and how many canvas pixels a sheet pixel of
// its tones takes; 0 paints flat fills.
struct Pen {
    int border;
    double toneScale;
};

// Paints `drawing` onto `canvas` (Format_RGB32) through `toCanvas` with `pen`. On the doll, whatever
// the doll has in front of the garment keeps the canvas's earlier colour there.
void render(const Drawing &drawing, QImage &canvas, const QTransform &toCanvas, Pen pen, OnDoll onDoll);

// The sheet pixels a path covers, one byte each, top row first: the same pixels its shape would paint.
std::vector<std::uint8_t> sheetMask(const QPainterPath &path);

// The smallest rectangle of sheet pixels that the drawing covers.
QRect bounds(const Drawing &drawing);

}  // namespace art

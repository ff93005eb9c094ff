// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Path building blocks shared by the doll, the garments and the icon.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <functional>
#include <vector>

namespace art {

QPainterPath ellipse(QPointF centre, double rx, double ry, double degrees = 0);
QPainterPath circle(QPointF centre, double r);
QPainterPath rect(double left, double top, double right, double bottom);
QPainterPath polygon(const std::vector<QPointF> &points);
// A closed curve through every point (Catmull-Rom), for soft organic outlines.
QPainterPath smoothClosed(const std::vector<QPointF> &points);
// Mirrored across the upright line x = axis, and that together with the path.
QPainterPath mirrored(const QPainterPath &path, double axis);
QPainterPath withMirror(const QPainterPath &path, double axis);
// Every point of the path moved by `to`: for maps that bend no more than a little across a curve.
QPainterPath warped(QPainterPath path, const std::function<QPointF(QPointF)> &to);
// An open line turned into a filled ribbon with round ends.
QPainterPath stroke(const QPainterPath &line, double width);
QPainterPath line(QPointF from, QPointF to, double width);
QPainterPath grown(const QPainterPath &path, double by);
// The part of `path` between two heights.
QPainterPath slab(const QPainterPath &path, double top, double bottom);
// The convex hull of two circles: a tapered capsule.
QPainterPath capsule(QPointF a, double ra, QPointF b, double rb);
QPainterPath star(QPointF centre, double outer, double inner, int points, double degrees);
QPainterPath heart(QPointF centre, double size);
// A band from x0 to x1 with a row of bumps along its bottom, e.g. a frill; `flare` widens the bottom on each side.
QPainterPath scallops(double x0, double x1, double top, double bottom, int count, double depth, double flare = 0);

}  // namespace art

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Path building blocks shared by the doll, the garments and the icon.
#include "geometry.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

// Builds the outlines that drawings are made of, each returned as a new QPainterPath, with y
// growing downwards. Simple shapes come straight from Qt. The capsule, star and scallops compute
// their points and hand them to polygon, which closes them. Others rework a finished path: line
// and grown rest on stroke, slab on rect, withMirror on mirrored. Nothing is kept between calls,
// so they can be nested in any order.
QPainterPath ellipse(QPointF centre, double rx, double ry, double degrees)
{
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    if (degrees == 0) {
        return path;
    }
    QTransform turn;
    // Qt applies the transform added last first: the ellipse moves to the origin, turns there,
    // then moves back. In another order it would swing round the sheet's origin.
    turn.translate(centre.x(), centre.y());
    turn.rotate(degrees);
    turn.translate(-centre.x(), -centre.y());
    return turn.map(path);
}

QPainterPath circle(QPointF centre, double r)
{
    return ellipse(centre, r, r);
}

QPainterPath rect(double left, double top, double right, double bottom)
{
    QPainterPath path;
    path.addRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
    return path;
}

QPainterPath polygon(const std::vector<QPointF> &points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
    // addPolygon leaves the outline open, so the edge from the last point to the first is added
    // here.
    path.closeSubpath();
    return path;
}

QPainterPath smoothClosed(const std::vector<QPointF> &points)
{
    const auto n = static_cast<std::ptrdiff_t>(points.size());
    // Indices wrap round the ring. Adding n keeps negative ones valid: with four points, -1
    // becomes (-1 + 4) % 4 = 3. As n is the divisor, there must be at least one point.
    const auto at = [&](std::ptrdiff_t i) { return points[static_cast<std::size_t>((i % n + n) % n)]; };
    QPainterPath path(at(0));
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        // The control points lie a sixth of the way along the chord between a point's two
        // neighbours. Both curves meeting at a point use the same chord, so no corner forms. With
        // neighbours at (0, 0) and (12, 0), the point (6, 3) gets (8, 3) as its outgoing control
        // point.
        const QPointF c1 = at(i) + (at(i + 1) - at(i - 1)) / 6.0;
        const QPointF c2 = at(i + 1) - (at(i + 2) - at(i)) / 6.0;
        path.cubicTo(c1, c2, at(i + 1));
    }
    path.closeSubpath();
    return path;
}

QPainterPath mirrored(const QPainterPath &path, double axis)
{
    // The matrix maps x to 2 * axis - x: with the axis at 100, 130 goes to 70. Heights stay as
    // they are.
    return QTransform(-1, 0, 0, 1, 2 * axis, 0).map(path);
}

QPainterPath withMirror(const QPainterPath &path, double axis)
{
    return path.united(mirrored(path, axis));
}

QPainterPath warped(QPainterPath path, const std::function<QPointF(QPointF)> &to)
{
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        const QPointF moved = to(QPointF(element.x, element.y));
        // Control points are moved like end points and no curve is split, so the result is exact
        // at the ends and approximate between them.
        path.setElementPositionAt(i, moved.x(), moved.y());
    }
    return path;
}

QPainterPath stroke(const QPainterPath &line, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line).simplified();
}

QPainterPath line(QPointF from, QPointF to, double width)
{
    QPainterPath path(from);
    path.lineTo(to);
    return stroke(path, width);
}

QPainterPath grown(const QPainterPath &path, double by)
{
    // A stroke lies half on each side of its line, so growing by 3 takes a width of 6. The inner
    // half vanishes in the union.
    return path.united(stroke(path, 2 * by));
}

QPainterPath slab(const QPainterPath &path, double top, double bottom)
{
    // The band reaches from -1000 to 1000 sideways; a path beyond that would be cut at the sides
    // too.
    return path.intersected(rect(-1000, top, 1000, bottom));
}

QPainterPath capsule(QPointF a, double ra, QPointF b, double rb)
{
    // Sampling both circles and taking the hull keeps the tangents exact enough at pixel scale.
    constexpr int kSamples = 72;
    std::vector<QPointF> points;
    for (int i = 0; i < kSamples; ++i) {
        const double angle = 2 * std::numbers::pi * i / kSamples;
        points.emplace_back(a.x() + ra * std::cos(angle), a.y() + ra * std::sin(angle));
        points.emplace_back(b.x() + rb * std::cos(angle), b.y() + rb * std::sin(angle));
    }
    // The hull walk below needs its points from left to right, with ties in x settled by y.
    std::sort(points.begin(), points.end(),
              [](QPointF p, QPointF q) { return p.x() < q.x() || (p.x() == q.x() && p.y() < q.y()); });
    const auto cross = [](QPointF o, QPointF p, QPointF q) {
        return (p.x() - o.x()) * (q.y() - o.y()) - (p.y() - o.y()) * (q.x() - o.x());
    };
    std::vector<QPointF> hull;
    // The first pass walks one side of the hull, the second returns along the other over the
    // reversed points. The start mark keeps the second pass from removing corners found by the
    // first.
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size();
        for (const QPointF &p : points) {
            // A cross product of zero or less means that the last corner bends inwards, lies on a
            // straight line or is a duplicate, so it goes.
            while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0) {
                hull.pop_back();
            }
            hull.push_back(p);
        }
        // Each pass ends on the point where the other begins; dropping it keeps that point from
        // appearing twice.
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    return polygon(hull);
}

QPainterPath star(QPointF centre, double outer, double inner, int points, double degrees)
{
    std::vector<QPointF> corners;
    for (int i = 0; i < 2 * points; ++i) {
        // The -90 puts the first tip straight up when degrees is 0. A star of five points has ten
        // corners 36 degrees apart, outer and inner by turns.
        const double angle = (degrees - 90) * std::numbers::pi / 180 + std::numbers::pi * i / points;
        const double r = i % 2 == 0 ? outer : inner;
        corners.emplace_back(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
    }
    return polygon(corners);
}

QPainterPath heart(QPointF centre, double size)
{
    const double x = centre.x();
    const double y = centre.y();
    const double s = size;
    // Starts in the notch between the lobes, runs down the left side to the tip at y + 0.48 * s
    // and returns up the right with mirrored numbers. The heart is as wide as size.
    QPainterPath path(QPointF(x, y - 0.22 * s));
    path.cubicTo(x - 0.08 * s, y - 0.52 * s, x - 0.5 * s, y - 0.5 * s, x - 0.5 * s, y - 0.14 * s);
    path.cubicTo(x - 0.5 * s, y + 0.12 * s, x - 0.18 * s, y + 0.3 * s, x, y + 0.48 * s);
    path.cubicTo(x + 0.18 * s, y + 0.3 * s, x + 0.5 * s, y + 0.12 * s, x + 0.5 * s, y - 0.14 * s);
    path.cubicTo(x + 0.5 * s, y - 0.5 * s, x + 0.08 * s, y - 0.52 * s, x, y - 0.22 * s);
    path.closeSubpath();
    return path;
}

QPainterPath scallops(double x0, double x1, double top, double bottom, int count, double depth, double flare)
{
    constexpr int kStepsPerBump = 10;
    std::vector<QPointF> points {{x0, top}, {x1, top}};
    // The bumps share the flared bottom edge evenly: from 0 to 100 with a flare of 10, six bumps
    // are (100 + 20) / 6 = 20 wide.
    const double width = (x1 - x0 + 2 * flare) / count;
    // Runs from right to left because the top edge ran from left to right; otherwise the outline
    // would cross itself. Where bumps meet, the sine is 0 and the edge rises to bottom - depth;
    // halfway along a bump it reaches bottom.
    for (int i = count * kStepsPerBump; i >= 0; --i) {
        const double x = x0 - flare + width * i / kStepsPerBump;
        const double phase = std::numbers::pi * (i % kStepsPerBump) / kStepsPerBump;
        points.emplace_back(x, bottom - depth + depth * std::sin(phase));
    }
    return polygon(points);
}

}  // namespace art

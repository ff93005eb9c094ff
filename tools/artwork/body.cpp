// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Outlines of the doll's body parts, built only from the measurements in body.h.
#include "body.h"

#include "geometry.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace art {

namespace {

const BodyTable &b = kBody;

// Everything below the line through `at`, square to `direction`, i.e. on the side it points away from.
QPainterPath behind(QPointF at, QPointF direction)
{
    const double length = std::hypot(direction.x(), direction.y());
    const QPointF u = direction / length * 1000.0;
    const QPointF n(-u.y(), u.x());
    return polygon({at + n, at - n, at - n - u, at + n - u});
}

struct Joint {
    QPointF at;
    double radius;
};

Joint armJoint(double t)
{
    const double upper = QLineF(b.shoulderJoint, b.elbow).length();
    const double lower = QLineF(b.elbow, b.wrist).length();
    const double s = std::clamp(t, 0.0, 1.0) * (upper + lower);
    if (s <= upper) {
        const double f = s / upper;
        return {b.shoulderJoint + (b.elbow - b.shoulderJoint) * f,
                b.shoulderRadius + (b.elbowRadius - b.shoulderRadius) * f};
    }
    const double f = (s - upper) / lower;
    return {b.elbow + (b.wrist - b.elbow) * f, b.elbowRadius + (b.wristRadius - b.elbowRadius) * f};
}

double elbowT()
{
    const double upper = QLineF(b.shoulderJoint, b.elbow).length();
    return upper / (upper + QLineF(b.elbow, b.wrist).length());
}

}  // namespace

QPainterPath onSide(const QPainterPath &leftPath, Side side)
{
    return side == Side::Left ? leftPath : mirrored(leftPath);
}

QPainterPath torso()
{
    const std::vector<QPointF> left {
        {b.neckLeft - 1, b.neckBaseY - 1},     {b.neckLeft - 14, b.neckBaseY + 1.5},
        {b.shoulderLeft + 7, b.shoulderY - 1}, {b.shoulderLeft + 1.5, b.shoulderY + 5},
        {b.shoulderLeft, b.shoulderY + 15},    {b.shoulderLeft + 1.5, b.shoulderY + 38},
        {b.waistLeft - 6, b.waistY - 40},      {b.waistLeft, b.waistY},
        {b.hipLeft + 3, b.hipTop + 2},         {b.hipLeft, b.hipY},
        {b.hipLeft + 1.5, b.hipY + 12},        {b.hipLeft + 6, b.crotchY - 6},
        {b.hipLeft + 17, b.crotchY - 1},
    };
    std::vector<QPointF> outline(left);
    outline.emplace_back(b.axis, b.crotchY);
    for (auto it = left.rbegin(); it != left.rend(); ++it) {
        outline.emplace_back(2 * b.axis - it->x(), it->y());
    }
    return smoothClosed(outline);
}

double torsoHalfWidth(double y)
{
    static const QPainterPath trunk = torso();
    const QRectF row = trunk.intersected(rect(0, y - 0.5, b.axis, y + 0.5)).boundingRect();
    return row.isEmpty() ? 0 : b.axis - row.left();
}

QPainterPath neck()
{
    const double right = 2 * b.axis - b.neckLeft;
    return smoothClosed({{b.neckLeft, b.neckTop},
                         {right, b.neckTop},
                         {right + 0.5, b.neckBaseY},
                         {right + 3, b.shoulderY},
                         {b.axis, b.shoulderY + 2},
                         {b.neckLeft - 3, b.shoulderY},
                         {b.neckLeft - 0.5, b.neckBaseY}});
}

QPointF alongArm(Side side, double t)
{
    const QPointF p = armJoint(t).at;
    return side == Side::Left ? p : QPointF(2 * b.axis - p.x(), p.y());
}

QPainterPath armSection(Side side, double from, double to, double grow)
{
    const Joint start = armJoint(from);
    const Joint end = armJoint(to);
    QPainterPath path;
    if (from < elbowT() && to > elbowT()) {
        path = capsule(start.at, start.radius + grow, b.elbow, b.elbowRadius + grow)
                   .united(capsule(b.elbow, b.elbowRadius + grow, end.at, end.radius + grow));
    } else {
        path = capsule(start.at, start.radius + grow, end.at, end.radius + grow);
    }
    const QPointF endDirection = end.at - armJoint(to - 0.01).at;
    path = path.intersected(behind(end.at, endDirection));
    if (from > 0) {
        const QPointF startDirection = armJoint(from + 0.01).at - start.at;
        path = path.intersected(behind(start.at, -startDirection));
    }
    return onSide(path, side);
}

QPainterPath arm(Side side)
{
    return armSection(side, 0, 1, 0);
}

QPainterPath palm(Side side)
{
    const QPainterPath palm = ellipse(b.hand, b.handRx, b.handRy);
    const QPainterPath thumb = ellipse(b.hand + QPointF(b.handRx * 0.75, -b.handRy * 0.2), 4, 6.5, -20);
    return onSide(palm.united(thumb), side);
}

QPainterPath hand(Side side)
{
    const QPainterPath wristJoin = capsule(b.wrist, b.wristRadius, b.hand, b.wristRadius);
    return palm(side).united(onSide(wristJoin, side));
}

double legHalfWidth(double y)
{
    struct Station {
        double y;
        double halfWidth;
    };
    const Station stations[] = {{b.legTop, b.thighHalfWidth},
                                {b.kneeY, b.kneeHalfWidth},
                                {b.calfY, b.calfHalfWidth},
                                {b.ankleY, b.ankleHalfWidth},
                                {b.soleY, b.ankleHalfWidth}};
    if (y <= stations[0].y) {
        return stations[0].halfWidth;
    }
    for (std::size_t i = 1; i < std::size(stations); ++i) {
        if (y <= stations[i].y) {
            // Cosine easing keeps the calf and knee round instead of kinked.
            const double f = (y - stations[i - 1].y) / (stations[i].y - stations[i - 1].y);
            const double eased = (1 - std::cos(std::numbers::pi * f)) / 2;
            return stations[i - 1].halfWidth + (stations[i].halfWidth - stations[i - 1].halfWidth) * eased;
        }
    }
    return stations[std::size(stations) - 1].halfWidth;
}

QPainterPath legSection(Side side, double top, double bottom, double grow)
{
    std::vector<QPointF> outer;
    std::vector<QPointF> inner;
    for (double y = top;; y = std::min(bottom, y + 2)) {
        const double w = legHalfWidth(y) + grow;
        outer.emplace_back(b.legCentre - w, y);
        inner.emplace_back(b.legCentre + w, y);
        if (y >= bottom) {
            break;
        }
    }
    std::vector<QPointF> points(outer);
    points.insert(points.end(), inner.rbegin(), inner.rend());
    return onSide(polygon(points), side);
}

QPainterPath leg(Side side)
{
    return legSection(side, b.legTop, b.ankleY + 14, 0);
}

QPainterPath foot(Side side)
{
    const QPainterPath ankle = legSection(Side::Left, b.ankleY - 6, b.toe.y(), 0);
    return onSide(ankle.united(ellipse(b.toe, b.toeRx, b.toeRy, b.toeTurn)), side);
}

QPainterPath face()
{
    return ellipse(b.faceCentre, b.faceRx, b.faceRy);
}

QPainterPath hair()
{
    const double ry = b.hairCentreY - b.hairTop;
    const QPainterPath cap = ellipse({b.axis, b.hairCentreY}, b.hairHalfWidth, ry);
    const double x = b.axis - b.hairHalfWidth;
    const double end = b.hairEndY;
    const QPainterPath lock = smoothClosed({{x + 10, b.hairCentreY - 10},
                                            {x + 0.5, b.hairCentreY + 20},
                                            {x - 1, b.hairCentreY + 55},
                                            {x - 2, end - 12},
                                            {x - 6, end - 2},
                                            {x + 3, end},
                                            {x + 10, end - 4},
                                            {x + 17, end + 1},
                                            {x + 24, end - 5},
                                            {x + 29, end - 14},
                                            // Down the inside the locks hug her neck, so no wall shows between.
                                            {b.neckLeft - 1, b.shoulderY + 4},
                                            {b.neckLeft + 0.5, b.neckTop + 12},
                                            {x + 26, b.hairCentreY + 12}});
    return cap.united(withMirror(lock));
}

QPainterPath fringe()
{
    const double ry = b.hairCentreY - b.hairTop;
    const QPainterPath cap = ellipse({b.axis, b.hairCentreY}, b.hairHalfWidth - 1, ry - 1);
    const double x0 = b.axis - b.hairHalfWidth + 4;
    const QPainterPath bangs = scallops(x0, 2 * b.axis - x0, 0, b.fringeBottom + 4, 5, 12);
    return cap.intersected(bangs);
}

}  // namespace art

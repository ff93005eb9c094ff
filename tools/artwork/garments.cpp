// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The doll's wardrobe: 24 garments, each drawn by its own function from the body measurements.
#include "garments.h"

#include "body.h"
#include "geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace art {

namespace {

const BodyTable &b = kBody;
constexpr Side kSides[] = {Side::Left, Side::Right};
constexpr QRgb kWhite = 0xFFFFFFFF;

double mirrorX(double x)
{
    return 2 * b.axis - x;
}

// Dashes along a line, for stitching.
QPainterPath dashed(const QPainterPath &path, double dash, double gap, double width)
{
    QPainterPath dashes;
    const double length = path.length();
    const auto at = [&](double s) { return path.pointAtPercent(path.percentAtLength(s)); };
    for (double start = gap / 2; start < length; start += dash + gap) {
        const double end = std::min(length, start + dash);
        QPainterPath piece(at(start));
        for (double s = start + 1; s < end; s += 1) {
            piece.lineTo(at(s));
        }
        piece.lineTo(at(end));
        dashes.addPath(stroke(piece, width));
    }
    return dashes;
}

// ---- skirts: from the waist down, inside the blouse's hem above it, and clear of her hands ----

double skirtTop()
{
    return b.waistY + 4;
}
double blouseHem()
{
    return b.vestHem + 7;
}

double skirtTopHalf()
{
    return torsoHalfWidth(skirtTop()) + 1.5;
}

// Half the skirt's width at height y: snug over the hips, inside every blouse, down to the blouses' hem;
// from there a little wider than any blouse, so no sliver shows under a hem's corner, widening evenly to
// the hem but kept clear of her hands.
double skirtHalf(double y, double hem, double hemHalf)
{
    if (y < blouseHem()) {
        return torsoHalfWidth(std::min(y, b.hipY)) + 1.5;
    }
    const double top = torsoHalfWidth(std::min(blouseHem(), b.hipY)) + 3;
    const double half = top + (hemHalf - top) * (y - blouseHem()) / (hem - blouseHem());
    return y <= b.handsBottom ? std::min(half, b.skirtHalfBesideHands) : half;
}

// The point on a skirt's side at height y, as a fraction across from left (0) to right (1).
QPointF skirtPoint(double across, double y, double hem, double hemHalf)
{
    const double half = skirtHalf(y, hem, hemHalf);
    return {b.axis - half + 2 * half * across, y};
}

// The skirt's left side from the waist down to `bottom`, as a column of points, square at each step.
std::vector<QPointF> skirtSide(double bottom, double hem, double hemHalf)
{
    std::vector<double> heights;
    for (double y = skirtTop(); y < bottom; y += 2) {
        heights.push_back(y);
    }
    for (double step : {blouseHem(), b.handsBottom}) {
        if (step > skirtTop() && step < bottom) {
            heights.insert(heights.end(), {step - 0.01, step + 0.01});
        }
    }
    heights.push_back(bottom);
    std::sort(heights.begin(), heights.end());
    std::vector<QPointF> side;
    for (double y : heights) {
        side.push_back(skirtPoint(0, y, hem, hemHalf));
    }
    return side;
}

// Both sides down to the hem; the hem bows down by `curve` in the middle.
QPainterPath skirt(double hem, double hemHalf, double curve)
{
    const std::vector<QPointF> left = skirtSide(hem - curve, hem, hemHalf);
    QPainterPath path(left.front());
    for (const QPointF &p : left) {
        path.lineTo(p);
    }
    path.quadTo(QPointF(b.axis, hem + curve), QPointF(mirrorX(left.back().x()), left.back().y()));
    for (auto it = left.rbegin(); it != left.rend(); ++it) {
        path.lineTo(mirrorX(it->x()), it->y());
    }
    path.closeSubpath();
    return path;
}

void waistband(Drawing &d, QRgb colour, double height)
{
    d.shape(rect(b.axis - skirtTopHalf(), skirtTop() - 2, b.axis + skirtTopHalf(), skirtTop() + height), colour);
}

Drawing redPleatedMini()
{
    constexpr QRgb kRed = 0xFFDC2832;
    Drawing d;
    const double hem = 326;
    const double hemHalf = 49.5;
    constexpr int kPleats = 9;
    // Each pleat ends in its own point, so the hem zigzags as pleats do.
    std::vector<QPointF> outline = skirtSide(hem - 6, hem, hemHalf);
    const std::size_t sideCount = outline.size();
    for (int i = 0; i <= kPleats * 2; ++i) {
        const QPointF p = skirtPoint(i / (2.0 * kPleats), hem - 6, hem, hemHalf);
        outline.emplace_back(p.x(), hem - (i % 2 == 0 ? 5 : 0) - 4 * std::pow((i - kPleats) / double(kPleats), 2));
    }
    for (std::size_t i = sideCount; i-- > 0;) {
        outline.emplace_back(mirrorX(outline[i].x()), outline[i].y());
    }
    const int body = d.shape(polygon(outline), kRed);
    for (int i = 1; i < kPleats; ++i) {
        const QPointF top = skirtPoint(i / double(kPleats), skirtTop() + 10, hem, hemHalf);
        const QPointF bottom = skirtPoint(i / double(kPleats), hem + 4, hem, hemHalf);
        d.flat(line(top + QPointF(2.5, 0), bottom + QPointF(3, 0), 2.5), tint(kRed), body);
        d.flat(line(top, bottom, 2), shade(kRed), body);
    }
    waistband(d, kRed, 11);
    return d;
}

Drawing denimALine()
{
    constexpr QRgb kDenim = 0xFF426EAA;
    constexpr QRgb kStitch = 0xFFF5962A;
    constexpr QRgb kBrass = 0xFFE6BE50;
    Drawing d;
    const double hem = 348;
    const double hemHalf = 54;
    const int body = d.shape(skirt(hem, hemHalf, 6), kDenim);
    QPainterPath hemLine(QPointF(b.axis - hemHalf + 4, hem - 12));
    hemLine.quadTo(QPointF(b.axis, hem), QPointF(b.axis + hemHalf - 4, hem - 12));
    d.flat(dashed(hemLine, 4, 3, 1.8), kStitch, body);
    QPainterPath seam(QPointF(b.axis, skirtTop() + 12));
    seam.lineTo(b.axis, hem);
    d.flat(dashed(seam, 4, 3, 1.8), kStitch, body);
    for (Side side : kSides) {
        QPainterPath pocket(QPointF(b.axis - skirtTopHalf() + 2, skirtTop() + 26));
        pocket.quadTo(QPointF(b.axis - 22, skirtTop() + 26), QPointF(b.axis - 18, skirtTop() + 12));
        d.flat(onSide(stroke(pocket, 2.5), side), shade(kDenim), body);
        QPainterPath pocketStitch(QPointF(b.axis - skirtTopHalf() + 1, skirtTop() + 31));
        pocketStitch.quadTo(QPointF(b.axis - 17, skirtTop() + 31), QPointF(b.axis - 13, skirtTop() + 12));
        d.flat(onSide(dashed(pocketStitch, 4, 3, 1.8), side), kStitch, body);
    }
    waistband(d, kDenim, 12);
    QPainterPath band(QPointF(b.axis - skirtTopHalf() + 2, skirtTop() + 7));
    band.lineTo(b.axis + skirtTopHalf() - 2, skirtTop() + 7);
    d.flat(dashed(band, 4, 3, 1.8), kStitch);
    d.shape(circle({b.axis, skirtTop() + 4}, 4.5), kBrass);
    return d;
}

Drawing yellowPolkaDots()
{
    constexpr QRgb kYellow = 0xFFFFD63C;
    Drawing d;
    const double hem = 334;
    const double hemHalf = 51;
    const int body = d.shape(skirt(hem, hemHalf, 8), kYellow);
    for (int row = 0; row < 7; ++row) {
        for (int col = -5; col <= 5; ++col) {
            const QPointF at(b.axis + col * 17 + (row % 2) * 8.5, skirtTop() + 20 + row * 15);
            d.flat(circle(at, 4.5), kWhite, body);
        }
    }
    waistband(d, kYellow, 10);
    return d;
}

Drawing greenTartan()
{
    constexpr QRgb kGreen = 0xFF288C50;
    constexpr QRgb kDarkGreen = 0xFF19643A;
    constexpr QRgb kRedLine = 0xFFE03C3C;
    constexpr QRgb kYellowLine = 0xFFF5D246;
    constexpr QRgb kSilver = 0xFFD2D7DC;
    Drawing d;
    const double hem = 334;
    const double hemHalf = 51;
    const int body = d.shape(skirt(hem, hemHalf, 4), kGreen);
    for (double x = b.axis - 70; x <= b.axis + 70; x += 20) {
        d.flat(rect(x - 4, skirtTop(), x + 4, hem + 10), kDarkGreen, body);
    }
    for (double y = skirtTop() + 18; y < hem + 10; y += 20) {
        d.flat(rect(b.axis - 80, y - 4, b.axis + 80, y + 4), kDarkGreen, body);
    }
    for (double x = b.axis - 60; x <= b.axis + 60; x += 20) {
        d.flat(rect(x - 1, skirtTop(), x + 1, hem + 10), kRedLine, body);
    }
    for (double y = skirtTop() + 28; y < hem + 10; y += 20) {
        d.flat(rect(b.axis - 80, y - 1, b.axis + 80, y + 1), kYellowLine, body);
    }
    waistband(d, kDarkGreen, 10);
    const QPointF pin = skirtPoint(0.8, hem - 34, hem, hemHalf);
    d.shape(line(pin, pin + QPointF(0, 22), 3.5), kSilver);
    d.shape(circle(pin + QPointF(0, 24), 3.5), kRedLine);
    return d;
}

// Half the tutu's width at height y: snug to the blouses' hem, then belling out, slowly past her hands
// and wide below them.
double tutuHalf(double y)
{
    constexpr double kHem = 372;
    constexpr double kHemHalf = 78;
    if (y < blouseHem()) {
        return skirtHalf(y, kHem, kHemHalf);
    }
    const double top = torsoHalfWidth(std::min(blouseHem(), b.hipY)) + 3;
    const double f = (y - blouseHem()) / (kHem - blouseHem());
    const double half = top + (kHemHalf - top) * f * f;
    return y <= b.handsBottom ? std::min(half, b.skirtHalfBesideHands) : half;
}

// One tier of the tutu, down to a hem of scallops.
QPainterPath tutuTier(double hem, int scallops)
{
    const double depth = 6;
    std::vector<QPointF> left;
    for (double y = skirtTop();; y = std::min(hem - depth, y + 2)) {
        left.emplace_back(b.axis - tutuHalf(y), y);
        if (y >= hem - depth) {
            break;
        }
    }
    QPainterPath path(left.front());
    for (const QPointF &p : left) {
        path.lineTo(p);
    }
    const double x0 = left.back().x();
    const double width = 2 * (b.axis - x0) / scallops;
    for (int i = 0; i < scallops; ++i) {
        path.quadTo(QPointF(x0 + (i + 0.5) * width, hem + depth), QPointF(x0 + (i + 1) * width, hem - depth));
    }
    for (auto it = left.rbegin(); it != left.rend(); ++it) {
        path.lineTo(mirrorX(it->x()), it->y());
    }
    path.closeSubpath();
    return path;
}

Drawing pinkTutu()
{
    constexpr QRgb kTulle = 0xFFF5A0C8;
    constexpr QRgb kTulleMiddle = 0xFFFFB9DA;
    constexpr QRgb kTulleTop = 0xFFFFD2E6;
    constexpr QRgb kSatin = 0xFFE66EA0;
    Drawing d;
    d.shape(tutuTier(372, 13), kTulle);
    d.shape(tutuTier(348, 11), kTulleMiddle);
    const int top = d.shape(tutuTier(318, 9), kTulleTop);
    for (int i = 0; i < 7; ++i) {
        const double x = b.axis - 36 + i * 12;
        d.flat(star({x, 280 + (i % 3) * 9.0}, 3.2, 1.3, 4, 0), kWhite, top);
    }
    waistband(d, kSatin, 10);
    for (Side side : kSides) {
        d.shape(onSide(ellipse({b.axis - 9, skirtTop() + 4}, 9, 6, -15), side), kSatin);
    }
    d.shape(circle({b.axis, skirtTop() + 4}, 4.5), kSatin);
    return d;
}

Drawing purpleFlowers()
{
    constexpr QRgb kPurple = 0xFF8250B4;
    constexpr QRgb kPetal = 0xFFFFC8E6;
    constexpr QRgb kHeart = 0xFFFFDC5A;
    Drawing d;
    const double hem = 472;
    const double hemHalf = 60;
    const int body = d.shape(skirt(hem, hemHalf, 6), kPurple);
    for (int fold = 1; fold < 6; ++fold) {
        const QPointF top = skirtPoint(fold / 6.0, skirtTop() + 40, hem, hemHalf);
        const QPointF bottom = skirtPoint(fold / 6.0, hem + 6, hem, hemHalf);
        d.flat(line(top, bottom, 2), shade(kPurple), body);
    }
    for (int row = 0; row < 10; ++row) {
        for (int col = -4; col <= 4; ++col) {
            const QPointF at(b.axis + col * 22 + (row % 2) * 11, skirtTop() + 22 + row * 22);
            for (int petal = 0; petal < 5; ++petal) {
                const double angle = 2 * std::numbers::pi * petal / 5 + row;
                d.flat(circle(at + QPointF(std::cos(angle), std::sin(angle)) * 3.6, 2.7), kPetal, body);
            }
            d.flat(circle(at, 1.9), kHeart, body);
        }
    }
    waistband(d, kPurple, 11);
    return d;
}

Drawing orangeRuffle()
{
    constexpr QRgb kOrange = 0xFFF58C28;
    constexpr QRgb kRuffle = 0xFFFFB45A;
    Drawing d;
    const double hem = 312;
    const double hemHalf = 46;
    d.shape(skirt(hem, hemHalf, 3), kOrange);
    // Two tiers of frill: the lower one, below her hands, stands out beneath the upper.
    const double x0 = b.axis - b.skirtHalfBesideHands + 0.5;
    d.shape(scallops(x0 - 4, mirrorX(x0 - 4), b.handsBottom + 1, b.handsBottom + 16, 10, 6), kRuffle);
    const int upper = d.shape(scallops(x0, mirrorX(x0), hem - 12, b.handsBottom, 9, 6), kRuffle);
    for (int i = 1; i < 9; ++i) {
        const double x = x0 + i * (mirrorX(x0) - x0) / 9;
        d.flat(line({x, hem - 12}, {x, hem - 2}, 2), shade(kRuffle), upper);
    }
    waistband(d, kOrange, 10);
    return d;
}

// ---- blouses: over the trunk and the tops of the arms; her long hair falls in front of them ----

QPainterPath neckHole()
{
    return ellipse({b.axis, b.neckBaseY - 5}, b.axis - b.neckLeft + 2.5, 10);
}

QPainterPath trunk(double hem)
{
    return slab(grown(torso(), 2.5), b.neckBaseY - 8, hem).subtracted(neckHole());
}

// Blouse body and sleeves, the sleeves ending `sleeve` of the way from shoulder to wrist.
int blouse(Drawing &d, QRgb colour, double sleeve)
{
    d.behind(hair());
    for (Side side : kSides) {
        d.shape(armSection(side, 0, sleeve, 3), colour);
    }
    return d.shape(trunk(blouseHem()), colour);
}

Drawing whiteLaceCollar()
{
    constexpr QRgb kCotton = 0xFFF8F8FA;
    constexpr QRgb kLace = 0xFFFFF6E1;
    constexpr QRgb kEyelet = 0xFFDCCDB9;
    constexpr QRgb kPearl = 0xFFE6E1F0;
    Drawing d;
    blouse(d, kCotton, 0.3);
    for (Side side : kSides) {
        const std::vector<QPointF> flap {{b.axis - 1, b.neckBaseY + 5},   {b.axis - 10, b.neckBaseY},
                                         {b.axis - 19, b.neckBaseY + 4},  {b.axis - 21, b.neckBaseY + 14},
                                         {b.axis - 14, b.neckBaseY + 21}, {b.axis - 4, b.neckBaseY + 18}};
        const QPainterPath collar = smoothClosed(flap);
        QPainterPath rim;
        for (double s = 0.08; s < 0.95; s += 0.07) {
            rim.addPath(circle(collar.pointAtPercent(s), 3.4));
        }
        rim.setFillRule(Qt::WindingFill);
        d.shape(onSide(rim.intersected(rect(0, b.neckBaseY + 3, b.sheetWidth, b.sheetHeight)), side), kLace);
        const int piece = d.shape(onSide(collar, side), kLace);
        for (double s = 0.2; s < 0.9; s += 0.1) {
            const QPointF edge = collar.pointAtPercent(s);
            const QPointF towards = QPointF(b.axis - 10, b.neckBaseY + 10) - edge;
            d.flat(onSide(circle(edge + towards * 0.35, 1.4), side), kEyelet, piece);
        }
    }
    for (int i = 0; i < 4; ++i) {
        d.shape(circle({b.axis, b.neckBaseY + 34 + i * 24.0}, 3.2), kPearl);
    }
    return d;
}

Drawing skyStarTee()
{
    constexpr QRgb kSky = 0xFF6EBEF0;
    constexpr QRgb kStar = 0xFFFFD732;
    Drawing d;
    blouse(d, kSky, 0.32);
    d.shape(slab(grown(neckHole(), 3.5), b.neckBaseY - 4, b.sheetHeight).subtracted(neckHole()), shade(kSky),
            shade(shade(kSky)));
    const int sign = d.shape(star({b.axis, b.shoulderY + 58}, 25, 11, 5, 0), kStar);
    d.flat(star({b.axis - 5, b.shoulderY + 52}, 8, 3.5, 5, 0), tint(kStar), sign);
    return d;
}

Drawing sailorTop()
{
    constexpr QRgb kNavy = 0xFF23326E;
    constexpr QRgb kSailWhite = 0xFFF8F8FA;
    constexpr QRgb kTie = 0xFFDC2832;
    Drawing d;
    blouse(d, kSailWhite, 0.3);
    for (Side side : kSides) {
        d.shape(armSection(side, 0.22, 0.3, 3.5), kNavy);
        d.flat(armSection(side, 0.25, 0.265, 4), kSailWhite);
    }
    const double top = b.neckBaseY - 3;
    const double tip = b.shoulderY + 62;
    const QPainterPath opening = polygon({{b.axis - 13, top}, {b.axis + 13, top}, {b.axis, tip - 22}});
    const int dickey
        = d.shape(opening.united(neckHole()).intersected(rect(0, top, b.sheetWidth, b.sheetHeight)), kSailWhite);
    for (double y = top + 8; y < tip; y += 9) {
        d.flat(rect(0, y, b.sheetWidth, y + 4), kNavy, dickey);
    }
    const QPainterPath outer = polygon({{b.axis - 40, b.shoulderY - 1},
                                        {b.axis - 14, top - 2},
                                        {b.axis + 14, top - 2},
                                        {b.axis + 40, b.shoulderY - 1},
                                        {b.axis, tip}});
    const int collar = d.shape(outer.subtracted(grown(opening, 1)).subtracted(neckHole()), kNavy);
    for (Side side : kSides) {
        d.flat(onSide(line({b.axis - 33, b.shoulderY + 3}, {b.axis - 4, tip - 10}, 2), side), kSailWhite, collar);
    }
    d.shape(polygon({{b.axis, tip - 6}, {b.axis - 13, tip + 16}, {b.axis - 5, tip + 19}, {b.axis, tip + 6}}), kTie);
    d.shape(polygon({{b.axis, tip - 6}, {b.axis + 13, tip + 16}, {b.axis + 5, tip + 19}, {b.axis, tip + 6}}), kTie);
    d.shape(ellipse({b.axis - 9, tip - 4}, 9, 6, 10), kTie);
    d.shape(ellipse({b.axis + 9, tip - 4}, 9, 6, -10), kTie);
    d.shape(circle({b.axis, tip - 3}, 5), kTie);
    return d;
}

Drawing pinkButtons()
{
    constexpr QRgb kPink = 0xFFF596BE;
    constexpr QRgb kButton = 0xFFFFFAF0;
    Drawing d;
    const int body = blouse(d, kPink, 1);
    for (Side side : kSides) {
        d.shape(armSection(side, 0.86, 1, 4.5), kPink);
    }
    d.flat(rect(b.axis - 6, b.neckBaseY + 2, b.axis + 6, blouseHem() + 4), tint(kPink), body);
    d.flat(rect(b.axis - 1, b.neckBaseY + 2, b.axis + 1, blouseHem() + 4), shade(kPink), body);
    for (Side side : kSides) {
        d.shape(onSide(polygon({{b.axis - 1, b.neckBaseY + 5},
                                {b.axis - 14, b.neckBaseY - 6},
                                {b.axis - 22, b.neckBaseY + 2},
                                {b.axis - 16, b.neckBaseY + 14}}),
                       side),
                kPink);
    }
    for (int i = 0; i < 5; ++i) {
        d.shape(circle({b.axis, b.neckBaseY + 20 + i * 24.0}, 4.5), kButton);
    }
    return d;
}

Drawing yellowPuffs()
{
    constexpr QRgb kYellow = 0xFFFFDC5A;
    constexpr QRgb kRibbon = 0xFFF5822D;
    Drawing d;
    d.behind(hair());
    for (Side side : kSides) {
        const int puff = d.shape(onSide(ellipse(b.shoulderJoint + QPointF(-3, 12), 19, 21, 10), side), kYellow);
        for (int i = -2; i <= 2; ++i) {
            const QPointF from = b.shoulderJoint + QPointF(-3 + i * 6, 33);
            d.flat(onSide(line(from, from + QPointF(i * 1.5, -9), 2), side), shade(kYellow), puff);
        }
        d.shape(armSection(side, 0.24, 0.29, 2.5), kYellow);
    }
    const int body = d.shape(trunk(blouseHem()), kYellow);
    d.flat(ellipse({b.axis - 22, b.shoulderY + 40}, 6, 16, 10), tint(kYellow), body);
    d.shape(slab(grown(neckHole(), 4), b.neckBaseY - 4, b.sheetHeight).subtracted(neckHole()), kWhite);
    d.shape(ellipse({b.axis - 8, b.neckBaseY + 12}, 8, 5, -20), kRibbon);
    d.shape(ellipse({b.axis + 8, b.neckBaseY + 12}, 8, 5, 20), kRibbon);
    d.shape(circle({b.axis, b.neckBaseY + 12}, 3.5), kRibbon);
    return d;
}

Drawing greenHoodie()
{
    constexpr QRgb kGreen = 0xFF5AAF64;
    constexpr QRgb kLining = 0xFF3C8246;
    constexpr QRgb kCord = 0xFFF5F5F0;
    Drawing d;
    blouse(d, kGreen, 1);
    for (Side side : kSides) {
        const int cuff = d.shape(armSection(side, 0.86, 1, 4.5), kGreen);
        for (double t = 0.875; t < 1; t += 0.03) {
            d.flat(
                onSide(line(alongArm(Side::Left, t) + QPointF(-14, 0), alongArm(Side::Left, t) + QPointF(14, 0), 1.4),
                       side),
                shade(kGreen), cuff);
        }
    }
    const int hem = d.shape(slab(grown(torso(), 3), blouseHem() - 14, blouseHem()), kGreen);
    for (double x = b.axis - 40; x <= b.axis + 40; x += 6) {
        d.flat(rect(x - 0.8, blouseHem() - 14, x + 0.8, blouseHem()), shade(kGreen), hem);
    }
    const QPainterPath hood = ellipse({b.axis, b.neckBaseY + 2}, 34, 16);
    d.shape(hood.subtracted(neckHole()), kGreen);
    d.shape(ellipse({b.axis, b.neckBaseY - 1}, 22, 9).subtracted(neckHole()), kLining);
    for (Side side : kSides) {
        const double x = b.axis - 8;
        d.shape(onSide(line({x, b.neckBaseY + 10}, {x - 2, b.neckBaseY + 48}, 3), side), kCord);
        d.shape(onSide(rect(x - 4.5, b.neckBaseY + 46, x + 0.5, b.neckBaseY + 54), side), kCord);
    }
    const double top = b.waistY - 34;
    const double bottom = blouseHem() - 14;
    const QPainterPath pocket
        = polygon({{b.axis - 22, top}, {b.axis + 22, top}, {b.axis + 34, bottom}, {b.axis - 34, bottom}});
    const int pouch = d.shape(pocket, kGreen);
    for (Side side : kSides) {
        d.flat(onSide(line({b.axis - 22, top + 2}, {b.axis - 33, bottom - 2}, 3), side), kLining, pouch);
    }
    return d;
}

Drawing redHeart()
{
    constexpr QRgb kRed = 0xFFE12D3C;
    constexpr QRgb kHeartWhite = 0xFFFFFAFA;
    Drawing d;
    blouse(d, kRed, 0.2);
    d.shape(slab(grown(neckHole(), 3.5), b.neckBaseY - 4, b.sheetHeight).subtracted(neckHole()), shade(kRed),
            shade(shade(kRed)));
    d.shape(heart({b.axis, b.shoulderY + 56}, 46), kHeartWhite);
    return d;
}

// ---- socks: from their top down over the foot, a little wider than the leg so her outline hides ----

QPainterPath sock(Side side, double top)
{
    return legSection(side, top, b.ankleY + 10, 2).united(grown(foot(side), 2));
}

Drawing frillyAnkleSocks()
{
    constexpr QRgb kCotton = 0xFFFAFAFA;
    constexpr QRgb kFrill = 0xFFFFE6F0;
    constexpr QRgb kRibbon = 0xFFFFA5C3;
    Drawing d;
    const double top = b.ankleY - 16;
    for (Side side : kSides) {
        d.shape(sock(side, top), kCotton);
        // The frill stays inside every boot's shaft, so none peeks out beside one.
        const double half = legHalfWidth(top) + 2;
        const int frill = d.shape(
            onSide(scallops(b.legCentre - half, b.legCentre + half, top - 5, top + 12, 3, 6, 1), side), kFrill);
        d.flat(onSide(rect(0, top - 1, b.sheetWidth, top + 2), side), kRibbon, frill);
    }
    return d;
}

Drawing stripedKneeSocks()
{
    constexpr QRgb kCotton = 0xFFFAFAFA;
    constexpr QRgb kRed = 0xFFDC2D37;
    Drawing d;
    const double top = b.kneeY - 14;
    for (Side side : kSides) {
        const int cotton = d.shape(sock(side, top), kCotton);
        for (double y = top + 14; y < b.soleY + 6; y += 16) {
            d.flat(rect(0, y, b.sheetWidth, y + 8), kRed, cotton);
        }
        d.shape(legSection(side, top - 2, top + 10, 3), kRed);
    }
    return d;
}

// ---- shoes: over the sock feet ----

QPainterPath shoe(Side side, double top, double grow)
{
    return slab(grown(foot(side), grow), top, b.sheetHeight);
}

QPointF toeOn(Side side, QPointF offset)
{
    const QPointF p = b.toe + offset;
    return side == Side::Left ? p : QPointF(mirrorX(p.x()), p.y());
}

Drawing redStrapShoes()
{
    constexpr QRgb kRed = 0xFFD21E32;
    constexpr QRgb kSole = 0xFF781420;
    constexpr QRgb kGold = 0xFFF0C850;
    Drawing d;
    for (Side side : kSides) {
        const int body = d.shape(shoe(side, b.toe.y() - 10, 3), kRed);
        d.flat(onSide(ellipse(b.toe + QPointF(-5, 1), 6, 3, -10), side), tint(kRed), body);
        d.shape(slab(grown(foot(side), 3), b.soleY - 1, b.sheetHeight), kSole);
        const double half = b.ankleHalfWidth + 4;
        d.shape(onSide(rect(b.legCentre - half, b.toe.y() - 19, b.legCentre + half, b.toe.y() - 12), side), kRed);
        d.shape(onSide(rect(b.legCentre + half - 6, b.toe.y() - 19, b.legCentre + half, b.toe.y() - 12), side), kGold);
    }
    return d;
}

Drawing whiteTrainers()
{
    constexpr QRgb kUpper = 0xFFF8F8F8;
    constexpr QRgb kSole = 0xFFBED2EB;
    constexpr QRgb kLace = 0xFF2864DC;
    Drawing d;
    for (Side side : kSides) {
        const int upper = d.shape(shoe(side, b.ankleY - 4, 3.5), kUpper);
        QPainterPath flash(QPointF(b.toe.x() - 15, b.toe.y() + 2));
        flash.quadTo(QPointF(b.toe.x() - 4, b.toe.y() - 2), QPointF(b.legCentre - 2, b.ankleY + 4));
        d.flat(onSide(stroke(flash, 3.5), side), kLace, upper);
        const double c = b.legCentre + 1;
        for (double y = b.ankleY + 2; y < b.toe.y() - 2; y += 6) {
            d.flat(onSide(line({c - 5, y}, {c + 5, y + 5}, 2), side), kLace, upper);
            d.flat(onSide(line({c + 5, y}, {c - 5, y + 5}, 2), side), kLace, upper);
        }
        d.shape(slab(grown(foot(side), 4), b.soleY - 4, b.sheetHeight), kSole);
    }
    return d;
}

Drawing brownBoots()
{
    constexpr QRgb kBrown = 0xFF8C552D;
    constexpr QRgb kSole = 0xFF553219;
    constexpr QRgb kFleece = 0xFFEBD2A0;
    Drawing d;
    const double top = b.ankleY - 36;
    for (Side side : kSides) {
        const int boot = d.shape(legSection(side, top, b.ankleY + 10, 4.5).united(grown(foot(side), 4)), kBrown);
        d.flat(onSide(ellipse(b.toe + QPointF(-5, 0), 6, 3.5, -10), side), tint(kBrown), boot);
        d.flat(onSide(line({b.legCentre + 6, top + 14}, {b.legCentre + 6, b.ankleY + 8}, 2), side), shade(kBrown),
               boot);
        d.shape(slab(grown(foot(side), 4), b.soleY - 3, b.sheetHeight), kSole);
        d.shape(onSide(scallops(b.legCentre - legHalfWidth(top) - 6, b.legCentre + legHalfWidth(top) + 6, top - 6,
                                top + 9, 4, 4),
                       side),
                kFleece);
    }
    return d;
}

Drawing pinkBalletFlats()
{
    constexpr QRgb kPink = 0xFFFA96BE;
    constexpr QRgb kBow = 0xFFD7326E;
    Drawing d;
    for (Side side : kSides) {
        d.shape(shoe(side, b.toe.y() - 5, 2.5), kPink);
        d.shape(slab(grown(foot(side), 2.5), b.soleY, b.sheetHeight), shade(kPink));
        // The bow sits on the upper, not above it, so no sock shows beside it.
        d.shape(ellipse(toeOn(side, {-6, 1}), 6.5, 4, 20), kBow);
        d.shape(ellipse(toeOn(side, {6, 1}), 6.5, 4, -20), kBow);
        d.shape(circle(toeOn(side, {0, 1}), 3.2), kBow);
    }
    return d;
}

// ---- hats: over the top of the hair ----

Drawing strawSunHat()
{
    constexpr QRgb kStraw = 0xFFEECD78;
    constexpr QRgb kWeave = 0xFFD2AA5A;
    constexpr QRgb kRibbon = 0xFFEB5A78;
    Drawing d;
    const double band = 52;
    const int brim = d.shape(ellipse({b.axis, band}, 75, 13), kStraw);
    for (double rx : {52.0, 64.0}) {
        d.flat(stroke(ellipse({b.axis, band}, rx, rx * 13 / 75), 1.5), kWeave, brim);
    }
    const QPainterPath crown = slab(ellipse({b.axis, band}, 38, 36), 0, band).united(ellipse({b.axis, band}, 38, 6));
    const int top = d.shape(crown, kStraw);
    for (double x = b.axis - 80; x < b.axis + 80; x += 8) {
        d.flat(line({x, 0}, {x + 60, 60}, 1.3), kWeave, top);
        d.flat(line({x, 0}, {x - 60, 60}, 1.3), kWeave, top);
    }
    d.shape(crown.intersected(rect(0, band - 12, b.sheetWidth, b.sheetHeight)), kRibbon);
    const QPointF knot(b.axis - 28, band - 5);
    d.shape(polygon({knot, knot + QPointF(-10, 22), knot + QPointF(-4, 20), knot + QPointF(-1, 24), knot}), kRibbon);
    d.shape(polygon({knot, knot + QPointF(4, 24), knot + QPointF(8, 20), knot + QPointF(12, 22)}), kRibbon);
    d.shape(ellipse(knot + QPointF(-9, -3), 10, 6, 20), kRibbon);
    d.shape(ellipse(knot + QPointF(9, -3), 10, 6, -20), kRibbon);
    d.shape(circle(knot, 4.5), kRibbon);
    return d;
}

Drawing redBeret()
{
    constexpr QRgb kRed = 0xFFD72D3C;
    Drawing d;
    d.shape(line({b.axis + 10, 16}, {b.axis + 12, 8}, 5), kRed);
    const int top = d.shape(ellipse({b.axis + 6, 31}, 54, 20, -7), kRed);
    d.flat(ellipse({b.axis - 12, 24}, 22, 5, -9), tint(kRed), top);
    const QPainterPath head = ellipse({b.axis, b.hairCentreY}, b.hairHalfWidth + 2, b.hairCentreY - b.hairTop + 2);
    d.shape(slab(head, 40, 50), shade(kRed), shade(shade(kRed)));
    return d;
}

Drawing blueCap()
{
    constexpr QRgb kBlue = 0xFF3273D2;
    constexpr QRgb kPeak = 0xFF2858AA;
    constexpr QRgb kBadge = 0xFFFFD732;
    Drawing d;
    const double rim = 56;
    const QPainterPath dome = slab(ellipse({b.axis, rim}, b.hairHalfWidth + 2, 40), 0, rim);
    const int crown = d.shape(dome, kBlue);
    d.flat(ellipse({b.axis - 18, 30}, 12, 6, -25), tint(kBlue), crown);
    for (double spread : {-26.0, 26.0}) {
        QPainterPath seam(QPointF(b.axis, rim - 40));
        seam.quadTo(QPointF(b.axis + spread * 0.9, rim - 30), QPointF(b.axis + spread, rim));
        d.flat(stroke(seam, 2), shade(kBlue), crown);
    }
    d.shape(star({b.axis, rim - 17}, 9, 4, 5, 0), kBadge);
    d.shape(circle({b.axis, rim - 40}, 4.5), kBlue);
    d.shape(slab(ellipse({b.axis, rim - 2}, 52, 13), rim - 3, b.sheetHeight), kPeak);
    return d;
}

Drawing knittedHat()
{
    constexpr QRgb kTeal = 0xFF28A5A0;
    constexpr QRgb kCream = 0xFFF5EBD2;
    Drawing d;
    const double cuffTop = 44;
    const int dome = d.shape(slab(ellipse({b.axis, 60}, b.hairHalfWidth + 2, 44), 0, cuffTop + 4), kTeal);
    for (double y = 22; y < cuffTop + 4; y += 8) {
        for (double x = b.axis - 52; x < b.axis + 52; x += 8) {
            QPainterPath stitch(QPointF(x - 3, y - 3));
            stitch.lineTo(x, y + 1);
            stitch.lineTo(x + 3, y - 3);
            d.flat(stroke(stitch, 1.6), shade(kTeal), dome);
        }
    }
    QPainterPath cuffPath;
    cuffPath.addRoundedRect(QRectF(b.axis - 50, cuffTop, 100, 20), 8, 8);
    const int cuff = d.shape(cuffPath, kCream);
    for (double x = b.axis - 48; x < b.axis + 50; x += 6) {
        d.flat(rect(x - 0.8, cuffTop, x + 0.8, cuffTop + 20), shade(kCream), cuff);
    }
    QPainterPath pompom = circle({b.axis, 17}, 9);
    for (int i = 0; i < 10; ++i) {
        const double angle = 2 * std::numbers::pi * i / 10;
        pompom = pompom.united(circle(QPointF(b.axis, 17) + QPointF(std::cos(angle), std::sin(angle)) * 8, 4.5));
    }
    d.shape(pompom, kCream);
    return d;
}

}  // namespace

Drawing drawGarment(int code, int item)
{
    // By category code (skirts, blouses, socks, shoes, hats), then item number.
    static const std::array<std::vector<Drawing (*)()>, 5> drawings {{
        {redPleatedMini, denimALine, yellowPolkaDots, greenTartan, pinkTutu, purpleFlowers, orangeRuffle},
        {whiteLaceCollar, skyStarTee, sailorTop, pinkButtons, yellowPuffs, greenHoodie, redHeart},
        {frillyAnkleSocks, stripedKneeSocks},
        {redStrapShoes, whiteTrainers, brownBoots, pinkBalletFlats},
        {strawSunHat, redBeret, blueCap, knittedHat},
    }};
    return drawings.at(static_cast<std::size_t>(code - 1)).at(static_cast<std::size_t>(item - 1))();
}

}  // namespace art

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
// Cloth keeps its own fill in the light and gets its shade from the folds each garment draws.
constexpr Tones kCloth = kNoTones;
// Sleeves, socks and shoes are round like the limbs inside them.
constexpr Tones kTube {4, 2, 2};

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

// ---- skirts: drawn upright on her hips, then turned with them; inside the blouses above their hem, clear of
// her hanging hand ----

double skirtTop()
{
    return b.waistY + 4;
}

double blouseHem()
{
    return b.vestHem + 7;
}

// Where a skirt starts to flare: a little above the blouses' hem, out of sight, so that turned with her hips it
// still meets every hem on both sides.
double flareTop()
{
    return blouseHem() - 6;
}

// How far from her middle a skirt may reach at height y and stay clear of her hanging forearm in its widest cuff
// and of her hand, with a gap that reads as wall between them; below them it widens no faster than a skirt flares.
double handRoom(double y)
{
    constexpr double kGap = 6.5;
    constexpr double kFlare = 1.3;
    static const std::vector<double> reach = [] {
        const QPainterPath arm
            = pelvisTurn().inverted().map(armSection(Side::Left, 0.4, 1, 4.5).united(hand(Side::Left)));
        std::vector<double> rows(static_cast<std::size_t>(b.sheetHeight), -1);
        for (int row = 0; row < b.sheetHeight; ++row) {
            const QRectF box = arm.intersected(rect(0, row, b.axis, row + 1)).boundingRect();
            if (!box.isEmpty()) {
                rows[static_cast<std::size_t>(row)] = box.right();
            }
        }
        return rows;
    }();
    double room = b.sheetWidth;
    for (int row = 0; row < std::min(static_cast<int>(y), b.sheetHeight); ++row) {
        if (reach[static_cast<std::size_t>(row)] >= 0) {
            room = std::min(room, b.axis - reach[static_cast<std::size_t>(row)] - kGap + (y - row) * kFlare);
        }
    }
    return room;
}

double skirtHalf(Side side, double y, double hem, double hemHalf)
{
    if (y < flareTop()) {
        return pelvisHalfWidth(side, std::min(y, b.hipY)) + 1.5;
    }
    const double top = std::max(pelvisHalfWidth(Side::Left, flareTop()), pelvisHalfWidth(Side::Right, flareTop())) + 3;
    const double half = top + (hemHalf - top) * (y - flareTop()) / (hem - flareTop());
    return std::min(half, handRoom(y));
}

// The point at height y, a fraction `across` of the way from the skirt's left side to its right.
QPointF skirtPoint(double across, double y, double hem, double hemHalf)
{
    const double left = b.axis - skirtHalf(Side::Left, y, hem, hemHalf);
    const double right = b.axis + skirtHalf(Side::Right, y, hem, hemHalf);
    return {left + (right - left) * across, y};
}

// One side of a skirt from the waist down to `bottom`, a point every two pixels.
std::vector<QPointF> skirtSide(Side side, double bottom, double hem, double hemHalf)
{
    std::vector<QPointF> points;
    for (double y = skirtTop();; y = std::min(bottom, y + 2)) {
        points.push_back(skirtPoint(side == Side::Left ? 0 : 1, y, hem, hemHalf));
        if (y >= bottom) {
            break;
        }
    }
    return points;
}

// The hem's height a fraction `across` of the way over: bowed down by `curve` in the middle, rippling in `waves`
// soft folds `depth` deep.
double hemAt(double across, double hem, double curve, int waves, double depth)
{
    const double bow = hem - curve * (2 * across - 1) * (2 * across - 1);
    return bow + depth * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * waves * across));
}

QPainterPath skirtShape(double hem, double hemHalf, double curve, int waves = 0, double depth = 0)
{
    std::vector<QPointF> outline = skirtSide(Side::Left, hem - curve, hem, hemHalf);
    const QPointF left = outline.back();
    const QPointF right = skirtPoint(1, hem - curve, hem, hemHalf);
    constexpr int kSteps = 60;
    for (int i = 1; i < kSteps; ++i) {
        const double across = double(i) / kSteps;
        outline.emplace_back(left.x() + (right.x() - left.x()) * across, hemAt(across, hem, curve, waves, depth));
    }
    const std::vector<QPointF> rightSide = skirtSide(Side::Right, hem - curve, hem, hemHalf);
    outline.insert(outline.end(), rightSide.rbegin(), rightSide.rend());
    return polygon(outline);
}

// Where a flared skirt's cloth folds: the shade in a wedge rising from each dip of the hem, the light on each swell.
struct Folds {
    QPainterPath shade;
    QPainterPath light;
};

Folds flareFolds(double hem, double hemHalf, double curve, int waves, double rise)
{
    Folds folds;
    const QPointF left = skirtPoint(0, hem - curve, hem, hemHalf);
    const QPointF right = skirtPoint(1, hem - curve, hem, hemHalf);
    const double width = (right.x() - left.x()) / waves;
    for (int i = 1; i < waves; ++i) {
        const double x = left.x() + width * i;
        const QPointF top = skirtPoint(double(i) / waves, hem - rise, hem, hemHalf);
        folds.shade.addPath(polygon({top, {x - width * 0.28, hem + 12}, {x + width * 0.14, hem + 12}}));
    }
    for (int i = 0; i < waves; ++i) {
        const double x = left.x() + width * (i + 0.35);
        const QPointF top = skirtPoint((i + 0.35) / waves, hem - rise * 0.6, hem, hemHalf);
        folds.light.addPath(polygon({top, {x - width * 0.07, hem + 12}, {x + width * 0.05, hem + 12}}));
    }
    return folds;
}

void paintFolds(Drawing &d, int body, QRgb fill, const Folds &folds)
{
    d.flat(folds.shade, shadeTone(fill), body);
    d.flat(folds.light, lightTone(fill), body);
}

// A printed motif keeps the fold's shade where it crosses one.
void print(Drawing &d, int body, const QPainterPath &motif, QRgb colour, const Folds &folds)
{
    d.flat(motif, colour, body);
    d.flat(motif.intersected(folds.shade), shadeTone(colour), body);
}

void waistband(Drawing &d, QRgb colour, double height)
{
    const double left = b.axis - pelvisHalfWidth(Side::Left, skirtTop()) - 1.5;
    const double right = b.axis + pelvisHalfWidth(Side::Right, skirtTop()) + 1.5;
    d.shape(rect(left, skirtTop() - 2, right, skirtTop() + height), colour, {2, 0, 0});
}

// From the upright pelvis drawing onto her hips; above the blouses' hem the skirt stays within every blouse.
Drawing onHips(Drawing d)
{
    d.map(pelvisTurn());
    d.clip(grown(torso(), 1.5).united(rect(0, blouseHem(), b.sheetWidth, b.sheetHeight)));
    return d;
}

Drawing redPleatedMini()
{
    constexpr QRgb kRed = 0xFFDC2832;
    constexpr int kPleats = 10;
    const double hem = 332;
    const double hemHalf = 54;
    Drawing d;
    // Each pleat ends in its own point, so the hem zigzags as pleats do.
    std::vector<QPointF> outline = skirtSide(Side::Left, hem - 6, hem, hemHalf);
    for (int i = 1; i < kPleats * 2; ++i) {
        const QPointF p = skirtPoint(i / (2.0 * kPleats), hem - 6, hem, hemHalf);
        outline.emplace_back(p.x(), hem - (i % 2 == 0 ? 5 : 0) - 3 * std::pow((i - kPleats) / double(kPleats), 2));
    }
    const std::vector<QPointF> rightSide = skirtSide(Side::Right, hem - 6, hem, hemHalf);
    outline.insert(outline.end(), rightSide.rbegin(), rightSide.rend());
    const int body = d.shape(polygon(outline), kRed, kCloth);
    // Knife pleats: each folds under at its right edge, into shade, with its left edge catching the light.
    for (int i = 0; i < kPleats; ++i) {
        const double from = (i + 0.62) / kPleats;
        const double to = (i + 1.0) / kPleats;
        const QPointF topFrom = skirtPoint(from, skirtTop() + 12, hem, hemHalf);
        const QPointF topTo = skirtPoint(to, skirtTop() + 12, hem, hemHalf);
        const QPointF bottomFrom = skirtPoint(from, hem + 6, hem, hemHalf);
        const QPointF bottomTo = skirtPoint(to, hem + 6, hem, hemHalf);
        d.flat(polygon({topFrom + QPointF(2, 0), topTo, bottomTo, bottomFrom}), shadeTone(kRed), body);
        const QPointF lightTop = skirtPoint(i / double(kPleats), skirtTop() + 16, hem, hemHalf);
        const QPointF lightBottom = skirtPoint(i / double(kPleats), hem + 6, hem, hemHalf);
        d.flat(line(lightTop + QPointF(1.5, 0), lightBottom + QPointF(2, 0), 2), lightTone(kRed), body);
    }
    waistband(d, kRed, 11);
    return onHips(d);
}

Drawing denimALine()
{
    constexpr QRgb kDenim = 0xFF426EAA;
    constexpr QRgb kStitch = 0xFFF5962A;
    constexpr QRgb kBrass = 0xFFE6BE50;
    const double hem = 350;
    const double hemHalf = 58;
    Drawing d;
    const int body = d.shape(skirtShape(hem, hemHalf, 5), kDenim, kCloth);
    paintFolds(d, body, kDenim, flareFolds(hem, hemHalf, 5, 3, 46));
    QPainterPath hemLine(skirtPoint(0, hem - 14, hem, hemHalf) + QPointF(4, 0));
    hemLine.quadTo(QPointF(b.axis, hem - 1), skirtPoint(1, hem - 14, hem, hemHalf) - QPointF(4, 0));
    d.flat(dashed(hemLine, 4, 3, 1.8), kStitch, body);
    // The front seam, stitched twice.
    for (double dx : {-2.5, 2.5}) {
        QPainterPath seam(QPointF(b.axis + dx, skirtTop() + 12));
        seam.lineTo(b.axis + dx, hem + 2);
        d.flat(dashed(seam, 4, 3, 1.6), kStitch, body);
    }
    d.flat(line({b.axis, skirtTop() + 12}, {b.axis, hem + 4}, 1.5), shade(kDenim), body);
    for (Side side : kSides) {
        const double sign = side == Side::Left ? -1 : 1;
        const double edge = b.axis + sign * (pelvisHalfWidth(side, skirtTop() + 26) + 1);
        QPainterPath pocket(QPointF(edge, skirtTop() + 28));
        pocket.quadTo(QPointF(b.axis + sign * 22, skirtTop() + 28), QPointF(b.axis + sign * 18, skirtTop() + 11));
        d.flat(stroke(pocket, 2.5), shade(kDenim), body);
        QPainterPath pocketStitch(QPointF(edge, skirtTop() + 33));
        pocketStitch.quadTo(QPointF(b.axis + sign * 17, skirtTop() + 33), QPointF(b.axis + sign * 13, skirtTop() + 11));
        d.flat(dashed(pocketStitch, 4, 3, 1.8), kStitch, body);
    }
    waistband(d, kDenim, 12);
    for (double dx : {-26.0, 26.0}) {
        d.shape(rect(b.axis + dx - 2.5, skirtTop() - 3, b.axis + dx + 2.5, skirtTop() + 13), kDenim, kCloth);
    }
    QPainterPath band(QPointF(b.axis - 40, skirtTop() + 7));
    band.lineTo(b.axis + 40, skirtTop() + 7);
    d.flat(dashed(band, 4, 3, 1.6), kStitch);
    d.shape(circle({b.axis, skirtTop() + 4}, 4.5), kBrass);
    return onHips(d);
}

Drawing yellowPolkaDots()
{
    constexpr QRgb kYellow = 0xFFFFD63C;
    constexpr int kWaves = 5;
    const double hem = 338;
    const double hemHalf = 62;
    Drawing d;
    const int body = d.shape(skirtShape(hem, hemHalf, 7, kWaves, 4), kYellow, kCloth);
    const Folds folds = flareFolds(hem, hemHalf, 7, kWaves, 58);
    paintFolds(d, body, kYellow, folds);
    QPainterPath dots;
    for (int row = 0; row < 7; ++row) {
        for (int col = -5; col <= 5; ++col) {
            dots.addPath(circle({b.axis + col * 17 + (row % 2) * 8.5, skirtTop() + 20 + row * 15}, 4.5));
        }
    }
    print(d, body, dots, kWhite, folds);
    waistband(d, kYellow, 10);
    return onHips(d);
}

Drawing greenTartan()
{
    constexpr QRgb kGreen = 0xFF288C50;
    constexpr QRgb kDarkGreen = 0xFF19643A;
    constexpr QRgb kRedLine = 0xFFE03C3C;
    constexpr QRgb kYellowLine = 0xFFF5D246;
    constexpr QRgb kSilver = 0xFFD2D7DC;
    constexpr int kPleats = 8;
    const double hem = 336;
    const double hemHalf = 56;
    Drawing d;
    const int body = d.shape(skirtShape(hem, hemHalf, 3), kGreen, kCloth);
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
    // The pleats' folds, shade over the check.
    for (int i = 1; i < kPleats; ++i) {
        const QPointF top = skirtPoint(i / double(kPleats), skirtTop() + 14, hem, hemHalf);
        const QPointF bottom = skirtPoint(i / double(kPleats), hem + 4, hem, hemHalf);
        d.flat(polygon({top, bottom, bottom + QPointF(4, 0)}), 0xFF124A2A, body);
    }
    waistband(d, kDarkGreen, 10);
    const QPointF pin = skirtPoint(0.8, hem - 36, hem, hemHalf);
    d.shape(line(pin, pin + QPointF(0, 22), 3.5), kSilver);
    d.shape(circle(pin + QPointF(0, 24), 3.5), kRedLine);
    return onHips(d);
}

// Half the tutu's width at height y: as any skirt's to the blouses' hem, then belling out, slowly beside her
// hand and wide below it.
double tutuHalf(Side side, double y)
{
    constexpr double kHem = 370;
    constexpr double kHemHalf = 80;
    if (y < flareTop()) {
        return skirtHalf(side, y, kHem, kHemHalf);
    }
    const double top = std::max(pelvisHalfWidth(Side::Left, flareTop()), pelvisHalfWidth(Side::Right, flareTop())) + 3;
    const double f = (y - flareTop()) / (kHem - flareTop());
    return std::min(top + (kHemHalf - top) * f * f, handRoom(y));
}

// One tier of the tutu, its hem a frill of round scallops.
QPainterPath tutuTier(double hem, int scallops)
{
    const double depth = 6;
    std::vector<QPointF> left;
    std::vector<QPointF> right;
    for (double y = skirtTop();; y = std::min(hem - depth, y + 2)) {
        left.emplace_back(b.axis - tutuHalf(Side::Left, y), y);
        right.emplace_back(b.axis + tutuHalf(Side::Right, y), y);
        if (y >= hem - depth) {
            break;
        }
    }
    QPainterPath path(left.front());
    for (const QPointF &p : left) {
        path.lineTo(p);
    }
    const double x0 = left.back().x();
    const double width = (right.back().x() - x0) / scallops;
    for (int i = 0; i < scallops; ++i) {
        path.quadTo(QPointF(x0 + (i + 0.5) * width, hem + depth), QPointF(x0 + (i + 1) * width, hem - depth));
    }
    for (auto it = right.rbegin(); it != right.rend(); ++it) {
        path.lineTo(*it);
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
    // Each tier lies over the one below, its scallops shading the tulle beneath.
    const struct {
        double hem;
        int scallops;
        QRgb colour;
    } tiers[] = {{370, 13, kTulle}, {348, 11, kTulleMiddle}, {322, 9, kTulleTop}};
    int top = -1;
    for (const auto &tier : tiers) {
        top = d.shape(tutuTier(tier.hem, tier.scallops), tier.colour, kCloth);
        d.flat(tutuTier(tier.hem, tier.scallops).translated(0, -7).subtracted(tutuTier(tier.hem - 8, tier.scallops)),
               lightTone(tier.colour), top);
    }
    for (int i = 0; i < 7; ++i) {
        const double x = b.axis - 36 + i * 12;
        d.flat(star({x, 286 + (i % 3) * 9.0}, 3.2, 1.3, 4, 0), kWhite, top);
    }
    waistband(d, kSatin, 10);
    for (double sign : {-1.0, 1.0}) {
        d.shape(ellipse({b.axis + sign * 9, skirtTop() + 4}, 9, 6, sign * 15), kSatin);
    }
    d.shape(circle({b.axis, skirtTop() + 4}, 4.5), kSatin);
    return onHips(d);
}

Drawing purpleFlowers()
{
    constexpr QRgb kPurple = 0xFF8250B4;
    constexpr QRgb kPetal = 0xFFFFC8E6;
    constexpr QRgb kHeart = 0xFFFFDC5A;
    constexpr int kWaves = 6;
    const double hem = 470;
    const double hemHalf = 64;
    Drawing d;
    const int body = d.shape(skirtShape(hem, hemHalf, 6), kPurple, kCloth);
    const Folds folds = flareFolds(hem, hemHalf, 6, kWaves, 150);
    paintFolds(d, body, kPurple, folds);
    QPainterPath petals;
    QPainterPath hearts;
    for (int row = 0; row < 10; ++row) {
        for (int col = -4; col <= 4; ++col) {
            const QPointF at(b.axis + col * 22 + (row % 2) * 11, skirtTop() + 22 + row * 22);
            for (int petal = 0; petal < 5; ++petal) {
                const double angle = 2 * std::numbers::pi * petal / 5 + row;
                petals.addPath(circle(at + QPointF(std::cos(angle), std::sin(angle)) * 3.6, 2.7));
            }
            hearts.addPath(circle(at, 1.9));
        }
    }
    petals.setFillRule(Qt::WindingFill);
    print(d, body, petals, kPetal, folds);
    d.flat(hearts, kHeart, body);
    waistband(d, kPurple, 11);
    return onHips(d);
}

Drawing orangeRuffle()
{
    constexpr QRgb kOrange = 0xFFF58C28;
    constexpr QRgb kRuffle = 0xFFFFB45A;
    const double hem = 316;
    const double hemHalf = 52;
    Drawing d;
    const int body = d.shape(skirtShape(hem, hemHalf, 3), kOrange, kCloth);
    paintFolds(d, body, kOrange, flareFolds(hem, hemHalf, 3, 4, 34));
    // The ruffle is sewn on over the skirt's hem, so skirt and ruffle are one piece; it flares below her hand.
    const double top = hem - 16;
    const double bottom = 340;
    constexpr int kScallops = 11;
    std::vector<QPointF> left;
    std::vector<QPointF> right;
    for (double y = top;; y = std::min(bottom - 5, y + 2)) {
        const double spread = 2 + (y - top) * 0.35;
        left.emplace_back(b.axis - std::min(skirtHalf(Side::Left, y, hem, hemHalf) + spread, handRoom(y)), y);
        right.emplace_back(b.axis + std::min(skirtHalf(Side::Right, y, hem, hemHalf) + spread, handRoom(y)), y);
        if (y >= bottom - 5) {
            break;
        }
    }
    QPainterPath frill(left.front());
    for (const QPointF &p : left) {
        frill.lineTo(p);
    }
    const double x0 = left.back().x();
    const double width = (right.back().x() - x0) / kScallops;
    for (int i = 0; i < kScallops; ++i) {
        frill.quadTo(QPointF(x0 + (i + 0.5) * width, bottom + 5), QPointF(x0 + (i + 1) * width, bottom - 5));
    }
    for (auto it = right.rbegin(); it != right.rend(); ++it) {
        frill.lineTo(*it);
    }
    frill.closeSubpath();
    const int ruffle = d.shape(frill, kRuffle, kCloth);
    // Gathers: folds fanning down from the seam.
    for (int i = 1; i < kScallops; ++i) {
        const double x = x0 + i * width;
        d.flat(polygon({{b.axis + (x - b.axis) * 0.8, top + 4}, {x - 2.5, bottom + 6}, {x + 1.5, bottom + 6}}),
               shadeTone(kRuffle), ruffle);
    }
    d.shape(rect(left.front().x() - 1, top - 1, right.front().x() + 1, top + 4), shadeTone(kOrange), {0, 0, 0});
    waistband(d, kOrange, 10);
    return onHips(d);
}

// ---- blouses: over the trunk and the tops of the arms; a lock of her hair falls in front of them ----

QPainterPath neckHole()
{
    return ellipse({b.axis, b.neckBaseY - 5}, b.axis - b.neckLeft + 2.5, 10);
}

QPainterPath trunk(double hem)
{
    return slab(grown(torso(), 2.5), b.neckBaseY - 8, hem).subtracted(neckHole());
}

// Cloth drapes from under her arms and gathers a little above the hem; the side away from the light is in shade.
void drape(Drawing &d, int body, QRgb colour)
{
    const QRgb fold = shadeTone(colour);
    const QPainterPath cloth = trunk(blouseHem());
    d.flat(cloth.subtracted(cloth.translated(-5, 0)), fold, body);
    for (Side side : kSides) {
        const double sign = side == Side::Left ? 1 : -1;
        const double x = b.axis - sign * (b.axis - b.shoulderLeft - 2);
        QPainterPath under(QPointF(x, b.shoulderY + 20));
        under.quadTo(QPointF(x + sign * 9, b.shoulderY + 36), QPointF(x + sign * 6, b.shoulderY + 58));
        d.flat(stroke(under, 2.5), fold, body);
        for (double dx : {12.0, 28.0}) {
            const double fx = b.axis - sign * dx;
            d.flat(polygon({{fx, blouseHem() - 20}, {fx - 2.5, blouseHem() + 2}, {fx + 2, blouseHem() + 2}}), fold,
                   body);
        }
    }
}

// The blouse's body and sleeves, the sleeves ending `sleeve` of the way from shoulder to wrist; returns its body.
int blouse(Drawing &d, QRgb colour, double sleeve)
{
    d.behind(lock(Side::Left));
    for (Side side : kSides) {
        d.shape(armSection(side, 0, sleeve, 3), colour, kTube);
    }
    const int body = d.shape(trunk(blouseHem()), colour, kCloth);
    drape(d, body, colour);
    return body;
}

// A band round the end of a short sleeve.
void sleeveBand(Drawing &d, QRgb colour, double sleeve, double width)
{
    for (Side side : kSides) {
        d.shape(armSection(side, sleeve - width, sleeve, 3.5), colour, kTube);
    }
}

// From a point on her arm, `t` of the way from shoulder to wrist: +y down the arm, +x across it.
QTransform armFrame(Side side, double t)
{
    const QPointF at = alongArm(side, t);
    const QPointF along = armDirection(side, t);
    QTransform frame;
    frame.translate(at.x(), at.y());
    frame.rotate(std::atan2(-along.x(), along.y()) * 180 / std::numbers::pi);
    return frame;
}

Drawing whiteLaceCollar()
{
    constexpr QRgb kCotton = 0xFFF8F8FA;
    constexpr QRgb kLace = 0xFFFFF6E1;
    constexpr QRgb kEyelet = 0xFFDCCDB9;
    constexpr QRgb kPearl = 0xFFE6E1F0;
    Drawing d;
    blouse(d, kCotton, 0.3);
    // A frill of lace round each sleeve's end.
    for (Side side : kSides) {
        const QTransform frame = armFrame(side, 0.3);
        const double half = 15;
        d.shape(frame.map(scallops(-half, half, -5, 6, 5, 3.5, 1.5)), kLace, kCloth);
    }
    for (Side side : kSides) {
        const double sign = side == Side::Left ? 1 : -1;
        std::vector<QPointF> flap;
        for (const QPointF &p : std::vector<QPointF> {{-1, 5}, {-10, 0}, {-20, 4}, {-23, 15}, {-15, 23}, {-4, 19}}) {
            flap.emplace_back(b.axis + sign * p.x(), b.neckBaseY + p.y());
        }
        const QPainterPath collar = smoothClosed(flap);
        QPainterPath rim;
        for (double s = 0.08; s < 0.95; s += 0.07) {
            rim.addPath(circle(collar.pointAtPercent(s), 3.4));
        }
        rim.setFillRule(Qt::WindingFill);
        d.shape(rim.intersected(rect(0, b.neckBaseY + 3, b.sheetWidth, b.sheetHeight)), kLace, kCloth);
        const int piece = d.shape(collar, kLace, kCloth);
        for (double s = 0.2; s < 0.9; s += 0.1) {
            const QPointF edge = collar.pointAtPercent(s);
            const QPointF towards = QPointF(b.axis - sign * 10, b.neckBaseY + 10) - edge;
            d.flat(circle(edge + towards * 0.35, 1.4), kEyelet, piece);
        }
    }
    for (int i = 0; i < 4; ++i) {
        d.shape(circle({b.axis, b.neckBaseY + 36 + i * 24.0}, 3.2), kPearl);
    }
    return d;
}

Drawing skyStarTee()
{
    constexpr QRgb kSky = 0xFF6EBEF0;
    constexpr QRgb kStar = 0xFFFFD732;
    Drawing d;
    blouse(d, kSky, 0.32);
    sleeveBand(d, kSky, 0.32, 0.04);
    d.shape(slab(grown(neckHole(), 3.5), b.neckBaseY - 4, b.sheetHeight).subtracted(neckHole()), shadeTone(kSky),
            shade(kSky), kCloth);
    const int sign = d.shape(star({b.axis, b.shoulderY + 56}, 25, 11, 5, 0), kStar, kEdgeTones);
    d.flat(star({b.axis - 5, b.shoulderY + 50}, 8, 3.5, 5, 0), tint(kStar), sign);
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
        d.shape(armSection(side, 0.22, 0.3, 3.5), kNavy, kTube);
        d.flat(armSection(side, 0.25, 0.265, 4), kSailWhite);
    }
    const double top = b.neckBaseY - 3;
    const double tip = b.shoulderY + 60;
    const QPainterPath opening = polygon({{b.axis - 13, top}, {b.axis + 13, top}, {b.axis, tip - 22}});
    const int dickey = d.shape(opening.united(neckHole()).intersected(rect(0, top, b.sheetWidth, b.sheetHeight)),
                               kSailWhite, kCloth);
    for (double y = top + 8; y < tip; y += 9) {
        d.flat(rect(0, y, b.sheetWidth, y + 4), kNavy, dickey);
    }
    // The square collar: its flaps lie on her shoulders and meet in a point on her chest.
    const QPainterPath outer = polygon({{b.axis - 42, b.shoulderY - 2},
                                        {b.axis - 15, top - 2},
                                        {b.axis + 15, top - 2},
                                        {b.axis + 42, b.shoulderY - 2},
                                        {b.axis + 40, b.shoulderY + 14},
                                        {b.axis, tip},
                                        {b.axis - 40, b.shoulderY + 14}});
    const int collar = d.shape(outer.subtracted(grown(opening, 1)).subtracted(neckHole()), kNavy, {3, 0, 0});
    for (double sign : {-1.0, 1.0}) {
        d.flat(line({b.axis + sign * 35, b.shoulderY + 8}, {b.axis + sign * 4, tip - 10}, 2), kSailWhite, collar);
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
        const int cuff = d.shape(armSection(side, 0.88, 1, 4.5), kPink, kTube);
        d.flat(armSection(side, 0.88, 0.9, 6), shadeTone(kPink), cuff);
    }
    d.flat(rect(b.axis - 6, b.neckBaseY + 2, b.axis + 6, blouseHem() + 4), lightTone(kPink), body);
    d.flat(rect(b.axis + 4, b.neckBaseY + 2, b.axis + 6, blouseHem() + 4), shadeTone(kPink), body);
    for (double sign : {-1.0, 1.0}) {
        d.shape(polygon({{b.axis + sign * 1, b.neckBaseY + 5},
                         {b.axis + sign * 14, b.neckBaseY - 6},
                         {b.axis + sign * 22, b.neckBaseY + 2},
                         {b.axis + sign * 16, b.neckBaseY + 14}}),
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
    d.behind(lock(Side::Left));
    for (Side side : kSides) {
        const QTransform shoulder = armFrame(side, 0.06);
        const int puff = d.shape(shoulder.map(ellipse({0, 10}, 20, 18)), kYellow, kTube);
        // Gathered into the band round her arm.
        for (int i = -2; i <= 2; ++i) {
            d.flat(shoulder.map(line({i * 6.0, 28}, {i * 4.5, 16}, 2)), shadeTone(kYellow), puff);
        }
        d.shape(armSection(side, 0.24, 0.29, 2.5), kYellow, kTube);
    }
    const int body = d.shape(trunk(blouseHem()), kYellow, kCloth);
    drape(d, body, kYellow);
    // Smocking across the chest.
    for (int row = 0; row < 3; ++row) {
        QPainterPath smock(QPointF(b.axis - 30, b.shoulderY + 18 + row * 7));
        for (int i = 0; i < 10; ++i) {
            smock.lineTo(b.axis - 27 + i * 6, b.shoulderY + 18 + row * 7 + (i % 2 == 0 ? 3 : 0));
        }
        d.flat(stroke(smock, 1.5), shade(kYellow), body);
    }
    d.shape(slab(grown(neckHole(), 4), b.neckBaseY - 4, b.sheetHeight).subtracted(neckHole()), kWhite, kCloth);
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
    const QRgb rib = shadeTone(kGreen);
    for (Side side : kSides) {
        const int cuff = d.shape(armSection(side, 0.86, 1, 4.5), kGreen, kTube);
        for (double across = -12; across <= 12; across += 4) {
            const QPointF from = armFrame(side, 0.86).map(QPointF(across, 0));
            d.flat(line(from, from + armDirection(side, 0.9) * 20, 1.3), rib, cuff);
        }
    }
    const int hem = d.shape(slab(grown(torso(), 3), blouseHem() - 14, blouseHem()), kGreen, kCloth);
    for (double x = b.axis - 42; x <= b.axis + 42; x += 5) {
        d.flat(rect(x - 0.8, blouseHem() - 14, x + 0.8, blouseHem()), rib, hem);
    }
    // The hood lies on her shoulders, rolled round behind her neck, its lining showing along its top.
    const QPainterPath hood = ellipse({b.axis, b.neckBaseY + 2}, 38, 17).subtracted(neckHole());
    const int roll = d.shape(hood, kGreen, {4, 2, 2});
    d.flat(ellipse({b.axis, b.neckBaseY - 2}, 27, 9).subtracted(neckHole()), kLining, roll);
    for (double sign : {-1.0, 1.0}) {
        const double x = b.axis + sign * 8;
        d.shape(line({x, b.neckBaseY + 12}, {x + sign * 2, b.neckBaseY + 48}, 3), kCord);
        d.shape(rect(x + sign * 2 - 2.5, b.neckBaseY + 46, x + sign * 2 + 2.5, b.neckBaseY + 54), kCord);
    }
    const double top = b.waistY - 36;
    const double bottom = blouseHem() - 14;
    const QPainterPath pocket
        = polygon({{b.axis - 22, top}, {b.axis + 22, top}, {b.axis + 34, bottom}, {b.axis - 34, bottom}});
    const int pouch = d.shape(pocket, kGreen, kCloth);
    d.flat(pocket.subtracted(pocket.translated(0, 4)), lightTone(kGreen), pouch);
    for (double sign : {-1.0, 1.0}) {
        d.flat(line({b.axis + sign * 22, top + 2}, {b.axis + sign * 33, bottom - 2}, 3), kLining, pouch);
    }
    return d;
}

Drawing redHeart()
{
    constexpr QRgb kRed = 0xFFE12D3C;
    constexpr QRgb kHeartWhite = 0xFFFFFAFA;
    Drawing d;
    blouse(d, kRed, 0.22);
    sleeveBand(d, kRed, 0.22, 0.04);
    d.shape(slab(grown(neckHole(), 3.5), b.neckBaseY - 4, b.sheetHeight).subtracted(neckHole()), shadeTone(kRed),
            shade(kRed), kCloth);
    const int heart = d.shape(art::heart({b.axis, b.shoulderY + 56}, 46), kHeartWhite, {3, 0, 0});
    d.flat(ellipse({b.axis - 11, b.shoulderY + 44}, 5, 3.5, -30), kWhite, heart);
    return d;
}

// ---- socks: from their top down over the foot, a little wider than the leg so her outline hides ----

QPainterPath sock(Side side, double top)
{
    return legSection(side, top, ankle(side).y() + 6, 2).united(grown(foot(side), 2));
}

Drawing frillyAnkleSocks()
{
    constexpr QRgb kCotton = 0xFFFAFAFA;
    constexpr QRgb kFrill = 0xFFFFE6F0;
    constexpr QRgb kRibbon = 0xFFFFA5C3;
    Drawing d;
    for (Side side : kSides) {
        const double top = ankle(side).y() - 20;
        d.shape(sock(side, top), kCotton, kTube);
        // The frill stays inside every boot's shaft, so none peeks out beside one, and well above every trainer.
        const double half = legHalfWidth(side, top) + 3;
        const double x = legCentre(side, top);
        const int frill = d.shape(scallops(x - half, x + half, top - 5, top + 7, 3, 4, 0.5), kFrill, kCloth);
        d.flat(rect(0, top - 1, b.sheetWidth, top + 2), kRibbon, frill);
    }
    return d;
}

Drawing stripedKneeSocks()
{
    constexpr QRgb kCotton = 0xFFFAFAFA;
    constexpr QRgb kRed = 0xFFDC2D37;
    Drawing d;
    for (Side side : kSides) {
        const double top = b.standingLeg[2].at.y() - 14;
        const int cotton = d.shape(sock(side, top), kCotton, kTube);
        for (double y = top + 14; y < b.soleY + 6; y += 16) {
            d.flat(rect(0, y, b.sheetWidth, y + 8), kRed, cotton);
        }
        // A ribbed cuff below her knee.
        const int cuff = d.shape(legSection(side, top - 2, top + 10, 3), kRed, kTube);
        for (double dx = -14; dx <= 14; dx += 4) {
            const double x = legCentre(side, top) + dx;
            d.flat(rect(x - 0.6, top - 2, x + 0.6, top + 10), shadeTone(kRed), cuff);
        }
    }
    return d;
}

// ---- shoes: over the sock feet, drawn in each foot's own frame; their tops are level across the foot, so that
// no sock shows beside them ----

QPainterPath onFoot(Side side, const QPainterPath &path)
{
    return footFrame(side).map(path);
}

// The foot grown by `grow`, from height `top` of the sheet down.
QPainterPath shoe(Side side, double top, double grow)
{
    return slab(grown(foot(side), grow), top, b.sheetHeight);
}

// The foot's top, where a low shoe leaves it bare: an oval over the instep in the foot's frame.
QPainterPath instep(Side side, double toeward)
{
    return onFoot(side, ellipse({0.5, 4}, 8.5, toeward - 4));
}

Drawing redStrapShoes()
{
    constexpr QRgb kRed = 0xFFD21E32;
    constexpr QRgb kSole = 0xFF781420;
    constexpr QRgb kGold = 0xFFF0C850;
    Drawing d;
    for (Side side : kSides) {
        const double top = ankle(side).y() + 12;
        const int body = d.shape(shoe(side, top, 3).subtracted(instep(side, 22)), kRed, kTube);
        d.flat(onFoot(side, ellipse({5, 34}, 5, 3, -10)), tint(kRed), body);
        d.shape(onFoot(side, footInFrame().intersected(rect(-30, 40.5, 30, 60)))
                    .united(slab(grown(foot(side), 3), b.soleY - 1, b.sheetHeight)),
                kSole, kNoTones);
        // The strap crosses the instep level from one side of the shoe to the other, its ends sewn to both.
        d.shape(grown(foot(side), 3).intersected(rect(0, top - 6, b.sheetWidth, top + 1)), kRed, kEdgeTones);
        const QPointF buckle = footFrame(side).map(QPointF(-9, 10));
        d.shape(rect(buckle.x() - 2.5, top - 6.5, buckle.x() + 2.5, top + 1.5), kGold, kEdgeTones);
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
        const int upper = d.shape(shoe(side, ankle(side).y() - 5, 3.5), kUpper, kTube);
        QPainterPath flash(QPointF(-13, 34));
        flash.quadTo(QPointF(-9, 22), QPointF(-6, 10));
        d.flat(onFoot(side, stroke(flash, 3.5)), kLace, upper);
        const int tongue = d.shape(onFoot(side, ellipse({0.5, 10}, 6.5, 14)), kUpper, kEdgeTones);
        for (double y = 2; y < 24; y += 6) {
            d.flat(onFoot(side, line({-5, y}, {5, y + 4}, 2)), kLace, tongue);
            d.flat(onFoot(side, line({5, y}, {-5, y + 4}, 2)), kLace, tongue);
        }
        d.shape(onFoot(side, grown(footInFrame(), 4).intersected(rect(-30, 37, 30, 60)))
                    .united(slab(grown(foot(side), 4), b.soleY - 4, b.sheetHeight)),
                kSole, kEdgeTones);
    }
    return d;
}

Drawing brownBoots()
{
    constexpr QRgb kBrown = 0xFF8C552D;
    constexpr QRgb kSole = 0xFF553219;
    constexpr QRgb kFleece = 0xFFEBD2A0;
    Drawing d;
    for (Side side : kSides) {
        // Ankle boots: the shaft ends at the ankle.
        const double top = ankle(side).y() - 1;
        const int boot
            = d.shape(legSection(side, top, ankle(side).y() + 6, 4.5).united(shoe(side, top, 4)), kBrown, kTube);
        d.flat(onFoot(side, ellipse({4, 33}, 6, 3.5, -10)), tint(kBrown), boot);
        d.flat(onFoot(side, line({-9, 2}, {-10, 24}, 2)), shade(kBrown), boot);
        d.shape(onFoot(side, grown(footInFrame(), 4).intersected(rect(-30, 39, 30, 60)))
                    .united(slab(grown(foot(side), 4), b.soleY - 3, b.sheetHeight)),
                kSole, kNoTones);
        const double x = legCentre(side, top);
        const double half = legHalfWidth(side, top) + 5;
        d.shape(scallops(x - half, x + half, top - 3, top + 6, 4, 3.5), kFleece, kEdgeTones);
    }
    return d;
}

Drawing pinkBalletFlats()
{
    constexpr QRgb kPink = 0xFFFA96BE;
    constexpr QRgb kBinding = 0xFFD7326E;
    Drawing d;
    for (Side side : kSides) {
        // Low at the sides and scooped over the instep, close round her foot.
        const double top = ankle(side).y() + 12;
        const QPainterPath opening = instep(side, 26);
        const int body = d.shape(shoe(side, top, 2.5).subtracted(opening), kPink, kTube);
        d.flat(grown(opening, 2).subtracted(opening), kBinding, body);
        d.flat(onFoot(side, ellipse({5, 35}, 4.5, 2.5, -10)), tint(kPink), body);
        d.shape(onFoot(side, grown(footInFrame(), 2.5).intersected(rect(-30, 41.5, 30, 60))), shade(kPink), kNoTones);
        // The bow sits on the toe cap, touching the binding.
        const QPointF knot(0.5, 31);
        d.shape(onFoot(side, ellipse(knot + QPointF(-5.5, 0), 5.5, 3.5, 20)), kBinding);
        d.shape(onFoot(side, ellipse(knot + QPointF(5.5, 0), 5.5, 3.5, -20)), kBinding);
        d.shape(onFoot(side, circle(knot, 2.8)), kBinding);
    }
    return d;
}

// ---- hats: drawn upright over the top of her hair, clear of her brows, then leant with her head ----

Drawing onHead(Drawing d)
{
    d.map(headTurn());
    return d;
}

Drawing strawSunHat()
{
    constexpr QRgb kStraw = 0xFFEECD78;
    constexpr QRgb kWeave = 0xFFD2AA5A;
    constexpr QRgb kRibbon = 0xFFEB5A78;
    Drawing d;
    const double band = 44;
    const int brim = d.shape(ellipse({b.axis, band}, 80, 12), kStraw, kCloth);
    d.flat(ellipse({b.axis, band + 2}, 80, 11).subtracted(ellipse({b.axis, band - 3}, 82, 12)), shadeTone(kStraw),
           brim);
    for (double rx : {54.0, 67.0}) {
        d.flat(stroke(ellipse({b.axis, band}, rx, rx * 12 / 80), 1.5), kWeave, brim);
    }
    const QPainterPath crown = slab(ellipse({b.axis, band}, 40, 38), 0, band).united(ellipse({b.axis, band}, 40, 6));
    const int top = d.shape(crown, kStraw, {3, 2, 2});
    for (double x = b.axis - 80; x < b.axis + 80; x += 8) {
        d.flat(line({x, 0}, {x + 60, 60}, 1.3), kWeave, top);
        d.flat(line({x, 0}, {x - 60, 60}, 1.3), kWeave, top);
    }
    d.shape(crown.intersected(rect(0, band - 12, b.sheetWidth, b.sheetHeight)), kRibbon, {3, 0, 0});
    const QPointF knot(b.axis - 28, band - 5);
    d.shape(polygon({knot, knot + QPointF(-9, 15), knot + QPointF(-4, 14), knot + QPointF(-1, 16), knot}), kRibbon);
    d.shape(polygon({knot, knot + QPointF(3, 16), knot + QPointF(7, 13), knot + QPointF(11, 15)}), kRibbon);
    d.shape(ellipse(knot + QPointF(-9, -3), 10, 6, 20), kRibbon);
    d.shape(ellipse(knot + QPointF(9, -3), 10, 6, -20), kRibbon);
    d.shape(circle(knot, 4.5), kRibbon);
    return onHead(d);
}

Drawing redBeret()
{
    constexpr QRgb kRed = 0xFFD72D3C;
    Drawing d;
    d.shape(line({b.axis + 12, 14}, {b.axis + 14, 5}, 5), kRed);
    const int top = d.shape(ellipse({b.axis + 8, 30}, 56, 21, -7), kRed, kCloth);
    d.flat(ellipse({b.axis + 12, 38}, 52, 12, -7).subtracted(ellipse({b.axis + 8, 29}, 58, 15, -7)), shadeTone(kRed),
           top);
    d.flat(ellipse({b.axis - 12, 22}, 22, 5, -9), lightTone(kRed), top);
    const QPainterPath head = ellipse({b.axis, b.hairCentreY}, b.hairHalfWidth + 2, b.hairCentreY - b.hairTop + 2);
    d.shape(slab(head, 42, 53), shadeTone(kRed), shade(kRed), kCloth);
    return onHead(d);
}

Drawing blueCap()
{
    constexpr QRgb kBlue = 0xFF3273D2;
    constexpr QRgb kPeak = 0xFF2858AA;
    constexpr QRgb kBadge = 0xFFFFD732;
    Drawing d;
    const double rim = 50;
    const QPainterPath dome = slab(ellipse({b.axis, rim}, b.hairHalfWidth + 2, 38), 0, rim + 4);
    const int crown = d.shape(dome, kBlue, {3, 2, 2});
    d.flat(ellipse({b.axis - 20, 28}, 12, 6, -25), lightTone(kBlue), crown);
    for (double spread : {-28.0, 28.0}) {
        QPainterPath seam(QPointF(b.axis, rim - 38));
        seam.quadTo(QPointF(b.axis + spread * 0.9, rim - 28), QPointF(b.axis + spread, rim));
        d.flat(stroke(seam, 2), shade(kBlue), crown);
    }
    d.shape(star({b.axis, rim - 16}, 9, 4, 5, 0), kBadge);
    d.shape(circle({b.axis, rim - 38}, 4.5), kBlue);
    // The peak seen from the front: a flat brim across her forehead, narrower than the crown, its seam following the
    // crown round and its front edge coming towards us; lit on top, stitched along its edge, in shade beneath.
    const double halfWidth = b.hairHalfWidth - 8;
    const auto arc = [&](double middle, double ends = 0) {
        QPainterPath edge(QPointF(b.axis - halfWidth, rim - 1 + ends));
        edge.quadTo(QPointF(b.axis, rim - 1 + 2 * middle - ends), QPointF(b.axis + halfWidth, rim - 1 + ends));
        return edge;
    };
    // Blunt ends, a few pixels deep, so that the tips stay whole.
    QPainterPath visor = arc(1, -2);
    visor.connectPath(arc(12, 2.5).toReversed());
    visor.closeSubpath();
    const int peak = d.shape(visor, kPeak, kCloth);
    QPainterPath top = arc(1, -2);
    top.connectPath(arc(6, 1).toReversed());
    d.flat(top, lightTone(kPeak), peak);
    QPainterPath underside = arc(12.5, 2.5);
    underside.connectPath(arc(9.5, 1.5).toReversed());
    d.flat(underside, shade(kPeak), peak);
    d.flat(dashed(arc(7.5, 1), 3, 2, 1.2), lightTone(kBlue), peak);
    return onHead(d);
}

Drawing knittedHat()
{
    constexpr QRgb kTeal = 0xFF28A5A0;
    constexpr QRgb kCream = 0xFFF5EBD2;
    Drawing d;
    const double cuffTop = 40;
    const double cuffBottom = 58;
    const int dome = d.shape(slab(ellipse({b.axis, 56}, b.hairHalfWidth + 2, 44), 0, cuffTop + 4), kTeal, {3, 2, 2});
    for (double y = 20; y < cuffTop + 4; y += 8) {
        for (double x = b.axis - 52; x < b.axis + 52; x += 8) {
            QPainterPath stitch(QPointF(x - 3, y - 3));
            stitch.lineTo(x, y + 1);
            stitch.lineTo(x + 3, y - 3);
            d.flat(stroke(stitch, 1.6), shadeTone(kTeal), dome);
        }
    }
    QPainterPath cuffPath;
    cuffPath.addRoundedRect(QRectF(b.axis - 53, cuffTop, 106, cuffBottom - cuffTop), 8, 8);
    const int cuff = d.shape(cuffPath, kCream, {3, 0, 0});
    for (double x = b.axis - 50; x < b.axis + 52; x += 6) {
        d.flat(rect(x - 0.8, cuffTop, x + 0.8, cuffBottom), shadeTone(kCream), cuff);
    }
    // The pompom sits down on the dome.
    const QPointF bobble(b.axis, 14);
    QPainterPath pompom = circle(bobble, 10);
    for (int i = 0; i < 10; ++i) {
        const double angle = 2 * std::numbers::pi * i / 10;
        pompom = pompom.united(circle(bobble + QPointF(std::cos(angle), std::sin(angle)) * 8.5, 4.5));
    }
    d.shape(pompom, kCream, {3, 2, 2});
    return onHead(d);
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

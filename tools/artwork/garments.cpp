// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The doll's wardrobe: 24 garments, each drawn by its own function from the body measurements.
#include "garments.h"

#include "body.h"
#include "geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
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

// ---- skirts: drawn upright on her hips, then hung from them; inside the blouses above their hem, clear of
// her hanging hand ----

double skirtTop()
{
    return b.waistY + 4;
}

// Where every blouse ends, level across, each in its own kind of hem.
double blouseHem()
{
    return b.vestHem + 7;
}

// How much wider than her trunk a blouse may hang at its hem.
constexpr double kBlouseFlare = 2;

// Where a skirt starts to flare: a little above the blouses' hem, out of sight, so that hung from her hips it
// still meets every hem on both sides.
double flareTop()
{
    return blouseHem() - 6;
}

// How far from her middle a skirt reaches at least from a little above the blouses' hem down, in the upright pelvis
// drawing: past the corners of the widest blouse's hem, so that none overhangs it.
double pastBlouses(Side side)
{
    static const std::array<double, 2> reach = [] {
        const PoseScope onHer(Pose::Waving);
        const QRectF hem = slab(grown(torso(), 2.5), blouseHem() - 1, blouseHem()).boundingRect();
        const QPointF left = unhang(QPointF(hem.left() - kBlouseFlare, blouseHem()));
        const QPointF right = unhang(QPointF(hem.right() + kBlouseFlare, blouseHem()));
        return std::array<double, 2> {b.axis - left.x() + 1, right.x() - b.axis + 1};
    }();
    return reach[side == Side::Left ? 0 : 1];
}

// From here down, hung from her hips, a skirt is past the blouses at their hem on both sides.
double pastBlousesFrom()
{
    return blouseHem() - 4;
}

// Whether a skirt is drawn to be worn. On its card it hangs alone, as in a shop, clear of any hand or blouse, so that
// its sides run straight from the hips.
bool worn()
{
    return drawnPose() == Pose::Waving;
}

// How far from her middle a skirt may reach at height y and stay clear of her hanging forearm in its widest cuff
// and of her hand, with a gap that reads as wall between them; below them it widens no faster than a skirt flares.
double handRoom(double y)
{
    if (!worn()) {
        return b.sheetWidth;
    }
    constexpr double kGap = 6.5;
    constexpr double kFlare = 1.3;
    static const std::vector<double> reach = [] {
        const PoseScope onHer(Pose::Waving);
        const QPainterPath arm = unhung(armSection(Side::Left, 0.4, 1, 4.5).united(hand(Side::Left)));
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
    for (int row = 0; row <= std::min(static_cast<int>(y), b.sheetHeight - 1); ++row) {
        if (reach[static_cast<std::size_t>(row)] >= 0) {
            room = std::min(room, b.axis - reach[static_cast<std::size_t>(row)] - kGap + (y - row) * kFlare);
        }
    }
    return room;
}

// Never narrower than her hips, so that her shorts never show beside a skirt, nor, worn, than any blouse at its hem.
double leastHalf(Side side, double y)
{
    const double hips = pelvisHalfWidth(side, std::min(y, b.hipY)) + 1.5;
    return std::max(hips, worn() && y >= pastBlousesFrom() ? pastBlouses(side) : 0);
}

// Half a skirt's width where it starts to flare.
double flareHalf()
{
    return std::max(pelvisHalfWidth(Side::Left, flareTop()), pelvisHalfWidth(Side::Right, flareTop())) + 3;
}

// How a skirt's sides flare from flareTop() (0) to its hem (1): slowly at first and more towards the hem, as cloth
// falls from the hips and spreads below them.
double flare(double along)
{
    return std::pow(along, 1.4);
}

// Half the hem of a skirt that flares from flareTop() to `hem`, no wider than `hemHalf` and narrow enough that its
// sides pass her hanging hand with room to spare all the way down, rather than bending in beside it.
double clearHemHalf(double hem, double hemHalf)
{
    double widest = hemHalf;
    for (double y = flareTop() + 1; y <= hem; y += 1) {
        const double along = flare((y - flareTop()) / (hem - flareTop()));
        widest = std::min(widest, flareHalf() + (handRoom(y) - flareHalf()) / along);
    }
    return widest;
}

double skirtHalf(Side side, double y, double hem, double hemHalf)
{
    if (y < flareTop()) {
        return pelvisHalfWidth(side, std::min(y, b.hipY)) + 1.5;
    }
    static std::map<std::array<double, 3>, double> hems;
    const std::array<double, 3> key {hem, hemHalf, double(drawnPose() == Pose::Waving)};
    if (!hems.contains(key)) {
        hems[key] = clearHemHalf(hem, hemHalf);
    }
    const double half = flareHalf() + (hems[key] - flareHalf()) * flare((y - flareTop()) / (hem - flareTop()));
    return std::max(half, leastHalf(side, y));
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

QPainterPath waistbandShape(double height)
{
    const double left = b.axis - pelvisHalfWidth(Side::Left, skirtTop()) - 1.5;
    const double right = b.axis + pelvisHalfWidth(Side::Right, skirtTop()) + 1.5;
    return rect(left, skirtTop() - 2, right, skirtTop() + height);
}

void waistband(Drawing &d, QRgb colour, double height)
{
    d.shape(waistbandShape(height), colour, {2, 0, 0});
}

// Above the blouses' hem a worn skirt stays within every blouse.
Drawing withinBlouses(Drawing d)
{
    if (!worn()) {
        return d;
    }
    d.clip(grown(torso(), 1.5).united(rect(0, blouseHem(), b.sheetWidth, b.sheetHeight)));
    return d;
}

// From the upright pelvis drawing, hung from her hips.
Drawing onHips(Drawing d)
{
    d.warp(hang);
    return withinBlouses(d);
}

Drawing redPleatedMini()
{
    constexpr QRgb kRed = 0xFFDC2832;
    constexpr int kPleats = 12;
    const double hem = b.crotchY + 14;
    const double hemHalf = 56;
    Drawing d;
    const int body = d.shape(skirtShape(hem, hemHalf, 2), kRed, kCloth);
    // Knife pleats pressed flat down to a straight hem: each folds under at its right edge, into shade, with its left
    // edge catching the light.
    for (int i = 0; i < kPleats; ++i) {
        const double from = (i + 0.6) / kPleats;
        const double to = (i + 1.0) / kPleats;
        const QPointF topFrom = skirtPoint(from, skirtTop() + 12, hem, hemHalf);
        const QPointF topTo = skirtPoint(to, skirtTop() + 12, hem, hemHalf);
        const QPointF bottomFrom = skirtPoint(from, hem + 6, hem, hemHalf);
        const QPointF bottomTo = skirtPoint(to, hem + 6, hem, hemHalf);
        d.flat(polygon({topFrom + QPointF(1.5, 0), topTo, bottomTo, bottomFrom}), shadeTone(kRed), body);
        const QPointF lightTop = skirtPoint(i / double(kPleats), skirtTop() + 16, hem, hemHalf);
        const QPointF lightBottom = skirtPoint(i / double(kPleats), hem + 6, hem, hemHalf);
        d.flat(line(lightTop + QPointF(1.5, 0), lightBottom + QPointF(1.5, 0), 1.6), lightTone(kRed), body);
    }
    waistband(d, kRed, 11);
    return onHips(d);
}

Drawing denimALine()
{
    constexpr QRgb kDenim = 0xFF426EAA;
    constexpr QRgb kStitch = 0xFFF5962A;
    constexpr QRgb kBrass = 0xFFE6BE50;
    const double hem = b.crotchY + 28;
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
    const double hem = b.crotchY + 20;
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
    constexpr QRgb kGreen = 0xFF2E8B57;
    constexpr QRgb kBand = 0xFF1B603A;
    constexpr QRgb kCross = 0xFF104227;
    constexpr QRgb kRedLine = 0xFFE0443C;
    constexpr QRgb kYellowLine = 0xFFF2D04A;
    // The sett, in whole sheet pixels so that it stays crisp: every kSett pixels a dark band kBandWidth wide both ways,
    // darkest where two cross, a red line between the bands and a thin yellow one down the middle of each.
    constexpr int kSett = 24;
    constexpr int kBandWidth = 8;
    const double hem = b.crotchY + 18;
    const double hemHalf = 58;
    Drawing d;
    // The check is woven level and upright on the sheet, not hung with the skirt, so its lines stay straight.
    const int body = d.shape(hung(skirtShape(hem, hemHalf, 3)), kGreen, kCloth);
    const int left = static_cast<int>(b.axis) - 5 * kSett;
    const int top = static_cast<int>(skirtTop()) - kSett;
    const int right = left + 10 * kSett;
    const int bottom = static_cast<int>(hem) + kSett;
    for (int x = left; x < right; x += kSett) {
        d.bar(x, top, x + kBandWidth, bottom, kBand, body);
    }
    for (int y = top; y < bottom; y += kSett) {
        d.bar(left, y, right, y + kBandWidth, kBand, body);
    }
    for (int x = left; x < right; x += kSett) {
        for (int y = top; y < bottom; y += kSett) {
            d.bar(x, y, x + kBandWidth, y + kBandWidth, kCross, body);
        }
    }
    for (int at = 0; at < 10; ++at) {
        const int x = left + at * kSett;
        const int y = top + at * kSett;
        d.bar(x + 15, top, x + 17, bottom, kRedLine, body);
        d.bar(left, y + 15, right, y + 17, kRedLine, body);
        d.bar(x + 3.5, top, x + 4.5, bottom, kYellowLine, body);
        d.bar(left, y + 3.5, right, y + 4.5, kYellowLine, body);
    }
    d.shape(hung(waistbandShape(10)), kBand, {2, 0, 0});
    return withinBlouses(d);
}

// Half the tutu's width at height y: as any skirt's to the blouses' hem, then belling out, slowly beside her
// hand and wide below it.
double tutuHalf(Side side, double y)
{
    const double hem = b.crotchY + 44;
    constexpr double kHemHalf = 80;
    if (y < flareTop()) {
        return skirtHalf(side, y, hem, kHemHalf);
    }
    const double f = (y - flareTop()) / (hem - flareTop());
    return std::max(std::min(flareHalf() + (kHemHalf - flareHalf()) * f * f, handRoom(y)), leastHalf(side, y));
}

// One layer of net, from the waist down to a soft, uneven hem.
QPainterPath tulleLayer(double hem, double phase)
{
    std::vector<QPointF> left;
    std::vector<QPointF> right;
    for (double y = skirtTop();; y = std::min(hem, y + 2)) {
        left.emplace_back(b.axis - tutuHalf(Side::Left, y), y);
        right.emplace_back(b.axis + tutuHalf(Side::Right, y), y);
        if (y >= hem) {
            break;
        }
    }
    std::vector<QPointF> outline(left);
    const double x0 = left.back().x();
    const double x1 = right.back().x();
    for (double x = x0 + 1; x < x1; x += 1) {
        const double u = (x - x0) / 19;
        const double y
            = hem + 2 * std::sin(2 * std::numbers::pi * u + phase) + 0.8 * std::sin(4.1 * u + 2 * phase) + 1.5;
        outline.emplace_back(x, y);
    }
    outline.insert(outline.end(), right.rbegin(), right.rend());
    return polygon(outline);
}

QRgb mix(QRgb a, QRgb c)
{
    return qRgb((qRed(a) + qRed(c)) / 2, (qGreen(a) + qGreen(c)) / 2, (qBlue(a) + qBlue(c)) / 2);
}

Drawing pinkTutu()
{
    constexpr QRgb kTulle = 0xFFF5A0C8;
    constexpr QRgb kTulleMiddle = 0xFFFFB4D7;
    constexpr QRgb kTulleTop = 0xFFFFCDE4;
    constexpr QRgb kSatin = 0xFFE66EA0;
    constexpr QRgb kSkin = 0xFFFFDBC1;
    constexpr double kSheer = 12;  // how far up from its hem a layer lets what is beneath show through
    Drawing d;
    // Three layers of net, the shortest on top: near its hem each lets the layer below show through, and the lowest
    // her legs.
    const struct {
        double hem;
        double phase;
        QRgb colour;
        QRgb beneath;
    } layers[] = {{b.crotchY + 44, 0, kTulle, kSkin},
                  {b.crotchY + 28, 2, kTulleMiddle, kTulle},
                  {b.crotchY + 12, 4, kTulleTop, kTulleMiddle}};
    const QPainterPath legs = unhung(leg(Side::Left).united(leg(Side::Right)));
    int top = -1;
    for (const auto &layer : layers) {
        const QPainterPath net = tulleLayer(layer.hem, layer.phase);
        top = d.shape(net, layer.colour, kCloth);
        const QPainterPath sheer = net.subtracted(net.translated(0, -kSheer));
        const QRgb through = layer.beneath == kSkin ? lightTone(layer.colour) : mix(layer.colour, layer.beneath);
        d.flat(sheer, through, top);
        if (layer.beneath == kSkin) {
            d.flat(sheer.intersected(legs), mix(layer.colour, kSkin), top);
        }
        // The mesh of the net, a dot at every crossing.
        QPainterPath mesh;
        for (double y = skirtTop() + 2; y < layer.hem + 6; y += 4) {
            for (double x = b.axis - 90 + std::fmod(y, 8) / 2; x < b.axis + 90; x += 4) {
                mesh.addRect(QRectF(x, y, 1, 1));
            }
        }
        d.flat(mesh.intersected(sheer), shadeTone(through), top);
        // Gathered at the waist: soft folds fanning down.
        for (int i = -3; i <= 3; ++i) {
            const QPointF from(b.axis + i * 9, skirtTop() + 12);
            const QPointF to(b.axis + i * 17, layer.hem - kSheer);
            d.flat(line(from, to, 1.5), shadeTone(layer.colour), top);
        }
    }
    for (int i = 0; i < 7; ++i) {
        const double x = b.axis - 36 + i * 12;
        d.flat(star({x, skirtTop() + 46 + (i % 3) * 9.0}, 3.2, 1.3, 4, 0), kWhite, top);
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
    const double hem = b.crotchY + 2;
    const double hemHalf = 52;
    Drawing d;
    const int body = d.shape(skirtShape(hem, hemHalf, 3), kOrange, kCloth);
    paintFolds(d, body, kOrange, flareFolds(hem, hemHalf, 3, 4, 34));
    // The ruffle is sewn on over the skirt's hem, so skirt and ruffle are one piece; it flares below her hand.
    const double top = hem - 16;
    const double bottom = b.crotchY + 26;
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

// ---- blouses: over the trunk and the tops of the arms; a lock of her hair falls in front of them. Each has its
// own cut and ends in its own kind of hem, never above the blouses' hem, and lowest down her middle or level ----

QPainterPath neckHole()
{
    return ellipse({b.axis, b.neckBaseY - 5}, b.axis - b.neckLeft + 2.5, 10);
}

// The trunk fitted to her waist, from the shoulders down to `hem`.
QPainterPath trunk(double hem)
{
    return slab(grown(torso(), 2.5), b.neckBaseY - 8, hem).subtracted(neckHole());
}

// The trunk at a row: its left and right edges there.
QRectF across(const QPainterPath &cloth, double y)
{
    return slab(cloth, y - 1, y).boundingRect();
}

// The trunk hanging straight from under her arms to `hem` instead of following her waist, `flare` wider each side
// at the hem.
QPainterPath straightTrunk(double hem, double flare)
{
    const QPainterPath fitted = trunk(hem);
    const QRectF chest = across(fitted, b.chestY);
    const QRectF bottom = across(fitted, hem);
    return fitted.united(
        polygon({chest.topLeft(), chest.topRight(), {bottom.right() + flare, hem}, {bottom.left() - flare, hem}}));
}

// Cloth drapes from under her arms; the side away from the light is in shade.
void drape(Drawing &d, int body, QRgb colour, const QPainterPath &cloth)
{
    const QRgb fold = shadeTone(colour);
    d.flat(cloth.subtracted(cloth.translated(-5, 0)), fold, body);
    for (Side side : kSides) {
        const double sign = side == Side::Left ? 1 : -1;
        const double x = b.axis - sign * (b.axis - b.shoulderLeft - 2);
        QPainterPath under(QPointF(x, b.shoulderY + 20));
        under.quadTo(QPointF(x + sign * 9, b.shoulderY + 36), QPointF(x + sign * 6, b.shoulderY + 58));
        d.flat(stroke(under, 2.5), fold, body);
    }
}

// Both sleeves, ending `sleeve` of the way from shoulder to wrist.
void sleeves(Drawing &d, QRgb colour, double sleeve)
{
    for (Side side : kSides) {
        d.shape(armSection(side, 0, sleeve, 3), colour, kTube);
    }
}

// The blouse's sleeves and its body cut as `cloth`; returns its body.
int blouse(Drawing &d, QRgb colour, double sleeve, const QPainterPath &cloth)
{
    d.behind(lock(Side::Left));
    sleeves(d, colour, sleeve);
    const int body = d.shape(cloth, colour, kCloth);
    drape(d, body, colour, cloth);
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

// A row of stitches along a straight line.
QPainterPath stitches(QPointF from, QPointF to)
{
    QPainterPath seam(from);
    seam.lineTo(to);
    return dashed(seam, 3, 2, 1.3);
}

// A T-shirt's round neck, its band a shade darker.
void neckBand(Drawing &d, QRgb colour)
{
    d.shape(slab(grown(neckHole(), 3.5), b.neckBaseY - 4, b.sheetHeight).subtracted(neckHole()), colour, shade(colour),
            kCloth);
}

Drawing whiteLaceCollar()
{
    constexpr QRgb kCotton = 0xFFF8F8FA;
    constexpr QRgb kLace = 0xFFFFF6E1;
    constexpr QRgb kEyelet = 0xFFDCCDB9;
    constexpr QRgb kPearl = 0xFFE6E1F0;
    Drawing d;
    // Fitted to her waist, ending in a lace edge.
    const double hem = blouseHem();
    const QPainterPath cloth = trunk(hem);
    blouse(d, kCotton, 0.3, cloth);
    for (Side side : kSides) {
        const QTransform frame = armFrame(side, 0.3);
        const double half = 15;
        d.shape(frame.map(scallops(-half, half, -5, 6, 5, 3.5, 1.5)), kLace, kCloth);
    }
    // A band of lace along the hem: scallops of thread on a ground of net, eyelets in them.
    const QRectF bottom = across(cloth, hem);
    const QPainterPath band = slab(cloth, hem - 11, hem);
    const int lace = d.shape(band, kLace, kCloth);
    QPainterPath mesh;
    for (double y = hem - 10; y < hem; y += 2) {
        for (double x = bottom.left() + std::fmod(y, 4); x < bottom.right(); x += 4) {
            mesh.addRect(QRectF(x, y, 1, 1));
        }
    }
    d.flat(mesh, kEyelet, lace);
    constexpr int kScallops = 8;
    const QPainterPath motifs = scallops(bottom.left(), bottom.right(), hem - 12, hem - 2, kScallops, 4, 0);
    d.shape(motifs, kLace, kEyelet, kNoTones, lace);
    for (int i = 0; i < kScallops; ++i) {
        const double x = bottom.left() + bottom.width() * (i + 0.5) / kScallops;
        d.flat(circle({x, hem - 6}, 1.5), kEyelet, lace);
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
    for (int i = 0; i < 5; ++i) {
        d.shape(circle({b.axis, b.neckBaseY + 36 + i * 23.0}, 3.2), kPearl);
    }
    return d;
}

Drawing skyStarTee()
{
    constexpr QRgb kSky = 0xFF6EBEF0;
    constexpr QRgb kStar = 0xFFFFD732;
    Drawing d;
    // Straight and a little loose, with a plain turned hem stitched above its edge.
    const double hem = blouseHem();
    const QPainterPath cloth = straightTrunk(hem, kBlouseFlare);
    const int body = blouse(d, kSky, 0.34, cloth);
    sleeveBand(d, kSky, 0.34, 0.05);
    const QRectF bottom = across(cloth, hem);
    d.flat(stitches({bottom.left(), hem - 5}, {bottom.right(), hem - 5}), shade(kSky), body);
    neckBand(d, kSky);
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
    // Loose above a navy band at the hips, with a white stripe round it.
    const double hem = blouseHem();
    const double band = hem - 10;
    const QPainterPath cloth = straightTrunk(band + 2, 3);
    const int body = blouse(d, kSailWhite, 0.3, cloth);
    d.flat(slab(cloth, band - 5, band + 2), shadeTone(kSailWhite), body);
    const QPainterPath hipBand = slab(straightTrunk(hem, 1), band, hem);
    const int hips = d.shape(hipBand, kNavy, {2, 0, 0});
    d.flat(slab(hipBand, band + 4, band + 6), kSailWhite, hips);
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
        d.bar(0, y, b.sheetWidth, y + 4, kNavy, dickey);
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
    // A shirt: buttoned down a placket to the hem, its fronts rounded off where they meet there.
    const double hem = blouseHem();
    const QPainterPath cloth = trunk(hem).subtracted(ellipse({b.axis, hem + 1}, 4, 3.5));
    const int body = blouse(d, kPink, 1, cloth);
    for (Side side : kSides) {
        const int cuff = d.shape(armSection(side, 0.88, 1, 4.5), kPink, kTube);
        d.flat(armSection(side, 0.88, 0.9, 6), shadeTone(kPink), cuff);
    }
    d.flat(rect(b.axis - 6, b.neckBaseY + 2, b.axis + 6, hem + 4), lightTone(kPink), body);
    d.flat(rect(b.axis + 4, b.neckBaseY + 2, b.axis + 6, hem + 4), shadeTone(kPink), body);
    for (double sign : {-1.0, 1.0}) {
        d.shape(polygon({{b.axis + sign * 1, b.neckBaseY + 5},
                         {b.axis + sign * 14, b.neckBaseY - 6},
                         {b.axis + sign * 22, b.neckBaseY + 2},
                         {b.axis + sign * 16, b.neckBaseY + 14}}),
                kPink);
    }
    for (int i = 0; i < 6; ++i) {
        d.shape(circle({b.axis, b.neckBaseY + 20 + i * 20.5}, 4.2), kButton);
    }
    return d;
}

Drawing yellowPuffs()
{
    constexpr QRgb kYellow = 0xFFFFDC5A;
    constexpr QRgb kRibbon = 0xFFF5822D;
    Drawing d;
    d.behind(lock(Side::Left));
    // Round puffs gathered into a band above her elbow, out from under her hair.
    for (Side side : kSides) {
        const QTransform shoulder = armFrame(side, 0.13);
        const int puff = d.shape(shoulder.map(ellipse({0, 3}, 22, 20)), kYellow, kTube);
        for (int i = -2; i <= 2; ++i) {
            d.flat(shoulder.map(line({i * 6.5, 19}, {i * 4.5, 8}, 2)), shadeTone(kYellow), puff);
        }
        d.shape(armSection(side, 0.27, 0.32, 3), kYellow, kTube);
    }
    // A bodice fitted to her waist, and below it a gathered frill flaring over her hips.
    const double seam = b.waistY + 4;
    const double hem = blouseHem();
    const QPainterPath bodice = trunk(seam + 2);
    const QRectF waist = across(bodice, seam);
    const QRectF hips = across(trunk(hem), hem);
    const QPainterPath frill = polygon({{waist.left(), seam},
                                        {waist.right(), seam},
                                        {hips.right() + kBlouseFlare, hem},
                                        {hips.left() - kBlouseFlare, hem}})
                                   .united(slab(trunk(hem), seam, hem));
    const int body = d.shape(bodice, kYellow, kCloth);
    drape(d, body, kYellow, bodice);
    const int flare = d.shape(frill, kYellow, kCloth);
    for (int i = 1; i < 8; ++i) {
        const double f = i / 8.0;
        const QPointF from(waist.left() + waist.width() * f, seam + 2);
        const QPointF to(hips.left() - kBlouseFlare + (hips.width() + 2 * kBlouseFlare) * f, hem + 2);
        d.flat(polygon({from, to - QPointF(2, 0), to + QPointF(1.5, 0)}), shadeTone(kYellow), flare);
    }
    d.shape(rect(waist.left(), seam - 2, waist.right(), seam + 2), kRibbon, {2, 0, 0});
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
    // Roomy, gathered at the hips into a ribbed band.
    const double hem = blouseHem();
    const double band = hem - 12;
    const QPainterPath cloth = straightTrunk(band + 2, 3).subtracted(ellipse({b.axis, b.neckBaseY + 4}, 16, 16));
    blouse(d, kGreen, 1, cloth);
    const QRgb rib = shadeTone(kGreen);
    for (Side side : kSides) {
        const int cuff = d.shape(armSection(side, 0.86, 1, 4.5), kGreen, kTube);
        for (double at = -12; at <= 12; at += 4) {
            const QPointF from = armFrame(side, 0.86).map(QPointF(at, 0));
            d.flat(line(from, from + armDirection(side, 0.9) * 20, 1.3), rib, cuff);
        }
    }
    const QPainterPath ribbed = slab(straightTrunk(hem, 1), band, hem);
    const int bottom = d.shape(ribbed, kGreen, kCloth);
    for (double x = b.axis - 48; x <= b.axis + 48; x += 5) {
        d.bar(x - 0.8, band, x + 0.8, hem, rib, bottom);
    }
    // The hood lies on her shoulders behind her neck, its lining showing, its edges meeting low at the front.
    const QPainterPath behind = ellipse({b.axis, b.neckBaseY + 2}, 36, 15).subtracted(neck());
    const QPainterPath edges = polygon({{b.axis - 22, b.neckBaseY - 4},
                                        {b.axis, b.neckBaseY + 20},
                                        {b.axis + 22, b.neckBaseY - 4},
                                        {b.axis + 30, b.neckBaseY + 6},
                                        {b.axis, b.neckBaseY + 30},
                                        {b.axis - 30, b.neckBaseY + 6}});
    const int hood = d.shape(behind.united(edges.subtracted(neck())), kGreen, {4, 2, 2});
    d.flat(ellipse({b.axis, b.neckBaseY - 2}, 28, 9).subtracted(neck()), kLining, hood);
    for (double sign : {-1.0, 1.0}) {
        const double x = b.axis + sign * 7;
        d.shape(line({x, b.neckBaseY + 24}, {x + sign * 2, b.neckBaseY + 56}, 3), kCord);
        d.shape(rect(x + sign * 2 - 2.5, b.neckBaseY + 54, x + sign * 2 + 2.5, b.neckBaseY + 62), kCord);
    }
    const double top = b.waistY - 34;
    const double pocketBottom = band;
    const QPainterPath pocket
        = polygon({{b.axis - 22, top}, {b.axis + 22, top}, {b.axis + 34, pocketBottom}, {b.axis - 34, pocketBottom}});
    const int pouch = d.shape(pocket, kGreen, kCloth);
    d.flat(pocket.subtracted(pocket.translated(0, 4)), lightTone(kGreen), pouch);
    for (double sign : {-1.0, 1.0}) {
        d.flat(line({b.axis + sign * 22, top + 2}, {b.axis + sign * 33, pocketBottom - 2}, 3), kLining, pouch);
    }
    return d;
}

Drawing redHeart()
{
    constexpr QRgb kRed = 0xFFE12D3C;
    constexpr QRgb kHeartWhite = 0xFFFFFAFA;
    Drawing d;
    // A ringer tee: straight, trimmed in white round the neck, the sleeves and the hem.
    const double hem = blouseHem();
    const QPainterPath cloth = straightTrunk(hem, 1);
    blouse(d, kRed, 0.36, cloth);
    sleeveBand(d, kHeartWhite, 0.36, 0.05);
    d.shape(slab(cloth, hem - 5, hem), kHeartWhite, {2, 0, 0});
    neckBand(d, kHeartWhite);
    const int heart = d.shape(art::heart({b.axis, b.shoulderY + 56}, 46), kHeartWhite, {3, 0, 0});
    d.flat(ellipse({b.axis - 11, b.shoulderY + 44}, 5, 3.5, -30), kWhite, heart);
    return d;
}

// ---- socks: one on each leg, from their top down over the foot, as wide as the leg and its outline ----

QPainterPath sock(Side side, double top)
{
    return legSection(side, top, ankle(side).y() + 6, 1).united(grown(foot(side), 1));
}

Drawing frillyAnkleSocks()
{
    constexpr QRgb kCotton = 0xFFFAFAFA;
    constexpr QRgb kFrill = 0xFFFFE6F0;
    constexpr QRgb kRibbon = 0xFFFFA5C3;
    Drawing d;
    for (Side side : kSides) {
        const double top = ankle(side).y() - 27;
        d.shape(sock(side, top), kCotton, kTube);
        // The frill stays above every boot's shaft and every trainer's collar, never beside one.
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
    constexpr double kStripe = 8;
    Drawing d;
    for (Side side : kSides) {
        // Just below her knee, each on its own leg.
        const double top = knee(side).y() + 10;
        const int cotton = d.shape(sock(side, top), kCotton, kTube);
        for (double y = knee(Side::Left).y() + 24; y < b.sheetHeight; y += 2 * kStripe) {
            d.bar(0, y, b.sheetWidth, y + kStripe, kRed, cotton);
        }
        // A ribbed cuff round the top.
        const int cuff = d.shape(legSection(side, top, top + 10, 1), kRed, kTube);
        for (double dx = -15; dx <= 15; dx += 4) {
            const double x = legCentre(side, top) + dx;
            d.bar(x - 0.6, top, x + 0.6, top + 10, shadeTone(kRed), cuff);
        }
    }
    return d;
}

// ---- shoes: over the sock feet, drawn in each foot's own frame; their tops are level across the foot, so that
// no sock shows beside them. Seen from the front each shows a toe cap, a sole line and a heel ----

QPainterPath onFoot(Side side, const QPainterPath &path)
{
    return footFrame(side).map(path);
}

// The foot grown by `grow`, from height `top` of the sheet down.
QPainterPath shoe(Side side, double top, double grow)
{
    return slab(grown(foot(side), grow), top, b.sheetHeight);
}

// In the foot's frame: the sole, `thick` pixels up from the bottom of the foot grown by `grow`, following the arch,
// and under the heel a heel `high` pixels tall.
QPainterPath sole(double grow, double thick, double high)
{
    const QPainterPath outline = grown(footInFrame(), grow);
    const QPainterPath heel = rect(4, b.footLength - high, 13.5 + grow, b.footLength + grow);
    // Only along the bottom: up the front of her ankle the outline narrows a little, which is no sole.
    const QPainterPath under = rect(-50, b.footLength - thick - high, 50, b.footLength + grow + 1);
    return outline.subtracted(outline.translated(0, -thick))
        .intersected(under)
        .united(heel.intersected(grown(outline, 1)));
}

// In the foot's frame: the middle of the front of the toes, and where the light catches a shoe's toe cap.
constexpr QPointF kToe {-21, kBody.footLength - 5};
constexpr QPointF kToeShine {-16.5, kBody.footLength - 11};

// In the foot's frame: the toe cap, the front of the shoe up to a seam that curves over the toes.
QPainterPath toeCap(double grow, double back)
{
    return grown(footInFrame(), grow).intersected(ellipse(kToe, back, 12));
}

// In the foot's frame: the seam round a toe cap, for stitching.
QPainterPath toeSeam(double grow, double back)
{
    return stroke(ellipse(kToe, back, 12), 1.4).intersected(grown(footInFrame(), grow - 2));
}

// In the foot's frame: where a low shoe leaves the foot bare, from the front of her ankle down the instep, inside a
// rim of the shoe, so that the shoe's top stays level across the foot.
QPainterPath opening(double depth)
{
    const QPainterPath within = footInFrame().subtracted(stroke(footInFrame(), 2));
    return ellipse({-5, 0}, 10, depth).intersected(within);
}

void redStrapShoe(Drawing &d, Side side)
{
    constexpr QRgb kRed = 0xFFD21E32;
    constexpr QRgb kSole = 0xFF6E1420;
    constexpr QRgb kGold = 0xFFF0C850;
    const double top = ankle(side).y() + 7;
    const QPainterPath upper = shoe(side, top, 2.5).subtracted(onFoot(side, opening(21)));
    const int body = d.shape(upper, kRed, {3, 1.5, 1.5});
    d.flat(onFoot(side, toeCap(2.5, 10)), shadeTone(kRed), body);
    d.flat(onFoot(side, toeCap(2.5, 10).translated(1.5, 1.5).intersected(toeCap(2.5, 10))), kRed, body);
    d.flat(onFoot(side, ellipse(kToeShine, 3, 1.8, -25)), tint(kRed), body);
    d.shape(onFoot(side, sole(2.5, 3.5, 6)), kSole, kNoTones);
    // The strap crosses the instep from the heel's side to the far side, its buckle on the side we see.
    const QPainterPath strap = onFoot(side, grown(footInFrame(), 2.5).intersected(rect(-30, 13, 30, 18)));
    d.shape(strap, kRed, kEdgeTones);
    d.shape(onFoot(side, rect(4, 12, 10, 19)), kGold, kNoTones);
    d.flat(onFoot(side, rect(6, 14, 8, 17)), kRed);
}

void whiteTrainer(Drawing &d, Side side)
{
    constexpr QRgb kUpper = 0xFFF8F8F8;
    constexpr QRgb kRubber = 0xFFFFFFFF;
    constexpr QRgb kStripe = 0xFF78A8E6;
    constexpr QRgb kLace = 0xFF2864DC;
    const double top = ankle(side).y() + 1;
    const int upper = d.shape(shoe(side, top, 3), kUpper, 0xFF8C96A5, {3, 1.5, 1.5});
    // A padded collar round her ankle, and the tongue with its laces down the front of the foot.
    d.flat(slab(shoe(side, top, 3), top, top + 4), 0xFFE2E6EE, upper);
    // Down the top of the foot from the front of her ankle towards the toes.
    const QPainterPath tongue = onFoot(side, polygon({{-9, -4}, {3, -4}, {-3, 17}, {-14, 15}}));
    const int laces = d.shape(tongue.intersected(shoe(side, top, 3)), kUpper, 0xFF8C96A5, kNoTones);
    // Each lace crosses the tongue as a bar, the bars a little apart so that each reads on its own.
    for (double y = 3; y < 16; y += 4) {
        const double x = -3.5 - y * 0.5;
        d.flat(onFoot(side, line({x - 3, y + 1}, {x + 3, y - 0.5}, 1.6)), kLace, laces);
    }
    d.flat(onFoot(side, toeCap(3, 9)), 0xFFE2E6EE, upper);
    d.flat(onFoot(side, toeSeam(3, 9)), 0xFFB4BECD, upper);
    const int rubber = d.shape(onFoot(side, sole(3, 5.5, 7)), kRubber, 0xFF8C96A5, kNoTones);
    d.flat(onFoot(side, sole(3, 3.5, 5).translated(0, -1.5)), kStripe, rubber);
}

void brownBoot(Drawing &d, Side side)
{
    constexpr QRgb kBrown = 0xFF8C552D;
    constexpr QRgb kSole = 0xFF4B2A14;
    constexpr QRgb kFleece = 0xFFEBD2A0;
    // Ankle boots: the shaft rises a little above the ankle, a fleece lining turned down over its top.
    const double top = ankle(side).y() - 12;
    const int boot
        = d.shape(legSection(side, top, ankle(side).y() + 6, 3.5).united(shoe(side, top, 3.5)), kBrown, {3, 1.5, 1.5});
    d.flat(onFoot(side, toeCap(3.5, 10)), shadeTone(kBrown), boot);
    d.flat(onFoot(side, toeCap(3.5, 10).translated(1.5, 1.5).intersected(toeCap(3.5, 10))), kBrown, boot);
    d.flat(onFoot(side, toeSeam(3.5, 10)), shade(kBrown), boot);
    d.flat(onFoot(side, ellipse(kToeShine, 3, 1.8, -25)), tint(kBrown), boot);
    // The shaft's seam at the back of her ankle, where the zip is.
    d.flat(onFoot(side, line({8, -10}, {10.5, 8}, 1.6)), shade(kBrown), boot);
    d.shape(onFoot(side, sole(3.5, 4, 7)), kSole, kNoTones);
    const int cuff = d.shape(legSection(side, top - 3, top + 5, 4.5), kFleece, kEdgeTones);
    for (double dx = -16; dx <= 16; dx += 4) {
        const double x = legCentre(side, top) + dx;
        d.flat(circle({x, top + 2}, 1.2), shadeTone(kFleece), cuff);
    }
}

void pinkBalletFlat(Drawing &d, Side side)
{
    constexpr QRgb kPink = 0xFFFA96BE;
    constexpr QRgb kBinding = 0xFFD7326E;
    // Low on the foot: the sides barely reach above the sole, the front scooped deep over the instep.
    const double top = ankle(side).y() + 12;
    const QPainterPath bare = onFoot(side, opening(22));
    const int body = d.shape(shoe(side, top, 2).subtracted(bare), kPink, {3, 1.5, 1.5});
    d.flat(grown(bare, 2).subtracted(bare), kBinding, body);
    d.flat(onFoot(side, toeSeam(2, 9)), shadeTone(kPink), body);
    d.shape(onFoot(side, sole(2, 2.5, 4)), shade(kPink), kNoTones);
    // A bow on the toe cap, touching the binding.
    const QPointF knot(-15, b.footLength - 13);
    d.shape(onFoot(side, ellipse(knot + QPointF(-3.5, -0.5), 3.8, 2.6, 25)), kBinding, kNoTones);
    d.shape(onFoot(side, ellipse(knot + QPointF(3.5, 0.5), 3.8, 2.6, 25)), kBinding, kNoTones);
    d.shape(onFoot(side, circle(knot, 2)), kBinding, kNoTones);
}

// On a card the shoe behind stands this much higher and this much further towards the toes than the one in front.
constexpr QPointF kShopBehind {9, -8};

// On her each shoe is on its own foot. On its card the pair stands as in a shop, side on and one behind the other,
// both pointing the same way as her right foot does, so that the pair fills its card as a shoe does rather than as a
// strip across it.
Drawing pairOf(void (*shoe)(Drawing &, Side))
{
    Drawing pair;
    if (drawnPose() == Pose::InShop) {
        shoe(pair, Side::Right);
        pair.map(QTransform::fromTranslate(kShopBehind.x(), kShopBehind.y()));
    } else {
        shoe(pair, Side::Left);
    }
    Drawing right;
    shoe(right, Side::Right);
    pair.add(right);
    return pair;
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

// How far her hair reaches from her middle at height y, in the upright head drawing: a hat sits inside it, so that
// her hair's volume shows round the hat below its edge.
double hairHalf(double y)
{
    const double ry = b.hairCentreY - b.hairTop;
    const double dy = std::clamp((y - b.hairCentreY) / ry, -1.0, 1.0);
    return b.hairHalfWidth * std::sqrt(1 - dy * dy);
}

Drawing redBeret()
{
    constexpr QRgb kRed = 0xFFD72D3C;
    Drawing d;
    // A flat round of felt worn tilted down to her left, wider than her head, with a stalk at its middle; its band
    // fits her head under it, where her hair shows on both sides.
    const QPointF middle(b.axis + 10, 33);
    constexpr double kTilt = 11;
    const QPainterPath band
        = slab(ellipse({b.axis, b.hairCentreY}, hairHalf(46) - 2, b.hairCentreY - b.hairTop), 36, 49);
    d.shape(band, shadeTone(kRed), shade(kRed), kCloth);
    const QPainterPath felt = ellipse(middle, 55, 16, kTilt);
    const int top = d.shape(felt, kRed, kCloth);
    // Its underside where it overhangs, in shade, and the light across its top.
    d.flat(felt.subtracted(ellipse(middle - QPointF(0, 4), 55, 15, kTilt)), shadeTone(kRed), top);
    d.flat(ellipse(middle + QPointF(-20, -6), 20, 5, kTilt - 4), lightTone(kRed), top);
    d.shape(line(middle + QPointF(-1, -14), middle + QPointF(1, -22), 4), kRed);
    return onHead(d);
}

Drawing blueCap()
{
    constexpr QRgb kBlue = 0xFF3273D2;
    constexpr QRgb kPeak = 0xFF2858AA;
    constexpr QRgb kBadge = 0xFFFFD732;
    Drawing d;
    // Six panels over the crown of her head, seamed to a button on top, narrower than her hair so that it shows
    // beside; below the crown the peak comes out towards us over her forehead.
    const double rim = 52;
    const double half = hairHalf(rim) - 3;
    const QPainterPath dome = slab(ellipse({b.axis, rim}, half, 37), 0, rim + 2);
    const int crown = d.shape(dome, kBlue, {3, 2, 2});
    d.flat(ellipse({b.axis - 18, 30}, 11, 6, -25), lightTone(kBlue), crown);
    for (double spread : {-24.0, 0.0, 24.0}) {
        QPainterPath seam(QPointF(b.axis, rim - 37));
        seam.quadTo(QPointF(b.axis + spread * 0.9, rim - 26), QPointF(b.axis + spread, rim));
        d.flat(stroke(seam, 1.8), shade(kBlue), crown);
    }
    d.shape(star({b.axis, rim - 15}, 8, 3.5, 5, 0), kBadge);
    d.shape(circle({b.axis, rim - 37}, 4), kBlue);
    // The peak seen from the front: wider than the crown, its top lit as it comes out towards us from the crown's
    // rim to its front edge, stitched in rows along it, and beneath that edge the underside in shade.
    const double peakHalf = half + 3;
    const auto arc = [&](double ends, double middle) {
        QPainterPath edge(QPointF(b.axis - peakHalf, ends));
        edge.quadTo(QPointF(b.axis, 2 * middle - ends), QPointF(b.axis + peakHalf, ends));
        return edge;
    };
    QPainterPath visor = arc(rim - 6, rim - 1);
    visor.connectPath(arc(rim - 4, rim + 10).toReversed());
    visor.closeSubpath();
    const int peak = d.shape(visor, lightTone(kBlue), shade(kPeak), kCloth);
    QPainterPath underside = arc(rim - 4, rim + 10);
    underside.connectPath(arc(rim - 5, rim + 6).toReversed());
    d.flat(underside, shadeTone(kPeak), peak);
    for (double row : {1.0, 4.0}) {
        d.flat(dashed(arc(rim - 5.5 + row * 0.3, rim + row), 3, 2, 1.1), kBlue, peak);
    }
    return onHead(d);
}

Drawing knittedHat()
{
    constexpr QRgb kTeal = 0xFF28A5A0;
    constexpr QRgb kCream = 0xFFF5EBD2;
    Drawing d;
    // Pulled down over her crown: the turned-up cuff follows her head, lower at the sides, a little narrower than her
    // hair, which shows beside and below it.
    const double cuffTop = 38;
    const double cuffBottom = 55;
    const double sides = 5;  // how much lower the cuff comes at the sides
    const double half = hairHalf(cuffBottom) - 2;
    const int dome = d.shape(slab(ellipse({b.axis, 56}, half - 1, 44), 0, cuffTop + 4), kTeal, {3, 2, 2});
    for (double y = 20; y < cuffTop + 4; y += 8) {
        for (double x = b.axis - 52; x < b.axis + 52; x += 8) {
            QPainterPath stitch(QPointF(x - 3, y - 3));
            stitch.lineTo(x, y + 1);
            stitch.lineTo(x + 3, y - 3);
            d.flat(stroke(stitch, 1.6), shadeTone(kTeal), dome);
        }
    }
    const auto edge = [&](double y) {
        QPainterPath curve(QPointF(b.axis - half, y + sides));
        curve.quadTo(QPointF(b.axis, y - sides), QPointF(b.axis + half, y + sides));
        return curve;
    };
    QPainterPath cuff = edge(cuffTop);
    cuff.connectPath(edge(cuffBottom).toReversed());
    cuff.closeSubpath();
    const int band = d.shape(cuff, kCream, {3, 0, 0});
    for (double x = b.axis - half; x < b.axis + half; x += 6) {
        d.bar(x - 0.8, 0, x + 0.8, b.sheetHeight, shadeTone(kCream), band);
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
        {[] { return pairOf(redStrapShoe); }, [] { return pairOf(whiteTrainer); }, [] { return pairOf(brownBoot); },
         [] { return pairOf(pinkBalletFlat); }},
        {strawSunHat, redBeret, blueCap, knittedHat},
    }};
    return drawings.at(static_cast<std::size_t>(code - 1)).at(static_cast<std::size_t>(item - 1))();
}

}  // namespace art

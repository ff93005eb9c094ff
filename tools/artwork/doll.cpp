// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The bare doll on her stage: the base picture that every garment is laid on.
#include "doll.h"

#include "body.h"
#include "geometry.h"

namespace art {

namespace {

using namespace colours;
const BodyTable &b = kBody;

// The boutique behind her, in quiet light tones that leave the garments to speak.
constexpr QRgb kWall = 0xFFF4E6E2;
constexpr QRgb kWallStripe = 0xFFEFDFDB;
constexpr QRgb kGlow = 0xFFF8EEEA;
constexpr QRgb kSkirting = 0xFFE6D3CC;
constexpr QRgb kFloor = 0xFFE6D2BC;
constexpr QRgb kFloorSeam = 0xFFDBC5AC;
constexpr QRgb kShadow = 0xFFD5BEA6;
constexpr QRgb kFrame = 0xFFE0C48E;
constexpr QRgb kGlass = 0xFFDCE8EC;
constexpr QRgb kGlint = 0xFFEBF3F5;
constexpr QRgb kRail = 0xFFC9B8A8;
constexpr QRgb kDressLilac = 0xFFE2D4EC;
constexpr QRgb kDressMint = 0xFFD4EADF;
constexpr QRgb kDressPeach = 0xFFF5D8C6;
constexpr QRgb kVest = 0xFFFAF6EA;
constexpr QRgb kVestBorder = 0xFFC8BFAA;
constexpr QRgb kShorts = 0xFFC6DCF5;

constexpr double kFloorTop = 452;

// A little dress on a hanger, hanging from the rail at `hook`.
void hangingDress(Drawing &d, QPointF hook, QRgb colour)
{
    d.flat(stroke(ellipse(hook + QPointF(0, 4), 3, 4), 1.5), kRail);
    d.flat(polygon({hook + QPointF(0, 7), hook + QPointF(-15, 15), hook + QPointF(15, 15)}), kRail);
    d.shape(polygon({hook + QPointF(-11, 14), hook + QPointF(11, 14), hook + QPointF(13, 38), hook + QPointF(22, 84),
                     hook + QPointF(-22, 84), hook + QPointF(-13, 38)}),
            colour);
}

void drawStage(Drawing &d)
{
    d.flat(rect(0, 0, b.sheetWidth, kFloorTop), kWall);
    for (double x = 8; x < b.sheetWidth; x += 24) {
        d.flat(rect(x, 0, x + 8, kFloorTop), kWallStripe);
    }
    // Soft light from the upper left, falling on the wall behind her.
    d.flat(ellipse({b.axis - 10, 250}, 100, 220), kGlow);
    // A mirror on the left wall and a rail of dresses on the right.
    d.shape(ellipse({18, 200}, 30, 64), kGlass, kFrame);
    d.flat(line({4, 196}, {26, 150}, 5), kGlint);
    d.flat(line({10, 214}, {30, 172}, 2.5), kGlint);
    d.flat(line({178, 150}, {b.sheetWidth, 150}, 3), kRail);
    hangingDress(d, {190, 148}, kDressPeach);
    hangingDress(d, {207, 148}, kDressMint);
    hangingDress(d, {224, 148}, kDressLilac);
    d.flat(rect(0, kFloorTop - 14, b.sheetWidth, kFloorTop), kSkirting);
    d.flat(rect(0, kFloorTop - 15, b.sheetWidth, kFloorTop - 13), kFloorSeam);
    d.flat(rect(0, kFloorTop, b.sheetWidth, b.sheetHeight), kFloor);
    for (double y = kFloorTop + 16; y < b.sheetHeight; y += 22) {
        d.flat(rect(0, y, b.sheetWidth, y + 1.5), kFloorSeam);
    }
    // Her shadow on the floor, soft beneath her feet.
    d.flat(ellipse({b.axis + 6, b.soleY}, 66, 8), kShadow);
}

void drawEye(Drawing &d, QPointF at, bool outerOnLeft)
{
    const int white = d.shape(ellipse(at, b.eyeRx, b.eyeRy), kEyeWhite, kEyeLine);
    d.flat(ellipse(at + QPointF(0.5, 2), b.eyeRx - 2, b.eyeRy - 2.5), kIris, white);
    d.flat(ellipse(at + QPointF(0.5, 3), b.eyeRx - 5, b.eyeRy - 6), kPupil, white);
    // The same catch-lights in both eyes, as if lit from one side.
    d.flat(circle(at + QPointF(-2.5, -2.5), 2.8), kEyeWhite, white);
    d.flat(circle(at + QPointF(3, 5), 1.4), kEyeWhite, white);
    const double outer = outerOnLeft ? -1 : 1;
    const QPointF corner = at + QPointF(outer * (b.eyeRx - 1), -b.eyeRy * 0.55);
    d.flat(line(corner, corner + QPointF(outer * 5, -3), 2.2), kEyeLine);
    const QPointF second = at + QPointF(outer * (b.eyeRx - 3.5), -b.eyeRy * 0.85);
    d.flat(line(second, second + QPointF(outer * 4, -4), 2.2), kEyeLine);
}

}  // namespace

void drawHead(Drawing &d)
{
    const int locks = d.shape(hair(), kHair, kHairBorder);
    for (Side side : {Side::Left, Side::Right}) {
        const double x = b.axis - b.hairHalfWidth;
        QPainterPath strand(QPointF(x + 13, b.hairCentreY + 26));
        strand.quadTo(QPointF(x + 10, b.hairCentreY + 60), QPointF(x + 12, b.hairEndY - 9));
        d.flat(onSide(stroke(strand, 2), side), kHairBorder, locks);
    }
    d.shape(face(), kSkin, kSkinBorder);
    drawEye(d, b.eye, true);
    drawEye(d, {2 * b.axis - b.eye.x(), b.eye.y()}, false);
    for (const QPainterPath &cheek : {ellipse(b.cheek, 7.5, 4.5), mirrored(ellipse(b.cheek, 7.5, 4.5))}) {
        d.flat(cheek, kCheek);
    }
    d.flat(ellipse({b.axis, b.mouthY - 8}, 2, 1.5), kSkinBorder);
    const QPainterPath smile = slab(ellipse({b.axis, b.mouthY}, b.mouthHalfWidth, 5.5), b.mouthY, b.mouthY + 10);
    d.flat(smile, kMouth);
    const int bangs = d.shape(fringe(), kHair, kHairBorder);
    QPainterPath shine(QPointF(b.axis - 30, b.hairTop + 22));
    shine.quadTo(QPointF(b.axis - 6, b.hairTop + 6), QPointF(b.axis + 22, b.hairTop + 13));
    d.flat(stroke(shine, 4), kHairShine, bangs);
}

Drawing doll()
{
    Drawing d;
    drawStage(d);
    for (Side side : {Side::Left, Side::Right}) {
        const int limb = d.shape(arm(side).united(hand(side)), kSkin, kSkinBorder);
        QPainterPath elbow(b.elbow + QPointF(-3, -2));
        elbow.quadTo(b.elbow + QPointF(0, 2), b.elbow + QPointF(4, 0));
        d.flat(onSide(stroke(elbow, 1.5), side), kSkinShadow, limb);
        const int shin = d.shape(leg(side).united(foot(side)), kSkin, kSkinBorder);
        QPainterPath knee(QPointF(b.legCentre - 5, b.kneeY - 1));
        knee.quadTo(QPointF(b.legCentre, b.kneeY + 3), QPointF(b.legCentre + 5, b.kneeY - 1));
        d.flat(onSide(stroke(knee, 1.5), side), kSkinShadow, shin);
    }
    const int throat = d.shape(neck(), kSkin, kSkinBorder);
    d.flat(ellipse({b.axis, b.faceCentre.y() + b.faceRy}, 13, 6), kSkinShadow, throat);
    d.shape(torso(), kSkin, kSkinBorder);
    // Skin over the trunk's top border, between the neck's own borders, so the neck grows out of the chest.
    d.flat(rect(b.neckLeft + 2, b.neckBaseY - 6, 2 * b.axis - b.neckLeft - 2, b.neckBaseY + 4), kSkin);

    const QPainterPath hips = torso()
                                  .united(legSection(Side::Left, b.legTop, b.crotchY + 8, 0))
                                  .united(legSection(Side::Right, b.legTop, b.crotchY + 8, 0));
    d.shape(slab(grown(hips, 1), b.hipTop - 4, b.crotchY + 5), kShorts);

    const QPainterPath body = grown(torso(), 1);
    const QPainterPath strap = rect(b.neckLeft - 21, b.shoulderY - 6, b.neckLeft - 9, b.shoulderY + 14);
    const QPainterPath scoop = ellipse({b.axis, b.shoulderY + 8}, 24, 14);
    const QPainterPath armhole = withMirror(ellipse({b.shoulderLeft + 1, b.shoulderY + 8}, 9, 22));
    const QPainterPath vest = slab(body, b.shoulderY + 10, b.vestHem)
                                  .subtracted(scoop)
                                  .united(body.intersected(withMirror(strap)))
                                  .subtracted(armhole);
    d.shape(vest, kVest, kVestBorder);

    drawHead(d);
    return d;
}

}  // namespace art

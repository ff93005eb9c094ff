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

constexpr QRgb kStage = 0xFFECE6FA;
constexpr QRgb kGlow = 0xFFF3EFFD;
constexpr QRgb kFloor = 0xFFDDD4F5;
constexpr QRgb kPinkStar = 0xFFF9DCEE;
constexpr QRgb kBlueStar = 0xFFDCE6FB;
constexpr QRgb kVest = 0xFFFAF6EA;
constexpr QRgb kVestBorder = 0xFFC8BFAA;
constexpr QRgb kShorts = 0xFFC6DCF5;
constexpr QRgb kHairBack = 0xFF824A2A;

void drawStage(Drawing &d)
{
    d.flat(rect(0, 0, b.sheetWidth, b.sheetHeight), kStage);
    d.flat(ellipse({b.axis, 300}, 112, 262), kGlow);
    d.flat(ellipse({b.axis, b.soleY - 3}, 88, 14), kFloor);
    struct Twinkle {
        QPointF at;
        double size;
        QRgb colour;
    };
    const Twinkle twinkles[] = {{{20, 28}, 9, kPinkStar},   {{206, 56}, 7, kBlueStar}, {{24, 196}, 6, kBlueStar},
                                {{210, 214}, 9, kPinkStar}, {{16, 372}, 8, kPinkStar}, {{214, 404}, 6, kBlueStar},
                                {{28, 470}, 6, kBlueStar},  {{204, 492}, 8, kPinkStar}};
    for (const Twinkle &t : twinkles) {
        d.flat(star(t.at, t.size, t.size * 0.45, 5, 0), t.colour);
    }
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
        d.shape(arm(side).united(hand(side)), kSkin, kSkinBorder);
        d.shape(leg(side).united(foot(side)), kSkin, kSkinBorder);
    }
    // The hair at her back, seen between the locks behind her neck.
    d.flat(ellipse({b.axis, b.neckTop + 2}, b.axis - b.neckLeft + 14, 27), kHairBack);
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

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The bare doll in her boutique: the base picture that every garment is laid on.
#include "doll.h"

#include "body.h"
#include "geometry.h"

#include <utility>

namespace art {

namespace {

using namespace colours;
// Builds the base picture as a pile of shapes on one Drawing, in painter's order: what is added
// later hides what lies below it. Depth comes from that order alone: stage, hair behind her, legs,
// arms, neck, trunk, underwear and last the head. The index that shape() or flat() returns is
// handed to later calls as the container that clips them, which keeps irises in eyes and seams on
// the floor. Outline functions such as face() already give sheet coordinates, while details placed
// on the upright head go through onHead().
const BodyTable &b = kBody;
constexpr Side kSides[] = {Side::Left, Side::Right};

// The boutique behind her, in quiet, warm light tones that leave the garments to speak and her skin to stand out.
constexpr QRgb kWall = 0xFFFBE9B7;
constexpr QRgb kWallStripe = 0xFFFDF1CC;
constexpr QRgb kGlow = 0xFFFDF0C6;
constexpr QRgb kGlowStripe = 0xFFFEF6DC;
constexpr QRgb kPanel = 0xFFD9E3BE;
constexpr QRgb kPanelLine = 0xFFC5D2A6;
constexpr QRgb kRail = 0xFFE8D49A;
// A floor of mid-toned boards, far darker than her skin and its shade, so that she stands out from it.
constexpr QRgb kFloor = 0xFFA5744F;
constexpr QRgb kFloorSeam = 0xFF84573A;
constexpr QRgb kFloorShine = 0xFFAE7C56;
constexpr QRgb kShadow = 0xFF8A5C3D;
constexpr QRgb kGilt = 0xFFE3B45A;
constexpr QRgb kGlass = 0xFFD8ECEA;
constexpr QRgb kGlint = 0xFFF3FAF8;
constexpr QRgb kBowPink = 0xFFF08CA8;
constexpr QRgb kChrome = 0xFFC9C2B8;
constexpr QRgb kDressLilac = 0xFFD9C6EB;
constexpr QRgb kDressMint = 0xFFBFE3CF;
constexpr QRgb kDressPeach = 0xFFF7C7A8;
constexpr QRgb kBox = 0xFFF3B9C6;
constexpr QRgb kBoxLid = 0xFFF7CDD6;
constexpr QRgb kBoxRibbon = 0xFFFFF1C9;
constexpr QRgb kWave = 0xFFE4C27E;
constexpr QRgb kVest = 0xFFFFF6E4;
constexpr QRgb kVestBorder = 0xFFC2AC88;
constexpr QRgb kShorts = 0xFFBFD8F2;

constexpr double kFloorTop = 440;
constexpr double kPanelTop = 378;

// Leans a path with her head. Paths from face(), fringe(), lock() and hairBehind() are already in
// sheet coordinates and must not pass through here, or they would lean twice.
QPainterPath onHead(const QPainterPath &path)
{
    return headTurn().map(path);
}

// A little dress on a hanger, hanging from the rail at `hook`.
void hangingDress(Drawing &d, QPointF hook, QRgb colour)
{
    d.flat(stroke(ellipse(hook + QPointF(0, 4), 3, 4), 1.5), kChrome);
    d.flat(polygon({hook + QPointF(0, 7), hook + QPointF(-12, 14), hook + QPointF(12, 14)}), kChrome);
    const int dress = d.shape(
        smoothClosed({hook + QPointF(-8, 12), hook + QPointF(8, 12), hook + QPointF(10, 34), hook + QPointF(17, 66),
                      hook + QPointF(0, 69), hook + QPointF(-17, 66), hook + QPointF(-10, 34)}),
        colour, kEdgeTones);
    // Clipped to the dress, so the sash may be wider than the waist, 24 against about 20, and
    // still end at the cloth's edge.
    d.flat(rect(hook.x() - 12, hook.y() + 32, hook.x() + 12, hook.y() + 35), shadeTone(colour), dress);
}

void drawWall(Drawing &d)
{
    d.flat(rect(0, 0, b.sheetWidth, kFloorTop), kWall);
    for (double x = 6; x < b.sheetWidth; x += 22) {
        d.flat(rect(x, 0, x + 9, kFloorTop), kWallStripe);
    }
    // Soft light from the upper left, falling on the wall behind her.
    const int glow = d.flat(ellipse({b.axis - 8, 230}, 92, 200), kGlow);
    // The same start and step as on the bare wall, so the lighter stripes lie exactly over the
    // others and change tone at the glow's rim. The two loops must change together.
    for (double x = 6; x < b.sheetWidth; x += 22) {
        d.flat(rect(x, 0, x + 9, kFloorTop), kGlowStripe, glow);
    }
    // A panelled dado along the bottom of the wall.
    d.shape(rect(-4, kPanelTop, b.sheetWidth + 4, kFloorTop + 4), kPanel, kPanelLine, kNoTones);
    for (double x = 10; x + 40 < b.sheetWidth; x += 56) {
        d.flat(stroke(rect(x, kPanelTop + 12, x + 44, kFloorTop - 10), 2), kPanelLine);
    }
    d.shape(rect(-4, kPanelTop - 6, b.sheetWidth + 4, kPanelTop + 2), kRail, kEdgeTones);
}

// Boards along the wall, wider the nearer they are, their ends staggered and turned towards the far wall.
void drawFloor(Drawing &d)
{
    const int floor = d.flat(rect(0, kFloorTop, b.sheetWidth, b.sheetHeight), kFloor);
    const QPointF vanishing(b.axis, 90);
    // Moves a point from (x, sheet bottom) along the line to the vanishing point until it reaches
    // height y. At y = 560 x stays as it is; at 440 the factor is 350 / 470, so x = 0 lands near
    // 29.5.
    const auto towardsViewer = [&](double x, double y) {
        return vanishing
            + (QPointF(x, b.sheetHeight) - vanishing) * ((y - vanishing.y()) / (b.sheetHeight - vanishing.y()));
    };
    double gap = 12;
    int board = 0;
    // The old gap is added to row before the gap grows, so row + gap in the body is where the next
    // board begins. Rows start at 440, 452, 468.8 and about 492.3 and 525.2.
    for (double row = kFloorTop; row < b.sheetHeight; row += gap, gap *= 1.4, ++board) {
        d.flat(rect(0, row, b.sheetWidth, row + 1.5), kFloorSeam, floor);
        d.flat(rect(0, row + 1.5, b.sheetWidth, row + 3), kFloorShine, floor);
        // Joints are 111 apart and shift by 37, a third of that, from board to board. The range is
        // wider than the sheet because the far rows draw the joints together towards her middle.
        for (double x = -200 + (board % 3) * 37; x < 450; x += 111) {
            d.flat(line(towardsViewer(x, row), towardsViewer(x, row + gap), 1.5), kFloorSeam, floor);
        }
    }
}

void drawMirror(Drawing &d)
{
    const QPointF centre(32, 122);
    d.flat(line(centre + QPointF(0, -44), centre + QPointF(0, -60), 1.5), kGilt);
    d.shape(ellipse(centre + QPointF(-6, -62), 6, 4, -20), kBowPink);
    d.shape(ellipse(centre + QPointF(6, -62), 6, 4, 20), kBowPink);
    d.shape(circle(centre + QPointF(0, -62), 2.8), kBowPink);
    const int frame = d.shape(ellipse(centre, 24, 40), kGilt, kEdgeTones);
    const int glass = d.shape(ellipse(centre + QPointF(0, 1), 17.5, 33), kGlass, shade(kGilt), kNoTones, frame);
    d.flat(line(centre + QPointF(-11, 2), centre + QPointF(2, -22), 4), kGlint, glass);
    d.flat(line(centre + QPointF(-6, 14), centre + QPointF(7, -10), 2), kGlint, glass);
}

void drawRail(Drawing &d)
{
    const double left = 172;
    const double right = 222;
    const double bar = 238;
    for (double x : {left, right}) {
        d.shape(rect(x - 2.5, bar - 4, x + 2.5, kFloorTop + 2), kChrome, kEdgeTones);
    }
    d.shape(rect(left - 9, kFloorTop, left + 9, kFloorTop + 5), kChrome, kEdgeTones);
    d.shape(rect(right - 9, kFloorTop, right + 9, kFloorTop + 5), kChrome, kEdgeTones);
    d.shape(rect(left - 4, bar - 3, right + 4, bar + 2), kChrome, kEdgeTones);
    // Hung from the bar's top edge once the bar is drawn, so the rings pass in front of it.
    hangingDress(d, {182, bar - 3}, kDressPeach);
    hangingDress(d, {197, bar - 3}, kDressMint);
    hangingDress(d, {212, bar - 3}, kDressLilac);
}

void drawHatBox(Drawing &d)
{
    const double cx = 30;
    const double bottom = 452;
    const int box = d.shape(ellipse({cx, bottom - 4}, 22, 6).united(rect(cx - 22, bottom - 40, cx + 22, bottom - 4)),
                            kBox, kEdgeTones);
    d.flat(rect(cx - 4, bottom - 40, cx + 4, bottom + 4), kBoxRibbon, box);
    d.shape(ellipse({cx, bottom - 44}, 24, 7).united(rect(cx - 24, bottom - 44, cx + 24, bottom - 36)), kBoxLid,
            kEdgeTones);
    d.shape(ellipse({cx - 7, bottom - 52}, 7, 4.5, 20), kBoxRibbon);
    d.shape(ellipse({cx + 7, bottom - 52}, 7, 4.5, -20), kBoxRibbon);
    d.shape(circle({cx, bottom - 51}, 3), kBoxRibbon);
}

// Works from back to front. The floor follows the wall because the dado reaches 4 pixels below
// kFloorTop, and the hat box follows the floor because it stands on the boards.
void drawStage(Drawing &d)
{
    drawWall(d);
    drawMirror(d);
    drawRail(d);
    drawFloor(d);
    drawHatBox(d);
    // Two little arcs beside her waving hand.
    for (double r : {20.0, 27.0}) {
        QPainterPath arc;
        // Qt counts angles counter-clockwise from three o'clock, so the arc runs clockwise from 35
        // degrees to -15. Without arcMoveTo a straight line from the path's origin would lead to
        // it.
        arc.arcMoveTo(QRectF(b.wavingHand.x() - r, b.wavingHand.y() - r - 2, 2 * r, 2 * r), 35);
        arc.arcTo(QRectF(b.wavingHand.x() - r, b.wavingHand.y() - r - 2, 2 * r, 2 * r), 35, -50);
        d.flat(stroke(arc, 2.5), kWave);
    }
    // Her shadow on the floor, soft beneath her feet.
    d.flat(ellipse({b.axis + 8, b.soleY - 1}, 56, 8), kShadow);
}

// Takes the eye's centre in the upright head drawing. outer is -1 for the viewer's left eye and 1
// for the other; it mirrors lashes and brow, whereas the catch-lights keep their side.
void drawEye(Drawing &d, QPointF at, double outer)
{
    // The white's index confines iris, pupil and catch-lights to the part within its border, so
    // they cannot cover the eye line.
    const int white = d.shape(onHead(ellipse(at, b.eyeRx, b.eyeRy)), kEyeWhite, kEyeLine, kNoTones);
    d.flat(onHead(ellipse(at + QPointF(0, 1.5), b.eyeRx - 1.5, b.eyeRy - 2)), kIris, white);
    d.flat(onHead(ellipse(at + QPointF(0, -2), b.eyeRx - 2, b.eyeRy - 6)), shadeTone(kIris), white);
    d.flat(onHead(ellipse(at + QPointF(0, 2), b.eyeRx - 5, b.eyeRy - 6.5)), kPupil, white);
    // The same catch-lights in both eyes, the light being at her upper left.
    d.flat(onHead(circle(at + QPointF(-3, -3), 3)), kEyeWhite, white);
    d.flat(onHead(circle(at + QPointF(3, 5), 1.5)), kEyeWhite, white);
    // A heavier upper lid with two lashes at its outer corner.
    QPainterPath lid;
    lid.arcMoveTo(QRectF(at.x() - b.eyeRx, at.y() - b.eyeRy, 2 * b.eyeRx, 2 * b.eyeRy), 160);
    lid.arcTo(QRectF(at.x() - b.eyeRx, at.y() - b.eyeRy, 2 * b.eyeRx, 2 * b.eyeRy), 160, -140);
    d.flat(onHead(stroke(lid, 3)), kEyeLine);
    const QPointF corner = at + QPointF(outer * (b.eyeRx - 1.5), -b.eyeRy * 0.5);
    d.flat(onHead(line(corner, corner + QPointF(outer * 5, -2.5), 2.2)), kEyeLine);
    const QPointF second = at + QPointF(outer * (b.eyeRx - 4), -b.eyeRy * 0.82);
    d.flat(onHead(line(second, second + QPointF(outer * 4, -4), 2.2)), kEyeLine);
    // The brow, a soft arch.
    QPainterPath brow(QPointF(at.x() - outer * 6, b.browY + 1.5));
    brow.quadTo(QPointF(at.x() + outer * 1, b.browY - 2.5), QPointF(at.x() + outer * 7, b.browY + 0.5));
    d.flat(onHead(stroke(brow, 2.2)), kHairBorder);
}

// Legs and arms go on before the trunk, which then covers their upper ends. The viewer's right leg
// comes first, so the left one lies in front wherever they overlap.
void drawLimbs(Drawing &d)
{
    for (Side side : {Side::Right, Side::Left}) {
        const int limb = d.shape(leg(side).united(foot(side)), kSkin, kSkinBorder, kRoundTones);
        const QPointF at = knee(side);
        QPainterPath kneeCap(at + QPointF(-5, -1));
        kneeCap.quadTo(at + QPointF(0, 3.5), at + QPointF(5, -1));
        d.flat(stroke(kneeCap, 1.6), kSkinLine, limb);
        // The toes, parted from each other at the front of the foot, the big toe on top.
        const double sole = b.footLength;
        for (const auto &[from, to] : {std::pair<QPointF, QPointF> {{-22.5, sole - 8.5}, {-17.5, sole - 9}},
                                       {{-21, sole - 4}, {-17.5, sole - 5.5}},
                                       {{-17.5, sole - 1}, {-15.5, sole - 3.5}}}) {
            d.flat(footFrame(side).map(line(from, to, 1.3)), kSkinBorder, limb);
        }
    }
    for (Side side : kSides) {
        // Arm and hand share one outline, so no border crosses the wrist. The plain skin laid on
        // the palm next covers the points that stay inside it when moved 2.5 right and down, so a
        // strip that wide at the lower right keeps its shade.
        const int limb = d.shape(arm(side).united(hand(side)), kSkin, kSkinBorder, kRoundTones);
        // A hand is too small for a limb's wide shade: it keeps a narrow one along its lower edges.
        d.flat(palm(side).intersected(palm(side).translated(-2.5, -2.5)), kSkin, limb);
        d.flat(fingerPartings(side), kSkinBorder, limb);
        const QPointF elbow = alongArm(side, 0.52);
        // The arm's direction turned by a quarter. For an arm pointing straight down, (0, 1), this
        // is (-1, 0), and the crease runs from 3 pixels right of the elbow point to 2 left of it.
        const QPointF across(-armDirection(side, 0.52).y(), armDirection(side, 0.52).x());
        d.flat(line(elbow - across * 3, elbow + across * 2, 1.5), kSkinLine, limb);
    }
}

// A lock of hair with its strands.
void drawLock(Drawing &d, Side side)
{
    const int hanging = d.shape(lock(side), kHair, kHairBorder, {4, 2, 2});
    const double outer = side == Side::Left ? -1 : 1;
    for (double in : {9.0, 18.0}) {
        const double x = b.axis + outer * (b.hairHalfWidth - in);
        QPainterPath strand(QPointF(x, b.hairCentreY + 24));
        strand.cubicTo(QPointF(x + outer * 4, b.hairCentreY + 50), QPointF(x - outer * 3, b.hairCentreY + 70),
                       QPointF(x + outer * 2, b.hairEndY - 12));
        d.flat(onHead(stroke(strand, 1.8)), kHairBorder, hanging);
    }
}

}  // namespace

// Has to run before limbs, neck and trunk, which hide the hair's middle. The lock on the waving
// side belongs here because that shoulder lies in front of it; drawHead() adds the other.
void drawHairBehind(Drawing &d)
{
    const int fall = d.shape(hairBehind(), shadeTone(kHair), kHairBorder, kNoTones);
    for (double outer : {-1.0, 1.0}) {
        const double x = b.axis + outer * 24;
        d.flat(onHead(line({x, b.hairCentreY + 40}, {x + outer * 2, b.hairEndY - 12}, 1.8)), kHairBorder, fall);
    }
    drawLock(d, Side::Right);
}

// Has to run after trunk and vest, so that the left lock falls over them. The fringe follows the
// face because it covers the face's upper edge.
void drawHead(Drawing &d)
{
    drawLock(d, Side::Left);
    d.shape(face(), kSkin, kSkinBorder, {4, 2, 2});
    drawEye(d, b.eye, -1);
    drawEye(d, {2 * b.axis - b.eye.x(), b.eye.y()}, 1);
    for (double outer : {-1.0, 1.0}) {
        const QPointF cheek(b.axis + outer * (b.axis - b.cheek.x()), b.cheek.y());
        d.flat(onHead(ellipse(cheek, 8, 5)), kCheek);
    }
    QPainterPath nose(QPointF(b.axis - 2.5, b.mouthY - 9));
    nose.quadTo(QPointF(b.axis, b.mouthY - 7), QPointF(b.axis + 2.5, b.mouthY - 9));
    d.flat(onHead(stroke(nose, 1.8)), kSkinBorder);
    // A happy open smile.
    const QPainterPath smile = slab(ellipse({b.axis, b.mouthY - 1}, b.mouthHalfWidth, 7.5), b.mouthY - 1, 200);
    const int mouth = d.shape(onHead(smile), kMouth, shade(kMouth), kNoTones);
    d.flat(onHead(ellipse({b.axis + 1, b.mouthY + 7}, 5, 3.5)), kTongue, mouth);
    const int bangs = d.shape(fringe(), kHair, kHairBorder, {3, 0, 0});
    // The shine on her hair: a broken ring of light across the crown.
    const QRectF ring(b.axis - 40, b.hairTop + 13, 80, 40);
    // Each arc sweeps 22 degrees clockwise: 150 to 128, 118 to 96, 86 to 64 and 56 to 34, leaving
    // gaps of 10, 10 and 8.
    for (double from : {150.0, 118.0, 86.0, 56.0}) {
        QPainterPath shine;
        shine.arcMoveTo(ring, from);
        shine.arcTo(ring, from, -22);
        d.flat(onHead(stroke(shine, 4)), kHairShine, bangs);
    }
}

Drawing doll()
{
    Drawing d;
    drawStage(d);
    drawHairBehind(d);
    drawLimbs(d);
    const int throat = d.shape(neck(), kSkin, kSkinBorder, {4, 0, 0});
    d.flat(onHead(ellipse({b.axis, b.faceCentre.y() + b.faceRy}, 14, 6)), shadeTone(kSkin), throat);
    d.shape(torso(), kSkin, kSkinBorder, kRoundTones);
    // Skin over the trunk's top border, between the neck's own borders, so the neck grows out of the chest.
    d.flat(rect(b.neckLeft + 2, b.neckBaseY - 6, 2 * b.axis - b.neckLeft - 2, b.neckBaseY + 4), kSkin);

    const int pants = d.shape(shorts(), kShorts, {4, 2, 2});
    d.flat(pelvisTurn().map(line({b.axis, b.crotchY - 14}, {b.axis, b.crotchY + 1}, 1.5)), shade(kShorts), pants);

    // One pixel larger than the trunk, so that the vest covers the trunk's border at the sides.
    const QPainterPath body = grown(torso(), 1);
    const QPainterPath strap = rect(b.neckLeft - 20, b.shoulderY - 6, b.neckLeft - 9, b.shoulderY + 14);
    const QPainterPath scoop = ellipse({b.axis, b.shoulderY + 8}, 24, 14);
    const QPainterPath armhole = withMirror(ellipse({b.shoulderLeft + 1, b.shoulderY + 10}, 9, 22), b.axis);
    // The order of the cuts matters. The scoop starts at x = 91.5 and would eat into the strap,
    // which spans 85 to 96, so the straps are added after it. The armholes come last and trim body
    // and straps alike. The straps reach down to 160, past the slab's top at 156, and so join it.
    const QPainterPath vest = slab(body, b.shoulderY + 10, b.vestHem)
                                  .subtracted(scoop)
                                  .united(body.intersected(withMirror(strap, b.axis)))
                                  .subtracted(armhole);
    d.shape(vest, kVest, kVestBorder, {4, 2, 2});
    const QPointF bow(b.axis, b.shoulderY + 21);
    d.shape(ellipse(bow + QPointF(-4.5, 0), 4.5, 3, 15), kBowPink, kNoTones);
    d.shape(ellipse(bow + QPointF(4.5, 0), 4.5, 3, -15), kBowPink, kNoTones);
    d.shape(circle(bow, 2), kBowPink, kNoTones);

    drawHead(d);
    return d;
}

}  // namespace art

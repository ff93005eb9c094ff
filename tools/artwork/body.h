// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The one table of body measurements that the doll and every garment are drawn from.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QTransform>
#include <array>

namespace art {

// A point on a limb's middle line and the limb's half width there.
struct Station {
    QPointF at;
    double halfWidth;
};

// Her right side is on the viewer's left.
enum class Side { Left, Right };

// Sheet pixels. She stands with her weight on the viewer's left leg, that hip a little higher, the other knee
// softly bent, and waves with the viewer's right hand beside her head, which leans a little towards it.
struct BodyTable {
    int sheetWidth = 231;
    int sheetHeight = 560;
    double axis = 115.5;  // her middle, from the crown of her head down to her crotch

    // Head, drawn upright and then leant by headTilt degrees about the chin.
    double headTilt = 4;
    double hairTop = 19;
    double hairHalfWidth = 52;
    double hairCentreY = 80;
    double hairEndY = 178;  // long hair falls to the shoulders
    double fringeBottom = 64;
    QPointF faceCentre {115.5, 88};
    double faceRx = 43;
    double faceRy = 41;
    QPointF eye {98, 89};  // the viewer's left eye; the other is its mirror
    double eyeRx = 10.5;
    double eyeRy = 13;
    double browY = 71;
    QPointF cheek {85, 106};
    double mouthY = 112;
    double mouthHalfWidth = 7.5;

    // Neck and trunk, upright: a child's soft waist, narrower than her shoulders and her round hips. Below the
    // waist the pelvis is turned by pelvisTilt degrees about the waist's middle, so the hip over the standing leg
    // is higher.
    double neckLeft = 105;
    double neckTop = 118;
    double neckBaseY = 139;  // where the neck meets the shoulders
    double shoulderY = 146;
    double shoulderLeft = 77;
    double chestY = 180;
    double chestLeft = 79;
    double waistY = 238;
    double waistLeft = 87;
    double pelvisTilt = 6;
    double hipTop = 258;
    double hipY = 292;  // widest
    double hipLeft = 74;
    double crotchY = 326;
    double vestHem = 264;

    // Arms from the shoulder joint through the elbow to the wrist, and the hand's middle beyond it: the right
    // arm hangs relaxed, a little bent and away from her; the left is lifted in a wave.
    std::array<Station, 3> hangingArm {{{{84, 160}, 13.5}, {{56, 228}, 11}, {{39, 285}, 8.5}}};
    QPointF hangingHand {34, 301};
    std::array<Station, 3> wavingArm {{{{147, 160}, 13.5}, {{190, 201}, 11}, {{197, 143}, 8.5}}};
    QPointF wavingHand {198, 120};

    // Legs from the hip joint through the knee and calf to the ankle: the viewer's left one carries her, straight
    // and slanting in from the hip that juts out over it; the other rests, its hip lower, its knee softly bent and
    // its foot set out to the side and a little back. Just above the ankle each leg runs straight for a little, so
    // that shoe tops and sock tops there meet evenly.
    std::array<Station, 6> standingLeg {
        {{{89, 295}, 22}, {{92, 354}, 20.5}, {{96, 426}, 15}, {{97, 456}, 17}, {{98, 500}, 10}, {{98, 518}, 10}}};
    std::array<Station, 6> restingLeg {{{{125, 306}, 22},
                                        {{129, 364}, 20.5},
                                        {{133, 436}, 15},
                                        {{139, 466}, 16.5},
                                        {{145, 492}, 10},
                                        {{146, 510}, 10}}};

    // Feet, turned out, seen three quarters from the front: each drawn from its ankle down, its toes reaching out to
    // its own side by a share of a foot's length.
    double standingFootReach = 0.95;
    double restingFootReach = 1.05;
    double footLength = 32;  // from the ankle down to the sole
    double soleY = 550;  // under the standing foot; the resting one stands further back
};

inline constexpr BodyTable kBody {};

// How she is drawn: on the doll she waves; a garment's card shows it as it hangs or stands in a shop, both arms down,
// her left as her right, mirrored, her hips and head level, her legs a mirrored pair for socks, and a pair of shoes one
// behind the other.
enum class Pose { Waving, InShop };

// While it lives, her arms and hands below, the tilt of her hips and head, her legs and feet, and the shoes are drawn
// in its pose; the generator draws the cards so.
class PoseScope {
public:
    explicit PoseScope(Pose drawn);
    ~PoseScope();
    PoseScope(const PoseScope &) = delete;
    PoseScope &operator=(const PoseScope &) = delete;

private:
    Pose before_;
};
Pose drawnPose();  // the pose of the PoseScope that lives now, or Waving

// Outlines of the body parts, in sheet coordinates, all built from kBody.
QTransform headTurn();  // upright head drawing to sheet
QTransform pelvisTurn();  // upright pelvis drawing to sheet
// From the upright pelvis drawing to the sheet as cloth hangs from her hips: turned with them down to her crotch, and
// below it falling plumb, so that a long skirt's sides hang straight down and its hem lies level with her hips.
QPointF hang(QPointF upright);
QPointF unhang(QPointF onSheet);
QPainterPath hung(const QPainterPath &upright);
QPainterPath unhung(const QPainterPath &onSheet);
QPainterPath torso();
QPainterPath neck();
QPainterPath arm(Side side);  // shoulder to wrist
QPainterPath hand(Side side);  // the hand and the wrist's end of the arm
QPainterPath palm(Side side);  // the hand below the wrist, fingers and thumb: what no garment may touch
QPainterPath fingerPartings(Side side);  // the lines where the hand's fingers come apart
QPainterPath leg(Side side);  // hip to ankle
// The bare doll's shorts: never wider than her hips at their widest, so that every skirt, which reaches past them,
// covers them whole.
QPainterPath shorts();
QPainterPath foot(Side side);  // ankle down, toes included
QPainterPath face();
QPainterPath hairBehind();  // the cap and the hair falling behind her neck and shoulders
// The lock of hair falling down each side: over her shoulder on the hanging arm's side, and so in front of every
// blouse, but behind the shoulder she lifts to wave.
QPainterPath lock(Side side);
QPainterPath hair();  // all of it but the fringe that shows as hair: what her neck and shoulders do not hide
QPainterPath fringe();
QPainterPath eyesAndBrows();  // her eyes with their lashes and the brows above them

// How far the trunk reaches from her middle on one side at height y, in the upright pelvis drawing.
double pelvisHalfWidth(Side side, double y);

// How far a limb reaches: 0 at its first station, 1 at its last.
// The arm between two such points, thickened by `grow`, cut square at both ends: what a sleeve covers.
QPainterPath armSection(Side side, double from, double to, double grow);
QPointF alongArm(Side side, double t);
QPointF armDirection(Side side, double t);  // unit vector towards the hand

// The leg between two heights, thickened by `grow`, cut level at both ends.
QPainterPath legSection(Side side, double top, double bottom, double grow);
double legHalfWidth(Side side, double y);
double legCentre(Side side, double y);

// From a hand's own drawing to the sheet: the wrist at the origin, the fingers towards +y and the thumb's side,
// towards her middle or her head, towards +x.
QTransform handFrame(Side side);

// From a foot's own drawing to the sheet: the ankle at the origin, the sole footLength below it, the toes towards -x
// and the heel towards +x, her middle. footInFrame() is the bare foot below the ankle, in that frame.
QTransform footFrame(Side side);
QPainterPath footInFrame();
QPointF ankle(Side side);
QPointF knee(Side side);

}  // namespace art

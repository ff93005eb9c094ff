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

    // Neck and trunk, upright; below the waist the pelvis is turned by pelvisTilt degrees about the waist's
    // middle, so the hip over the standing leg is higher.
    double neckLeft = 105;
    double neckTop = 118;
    double neckBaseY = 139;  // where the neck meets the shoulders
    double shoulderY = 146;
    double shoulderLeft = 77;
    double waistY = 236;
    double waistLeft = 83;
    double pelvisTilt = 3;
    double hipTop = 250;
    double hipY = 280;  // widest
    double hipLeft = 76;
    double crotchY = 308;
    double vestHem = 262;

    // Arms from the shoulder joint through the elbow to the wrist, and the hand's middle beyond it: the right
    // arm hangs relaxed, a little bent and away from her; the left is lifted in a wave.
    std::array<Station, 3> hangingArm {{{{84, 160}, 14}, {{61, 228}, 11.5}, {{48.5, 287}, 8.5}}};
    QPointF hangingHand {45, 303};
    std::array<Station, 3> wavingArm {{{{147, 160}, 14}, {{190, 201}, 11.5}, {{197, 143}, 8.5}}};
    QPointF wavingHand {198, 120};

    // Legs from the hip joint through the knee and calf to the ankle: the viewer's left one carries her. Just above
    // the ankle each leg runs straight for a little, so that shoe tops and sock tops there meet evenly.
    std::array<Station, 6> standingLeg {
        {{{96, 290}, 20.5}, {{96.5, 350}, 18}, {{98, 414}, 13}, {{96, 450}, 15}, {{99, 500}, 8.5}, {{99, 512}, 8.5}}};
    std::array<Station, 6> restingLeg {{{{135, 294}, 20.5},
                                        {{134.5, 352}, 18},
                                        {{130, 414}, 13},
                                        {{134.5, 450}, 15},
                                        {{139, 495}, 8.5},
                                        {{139, 507}, 8.5}}};

    // Feet, seen from the front: each drawn from its ankle downwards and turned out by its own angle.
    double standingFootTurn = 18;  // degrees, toes towards the viewer's left
    double restingFootTurn = -28;  // toes towards the viewer's right
    double soleY = 552;
};

inline constexpr BodyTable kBody {};

// Outlines of the body parts, in sheet coordinates, all built from kBody.
QTransform headTurn();  // upright head drawing to sheet
QTransform pelvisTurn();  // upright pelvis drawing to sheet
QPainterPath torso();
QPainterPath neck();
QPainterPath arm(Side side);  // shoulder to wrist
QPainterPath hand(Side side);  // the hand and the wrist's end of the arm
QPainterPath palm(Side side);  // the hand below the wrist, fingers and thumb: what no garment may touch
QPainterPath leg(Side side);  // hip to ankle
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

// From a foot's own drawing to the sheet: the ankle at the origin, the toes towards +y and the big toe's side,
// towards her middle, towards +x. footInFrame() is the bare foot below the ankle, in that frame.
QTransform footFrame(Side side);
QPainterPath footInFrame();
QPointF ankle(Side side);

}  // namespace art

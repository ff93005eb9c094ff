// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The one table of body measurements that the doll and every garment are drawn from.
#pragma once

#include <QPainterPath>
#include <QPointF>

namespace art {

// Sheet pixels; the doll is mirror-symmetric, so only her left-hand side (small x) is listed.
struct BodyTable {
    int sheetWidth = 231;
    int sheetHeight = 560;
    double axis = 115.5;  // x of the mirror line: a point x on the left is 2 * axis - x on the right

    // Head: the hair spans 72-158 x 30-120, the face sits inside it.
    double hairTop = 29;
    double hairHalfWidth = 45;
    double hairCentreY = 76;
    double hairEndY = 170;  // long hair falls to the shoulders
    double fringeBottom = 61;
    QPointF faceCentre {115.5, 84};
    double faceRx = 36;
    double faceRy = 37;
    QPointF eye {101, 79};  // left eye
    double eyeRx = 9;
    double eyeRy = 11;
    QPointF cheek {89, 94};
    double mouthY = 97;
    double mouthHalfWidth = 7;

    // Neck and trunk.
    double neckLeft = 105;
    double neckTop = 110;
    double neckBaseY = 134;  // where the neck meets the shoulders
    double shoulderY = 140;
    double shoulderLeft = 72;
    double waistY = 236;
    double waistLeft = 85;
    double hipTop = 250;
    double hipY = 276;  // widest
    double hipLeft = 78;
    double crotchY = 302;
    double vestHem = 262;

    // Skirts stay this narrow down to just below her hands, so they never cover or cut one.
    double skirtHalfBesideHands = 49;
    double handsBottom = 322;

    // Arm, hanging a little away from the body: joint centres and radii from shoulder to wrist.
    QPointF shoulderJoint {72, 154};
    double shoulderRadius = 12.5;
    QPointF elbow {60, 225};
    double elbowRadius = 10;
    QPointF wrist {49.5, 290};
    double wristRadius = 7.5;
    QPointF hand {47, 306};
    double handRx = 9.5;
    double handRy = 13.5;

    // Leg: centre and half width at stations from the hip down to the ankle.
    double legTop = 284;
    double legCentre = 99.5;
    double thighHalfWidth = 14;
    double kneeY = 410;
    double kneeHalfWidth = 11.5;
    double calfY = 448;
    double calfHalfWidth = 12.5;
    double ankleY = 508;
    double ankleHalfWidth = 8;

    // Foot, seen from the front with the toes turned slightly outwards.
    QPointF toe {95.5, 542};
    double toeRx = 16;
    double toeRy = 9.5;
    double toeTurn = -12;  // degrees
    double soleY = 552;
};

inline constexpr BodyTable kBody {};

enum class Side { Left, Right };

// Outlines of the body parts, in sheet coordinates, all built from kBody.
QPainterPath onSide(const QPainterPath &leftPath, Side side);
QPainterPath torso();
double torsoHalfWidth(double y);  // from her middle to the trunk's outer edge at height y
QPainterPath neck();
QPainterPath arm(Side side);  // shoulder to wrist
QPainterPath hand(Side side);
QPainterPath palm(Side side);  // the hand below the wrist, thumb included: what no garment may touch
QPainterPath leg(Side side);  // hip to ankle
QPainterPath foot(Side side);  // ankle down, toes included
QPainterPath face();
QPainterPath hair();  // everything but the fringe: the cap and the locks to the shoulders
QPainterPath fringe();

// The arm between two heights measured along it (0 at the shoulder joint, 1 at the wrist),
// thickened by `grow`, cut square at both ends: what a sleeve covers.
QPainterPath armSection(Side side, double from, double to, double grow);
QPointF alongArm(Side side, double t);
// The leg between two heights, thickened by `grow`.
double legHalfWidth(double y);
QPainterPath legSection(Side side, double top, double bottom, double grow);

}  // namespace art

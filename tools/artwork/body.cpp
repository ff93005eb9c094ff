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

// Builds the outlines of the doll's parts, in sheet coordinates, from the constant table that b
// refers to. Limbs are rows of stations, and armStation() and legAt() work out the middle line and
// half width between them. Head parts are drawn upright and turned by headTurn() at the end; in
// the torso only the points below the waist go through pelvisTurn(). Hands and feet are drawn
// around a wrist or ankle at the origin and placed by handFrame() and footFrame(). The functions
// depend on no order of calls.
const BodyTable &b = kBody;

double mirrorX(double x)
{
    return 2 * b.axis - x;
}

// Everything on the far side of the line through `at`, square to `direction`, from where it points.
QPainterPath beyond(QPointF at, QPointF direction)
{
    // The area is a rectangle 1000 deep and 2000 wide, far larger than the sheet. The direction
    // may have any length except zero, which would leave nothing to divide by.
    const double length = std::hypot(direction.x(), direction.y());
    const QPointF u = direction / length * 1000.0;
    const QPointF n(-u.y(), u.x());
    return polygon({at + n, at - n, at - n + u, at + n + u});
}

Pose pose = Pose::Waving;

bool waves(Side side)
{
    return side == Side::Right && pose == Pose::Waving;
}

// With her arms down her left arm hangs as her right does, mirrored.
const std::array<Station, 3> &armOf(Side side)
{
    static const std::array<Station, 3> hanging = [] {
        std::array<Station, 3> mirror = b.hangingArm;
        for (Station &station : mirror) {
            station.at.setX(mirrorX(station.at.x()));
        }
        return mirror;
    }();
    if (side == Side::Left) {
        return b.hangingArm;
    }
    return waves(side) ? b.wavingArm : hanging;
}

QPointF handOf(Side side)
{
    if (side == Side::Left) {
        return b.hangingHand;
    }
    return waves(side) ? b.wavingHand : QPointF(mirrorX(b.hangingHand.x()), b.hangingHand.y());
}

// In a shop socks and shoes stand as a pair: her right leg as her left, mirrored.
bool standsAsPair(Side side)
{
    return side == Side::Right && pose == Pose::InShop;
}

const std::array<Station, 6> &legOf(Side side)
{
    static const std::array<Station, 6> mirror = [] {
        std::array<Station, 6> stations = b.standingLeg;
        for (Station &station : stations) {
            station.at.setX(mirrorX(station.at.x()));
        }
        return stations;
    }();
    if (standsAsPair(side)) {
        return mirror;
    }
    return side == Side::Left ? b.standingLeg : b.restingLeg;
}

double armLength(Side side)
{
    const auto &a = armOf(side);
    return QLineF(a[0].at, a[1].at).length() + QLineF(a[1].at, a[2].at).length();
}

Station armStation(Side side, double t)
{
    const auto &a = armOf(side);
    // t is a share of the whole arm, not of one segment, and is clamped to its ends. The hanging
    // arm is 71.8 + 60.3 long, so t = 0.25 gives s = 33.0, or 0.46 of the upper arm, and a half
    // width of 14 - 2.5 * 0.46 = 12.85.
    const double upper = QLineF(a[0].at, a[1].at).length();
    const double s = std::clamp(t, 0.0, 1.0) * armLength(side);
    const Station &from = s <= upper ? a[0] : a[1];
    const Station &to = s <= upper ? a[1] : a[2];
    const double f = s <= upper ? s / upper : (s - upper) / QLineF(a[1].at, a[2].at).length();
    return {from.at + (to.at - from.at) * f, from.halfWidth + (to.halfWidth - from.halfWidth) * f};
}

// The elbow's place on the scale of armStation(): about 0.54 on the hanging arm and 0.50 on the
// waving one.
double elbowT(Side side)
{
    const auto &a = armOf(side);
    return QLineF(a[0].at, a[1].at).length() / armLength(side);
}

// A finger in a hand's own frame: where it grows from the palm, where its tip is, and its half width there.
struct Finger {
    QPointF root;
    QPointF tip;
    double radius;
};

// Open and relaxed, a little away from her thigh: four fingers from the index on the thumb's side to the little one,
// a little apart, the middle one longest; the thumb set apart from them, towards her.
constexpr Finger kHangingFingers[] = {{{4.5, 12}, {8.6, 25}, 2.4},
                                      {{1.2, 12.5}, {2.6, 28.5}, 2.5},
                                      {{-2.3, 12}, {-3.6, 27.5}, 2.4},
                                      {{-5.6, 10.5}, {-9.2, 22.5}, 2.2}};
constexpr Finger kHangingThumb {{6.5, 3}, {13.5, 17}, 2.7};

// Raised to wave, its palm to us: the fingers spread wider, the thumb out towards her head.
constexpr Finger kWavingFingers[] = {{{5, 13}, {10.5, 26}, 2.5},
                                     {{1.6, 13.5}, {3.6, 30.5}, 2.6},
                                     {{-2, 13.5}, {-3.6, 30}, 2.6},
                                     {{-5.6, 12}, {-10.5, 24.5}, 2.3}};
constexpr Finger kWavingThumb {{6.5, 4}, {17, 12.5}, 2.9};

// A child's hands are large beside her wrists: drawn at this scale, each finger is wide enough to show its skin.
constexpr double kHandScale = 1.15;

const Finger *fingersOf(bool waving)
{
    return waving ? kWavingFingers : kHangingFingers;
}

QPainterPath handShape(bool waving)
{
    // A child's hand: a soft, wide palm, short round fingers.
    QPainterPath hand = smoothClosed({{-7, -3}, {7, -3}, {8.5, 5}, {8, 12.5}, {0, 14}, {-8, 12.5}, {-8.5, 5}});
    const Finger *fingers = fingersOf(waving);
    for (int i = 0; i < 4; ++i) {
        const Finger &finger = fingers[i];
        hand = hand.united(capsule(finger.root, finger.radius + 0.5, finger.tip, finger.radius));
    }
    const Finger &thumb = waving ? kWavingThumb : kHangingThumb;
    return hand.united(capsule(thumb.root, thumb.radius + 0.8, thumb.tip, thumb.radius));
}

// The leg's stations eased between: cosine easing keeps calves and knees round instead of kinked.
Station legAt(Side side, double y)
{
    const auto &stations = legOf(side);
    // Past either end the leg keeps the end station's centre and width. Here the station's own y
    // comes back rather than the one asked for, so legSection() places its points by its own y.
    if (y <= stations.front().at.y()) {
        return stations.front();
    }
    for (std::size_t i = 1; i < stations.size(); ++i) {
        if (y <= stations[i].at.y()) {
            const Station &from = stations[i - 1];
            const Station &to = stations[i];
            const double f = (y - from.at.y()) / (to.at.y() - from.at.y());
            // The easing is flat at each station, so the edge has no corner there. A quarter of
            // the way from half width 18 at y 350 to 13 at y 414, eased is 0.146 and the result
            // 17.3, where a straight line would give 16.75.
            const double eased = (1 - std::cos(std::numbers::pi * f)) / 2;
            return {{from.at.x() + (to.at.x() - from.at.x()) * eased, y},
                    from.halfWidth + (to.halfWidth - from.halfWidth) * eased};
        }
    }
    const Station &last = stations.back();
    return {{last.at.x(), y}, last.halfWidth};
}

}  // namespace

PoseScope::PoseScope(Pose drawn) : before_(pose)
{
    pose = drawn;
}

PoseScope::~PoseScope()
{
    pose = before_;
}

Pose drawnPose()
{
    return pose;
}

QTransform headTurn()
{
    const QPointF pivot(b.axis, b.faceCentre.y() + b.faceRy);
    QTransform turn;
    turn.translate(pivot.x(), pivot.y());
    // In a shop a hat sits level on its stand, as a skirt hangs level from its hanger.
    turn.rotate(pose == Pose::InShop ? 0 : b.headTilt);
    turn.translate(-pivot.x(), -pivot.y());
    return turn;
}

QTransform pelvisTurn()
{
    QTransform turn;
    // The waist's middle stays put while the viewer's left hip rises: (76, 280) lands near y 278
    // and its mirror image near 282.
    turn.translate(b.axis, b.waistY);
    turn.rotate(b.pelvisTilt);
    turn.translate(-b.axis, -b.waistY);
    return turn;
}

QPointF hang(QPointF upright)
{
    // Near the waist this is the pelvis's turn to well within a pixel; each row shifts aside as far as the turn
    // shifts it at that height, down to the crotch, and each column is lifted or lowered as the turn does at its x.
    const double sine = pose == Pose::InShop ? 0 : std::sin(b.pelvisTilt * std::numbers::pi / 180);
    const double down = std::clamp(upright.y(), b.waistY, b.crotchY) - b.waistY;
    return {upright.x() - sine * down, upright.y() + sine * (upright.x() - b.axis)};
}

QPointF unhang(QPointF onSheet)
{
    QPointF upright = onSheet;
    for (int i = 0; i < 8; ++i) {
        upright += onSheet - hang(upright);
    }
    return upright;
}

QPainterPath hung(const QPainterPath &upright)
{
    return warped(upright, hang);
}

QPainterPath unhung(const QPainterPath &onSheet)
{
    return warped(onSheet, unhang);
}

QPainterPath torso()
{
    // Round shoulders the arms grow from, a chest, and a soft waist.
    const std::vector<QPointF> chest {{b.neckLeft, b.neckBaseY},
                                      {b.neckLeft - 9, b.neckBaseY + 2},
                                      {b.shoulderLeft + 8, b.shoulderY - 1},
                                      {b.shoulderLeft + 1.5, b.shoulderY + 5},
                                      {b.shoulderLeft - 0.5, b.shoulderY + 16},
                                      {b.chestLeft, b.chestY},
                                      {b.waistLeft - 2, b.waistY - 28},
                                      {b.waistLeft, b.waistY}};
    // Below the waist, in the upright pelvis drawing: a child's round hips and seat.
    const std::vector<QPointF> hips {{b.hipLeft + 4, b.hipTop},
                                     {b.hipLeft, b.hipY},
                                     {b.hipLeft + 1.5, b.hipY + 16},
                                     {b.hipLeft + 7, b.crotchY - 5},
                                     {b.hipLeft + 19, b.crotchY - 0.5}};
    const QTransform pelvis = pelvisTurn();
    std::vector<QPointF> outline(chest);
    for (const QPointF &p : hips) {
        outline.push_back(pelvis.map(p));
    }
    outline.push_back(pelvis.map(QPointF(b.axis, b.crotchY + 1)));
    for (auto it = hips.rbegin(); it != hips.rend(); ++it) {
        outline.push_back(pelvis.map(QPointF(mirrorX(it->x()), it->y())));
    }
    for (auto it = chest.rbegin(); it != chest.rend(); ++it) {
        outline.emplace_back(mirrorX(it->x()), it->y());
    }
    return smoothClosed(outline);
}

double pelvisHalfWidth(Side side, double y)
{
    // Turning the whole torso back makes the hips upright but tilts the chest, so only heights
    // below the waist give true widths. The path is built on the first call and then kept, which
    // works because the table is constant.
    static const QPainterPath upright = pelvisTurn().inverted().map(torso());
    const QRectF row = upright.intersected(rect(0, y - 0.5, b.sheetWidth, y + 0.5)).boundingRect();
    if (row.isEmpty()) {
        return 0;
    }
    return side == Side::Left ? b.axis - row.left() : row.right() - b.axis;
}

QPainterPath neck()
{
    const double right = mirrorX(b.neckLeft);
    return smoothClosed({{b.neckLeft, b.neckTop},
                         {right, b.neckTop},
                         {right + 0.5, b.neckBaseY},
                         {right + 4, b.shoulderY},
                         {b.axis, b.shoulderY + 2},
                         {b.neckLeft - 4, b.shoulderY},
                         {b.neckLeft - 0.5, b.neckBaseY}});
}

QPointF alongArm(Side side, double t)
{
    return armStation(side, t).at;
}

QPointF armDirection(Side side, double t)
{
    const auto &a = armOf(side);
    const QPointF d = t < elbowT(side) ? a[1].at - a[0].at : a[2].at - a[1].at;
    return d / std::hypot(d.x(), d.y());
}

QPainterPath armSection(Side side, double from, double to, double grow)
{
    const Station start = armStation(side, from);
    const Station end = armStation(side, to);
    const Station elbow = armOf(side)[1];
    QPainterPath path;
    // A section across the elbow takes two capsules, or it would cut straight across the bend. On
    // the hanging arm 0.2 to 0.8 crosses it, while 0.6 to 1 does not.
    if (from < elbowT(side) && to > elbowT(side)) {
        path = capsule(start.at, start.halfWidth + grow, elbow.at, elbow.halfWidth + grow)
                   .united(capsule(elbow.at, elbow.halfWidth + grow, end.at, end.halfWidth + grow));
    } else {
        path = capsule(start.at, start.halfWidth + grow, end.at, end.halfWidth + grow);
    }
    path = path.subtracted(beyond(end.at, armDirection(side, to)));
    // A section starting at 0 is not cut there, so arm() keeps the capsule's own end at the
    // shoulder. The direction is negated because beyond() covers the side it points to.
    if (from > 0) {
        path = path.subtracted(beyond(start.at, -armDirection(side, from)));
    }
    return path;
}

QPainterPath arm(Side side)
{
    return armSection(side, 0, 1, 0);
}

QTransform handFrame(Side side)
{
    const auto &a = armOf(side);
    const QPointF along = handOf(side) - a[2].at;
    const double degrees = std::atan2(-along.x(), along.y()) * 180 / std::numbers::pi;
    QTransform frame;
    frame.translate(a[2].at.x(), a[2].at.y());
    frame.rotate(degrees);
    frame.scale(kHandScale, kHandScale);
    if (side == Side::Right && !waves(side)) {
        frame.scale(-1, 1);
    }
    return frame;
}

QPainterPath palm(Side side)
{
    // From a little below the wrist, where every cuff ends.
    return handFrame(side).map(handShape(waves(side)).intersected(rect(-50, 2.5, 50, 50)));
}

QPainterPath hand(Side side)
{
    const Station wrist = armOf(side)[2];
    return handFrame(side)
        .map(handShape(waves(side)))
        .united(capsule(wrist.at, wrist.halfWidth, handOf(side), wrist.halfWidth * 0.9));
}

QPainterPath fingerPartings(Side side)
{
    // Only where two fingers come apart, from the notch between their tips a little way down: the palm stays whole.
    const Finger *fingers = fingersOf(waves(side));
    QPainterPath partings;
    for (int i = 0; i + 1 < 4; ++i) {
        const Finger &a = fingers[i];
        const Finger &c = fingers[i + 1];
        const QPointF notch = (a.tip + c.tip) / 2;
        const QPointF knuckle = (a.root + c.root) / 2;
        partings.addPath(line(notch + (knuckle - notch) * 0.25, notch + (knuckle - notch) * 0.62, 1.2));
    }
    return handFrame(side).map(partings);
}

double legHalfWidth(Side side, double y)
{
    return legAt(side, y).halfWidth;
}

double legCentre(Side side, double y)
{
    return legAt(side, y).at.x();
}

QPainterPath legSection(Side side, double top, double bottom, double grow)
{
    std::vector<QPointF> outer;
    std::vector<QPointF> inner;
    // Steps of 2 pixels, with the last one shortened to land exactly on bottom: 10 to 15 gives 10,
    // 12, 14 and 15. If top is not above bottom, a single pair of points is left, which encloses
    // nothing.
    for (double y = top;; y = std::min(bottom, y + 2)) {
        const Station s = legAt(side, y);
        outer.emplace_back(s.at.x() - s.halfWidth - grow, y);
        inner.emplace_back(s.at.x() + s.halfWidth + grow, y);
        if (y >= bottom) {
            break;
        }
    }
    std::vector<QPointF> points(outer);
    // One edge runs down and the other back up, so the polygon does not cross itself. On both legs
    // outer holds the edge with the smaller x.
    points.insert(points.end(), inner.rbegin(), inner.rend());
    return polygon(points);
}

QPainterPath leg(Side side)
{
    // Reaches past the hip joint and the ankle, where legAt() holds the end widths, so that the
    // leg overlaps the trunk and the foot.
    return legSection(side, legOf(side).front().at.y() - 12, legOf(side).back().at.y() + 6, 0);
}

QTransform footFrame(Side side)
{
    QTransform frame;
    frame.translate(ankle(side).x(), ankle(side).y());
    const double reach = side == Side::Left || standsAsPair(side) ? b.standingFootReach : b.restingFootReach;
    frame.scale(side == Side::Left ? reach : -reach, 1);
    return frame;
}

QPainterPath footInFrame()
{
    // Turned out, she shows each foot three quarters from the front and its inner side: the heel behind the ankle,
    // the sole lifting a little under the arch, and in front the ball and the toes, broad and round, the big toe on
    // top; the instep slopes from the front of the ankle down to them.
    const double sole = b.footLength;
    QPainterPath path(QPointF(-10.5, -8));
    path.lineTo(10.5, -8);
    path.cubicTo(11, 0, 12.8, 8, 13, 17);
    path.cubicTo(13, 24, 12, sole - 1, 8, sole - 0.5);
    path.cubicTo(4, sole - 0.5, -1, sole - 3, -6, sole - 1);
    path.cubicTo(-12, sole + 0.5, -18, sole + 0.5, -20.5, sole - 3);
    path.cubicTo(-22.5, sole - 6, -22, sole - 11, -19, sole - 13.5);
    path.cubicTo(-16, sole - 16, -12, sole - 18, -10.5, 10);
    path.lineTo(-10.5, -2);
    path.closeSubpath();
    return path;
}

QPainterPath shorts()
{
    const QTransform upright = pelvisTurn().inverted();
    const QPainterPath trunk = upright.map(torso());
    const QPainterPath thighs = upright.map(legSection(Side::Left, b.hipTop, b.crotchY + 10, 0)
                                                .united(legSection(Side::Right, b.hipTop, b.crotchY + 10, 0)));
    // Above her widest the thighs stay within the trunk; below it, within her hips' widest.
    const double half = b.axis - b.hipLeft - 1;
    const QPainterPath within = trunk.united(rect(b.axis - half, b.hipY, b.axis + half, b.crotchY + 5));
    const QPainterPath notch = ellipse({b.axis, b.crotchY + 10}, 4, 8);
    return pelvisTurn().map(
        slab(trunk.united(thighs), b.hipTop - 6, b.crotchY + 5).intersected(within).subtracted(notch));
}

QPointF ankle(Side side)
{
    return legOf(side).back().at;
}

QPointF knee(Side side)
{
    return legOf(side)[2].at;
}

QPainterPath foot(Side side)
{
    const QPainterPath above = legSection(side, ankle(side).y() - 8, ankle(side).y() + 4, 0);
    return above.united(footFrame(side).map(footInFrame()));
}

QPainterPath face()
{
    const double cx = b.faceCentre.x();
    const double top = b.faceCentre.y() - b.faceRy;
    const double chin = b.faceCentre.y() + b.faceRy;
    // Round, with full cheeks and a soft chin: a child's face.
    const std::vector<QPointF> left {{cx, top},
                                     {cx - b.faceRx * 0.72, top + 10},
                                     {cx - b.faceRx, b.faceCentre.y() - 8},
                                     {cx - b.faceRx + 0.5, b.faceCentre.y() + 14},
                                     {cx - b.faceRx * 0.7, chin - 10},
                                     {cx - b.faceRx * 0.32, chin - 1.5}};
    std::vector<QPointF> outline(left);
    outline.emplace_back(cx, chin);
    // The loop stops before the top point, which lies on the axis and would otherwise be added
    // twice. Mirroring about the axis gives an even face only while faceCentre.x equals it.
    for (auto it = left.rbegin(); it + 1 != left.rend(); ++it) {
        outline.emplace_back(mirrorX(it->x()), it->y());
    }
    return headTurn().map(smoothClosed(outline));
}

QPainterPath hairBehind()
{
    const double ry = b.hairCentreY - b.hairTop;
    const QPainterPath cap = ellipse({b.axis, b.hairCentreY}, b.hairHalfWidth, ry);
    const double x = b.axis - b.hairHalfWidth;
    const double end = b.hairEndY - 6;
    const QPainterPath fall = smoothClosed({{x + 2, b.hairCentreY},
                                            {x + 1, end - 30},
                                            {x + 8, end},
                                            {b.axis, end + 2},
                                            {mirrorX(x + 8), end},
                                            {mirrorX(x + 1), end - 30},
                                            {mirrorX(x + 2), b.hairCentreY}});
    return headTurn().map(cap.united(fall));
}

QPainterPath lock(Side side)
{
    const double x = b.axis - b.hairHalfWidth;
    const double cy = b.hairCentreY;
    const double end = b.hairEndY;
    // It waves a little down her cheek and flips outwards at its end in three round tips.
    const QPainterPath left = smoothClosed({{x + 10, cy - 10},
                                            {x - 1, cy + 22},
                                            {x + 1, cy + 46},
                                            {x - 3, cy + 70},
                                            {x - 9, end - 8},
                                            {x - 12, end + 1},
                                            {x - 2, end - 2},
                                            {x + 6, end + 2},
                                            {x + 13, end - 3},
                                            {x + 21, end + 1},
                                            {x + 29, end - 7},
                                            {x + 29, end - 24},
                                            {x + 25, cy + 50},
                                            {x + 22, cy + 20},
                                            {x + 23, cy - 4}});
    // Mirrored while still upright, so both locks match about her middle and then lean together
    // with the head.
    return headTurn().map(side == Side::Left ? left : mirrored(left, kBody.axis));
}

QPainterPath hair()
{
    // The order decides what is in front. The right lock joins before neck and torso are cut away,
    // so they hide it; the left one is added afterwards and stays whole over her shoulder.
    return hairBehind().united(lock(Side::Right)).subtracted(neck()).subtracted(torso()).united(lock(Side::Left));
}

QPainterPath fringe()
{
    const double ry = b.hairCentreY - b.hairTop;
    const QPainterPath cap = ellipse({b.axis, b.hairCentreY}, b.hairHalfWidth - 1, ry - 1);
    // Round locks of different sizes, parted a little off her middle: where two locks meet, and how low
    // each lock's tip comes below the fringe's line.
    struct Lock {
        double from;  // x of the parting on its left, from her middle
        double notch;  // y there, above the fringe's line
        double tip;  // below it
    };
    const Lock locks[] = {{-50, -24, 4}, {-36, -9, 1}, {-21, -10, 0}, {-11, -14, -3},
                          {4, -9, 1},    {20, -10, 0}, {35, -8, 2},   {50, -24, 0}};
    const double line = b.fringeBottom;
    QPainterPath bangs(QPointF(b.axis - 60, 0));
    bangs.lineTo(b.axis + locks[0].from - 10, line + locks[0].notch);
    for (std::size_t i = 0; i + 1 < std::size(locks); ++i) {
        const QPointF start(b.axis + locks[i].from, line + locks[i].notch);
        const QPointF end(b.axis + locks[i + 1].from, line + locks[i + 1].notch);
        // A quadratic curve passes its halfway point at (start + 2 * control + end) / 4, so this
        // control height puts the tip exactly where the table says. For the first lock, 40 and 55
        // with a tip at 68 give 88.5, and (40 + 177 + 55) / 4 = 68. The last entry only ends the
        // curve before it, so its tip is not read.
        const double control = 2 * (line + locks[i].tip) - (start.y() + end.y()) / 2;
        bangs.lineTo(start);
        bangs.quadTo(QPointF((start.x() + end.x()) / 2 + 2, control), end);
    }
    bangs.lineTo(b.axis + 60, 0);
    bangs.closeSubpath();
    return headTurn().map(cap.intersected(bangs));
}

QPainterPath eyesAndBrows()
{
    QPainterPath parts;
    for (double x : {b.eye.x(), mirrorX(b.eye.x())}) {
        parts.addPath(ellipse({x, b.eye.y()}, b.eyeRx + 5, b.eyeRy + 2));
        parts.addPath(rect(x - 9, b.browY - 2.5, x + 9, b.eye.y()));
    }
    // Each bar overlaps its ellipse, and under the path's default odd-even filling the shared area
    // would be a hole; simplified() merges them first.
    return headTurn().map(parts.simplified());
}

}  // namespace art

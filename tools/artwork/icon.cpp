// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The game's icon: the doll's own head with a bow, for the window and the desktop menu.
#include "icon.h"

#include "body.h"
#include "doll.h"
#include "geometry.h"

#include <QTransform>

namespace art {

namespace {

constexpr QRgb kSky = 0xFFBEE1FA;
constexpr QRgb kBow = 0xFFF0508C;

// The square of the sheet that the icon shows: the head, a little of the hair around it.
constexpr double kFrameSide = 124;
constexpr QPointF kFrameCentre {kBody.axis, 82};

}  // namespace

QImage icon(int size)
{
    Drawing d;
    d.flat(rect(0, 0, kBody.sheetWidth, kBody.sheetHeight), kSky);
    drawHairBehind(d);
    drawHead(d);
    const QPointF knot(kBody.axis + 30, kBody.hairTop + 9);
    d.shape(ellipse(knot + QPointF(-12, -1), 12, 8, 25), kBow);
    d.shape(ellipse(knot + QPointF(12, 1), 12, 8, 25), kBow);
    d.shape(circle(knot, 5.5), kBow);

    const double scale = size / kFrameSide;
    QTransform toIcon;
    toIcon.scale(scale, scale);
    toIcon.translate(kFrameSide / 2 - kFrameCentre.x(), kFrameSide / 2 - kFrameCentre.y());
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(kSky);
    render(d, image, toIcon, {size >= 64 ? 3 : 1, size >= 64 ? scale : 0}, OnDoll::No);
    return image;
}

}  // namespace art

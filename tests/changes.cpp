// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Where a window's picture changed between two looks at it, offscreen or on a real screen.
#include "changes.h"

Changes changesBetween(const QImage &before, const QImage &after, const QList<QRect> &places)
{
    Changes changes;
    // A picture grabbed on a dense screen has several pixels to each of the window's own.
    const int ratio = int(after.devicePixelRatio());
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) == before.pixel(x, y))
                continue;
            const QPoint logical(x / ratio, y / ratio);
            changes.where |= QRect(logical, QSize(1, 1));
            for (const QRect &place : places)
                changes.inPlaces |= place.contains(logical);
        }
    return changes;
}

bool frames(const QRect &changed, const QRect &place, int reach)
{
    return changed.left() < place.left() && changed.top() < place.top() && changed.right() > place.right()
        && changed.bottom() > place.bottom() && place.adjusted(-reach, -reach, reach, reach).contains(changed);
}

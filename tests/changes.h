// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Where a window's picture changed between two looks at it, offscreen or on a real screen.
#pragma once

#include <QImage>
#include <QList>
#include <QRect>

// Where after differs from before, in the window's own coordinates, and whether any pixel changed inside one of
// places.
struct Changes {
    QRect where;
    bool inPlaces = false;
};
Changes changesBetween(const QImage &before, const QImage &after, const QList<QRect> &places);

// Whether changed goes all round place, reaching no further from it than reach pixels: a frame in the gap around it.
bool frames(const QRect &changed, const QRect &place, int reach);

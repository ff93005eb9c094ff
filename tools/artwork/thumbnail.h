// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Our thumbnails: each garment cropped to its bounds, scaled by its category's one rule and centred on a light card
// with a thin darker frame, a dark line all round it so that pale garments stand out from the card.
#pragma once

#include <QImage>
#include <QRect>
#include <QTransform>
#include <vector>

namespace art {

inline constexpr int kThumbnailSide = 105;
inline constexpr QRgb kThumbnailCard = 0xFFEEE8F2;

// Each garment's scale on its card, from the bounds of all the garments of its category, in their order: within a
// category a garment bigger on the doll stays bigger on its card (ankle socks smaller than knee socks), the largest
// filling kLargestFill of the card and the smallest kSmallestFill, the others between them by their size.
std::vector<double> thumbnailScales(const std::vector<QRect> &category);

// From the doll's sheet to a card: the garment's bounds scaled, their middle at the card's.
QTransform toCard(const QRect &bounds, double scale);

// A garment on the doll's sheet (`key` wherever it is not) shrunk to its place on a card by the category's scale:
// each card pixel averaged from the sheet pixels under it and mapped back to the garment's own colours, so that
// stripes and checks stay even and no colour comes in between; `key` where less than half of it is garment.
QImage shrunk(const QImage &sheet, QRgb key, const QRect &bounds, double scale);

// The card of a garment drawn at card size on `key`: the garment on the card's colour, outlined and framed.
QImage card(const QImage &garment, QRgb key);

}  // namespace art

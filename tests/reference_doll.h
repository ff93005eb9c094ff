// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The doll as the player should see her, composed apart from the game, through Qt's own reader.
#pragma once

#include "wardrobe/catalogue.h"

#include <QImage>
#include <QString>

// The base picture of the folder, then each worn garment's layer in layer order, keyed on its pixel (1, 1);
// a null image when a picture cannot be read.
QImage referenceDoll(const QString &folder, const wardrobe::Outfit &outfit);

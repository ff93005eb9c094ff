// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The bare doll on her stage: the base picture that every garment is laid on.
#pragma once

#include "drawing.h"

namespace art {

namespace colours {
inline constexpr QRgb kMagenta = 0xFFFF00FF;  // the key colour of every garment layer
inline constexpr QRgb kSkin = 0xFFFFDFC4;
inline constexpr QRgb kSkinBorder = 0xFFDA9A80;
inline constexpr QRgb kSkinShadow = 0xFFF5C8AC;
inline constexpr QRgb kHair = 0xFFA05C34;
inline constexpr QRgb kHairBorder = 0xFF6E3C20;
inline constexpr QRgb kHairShine = 0xFFCB8A56;
inline constexpr QRgb kEyeWhite = 0xFFFFFFFF;
inline constexpr QRgb kEyeLine = 0xFF46302A;
inline constexpr QRgb kIris = 0xFF468CD2;
inline constexpr QRgb kPupil = 0xFF223460;
inline constexpr QRgb kCheek = 0xFFFFA5AF;
inline constexpr QRgb kMouth = 0xFFD65464;
}  // namespace colours

// The whole sheet: background and bare doll, covering every pixel.
Drawing doll();
// Just the head (hair, face and fringe), which the icon shows too.
void drawHead(Drawing &drawing);

}  // namespace art

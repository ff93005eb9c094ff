// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The bare doll in her boutique: the base picture that every garment is laid on.
#pragma once

#include "drawing.h"

namespace art {

namespace colours {
inline constexpr QRgb kMagenta = 0xFFFF00FF;  // the key colour of every garment layer
inline constexpr QRgb kSkin = 0xFFFFDBC1;
inline constexpr QRgb kSkinBorder = 0xFFBE6E55;
inline constexpr QRgb kSkinLine = 0xFFE69A7D;  // creases drawn on the skin: knees, elbows, fingers, toes
inline constexpr QRgb kHair = 0xFFC06A32;
inline constexpr QRgb kHairBorder = 0xFF6E3418;
inline constexpr QRgb kHairShine = 0xFFEAA466;
inline constexpr QRgb kEyeWhite = 0xFFFFFFFF;
inline constexpr QRgb kEyeLine = 0xFF3C2620;
inline constexpr QRgb kIris = 0xFF3F8CD7;
inline constexpr QRgb kPupil = 0xFF1E2E5A;
inline constexpr QRgb kCheek = 0xFFFF9EAA;
inline constexpr QRgb kMouth = 0xFFB8343F;
inline constexpr QRgb kTongue = 0xFFFF8A96;
}  // namespace colours

// The whole sheet: boutique and bare doll, covering every pixel.
Drawing doll();
// The hair behind her neck and shoulders, then the head in front of them: face, fringe and the locks
// falling over her shoulders. The icon shows them too.
void drawHairBehind(Drawing &drawing);
void drawHead(Drawing &drawing);

}  // namespace art

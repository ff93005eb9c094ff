// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The colours the tests paint their pictures with, as opaque 0xAARRGGBB.
#pragma once

#include <cstdint>

namespace colours {

inline constexpr std::uint32_t kSky = 0xFFD8E8FF;  // the tests' base picture
inline constexpr std::uint32_t kMagenta = 0xFFFF00FF;  // the artwork's key colour
inline constexpr std::uint32_t kWhite = 0xFFFFFFFF;  // the display before anything is drawn
inline constexpr std::uint32_t kRed = 0xFFFF0000;
inline constexpr std::uint32_t kGreen = 0xFF00FF00;
inline constexpr std::uint32_t kBlue = 0xFF0000FF;

}  // namespace colours

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Our own writer of indexed-colour PNG, for the desktop icon.
#pragma once

#include "bmp_maker.h"

namespace art {

// Colour type 3 with stored (uncompressed) deflate blocks, so the bytes depend on no zlib version.
bmp_maker::Bytes encodePng(const bmp_maker::Indexed &picture);

}  // namespace art

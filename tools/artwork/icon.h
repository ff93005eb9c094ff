// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The game's icon: the doll's own head with a bow, for the window and the desktop menu.
#pragma once

#include <QImage>

namespace art {

// The same artwork at any size; 32 and 128 are the ones the game ships.
QImage icon(int size);

}  // namespace art

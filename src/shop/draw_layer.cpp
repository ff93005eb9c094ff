// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Drawing one picture file on the doll display.
#include "shop/shop.h"

void TShop::DrawLayer(const std::string &path, int x, int y, bool transparent)
{
    doll_.drawLayer(path, x, y, transparent);
}

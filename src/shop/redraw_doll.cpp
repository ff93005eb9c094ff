// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Composing the doll afresh from what she wears.
#include "shop/shop.h"

void TShop::RedrawDoll()
{
    doll_.redraw(Outfit);
    DescribeDoll();
}

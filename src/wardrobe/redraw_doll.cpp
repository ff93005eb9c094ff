// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Composing the doll: the base picture, then each worn garment in layer order.
#include "pictures/bitmap.h"
#include "shop/shop.h"

void TShop::RedrawDoll()
{
    // Only the base picture erases the last composite; without it, start from white so that
    // no garment taken off stays on the doll.
    if (!DrawLayerReporting(std::string(wardrobe::kBasePicture), 0, 0, false))
        Shop->Image1->Canvas()->Fill(clWhite);
    for (const int code : wardrobe::kLayerOrder) {
        const std::int32_t item = Outfit[static_cast<std::size_t>(code - 1)];
        if (item != 0)
            DrawLayer(wardrobe::LayerPath(*wardrobe::FindCategory(code), item), 0, 0, true);
    }
    DescribeDoll();
}

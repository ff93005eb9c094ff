// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Drawing one picture file on the doll display.
#include "pictures/bitmap.h"
#include "shop/shop.h"
#include "toolkit/message_box.h"

void TShop::DrawLayer(const std::string &path, int x, int y, bool transparent)
{
    DrawLayerReporting(path, x, y, transparent);
}

bool TShop::DrawLayerReporting(const std::string &path, int x, int y, bool transparent)
{
    try {
        TBitmap bitmap;
        bitmap.LoadFromFile(path);
        bitmap.Transparent = transparent;
        // A layer's background colour stands at pixel (1, 1), inside any one-pixel frame round the sheet.
        bitmap.TransparentColor = bitmap.Pixel(1, 1);
        Shop->Image1->Canvas()->Draw(x, y, bitmap);
        return !bitmap.Empty();
    } catch (...) {
        ShowMessage(QStringLiteral("Кто-то спер файл ") + QString::fromStdString(path));
        return false;
    }
}

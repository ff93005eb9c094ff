// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Renders the README's sheet of eight outfits, composed from the committed pictures as the game composes them.
#include "outfits.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdio>
#include <cstring>
#include <exception>

namespace {

constexpr int kColumns = 4;
constexpr int kGap = 8;
constexpr QRgb kPaper = 0xFFFFFFFF;

// Skirt, blouse, socks, shoes, hat: every garment worn at least once.
constexpr std::array<wardrobe::Outfit, 8> kOutfits {{
    {5, 3, 2, 4, 2},
    {1, 2, 1, 2, 3},
    {6, 4, 0, 3, 4},
    {2, 6, 2, 2, 3},
    {3, 5, 1, 1, 1},
    {4, 1, 2, 3, 4},
    {7, 7, 1, 4, 2},
    {2, 3, 0, 1, 0},
}};

}  // namespace

// Usage: dollshop_outfit_sheet <out.png>, run in the folder that holds vamu/.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out.png>\n", argv[0]);
        return 2;
    }
    try {
        const outfits::Wardrobe wardrobe;
        const int width = wardrobe.base().Width();
        const int height = wardrobe.base().Height();
        const int rows = (static_cast<int>(kOutfits.size()) + kColumns - 1) / kColumns;
        QImage sheet(kGap + kColumns * (width + kGap), kGap + rows * (height + kGap), QImage::Format_RGB32);
        sheet.fill(kPaper);
        TBitmap doll;
        doll.SetSize(width, height, clWhite);
        for (std::size_t i = 0; i < kOutfits.size(); ++i) {
            wardrobe.compose(kOutfits[i], doll);
            const int left = kGap + static_cast<int>(i) % kColumns * (width + kGap);
            const int top = kGap + static_cast<int>(i) / kColumns * (height + kGap);
            for (int y = 0; y < height; ++y) {
                std::memcpy(sheet.scanLine(top + y) + left * 4, doll.Bits() + y * width, width * 4u);
            }
        }
        if (!sheet.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
            std::fprintf(stderr, "dollshop_outfit_sheet: cannot write %s\n", argv[1]);
            return 1;
        }
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "dollshop_outfit_sheet: %s\n", error.what());
        return 1;
    }
}

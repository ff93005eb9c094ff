// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Renders the README's sheet of eight outfits, composed from the committed pictures as the game composes them.
#include "outfits.h"

#include <QString>

#include <cstdio>
#include <exception>

namespace {

constexpr int kColumns = 4;

// Skirt, blouse, socks, shoes, hat: every garment worn at least once.
const std::vector<wardrobe::Outfit> kOutfits {
    {5, 3, 2, 4, 2}, {1, 2, 1, 2, 3}, {6, 4, 0, 3, 4}, {2, 6, 2, 2, 3},
    {3, 5, 1, 1, 1}, {4, 1, 2, 3, 4}, {7, 7, 1, 4, 2}, {2, 3, 0, 1, 0},
};

}  // namespace

// Usage: dollshop_outfit_sheet <out.png>, run in the folder that holds vamu/.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out.png>\n", argv[0]);
        return 2;
    }
    try {
        if (!outfits::sheet(outfits::Wardrobe(), kOutfits, kColumns).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
            std::fprintf(stderr, "dollshop_outfit_sheet: cannot write %s\n", argv[1]);
            return 1;
        }
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "dollshop_outfit_sheet: %s\n", error.what());
        return 1;
    }
}

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Checks that the garments of vamu/ under the current folder fit, alone and in every outfit the game can show.
#include "fit.h"

#include <cstdio>
#include <exception>

int main()
{
    try {
        const outfits::Wardrobe wardrobe;
        const fit::Findings findings = fit::check(wardrobe);
        for (const std::string &line : findings.lines) {
            std::printf("%s\n", line.c_str());
        }
        return findings.fits ? 0 : 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "dollshop_fit_check: %s\n", error.what());
        return 1;
    }
}

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The outfits that pin the order of the doll's layers, for every suite that draws her: each with the files
// drawn for it, the base first and the top layer last.
#pragma once

#include "wardrobe/catalogue.h"

#include <string>
#include <vector>

struct LayerOrderCase {
    const char *name;
    wardrobe::Outfit outfit;
    std::vector<std::string> files;
};

inline std::vector<LayerOrderCase> layerOrderCases()
{
    using namespace wardrobe;
    const std::string base(kBasePicture);
    const auto layer = [](CategoryCode code, int item) { return layerPath(categoryOf(code), item); };
    return {
        {"undressed", Outfit {}, {base}},
        {"everything",
         Outfit {3, 1, 2, 4, 1},
         {base, layer(kSocks, 2), layer(kShoes, 4), layer(kSkirts, 3), layer(kBlouses, 1), layer(kHeadwear, 1)}},
        {"shoes three, headwear one", Outfit {0, 0, 0, 3, 1}, {base, layer(kShoes, 3), layer(kHeadwear, 1)}},
        {"a seventh skirt and blouse", Outfit {7, 7, 0, 0, 0}, {base, layer(kSkirts, 7), layer(kBlouses, 7)}},
    };
}

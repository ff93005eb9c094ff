// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Whether the garments of a wardrobe fit: every garment alone, and every outfit the game can show.
#pragma once

#include "outfits.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fit {

// A garment on its card fills at least this share of the card one way, across or down, to be seen at a glance.
inline constexpr int kThumbnailFillPercent = 65;

enum class Rule {
    // Rules on a garment by itself, whatever else she wears.
    ComesApart,  // a skirt, a blouse or a hat in more than one piece, socks or shoes in more than one a foot
    JoinedAcrossLegs,  // socks or shoes in one piece across the gap between her legs
    HatOnBrows,  // a hat down to her brows
    SmallOnCard,  // its thumbnail's garment fills less than kThumbnailFillPercent of the card both ways
    ThumbnailUnreadable,  // its thumbnail cannot be read
    // Rules on outfits.
    SkirtBesideBlouse,  // the skirt shows beside the blouse above its hem
    ShortsBesideSkirt,  // her shorts show beside the skirt
    SockBesideShoe,  // a sock shows beside the shoe
    HandCovered,  // a garment covers a hand
    Sliver,  // a thin line of the doll shows between two garments
    HairUnderChin,  // hair or wall shows under her chin
};

// Whether the rule is on a garment by itself: those come first in Rule.
bool onGarmentAlone(Rule rule);

// A garment, or an outfit, at fault under a rule, and the first pixel at fault: of the doll's sheet, or of the
// thumbnail's card; none (-1) for a thumbnail that cannot be read or shows nothing.
struct Finding {
    Rule rule;
    wardrobe::Outfit outfit;  // the garment alone, for a rule on a garment by itself
    int x;
    int y;
    std::vector<int> pieces {};  // ComesApart: the pieces' sizes in pixels, largest first; JoinedAcrossLegs: the one
    std::pair<int, int> garments {};  // Sliver: the category codes of the garments on either side
    std::pair<int, int> rows {};  // HatOnBrows: from the fringe above her brows to her eyes' bottom row
    std::pair<int, int> fill {};  // SmallOnCard: how much of the card its garment fills across and down, in percent
    std::string thumbnail {};  // SmallOnCard, ThumbnailUnreadable: the thumbnail's file
    std::string reason {};  // ThumbnailUnreadable: why
};

struct Findings {
    // Every garment at fault, then under each rule on outfits the first outfits at fault, fewest garments first.
    std::vector<Finding> shown;
    std::map<Rule, int> garments;  // how many garments each rule caught
    std::map<Rule, int> outfits;  // how many outfits each rule caught
    std::size_t checked = 0;  // outfits checked

    bool fits() const { return garments.empty() && outfits.empty(); }
};

// Checks the garments of the wardrobe with their thumbnails, and all the outfits of everyOutfit() composed as the
// game composes them. Throws std::runtime_error naming a file the game cannot draw, or drawn otherwise than it reads.
Findings check(const outfits::Wardrobe &wardrobe);

}  // namespace fit

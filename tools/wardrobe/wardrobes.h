// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What the commands share: the wardrobe they read, what the fit check found, the outfits of a preview.
#pragma once

#include "fit.h"
#include "names.h"
#include "outfits.h"
#include "report.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace maker {

// The wardrobe a command reads when none is named: vamu/ in the current folder, else the installed one; empty when
// there is neither.
QString defaultWardrobe();

// The wardrobe of the folder, or none after saying why it cannot be read.
std::unique_ptr<outfits::Wardrobe> readWardrobe(const QString &folder, Report &report);

// A category's garment in the user's words: "skirt", "юбка".
QString garmentWord(const wardrobe::Category &category, Language language);

// The outfit in the names of its garments, bottom layer first: "socks2 + skirt3 + blouse1".
QString describe(const wardrobe::Outfit &outfit);

// Says what the fit check found: a garment in pieces or a thumbnail that cannot be read is an error, as the game would
// show it broken; every other finding a warning. `fileOf` names the file of a garment.
void tell(const fit::Findings &findings, Report &report, const std::function<QString(const Picture &)> &fileOf);

// The bare doll, then outfits that wear every garment at least once, each with a garment of every kind.
std::vector<wardrobe::Outfit> previewOutfits();
inline constexpr int kPreviewColumns = 4;

}  // namespace maker

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Where the installed game keeps its pictures, found from where the running program is.
#pragma once

#include <filesystem>
#include <string_view>

namespace wardrobe {

// The folder holding the installed vamu/: `fromProgram`, relative to the running program's own folder
// (../share/dollshop from /usr/games), so that an installation moved as a whole still finds it. Empty when
// there is no vamu/ there, as for a program in its build tree.
std::filesystem::path installedPictures(std::string_view fromProgram);

}  // namespace wardrobe

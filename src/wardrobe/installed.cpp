// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Where the installed game keeps its pictures, found from where the running program is.
#include "wardrobe/installed.h"

#include <system_error>

namespace wardrobe {

std::filesystem::path installedPictures(std::string_view fromProgram)
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const std::filesystem::path installed = (program.parent_path() / fromProgram).lexically_normal();
    return std::filesystem::is_directory(installed / "vamu", error) ? installed : std::filesystem::path {};
}

}  // namespace wardrobe

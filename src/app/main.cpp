// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Starts the game; it reads no command line.
#include "app/platform.h"
#include "app/winmain.h"
#include "wardrobe/installed.h"

#include <filesystem>
#include <system_error>

namespace {

// The installed game, started in a folder without a vamu/ of its own, such as the home folder in a terminal, plays
// with the pictures installed beside it; a folder with its own vamu/ keeps it, so a home-made wardrobe still works.
// The game in its build tree has no pictures installed beside it and looks in the current folder only.
void useInstalledPicturesWhenNoneHere()
{
    std::error_code error;
    if (std::filesystem::is_directory("vamu", error))
        return;
    if (const std::filesystem::path installed = wardrobe::installedPictures(DOLLSHOP_INSTALLED_DATA);
        !installed.empty())
        std::filesystem::current_path(installed, error);
}

}  // namespace

int main()
{
    preferX();
    useInstalledPicturesWhenNoneHere();
    return WinMain();
}

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The game's application with no display for the benchmarks, and its shop opened in a folder.
#include "game_bench.h"

#include "bench_support.h"
#include "shop/shop.h"

#include <cstdlib>

OffscreenGame::Offscreen::Offscreen()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

OffscreenGame::OffscreenGame()
{
    Application->Initialize();
}

void OffscreenGame::makeShop(const std::string &folder) const
{
    enterFolder(folder);
    Application->CreateForm(Shop);
}

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// What the benchmark programs that play the game share: the game's application with no display, and the
// shop opened in a folder of pictures.
#pragma once

#include "toolkit/application.h"

#include <string>

class OffscreenGame {
public:
    // Sets the offscreen platform first, so that the start-up probe the doll's benchmark starts inherits it.
    OffscreenGame();

    // Makes the shop window in the folder, where it draws the doll from the pictures as the game does; not
    // yet shown.
    void makeShop(const std::string &folder) const;

private:
    struct Offscreen {
        Offscreen();
    } offscreen_;
    TApplication application_;
};

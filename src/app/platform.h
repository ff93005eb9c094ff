// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Which windowing system the game asks Qt for: X wherever there is an X display, XWayland on a Wayland desktop too.
#pragma once

#include <string>

// The value for QT_QPA_PLATFORM, from what the player set there and the X display named by DISPLAY (either may be
// null); empty leaves Qt's own choice. The player's own choice stands. With an X display, X comes first: only there
// can the game place its windows and keep the assortment on top, so on a Wayland desktop it plays through XWayland,
// and natively on Wayland only when X fails.
std::string chosenPlatform(const char *asked, const char *xDisplay);

// Sets QT_QPA_PLATFORM for this process as chosenPlatform says, before Qt starts.
void preferX();

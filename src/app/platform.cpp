// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Which windowing system the game asks Qt for: X wherever there is an X display, XWayland on a Wayland desktop too.
#include "app/platform.h"

#include <cstdlib>

namespace {

bool given(const char *value)
{
    return value && *value;
}

}  // namespace

std::string chosenPlatform(const char *asked, const char *xDisplay)
{
    if (given(asked) || !given(xDisplay))
        return {};
    // Qt tries each in turn: Wayland when the X display cannot be reached after all.
    return "xcb;wayland";
}

void preferX()
{
    const std::string platform = chosenPlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"));
    if (!platform.empty())
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
}

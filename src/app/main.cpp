// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Starts the game; it reads no command line.
#include "app/winmain.h"

int main()
{
    return WinMain();
}

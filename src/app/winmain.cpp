// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The game's entry: the application object, the shop window and the message loop.
#include "app/winmain.h"

#include "shop/shop.h"
#include "toolkit/application.h"

#include <exception>

int WinMain()
{
    // Resources of a static library are linked in only when asked for.
    Q_INIT_RESOURCE(resources);
    TApplication application;
    try {
        Application->Initialize();
        Application->CreateForm(Shop);
        Application->Run();
    } catch (...) {
        // Nothing ends the game without a word: a standard exception, running out of memory while the shop is
        // built, is shown as the toolkit's own are.
        Application->ShowException(std::current_exception());
    }
    return 0;
}

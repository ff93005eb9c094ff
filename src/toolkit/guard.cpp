// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The one guard around the game's handlers: whatever they throw is shown in the standard error box.
#include "toolkit/guard.h"

#include "toolkit/message_box.h"

#include <new>

QString failureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc &) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception &known) {
        return QString::fromUtf8(known.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

void callHandler(const std::function<void()> &handler) noexcept
{
    try {
        handler();
    } catch (...) {
        showErrorBox(failureText(std::current_exception()));
    }
}

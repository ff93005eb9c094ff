// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The one guard around the game's handlers: whatever they throw is shown in the standard error box.
#pragma once

#include <QString>

#include <exception>
#include <functional>

// What the error box says of a failure: its message, and "Out of memory" when memory ran out.
QString failureText(const std::exception_ptr &failure);

// Calls a handler of the game; whatever it throws is shown in the standard error box, never passed on.
void callHandler(const std::function<void()> &handler) noexcept;

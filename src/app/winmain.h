// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The game's entry: the application object, the shop window and the message loop.
#pragma once

int WinMain();

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The one exception type of our GUI layer.
#include "toolkit/exception.h"

#include <utility>

Exception::Exception(std::string message) : message_(std::move(message)) { }

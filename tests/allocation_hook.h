// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The test binary's own operator new: it tells the largest allocation, and runs out of memory on demand.
#pragma once

#include <cstddef>

namespace allocation {

// The largest single allocation since the last reset.
void resetLargest();
std::size_t largest();

// While it lives, the next allocation of at least the given size throws std::bad_alloc, as when memory
// runs out; only that one.
class FailNext {
public:
    explicit FailNext(std::size_t atLeast);
    ~FailNext();
    FailNext(const FailNext &) = delete;
    FailNext &operator=(const FailNext &) = delete;

    // Whether the allocation has failed yet: a test that armed it for nothing proves nothing.
    bool failed() const;
};

}  // namespace allocation

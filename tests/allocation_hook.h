// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The test binary's own operator new: it tells the largest allocation, and runs out of memory on demand.
#pragma once

#include <cstddef>
#include <string>

namespace allocation {

// The largest single allocation since the last reset.
void resetLargest();
std::size_t largest();

// While it lives, the first allocation made inside a call of the named function (qualified, as
// "bmp::load") throws std::bad_alloc, as when memory runs out there; only that one. The test binary
// must export its symbols for the names to be found.
class FailNext {
public:
    explicit FailNext(std::string function);
    ~FailNext();
    FailNext(const FailNext &) = delete;
    FailNext &operator=(const FailNext &) = delete;

    // Whether the allocation has failed yet: a test that armed it for nothing proves nothing.
    bool failed() const;
};

}  // namespace allocation

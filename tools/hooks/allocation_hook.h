// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// A program's own operator new: it tells the memory held and the largest allocation, and runs out of memory
// on demand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace allocation {

// The largest single allocation since the last reset.
void resetLargest();
std::size_t largest();

// Bytes held in blocks of operator new now, and the most held at once since the last reset, which starts
// from what is held then.
std::int64_t held();
void resetMostHeld();
std::int64_t mostHeld();

// While it lives, the first allocation made inside a call of the named function (qualified, as
// "bmp::load") throws std::bad_alloc, as when memory runs out there; only that one. The program must
// export its symbols for the names to be found.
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

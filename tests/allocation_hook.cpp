// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The test binary's own operator new: it tells the largest allocation, and runs out of memory on demand.
#include "allocation_hook.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> largestSeen {0};
// The size from which the next allocation fails; 0 when none is to fail.
std::atomic<std::size_t> failFrom {0};
std::atomic<bool> hasFailed {false};

}  // namespace

void *operator new(std::size_t size)
{
    std::size_t seen = largestSeen.load(std::memory_order_relaxed);
    while (size > seen && !largestSeen.compare_exchange_weak(seen, size)) { }
    std::size_t armed = failFrom.load();
    if (armed != 0 && size >= armed && failFrom.compare_exchange_strong(armed, 0)) {
        hasFailed = true;
        throw std::bad_alloc();
    }
    if (void *block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}
// Arrays too: a sanitizer's runtime would otherwise take them past the hook.
void *operator new[](std::size_t size)
{
    return ::operator new(size);
}
void operator delete(void *block) noexcept
{
    std::free(block);
}
void operator delete(void *block, std::size_t) noexcept
{
    std::free(block);
}
void operator delete[](void *block) noexcept
{
    std::free(block);
}
void operator delete[](void *block, std::size_t) noexcept
{
    std::free(block);
}

namespace allocation {

void resetLargest()
{
    largestSeen = 0;
}

std::size_t largest()
{
    return largestSeen;
}

FailNext::FailNext(std::size_t atLeast)
{
    hasFailed = false;
    failFrom = atLeast;
}

FailNext::~FailNext()
{
    failFrom = 0;
}

bool FailNext::failed() const
{
    return hasFailed;
}

}  // namespace allocation

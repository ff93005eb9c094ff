// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// A program's own operator new: it tells the memory held and the largest allocation, and runs out of memory
// on demand.
#include "allocation_hook.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<std::size_t> largestSeen {0};
// Counted by the blocks' usable sizes, so that a block is taken off by as much as it was put on.
std::atomic<std::int64_t> heldNow {0};
std::atomic<std::int64_t> heldMost {0};
// The function inside which the next allocation fails; empty when none is to fail.
std::string failInside;
std::atomic<bool> armed {false};
std::atomic<bool> hasFailed {false};
// Looking at the stack allocates too: those allocations must not look again.
thread_local bool looking = false;

// Whether a call of the named function is on the stack.
bool insideFailingCall()
{
    if (looking)
        return false;
    looking = true;
    void *frames[128];
    const int depth = ::backtrace(frames, 128);
    bool inside = false;
    for (int i = 0; i < depth && !inside; ++i) {
        Dl_info info {};
        if (::dladdr(frames[i], &info) == 0 || !info.dli_sname)
            continue;
        int status = 0;
        char *name = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        if (status == 0 && name) {
            const std::size_t length = failInside.size();
            inside = std::strncmp(name, failInside.c_str(), length) == 0 && name[length] == '(';
        }
        std::free(name);
    }
    looking = false;
    return inside;
}

template <typename T>
void raise(std::atomic<T> &most, T value)
{
    T seen = most.load(std::memory_order_relaxed);
    while (value > seen && !most.compare_exchange_weak(seen, value)) { }
}

// Out of line, so that the compiler does not take the blocks of new for ones that free may not release.
[[gnu::noinline]] void release(void *block) noexcept
{
    if (block)
        heldNow -= static_cast<std::int64_t>(::malloc_usable_size(block));
    std::free(block);
}

}  // namespace

void *operator new(std::size_t size)
{
    raise(largestSeen, size);
    if (armed && insideFailingCall()) {
        armed = false;
        hasFailed = true;
        throw std::bad_alloc();
    }
    void *block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    raise(heldMost, heldNow += static_cast<std::int64_t>(::malloc_usable_size(block)));
    return block;
}
// Arrays too: a sanitizer's runtime would otherwise take them past the hook.
void *operator new[](std::size_t size)
{
    return ::operator new(size);
}
void operator delete(void *block) noexcept
{
    release(block);
}
void operator delete(void *block, std::size_t) noexcept
{
    release(block);
}
void operator delete[](void *block) noexcept
{
    release(block);
}
void operator delete[](void *block, std::size_t) noexcept
{
    release(block);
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

std::int64_t held()
{
    return heldNow;
}

void resetMostHeld()
{
    heldMost = heldNow.load();
}

std::int64_t mostHeld()
{
    return heldMost;
}

FailNext::FailNext(std::string function)
{
    hasFailed = false;
    failInside = std::move(function);
    armed = true;
}

FailNext::~FailNext()
{
    armed = false;
}

bool FailNext::failed() const
{
    return hasFailed;
}

}  // namespace allocation

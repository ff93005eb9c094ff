// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The test binary's own operator new: it tells the largest allocation, and runs out of memory on demand.
#include "allocation_hook.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<std::size_t> largestSeen {0};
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

}  // namespace

void *operator new(std::size_t size)
{
    std::size_t seen = largestSeen.load(std::memory_order_relaxed);
    while (size > seen && !largestSeen.compare_exchange_weak(seen, size)) { }
    if (armed && insideFailingCall()) {
        armed = false;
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

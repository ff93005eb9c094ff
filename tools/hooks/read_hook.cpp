// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// A program's own pread: it records every positioned read, and can change a file between two of them.
#include "read_hook.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <utility>

namespace {

bool recording = false;
std::vector<reads::Read> recorded;
int countdown = 0;
std::function<void()> pending;

ssize_t hookedRead(int fd, void *buffer, size_t count, off_t offset)
{
    const auto got = static_cast<ssize_t>(::syscall(SYS_pread64, fd, buffer, count, offset));
    if (recording)
        recorded.push_back({fd, static_cast<std::uint64_t>(offset), count, got});
    if (pending && --countdown == 0)
        std::exchange(pending, {})();
    return got;
}

}  // namespace

// The reader calls these through the C library; being defined here, they are the ones it calls.
extern "C" ssize_t pread(int fd, void *buffer, size_t count, off_t offset)
{
    return hookedRead(fd, buffer, count, offset);
}
extern "C" ssize_t pread64(int fd, void *buffer, size_t count, off_t offset)
{
    return hookedRead(fd, buffer, count, offset);
}

namespace reads {

Recorder::Recorder()
{
    recorded.clear();
    recording = true;
}

Recorder::~Recorder()
{
    recording = false;
}

std::vector<Read> Recorder::reads() const
{
    return recorded;
}

std::uint64_t Recorder::bytes() const
{
    std::uint64_t total = 0;
    for (const Read &read : recorded)
        total += read.got > 0 ? static_cast<std::uint64_t>(read.got) : 0;
    return total;
}

void afterRead(int n, std::function<void()> action)
{
    countdown = n;
    pending = std::move(action);
}

}  // namespace reads

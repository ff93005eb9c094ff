// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// A program's own pread: it records every positioned read, and can change a file between two of them or
// in the middle of one.
#include "read_hook.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <utility>

namespace {

bool recording = false;
std::vector<reads::Read> recorded;
int countdown = 0;
std::function<void()> pending;
int tearCountdown = 0;
std::function<void()> tear;

ssize_t systemRead(int fd, void *buffer, size_t count, off_t offset)
{
    return static_cast<ssize_t>(::syscall(SYS_pread64, fd, buffer, count, offset));
}

// The read in two halves with the change between them; a half that gives less ends it there.
ssize_t tornRead(int fd, void *buffer, size_t count, off_t offset, const std::function<void()> &change)
{
    const size_t half = count / 2;
    const ssize_t first = systemRead(fd, buffer, half, offset);
    change();
    if (first < static_cast<ssize_t>(half))
        return first;
    const ssize_t second
        = systemRead(fd, static_cast<char *>(buffer) + half, count - half, offset + static_cast<off_t>(half));
    return second < 0 ? second : first + second;
}

ssize_t hookedRead(int fd, void *buffer, size_t count, off_t offset)
{
    const bool torn = tear && --tearCountdown == 0;
    const ssize_t got
        = torn ? tornRead(fd, buffer, count, offset, std::exchange(tear, {})) : systemRead(fd, buffer, count, offset);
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

void duringRead(int n, std::function<void()> action)
{
    tearCountdown = n;
    tear = std::move(action);
}

}  // namespace reads

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// A program's own pread: it records every positioned read, and can change a file between two of them or
// in the middle of one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace reads {

struct Read {
    int fd;
    std::uint64_t offset;
    std::size_t asked;
    std::int64_t got;  // -1 for an error
};

// Records the reads made while it lives.
class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;

    std::vector<Read> reads() const;
    // The bytes all of them gave.
    std::uint64_t bytes() const;
};

// Runs action once, right after the n-th read from now, as another program changing a file would.
void afterRead(int n, std::function<void()> action);
// Runs action once in the middle of the n-th read from now: the read gives the bytes of its first half as
// they were before, and those of its second half as they are after, as a read racing another program's
// writes can.
void duringRead(int n, std::function<void()> action);

}  // namespace reads

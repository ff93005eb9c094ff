// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The reader's inside: the bytes of one picture, a file's or a span of memory's, taken front to back once.
#pragma once

#include "pictures/bmp_header.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace bmp {

// A file is read whole when it holds at most kReadBlock bytes, else in reads that start with what is asked,
// right after the start or a seek, and grow fourfold up to a block while the bytes are taken one after the
// other. No mapping: a file truncated by another program while it is read can only end the read early.
class Input {
public:
    explicit Input(Bytes memory) : held_(memory), all_(memory), size_(memory.size()), sized_(true) { }
    // The descriptor stays the caller's. size is what the system says a regular file holds, 0 where it does
    // not say: such a file ends where a read gives nothing.
    Input(int fd, std::uint64_t size) : fd_(fd), size_(size), sized_(size > 0) { }

    // The bytes held from here on, not taken: at least n of them (n at most kReadBlock), fewer where the input
    // ends.
    Bytes held(std::size_t n)
    {
        if (held_.size() < n)
            fill(n);
        return held_;
    }

    // The next n bytes, n at most kReadBlock; throws Truncated, needing their end, when the input ends first.
    const std::uint8_t *take(std::size_t n)
    {
        if (held_.size() < n && fill(n) < n)
            truncated(offset_ + n);
        const std::uint8_t *taken = held_.data();
        held_ = held_.subspan(n);
        offset_ += n;
        return taken;
    }

    // Passes over the bytes up to offset, which may not lie behind: those held, and the rest of a gap too
    // short to be worth a seek, are passed over; a longer gap is not read at all.
    void skipTo(std::uint64_t offset);

    // The input ends at end, whatever follows.
    void endAt(std::uint64_t end)
    {
        end_ = end;
        held_ = held_.first(
            static_cast<std::size_t>(std::min<std::uint64_t>(held_.size(), end_ - std::min(end_, offset_))));
    }

    std::uint64_t offset() const { return offset_; }
    // The whole input, from its first byte, once all of it is held: a span's, or a file read in one read;
    // empty otherwise.
    Bytes all() const { return all_; }
    // Whether the input's size is known: a span's, or what the system says a regular file holds, which is
    // believed, as another program changing the file meanwhile is caught apart.
    bool sized() const { return sized_; }
    std::uint64_t size() const { return size_; }

private:
    std::size_t fill(std::size_t n);

    int fd_ = -1;
    Bytes held_;  // the bytes from offset_ on that are read and not yet taken
    Bytes all_;
    std::uint64_t offset_ = 0;
    std::uint64_t end_ = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t size_ = 0;
    bool sized_ = false;
    bool ended_ = false;  // the last read reached the end of the file
    std::size_t lastAsked_ = 0;  // what the last read asked to hold; 0 at the start and after a seek
    std::unique_ptr<std::uint8_t[]> block_;
    std::size_t blockSize_ = 0;
};

}  // namespace bmp

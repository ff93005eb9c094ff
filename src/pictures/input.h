// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The reader's inside: the bytes of one picture, a file's or a span of memory's, taken front to back once.
#pragma once

#include "pictures/bmp_header.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace bmp {

// A file of at most kReadBlock bytes is read whole, in one read; a bigger one in reads that start with what is
// asked, right after the start or a seek, and grow fourfold up to a block while the bytes are taken one after
// the other. No mapping: a file truncated by another program while it is read can only end the read early.
class Input {
public:
    explicit Input(Bytes memory) : held_(memory), all_(memory), end_(memory.size()) { }
    // The descriptor stays the caller's, and so does block, which the bytes are read into: kept from one file to
    // the next, it saves asking the system for memory. size is what the system says a regular file holds (a change
    // to the file meanwhile is caught apart); 0 where it does not say, and the file ends where a read gives nothing.
    Input(int fd, std::uint64_t size, std::vector<std::uint8_t> &block)
        : fd_(fd), end_(size > 0 ? size : kNoEnd), block_(&block)
    { }

    // The bytes held from here on, not taken: at least n of them, fewer where the input ends.
    Bytes held(std::size_t n)
    {
        if (held_.size() < n)
            fill(n);
        return held_;
    }

    // The next n bytes; throws Truncated, needing their end, when the input ends first.
    const std::uint8_t *take(std::size_t n)
    {
        if (held_.size() < n && fill(n) < n)
            truncated(offset_ + n);
        const std::uint8_t *taken = held_.data();
        held_ = held_.subspan(n);
        offset_ += n;
        return taken;
    }

    // Passes over the bytes up to offset, which may not lie behind: a gap the next read would hold anyway is read
    // through, a longer one not read at all.
    void skipTo(std::uint64_t offset);

    // The input ends at end, if not before.
    void endAt(std::uint64_t end)
    {
        end_ = std::min(end_, end);
        held_ = held_.first(
            static_cast<std::size_t>(std::min<std::uint64_t>(held_.size(), end_ - std::min(end_, offset_))));
    }

    std::uint64_t offset() const { return offset_; }
    // Where the input ends, when that is known.
    std::optional<std::uint64_t> end() const { return end_ == kNoEnd ? std::nullopt : std::optional(end_); }
    // The whole input once all of it is held, from its first byte; empty otherwise.
    Bytes all() const { return all_; }

private:
    static constexpr std::uint64_t kNoEnd = std::numeric_limits<std::uint64_t>::max();

    std::size_t fill(std::size_t n);

    int fd_ = -1;
    Bytes held_;  // the bytes from offset_ on that are read and not yet taken
    Bytes all_;
    std::uint64_t offset_ = 0;
    std::uint64_t end_ = kNoEnd;
    bool ended_ = false;  // a read has reached the end
    std::size_t lastAsked_ = 0;  // what the last read asked to hold; 0 at the start and after a seek
    std::vector<std::uint8_t> *block_ = nullptr;
};

}  // namespace bmp

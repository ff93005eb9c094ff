// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The reader's inside: a picture file's bytes, read front to back once.
#pragma once

#include "pictures/bmp_header.h"

#include <cstdint>
#include <memory>

namespace bmp {

// Gives a block of a file's bytes back to the spare blocks pictures share.
struct GiveBack {
    std::size_t bytes = 0;
    void operator()(std::uint8_t *block) const noexcept { giveMemory(block, bytes); }
};

// The bytes of a picture: a whole file held in memory, or an open file read forward, whole when it is
// no bigger than kReadWhole, else in blocks of at most kReadWhole; each byte at most once and none past
// what the file holds. No mapping: a file truncated by another program while it is read can only end the
// read early.
class ByteInput {
public:
    explicit ByteInput(Bytes memory) : memory_(memory) { }
    // The file descriptor stays the caller's. reportedSize is what the system says a regular file
    // holds, 0 where it does not say: trusted only to stop reading where the file ends.
    ByteInput(int fd, std::uint64_t reportedSize) : fd_(fd), reportedSize_(reportedSize) { }

    // The bytes from offset on that are held, at least n of them unless the input ends first; n is at
    // most kReadBlock. A file the system says holds at most kReadWhole is read whole the first time.
    // Otherwise, when they must be read, as many as ahead bytes from offset, up to kReadWhole, are read at
    // once: those the caller wants next; the first time only as far as asked. Offsets never go back.
    Bytes read(std::uint64_t offset, std::size_t n, std::size_t ahead = kReadBlock);

    // How many reads of the file it has taken so far.
    int reads() const { return reads_; }

private:
    void refill(std::uint64_t offset, std::size_t want);

    int fd_ = -1;
    Bytes memory_;
    std::uint64_t reportedSize_ = 0;
    std::unique_ptr<std::uint8_t[], GiveBack> block_;
    std::uint64_t blockFrom_ = 0;  // where in the file the block starts
    std::size_t held_ = 0;  // bytes in the block
    bool ended_ = false;  // the file has been read to its end
    int reads_ = 0;
};

}  // namespace bmp

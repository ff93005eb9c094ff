// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// A picture file's bytes, read front to back once.
#include "pictures/byte_input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace bmp {

Bytes ByteInput::read(std::uint64_t offset, std::size_t n, std::size_t ahead)
{
    if (fd_ < 0)
        return offset >= memory_.size() ? Bytes {} : memory_.subspan(static_cast<std::size_t>(offset));
    // A caller that went back would read bytes twice or miss them: the reader has a fault.
    if (offset < blockFrom_)
        throw std::logic_error("picture read backwards");
    if (offset + n > blockFrom_ + held_ && !ended_) {
        std::size_t want = std::clamp(ahead, n, kReadWhole);
        if (!block_ && reportedSize_ > kReadWhole)
            want = n;
        else if (!block_ && reportedSize_ > 0)
            want = kReadWhole;
        // No more than the system says the file holds: a small file is read in one go into a block of its size.
        if (reportedSize_ > offset)
            want = static_cast<std::size_t>(
                std::min<std::uint64_t>(want, std::max<std::uint64_t>(n, reportedSize_ - offset)));
        refill(offset, want);
    }
    const std::uint64_t end = blockFrom_ + held_;
    if (offset >= end)
        return {};
    return {block_.get() + (offset - blockFrom_), static_cast<std::size_t>(end - offset)};
}

void ByteInput::refill(std::uint64_t offset, std::size_t want)
{
    // What is held from offset on moves to the front and is not read again.
    const std::uint64_t heldEnd = blockFrom_ + held_;
    const std::size_t kept = offset < heldEnd ? static_cast<std::size_t>(heldEnd - offset) : 0;
    if (block_.get_deleter().bytes < want) {
        // A block bigger than most takes the most there can be, the same from one file to the next.
        const std::size_t bytes = want > kReadBlock ? kReadWhole : want;
        std::unique_ptr<std::uint8_t[], GiveBack> larger(static_cast<std::uint8_t *>(takeMemory(bytes)), {bytes});
        if (kept > 0)
            std::memcpy(larger.get(), block_.get() + (held_ - kept), kept);
        block_ = std::move(larger);
    } else if (kept > 0) {
        std::memmove(block_.get(), block_.get() + (held_ - kept), kept);
    }
    blockFrom_ = offset;
    held_ = kept;
    while (held_ < want) {
        const std::uint64_t at = blockFrom_ + held_;
        const ssize_t got = ::pread(fd_, block_.get() + held_, want - held_, static_cast<off_t>(at));
        ++reads_;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw BitmapError(Reason::ReadFailed, errno, "Stream read error");
        held_ += static_cast<std::size_t>(got);
        // A regular file ends where the system says; anything else where a read gives nothing.
        if (got == 0 || (reportedSize_ > 0 && blockFrom_ + held_ >= reportedSize_)) {
            ended_ = true;
            break;
        }
    }
}

}  // namespace bmp

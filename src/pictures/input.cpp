// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// The reader's inside: the bytes of one picture, a file's or a span of memory's, taken front to back once.
#include "pictures/input.h"

#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace bmp {

std::size_t Input::fill(std::size_t n)
{
    if (fd_ < 0 || ended_ || offset_ + held_.size() >= end_)
        return held_.size();
    std::size_t want = lastAsked_ == 0 ? n : std::max(n, std::min(4 * lastAsked_, kReadBlock));
    if (offset_ == 0 && held_.empty() && end_ <= kReadBlock)
        want = static_cast<std::size_t>(end_);
    want = static_cast<std::size_t>(std::min<std::uint64_t>(want, std::max<std::uint64_t>(n, end_ - offset_)));
    lastAsked_ = want;

    // What is held moves to the front of the block, and the read goes on after it. The block only grows: shrunk,
    // it would be cleared anew each time it grew again.
    std::vector<std::uint8_t> &block = *block_;
    std::size_t held = held_.size();
    if (block.size() < want) {
        std::vector<std::uint8_t> larger(want);
        std::copy(held_.begin(), held_.end(), larger.begin());
        block.swap(larger);
    } else if (held_.data() != block.data()) {
        std::copy(held_.begin(), held_.end(), block.begin());
    }
    while (held < want) {
        const ssize_t got
            = ::pread(fd_, block.data() + held, std::min(want - held, kReadBlock), static_cast<off_t>(offset_ + held));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw BitmapError(Reason::ReadFailed, errno, "Stream read error");
        held += static_cast<std::size_t>(got);
        if (got == 0 || offset_ + held >= end_) {
            ended_ = true;
            break;
        }
    }
    held_ = Bytes(block.data(), held);
    if (offset_ == 0 && ended_)
        all_ = held_;
    endAt(end_);
    return held_.size();
}

void Input::skipTo(std::uint64_t offset)
{
    // A caller that went back would read bytes twice or miss them: the reader has a fault.
    if (offset < offset_)
        throw std::logic_error("picture read backwards");
    const std::uint64_t gap = offset - offset_;
    if (gap <= held_.size()) {
        held_ = held_.subspan(static_cast<std::size_t>(gap));
        offset_ = offset;
        return;
    }
    const std::uint64_t rest = gap - held_.size();
    offset_ += held_.size();
    held_ = {};
    // A gap the next read would hold anyway is read through; a longer one costs less as a seek, after which the
    // next read asks only for what is wanted.
    if (lastAsked_ > 0 && rest < std::min(4 * lastAsked_, kReadBlock)) {
        fill(static_cast<std::size_t>(rest));
        held_ = held_.subspan(std::min(held_.size(), static_cast<std::size_t>(rest)));
    } else {
        lastAsked_ = 0;
    }
    offset_ = offset;
}

}  // namespace bmp

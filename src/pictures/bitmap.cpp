// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Pictures in memory and colour-keyed drawing between them.
#include "pictures/bitmap.h"

#include <algorithm>

namespace {

// Held pixels carry this alpha, so a 0x00RRGGBB colour needs it ORed on before it is stored or
// compared as a whole word.
constexpr std::uint32_t kOpaque = 0xFF000000;

}  // namespace

void TBitmap::LoadFromFile(const std::string &path)
{
    LoadFromFile(path, {});
    // Writes out the pixels that the row spans only describe, so Bits() can be read anywhere; the
    // overload with a request leaves them unwritten.
    decoded_.complete();
}

void TBitmap::LoadFromFile(const std::string &path, const bmp::Request &request)
{
    decoded_ = bmp::load(path, request);
    // Set only once load() has returned, so a throw leaves the old probe point paired with the old
    // picture's probed colour.
    probe_ = request.probe;
}

void TBitmap::SetSize(int width, int height, TColor fill)
{
    // Clamped before the casts to size_t, where a negative side would turn into a huge count.
    width = std::max(width, 0);
    height = std::max(height, 0);
    decoded_
        = {.width = width,
           .height = height,
           .part = {width, height,
                    bmp::Pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kOpaque | fill)}};
    probe_.reset();
}

TColor TBitmap::Pixel(int x, int y) const noexcept
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return clNone;
    const bmp::Picture &part = decoded_.part;
    // From picture to part coordinates: with left at 100, x = 130 reads column 30.
    const int column = x - decoded_.left;
    const int row = y - decoded_.top;
    if (column >= 0 && row >= 0 && column < part.width && row < part.height)
        return decoded_.pixel(column, row) & 0xFFFFFF;
    // The probed colour is known even where its point lies outside the decoded window.
    if (probe_ && probe_->x == x && probe_->y == y && decoded_.probed)
        return *decoded_.probed & 0xFFFFFF;
    return clNone;
}

TColor TCanvas::Pixel(int x, int y) const
{
    return target_.Pixel(x, y);
}

void TCanvas::Fill(TColor colour)
{
    // Spans left over from a load would make Pixel() answer with their plain colour instead of the
    // fill.
    target_.decoded_.spans.clear();
    std::ranges::fill(target_.decoded_.part.pixels, kOpaque | colour);
    Changed();
}

void TCanvas::Draw(int x, int y, const TBitmap &source)
{
    const bmp::Decoded &decoded = source.decoded_;
    const bmp::Picture &from = decoded.part;
    bmp::Picture &to = target_.decoded_.part;
    if (from.empty())
        return;
    // The target's own unwritten pixels must be real before anything is blended over them, and its
    // spans must not hide what is drawn.
    target_.decoded_.complete();
    // Clip in 64 bits: positions near the int limits must not overflow.
    const std::int64_t atX = std::int64_t {x} + decoded.left;
    const std::int64_t atY = std::int64_t {y} + decoded.top;
    // A part 100 wide at atX = -30 on a canvas 80 wide gives left 0 and right 70, hence part
    // columns 30 to 100 below.
    const std::int64_t left = std::max<std::int64_t>(atX, 0);
    const std::int64_t top = std::max<std::int64_t>(atY, 0);
    const std::int64_t right = std::min<std::int64_t>(atX + from.width, to.width);
    const std::int64_t bottom = std::min<std::int64_t>(atY + from.height, to.height);
    if (left >= right || top >= bottom)
        return;

    // clNone has to be turned away here: ORed with the alpha it would become 0xFFFFFFFF, which is
    // opaque white.
    const std::optional<std::uint32_t> key = source.Transparent && source.TransparentColor <= 0xFFFFFF
        ? std::optional(kOpaque | source.TransparentColor)
        : std::nullopt;
    const auto count = static_cast<std::size_t>(right - left);
    // Whole rows of the same width lie end to end: one copy takes them all.
    if (decoded.spans.empty() && count == static_cast<std::size_t>(from.width) && from.width == to.width) {
        // Equal widths with nothing clipped at the sides mean atX is 0, so only rows need an
        // offset.
        bmp::keyedCopy(from.pixels.data() + (top - atY) * from.width, to.pixels.data() + top * to.width,
                       count * static_cast<std::size_t>(bottom - top), key);
        Changed();
        return;
    }
    // In the part's own columns.
    const std::int64_t first = left - atX;
    const std::int64_t last = right - atX;
    for (std::int64_t row = top; row < bottom; ++row) {
        const std::int64_t at = row - atY;
        const std::uint32_t *reading = from.pixels.data() + at * from.width;
        // Offset by atX so that one part column indexes both reading and writing.
        std::uint32_t *writing = to.pixels.data() + row * to.width + atX;
        std::int64_t spanFrom = first;
        std::int64_t spanTo = last;
        if (!decoded.spans.empty()) {
            // The plain pixels around a row's span were never written: keyed on their colour they draw
            // nothing, else they are filled in.
            const bmp::RowSpan &span = decoded.spans[static_cast<std::size_t>(at)];
            spanFrom = std::clamp<std::int64_t>(span.from, first, last);
            // Bounded below by spanFrom, so the two fills never overlap: a span 10 to 20 clipped
            // to 30 to 100 becomes empty at 30, and the second fill covers the whole row.
            spanTo = std::clamp<std::int64_t>(span.to, spanFrom, last);
            if (!key || span.plain != *key) {
                std::fill(writing + first, writing + spanFrom, span.plain);
                std::fill(writing + spanTo, writing + last, span.plain);
            }
        }
        if (spanFrom < spanTo)
            bmp::keyedCopy(reading + spanFrom, writing + spanFrom, static_cast<std::size_t>(spanTo - spanFrom), key);
    }
    Changed();
}

void TCanvas::Draw(int x, int y, TBitmap &&source)
{
    bmp::Decoded &decoded = source.decoded_;
    bmp::Picture &to = target_.decoded_.part;
    const bool opaque = !source.Transparent || source.TransparentColor > 0xFFFFFF;
    // Taking over the buffer is right only if the part covers the canvas exactly and no pixel is
    // left out; all else is drawn by copying.
    if (!opaque || std::int64_t {x} + decoded.left != 0 || std::int64_t {y} + decoded.top != 0
        || decoded.part.width != to.width || decoded.part.height != to.height || decoded.part.empty()) {
        Draw(x, y, static_cast<const TBitmap &>(source));
        return;
    }
    // Only the pixels are swapped, not the spans, so the plain ones must be written out first.
    decoded.complete();
    target_.decoded_.spans.clear();
    std::swap(decoded.part.pixels, to.pixels);
    Changed();
}

void TCanvas::Changed() const
{
    // Calling an empty std::function would throw, and a canvas need not have a listener.
    if (OnChange)
        OnChange();
}

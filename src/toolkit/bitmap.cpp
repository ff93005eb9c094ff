// Pictures in memory and colour-keyed drawing between them.
#include "toolkit/bitmap.h"

#include <algorithm>

namespace {

// Holds a picture as rows of 32-bit pixels, top row first, and draws on it through a canvas.
// Stored pixels carry a full top byte while a TColor handed out does not, so writers add kOpaque
// and Pixel strips it. Fill, and a Draw that overlaps the target, report through Changed once the
// pixels are written.
constexpr std::uint32_t kOpaque = 0xFF000000;

}  // namespace

void TBitmap::LoadFromFile(const std::string &path)
{
    // If reading throws, the assignment never happens and the earlier picture stays.
    picture_ = bmp::ReadFile(path);
}

void TBitmap::SetSize(int width, int height, TColor fill)
{
    // A negative side becomes 0, giving an empty picture. Earlier pixels are not kept.
    picture_.width = std::max(width, 0);
    picture_.height = std::max(height, 0);
    picture_.pixels.assign(static_cast<std::size_t>(picture_.width) * static_cast<std::size_t>(picture_.height),
                           kOpaque | fill);
}

TColor TBitmap::Pixel(int x, int y) const noexcept
{
    if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height)
        return clNone;
    return picture_.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture_.width)
                           + static_cast<std::size_t>(x)] & 0xFFFFFF;
}

TColor TCanvas::Pixel(int x, int y) const
{
    return target_.Pixel(x, y);
}

void TCanvas::Fill(TColor colour)
{
    std::fill_n(target_.Bits(), static_cast<std::size_t>(target_.Width()) * static_cast<std::size_t>(target_.Height()),
                kOpaque | colour);
    Changed();
}

void TCanvas::Draw(int x, int y, const TBitmap &source)
{
    // Clip in 64 bits: positions near the int limits must not overflow.
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    // With x = -3, a source 10 wide and a target 5 wide, left is 0 and right is min(7, 5) = 5:
    // five pixels a row, taken from source column 3.
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + source.Width(), target_.Width());
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + source.Height(), target_.Height());
    if (left >= right || top >= bottom)
        return;

    const auto width = static_cast<std::size_t>(right - left);
    // A TransparentColor above 0xFFFFFF matches no colour, so the rows are copied whole.
    const bool keyed = source.Transparent && source.TransparentColor <= 0xFFFFFF;
    // Source pixels hold the top byte too; without it in the key none would match.
    const std::uint32_t key = kOpaque | source.TransparentColor;
    for (std::int64_t row = top; row < bottom; ++row) {
        const std::uint32_t *from = source.Bits() + (row - y) * source.Width() + (left - x);
        std::uint32_t *to = target_.Bits() + row * target_.Width() + left;
        if (!keyed) {
            std::copy_n(from, width, to);
            continue;
        }
        for (std::size_t i = 0; i < width; ++i) {
            const std::uint32_t pixel = from[i];
            if (pixel != key)
                to[i] = pixel;
        }
    }
    Changed();
}

void TCanvas::Changed() const
{
    if (OnChange)
        OnChange();
}

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Decodes the game's BMP artwork (Windows and OS/2 bitmaps) in one pass over the file: the rows go, as the
// file stores them, into a sink that places them on a picture, probes one pixel, or scales them.
#include "pictures/bmp_reader.h"

#include "pictures/bmp_header.h"
#include "pictures/input.h"
#include "pictures/rows.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <tuple>
#include <utility>

namespace bmp {

namespace {

// Places the rows on a picture of width x height pixels, the decoded picture's top-left corner at (x, y), clipped;
// pixels of the colour keep leave it as it is. The picture is asked for once, when the first row that falls on it
// comes, so that a file broken before its pixels costs nothing.
class PlaceSink final : public RowSink {
public:
    PlaceSink(const Layout &layout, std::int64_t x, std::int64_t y, int width, int height,
              std::function<Picture &()> onto, std::uint32_t keep)
        : x_(x), y_(y), height_(height), onto_(std::move(onto)), keep_(keep),
          from_(static_cast<int>(std::clamp<std::int64_t>(-x, 0, layout.width))),
          to_(static_cast<int>(std::clamp<std::int64_t>(width - x, from_, layout.width)))
    { }

    Target wants(int y) override
    {
        const std::int64_t row = y_ + y;
        if (row < 0 || row >= height_ || from_ >= to_)
            return {};
        if (!picture_)
            picture_ = &onto_();
        return {from_, to_, picture_->pixels.data() + row * picture_->width + x_ + from_, keep_};
    }

    void done(int) override { }

private:
    std::int64_t x_;
    std::int64_t y_;
    int height_;
    std::function<Picture &()> onto_;
    Picture *picture_ = nullptr;
    std::uint32_t keep_;
    int from_;  // the columns that fall on the picture
    int to_;
};

// Copies n pixels, leaving out those of the colour keep (0 leaves none out): a select the compiler makes vector
// code of.
void copyKeyed(const std::uint32_t *from, std::int64_t n, std::uint32_t keep, std::uint32_t *to)
{
    for (std::int64_t i = 0; i < n; ++i)
        to[i] = from[i] == keep ? to[i] : from[i];
}

// Passes the rows on to another sink, and keeps the colour of one pixel: its row is decoded aside, as wide as the
// pixel and what the other sink wants of the row need.
class ProbeSink final : public RowSink {
public:
    ProbeSink(Point probe, RowSink &next) : probe_(probe), next_(next) { }

    Target wants(int y) override
    {
        if (y != probe_.y)
            return next_.wants(y);
        wanted_ = next_.wants(y);
        from_ = wanted_.from < wanted_.to ? std::min(wanted_.from, probe_.x) : probe_.x;
        const int to = wanted_.from < wanted_.to ? std::max(wanted_.to, probe_.x + 1) : probe_.x + 1;
        row_.resize(static_cast<std::size_t>(to - from_));
        return {from_, to, row_.data()};
    }

    void done(int y) override
    {
        if (y != probe_.y)
            return next_.done(y);
        probed = row_[static_cast<std::size_t>(probe_.x - from_)];
        if (wanted_.from >= wanted_.to)
            return;
        copyKeyed(row_.data() + (wanted_.from - from_), wanted_.to - wanted_.from, wanted_.keep, wanted_.pixels);
        next_.done(y);
    }

    std::optional<std::uint32_t> probed;

private:
    Point probe_;
    RowSink &next_;
    Target wanted_ {};
    std::vector<std::uint32_t> row_;
    int from_ = 0;
};

// Which pixel of a side of `from` pixels each of `to` pixels shows: the one under its centre, stepped in
// 16.16 fixed point from the same floating-point figures as Qt's fast scaling, so that a thumbnail shows
// exactly what QImage::scaled(..., Qt::FastTransformation) would.
std::vector<int> sampling(int from, int to)
{
    const double factor = static_cast<double>(to) / from;
    const double step = from / (from * factor);
    const auto fixedStep = static_cast<std::int64_t>(65536 * step);
    const auto base = static_cast<std::int64_t>(std::ceil(0.5 * step * 65536)) - 1;
    std::vector<int> samples(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i)
        samples[static_cast<std::size_t>(i)]
            = static_cast<int>(std::min<std::int64_t>((base + fixedStep * i) >> 16, from - 1));
    return samples;
}

// Samples the picture straight into one of the size given, within the limits: each row that some rows of the
// result show is decoded whole, aside, and sampled into them.
class ScaleSink final : public RowSink {
public:
    ScaleSink(const Layout &layout, Size size)
        : rows_(sampling(layout.height, size.height)), columns_(sampling(layout.width, size.width)),
          row_(static_cast<std::size_t>(layout.width))
    {
        picture_.width = size.width;
        picture_.height = size.height;
        picture_.pixels.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    }

    Target wants(int y) override
    {
        shown_ = std::equal_range(rows_.begin(), rows_.end(), y);
        return shown_.first == shown_.second ? Target {} : Target {0, static_cast<int>(row_.size()), row_.data()};
    }

    void done(int) override
    {
        for (auto r = shown_.first; r != shown_.second; ++r)
            std::transform(columns_.begin(), columns_.end(),
                           picture_.pixels.begin() + (r - rows_.begin()) * picture_.width,
                           [&](int x) { return row_[static_cast<std::size_t>(x)]; });
    }

    Picture result() && { return std::move(picture_); }

private:
    std::vector<int> rows_;  // the picture's row each row of the result shows, in order
    std::vector<int> columns_;
    std::vector<std::uint32_t> row_;
    Picture picture_;
    std::pair<std::vector<int>::iterator, std::vector<int>::iterator> shown_;  // the rows showing the row decoded
};

void decodeRows(const Layout &layout, Input &input, RowSink &sink)
{
    if (layout.rle())
        rleRows(layout, input, sink);
    else
        storedRows(layout, input, sink);
}

// Decodes the rows into sink, and gives the colour at the probe when it lies in the picture.
std::optional<std::uint32_t> decodeProbed(const Layout &layout, Input &input, RowSink &sink, std::optional<Point> probe)
{
    if (!probe || probe->x < 0 || probe->y < 0 || probe->x >= layout.width || probe->y >= layout.height) {
        decodeRows(layout, input, sink);
        return std::nullopt;
    }
    ProbeSink probing(*probe, sink);
    decodeRows(layout, input, probing);
    return probing.probed;
}

// The part of the picture inside the window, decoded into storage, whose old contents do not matter.
Decoded decodeWindow(const Layout &layout, Input &input, const Request &request,
                     std::vector<std::uint32_t> storage = {})
{
    const Window &w = request.window;
    const auto clamp = [](std::int64_t v, int high) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, high)); };
    const int left = clamp(w.left, layout.width);
    const int top = clamp(w.top, layout.height);
    const int width = std::max(left, clamp(w.left + w.width, layout.width)) - left;
    const int height = std::max(top, clamp(w.top + w.height, layout.height)) - top;
    Decoded decoded {layout.width, layout.height, left, top, {0, 0, std::move(storage)}};
    PlaceSink sink(
        layout, -left, -top, width, height,
        [&]() -> Picture & {
            if (decoded.part.width == 0) {
                decoded.part.width = width;
                decoded.part.height = height;
                decoded.part.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
            }
            return decoded.part;
        },
        0);
    decoded.probed = decodeProbed(layout, input, sink, request.probe);
    return decoded;
}

// Reads the headers, then the rows into what the request asks for.
Decoded decodeFrom(Input &input, const Request &request)
{
    const Bytes prefix = input.held(kLargestPrefix);
    if (prefix.empty())
        return {};
    const Layout layout = readLayout(prefix);
    if (!request.scaledTo)
        return decodeWindow(layout, input, request);
    const auto [width, height] = *request.scaledTo;
    if (width <= 0 || height <= 0) {
        // Nothing to show, but the file is checked all the same.
        decodeWindow(layout, input, {.window = {0, 0, 0, 0}});
        return {};
    }
    if (width > kMaxSide || height > kMaxSide || std::int64_t {width} * height > kMaxPixels)
        throw std::length_error("scaled picture too large");
    ScaleSink scaled(layout, {width, height});
    decodeRows(layout, input, scaled);
    return {width, height, 0, 0, std::move(scaled).result(), std::nullopt};
}

// Reads the headers, then draws the picture onto the canvas; unchanged() is called once the file has been
// read as far as it must be before anything is drawn, and throws when it has changed meanwhile.
template <typename Unchanged>
bool drawFrom(Input &input, int x, int y, bool keyed, const Canvas &canvas, Unchanged unchanged)
{
    const Bytes prefix = input.held(kLargestPrefix);
    if (prefix.empty()) {
        // The empty picture is drawn too, leaving the canvas as it is.
        unchanged();
        canvas.pixels();
        return false;
    }
    const Layout layout = readLayout(prefix);
    // A file no bigger than the canvas's pixels is held whole, as a small one is: decoded aside, it would take as
    // much memory.
    if (const auto end = input.end(); end && *end <= std::uint64_t {4} * canvas.width * canvas.height)
        input.held(static_cast<std::size_t>(*end));
    const bool covers = !keyed && x == 0 && y == 0 && layout.width == canvas.width && layout.height == canvas.height;
    if (const Bytes whole = input.all(); !covers && !whole.empty()) {
        // Held whole: checked first, its key colour found on the way, then decoded straight onto the canvas, where a
        // run of the key colour is not even written.
        Input check(whole);
        PlaceSink nowhere(layout, 0, 0, 0, 0, nullptr, 0);
        const std::optional<std::uint32_t> key = decodeProbed(layout, check, nowhere, Point {1, 1});
        unchanged();
        Input again(whole);
        PlaceSink onto(layout, x, y, canvas.width, canvas.height, canvas.pixels, keyed && key ? *key : 0);
        decodeRows(layout, again, onto);
        return true;
    }
    // Else decoded first, into the spare pixels, the part that falls on the canvas, and then drawn; a picture drawn
    // opaque over the whole canvas, as the doll's base is, is not copied but becomes the canvas's, whose last pixels
    // are the spare ones then.
    Picture none;
    Picture &spare = canvas.spare ? canvas.spare->pixels : none;
    const Window onCanvas {-std::int64_t {x}, -std::int64_t {y}, canvas.width, canvas.height};
    Decoded part = decodeWindow(layout, input, {.window = onCanvas, .probe = Point {1, 1}}, std::move(spare.pixels));
    unchanged();
    Picture &onto = canvas.pixels();
    if (covers && onto.width == part.part.width && onto.height == part.part.height)
        std::swap(onto.pixels, part.part.pixels);
    else
        draw(part, x, y, keyed && part.probed ? *part.probed : 0, onto);
    spare.pixels = std::move(part.part.pixels);
    return true;
}

// The system stamps a change with its clock's present tick, so writes within one tick leave the change time as
// it is: a file changed in the present tick may still be being written, unseen. Once the clock has moved on,
// any write shows. Waits for that, a tick or two at most: a change time the clock does not pass, one set
// ahead of it, is taken as it is.
struct stat settled(int fd, struct stat status)
{
    timespec tick {};
    ::clock_getres(CLOCK_REALTIME_COARSE, &tick);
    for (int waits = 0; waits < 3; ++waits) {
        timespec now {};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (std::pair(status.st_ctim.tv_sec, status.st_ctim.tv_nsec) < std::pair(now.tv_sec, now.tv_nsec))
            break;
        ::nanosleep(&tick, nullptr);
        ::fstat(fd, &status);
    }
    return status;
}

// A picture file, open while it is read, whose reading counts only if nothing changed it meanwhile.
class PictureFile {
public:
    explicit PictureFile(const std::string &path)
    {
        // O_NONBLOCK so that opening a FIFO cannot hang us before it is turned away; a pipe or socket could be
        // read only once and might never end, and a folder is no file.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd_ < 0 || ::fstat(fd_, &before_) != 0)
            throw BitmapError(Reason::CannotOpen, errno, "Cannot open file " + path);
        if (S_ISDIR(before_.st_mode) || S_ISFIFO(before_.st_mode) || S_ISSOCK(before_.st_mode))
            throw BitmapError(Reason::CannotOpen, 0, "Cannot open file " + path);
        before_ = settled(fd_, before_);
    }
    PictureFile(const PictureFile &) = delete;
    PictureFile &operator=(const PictureFile &) = delete;
    ~PictureFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    // Written to while it was read, even in place with its times put back, the bytes may be part the old
    // picture's and part the new one's: neither picture, so neither is shown.
    void unchanged() const
    {
        struct stat now { };
        const auto identity = [](const struct stat &s) {
            return std::tuple(s.st_ino, s.st_size, s.st_mtim.tv_sec, s.st_mtim.tv_nsec, s.st_ctim.tv_sec,
                              s.st_ctim.tv_nsec);
        };
        if (::fstat(fd_, &now) != 0 || identity(now) != identity(before_))
            throw BitmapError(Reason::Changed, now.st_size, "Stream read error");
    }

    // What read makes of the file's bytes, read into block; read calls unchanged() once it has read what it takes.
    // A fault found in bytes that changed is the change's.
    template <typename Read>
    auto read(std::vector<std::uint8_t> &block, Read read)
    {
        Input input(fd_, S_ISREG(before_.st_mode) ? static_cast<std::uint64_t>(before_.st_size) : 0, block);
        try {
            return read(input);
        } catch (const BitmapError &error) {
            if (error.reason() != Reason::Changed)
                unchanged();
            throw;
        }
    }

private:
    int fd_ = -1;
    struct stat before_ { };
};

}  // namespace

Decoded load(const std::string &path, const Request &request)
{
    PictureFile file(path);
    std::vector<std::uint8_t> block;
    return file.read(block, [&](Input &input) {
        Decoded decoded = decodeFrom(input, request);
        file.unchanged();
        return decoded;
    });
}

Decoded decode(std::span<const std::uint8_t> file, const Request &request)
{
    Input input(file);
    return decodeFrom(input, request);
}

bool draw(const std::string &path, int x, int y, bool keyed, const Canvas &canvas)
{
    PictureFile file(path);
    std::vector<std::uint8_t> block;
    return file.read(canvas.spare ? canvas.spare->bytes : block,
                     [&](Input &input) { return drawFrom(input, x, y, keyed, canvas, [&] { file.unchanged(); }); });
}

bool draw(std::span<const std::uint8_t> file, int x, int y, bool keyed, const Canvas &canvas)
{
    Input input(file);
    return drawFrom(input, x, y, keyed, canvas, [] {});
}

void draw(const Decoded &decoded, int x, int y, std::uint32_t keep, Picture &onto)
{
    const Picture &from = decoded.part;
    // In 64 bits: a place near the int limits must not overflow.
    const std::int64_t atX = std::int64_t {x} + decoded.left;
    const std::int64_t atY = std::int64_t {y} + decoded.top;
    const std::int64_t left = std::max<std::int64_t>(atX, 0);
    const std::int64_t right = std::min<std::int64_t>(atX + from.width, onto.width);
    const std::int64_t bottom = std::min<std::int64_t>(atY + from.height, onto.height);
    for (std::int64_t row = std::max<std::int64_t>(atY, 0); row < bottom; ++row) {
        copyKeyed(from.pixels.data() + (row - atY) * from.width + (left - atX), right - left, keep,
                  onto.pixels.data() + row * onto.width + left);
    }
}

Picture readFile(const std::string &path)
{
    return load(path, {}).part;
}

Picture decode(std::span<const std::uint8_t> file)
{
    return decode(file, {}).part;
}

}  // namespace bmp

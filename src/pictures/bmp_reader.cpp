// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Decodes the game's BMP artwork (Windows and OS/2 bitmaps) in one pass over the file: the rows go, as the
// file stores them, into a sink that keeps a window of the picture or the picture scaled.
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

// Keeps the rows and columns of a window, and the colour of one probed pixel wherever it lies. Its pixels go
// into the storage it is given, if any, whose old contents do not matter.
class WindowSink final : public RowSink {
public:
    WindowSink(const Layout &layout, const Request &request, std::vector<std::uint32_t> storage = {})
        : layout_(layout), part_ {0, 0, std::move(storage)}
    {
        const Window &w = request.window;
        auto clamp = [](std::int64_t v, int high) { return static_cast<int>(std::clamp<std::int64_t>(v, 0, high)); };
        left_ = clamp(w.left, layout.width);
        top_ = clamp(w.top, layout.height);
        right_ = std::max(left_, clamp(w.left + w.width, layout.width));
        bottom_ = std::max(top_, clamp(w.top + w.height, layout.height));
        if (const auto &p = request.probe; p && p->x >= 0 && p->y >= 0 && p->x < layout.width && p->y < layout.height)
            probe_ = p;
    }

    Target wants(int y) override
    {
        const bool inWindow = y >= top_ && y < bottom_ && left_ < right_;
        if (probe_ && y == probe_->y && !(inWindow && probe_->x >= left_ && probe_->x < right_)) {
            // The probe lies outside the window: its row is decoded aside, wide enough for both.
            const int from = inWindow ? std::min(left_, probe_->x) : probe_->x;
            const int to = inWindow ? std::max(right_, probe_->x + 1) : probe_->x + 1;
            aside_.resize(static_cast<std::size_t>(to - from));
            asideFrom_ = from;
            return {from, to, aside_.data()};
        }
        if (!inWindow)
            return {};
        return {left_, right_, row(y)};
    }

    void done(int y) override
    {
        if (!probe_ || y != probe_->y)
            return;
        if (aside_.empty()) {
            probed_ = row(y)[probe_->x - left_];
            return;
        }
        probed_ = aside_[static_cast<std::size_t>(probe_->x - asideFrom_)];
        if (y >= top_ && y < bottom_ && left_ < right_)
            std::copy_n(aside_.begin() + (left_ - asideFrom_), right_ - left_, row(y));
    }

    Decoded result() && { return {layout_.width, layout_.height, left_, top_, std::move(part_), probed_}; }

private:
    // The part is made when its first row comes, so that a file broken before its pixels costs nothing.
    std::uint32_t *row(int y)
    {
        if (part_.width == 0) {
            part_.width = right_ - left_;
            part_.height = bottom_ - top_;
            part_.pixels.resize(static_cast<std::size_t>(part_.width) * static_cast<std::size_t>(part_.height));
        }
        return part_.pixels.data() + static_cast<std::size_t>(y - top_) * static_cast<std::size_t>(part_.width);
    }

    const Layout &layout_;
    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    int bottom_ = 0;
    Picture part_;
    std::optional<Point> probe_;
    std::optional<std::uint32_t> probed_;
    std::vector<std::uint32_t> aside_;  // the probe's row, when the probe lies outside the window
    int asideFrom_ = 0;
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

void checkScaledSize(int width, int height)
{
    if (width > kMaxSide || height > kMaxSide || std::int64_t {width} * height > kMaxPixels)
        throw std::length_error("scaled picture too large");
}

// Samples the picture straight into one of width x height: each row that some rows of the result show
// is decoded whole, aside, and sampled into them.
class ScaleSink final : public RowSink {
public:
    // The size is within the limits.
    ScaleSink(const Layout &layout, Size size)
        : rows_(sampling(layout.height, size.height)), columns_(sampling(layout.width, size.width)),
          // A thumbnail as wide as its picture, as our own are, shows every column: its rows are decoded in place.
          inPlace_(layout.width == size.width)
    {
        picture_.width = size.width;
        picture_.height = size.height;
        picture_.pixels.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
        if (!inPlace_)
            row_.resize(static_cast<std::size_t>(layout.width));
    }

    Target wants(int y) override
    {
        shown_ = std::equal_range(rows_.begin(), rows_.end(), y);
        if (shown_.first == shown_.second)
            return {};
        return inPlace_ ? Target {0, picture_.width, row(shown_.first)}
                        : Target {0, static_cast<int>(row_.size()), row_.data()};
    }

    void done(int) override
    {
        const std::uint32_t *from = inPlace_ ? row(shown_.first) : nullptr;
        for (auto r = shown_.first + (inPlace_ ? 1 : 0); r != shown_.second; ++r) {
            if (from)
                std::copy_n(from, picture_.width, row(r));
            else
                std::transform(columns_.begin(), columns_.end(), row(r),
                               [&](int x) { return row_[static_cast<std::size_t>(x)]; });
        }
    }

    Picture result() && { return std::move(picture_); }

private:
    using Rows = std::vector<int>::const_iterator;

    std::uint32_t *row(Rows r)
    {
        return picture_.pixels.data() + static_cast<std::size_t>(r - rows_.cbegin()) * picture_.width;
    }

    std::vector<int> rows_;  // the picture's row each row of the result shows, in order
    std::vector<int> columns_;
    bool inPlace_;
    std::vector<std::uint32_t> row_;
    Picture picture_;
    std::pair<Rows, Rows> shown_;  // the rows of the result that show the row being decoded
};

// Draws the rows straight onto a canvas, the picture's top-left corner at (x, y), clipped; pixels of the key
// colour leave the canvas as it is.
class DrawSink final : public RowSink {
public:
    DrawSink(const Layout &layout, Picture &canvas, int x, int y, std::uint32_t key)
        : canvas_(canvas), x_(x), y_(y), key_(key)
    {
        // In 64 bits: a place near the int limits must not overflow.
        from_ = static_cast<int>(std::clamp<std::int64_t>(-std::int64_t {x}, 0, layout.width));
        to_ = static_cast<int>(std::clamp<std::int64_t>(std::int64_t {canvas.width} - x, from_, layout.width));
    }

    Target wants(int y) override
    {
        const std::int64_t row = std::int64_t {y_} + y;
        if (row < 0 || row >= canvas_.height || from_ >= to_)
            return {};
        return {from_, to_, canvas_.pixels.data() + row * canvas_.width + x_ + from_, key_};
    }

    void done(int) override { }

private:
    Picture &canvas_;
    int x_;
    int y_;
    std::uint32_t key_;
    int from_ = 0;  // the picture's columns that fall on the canvas
    int to_ = 0;
};

void decodeRows(const Layout &layout, Input &input, RowSink &sink)
{
    if (layout.rle())
        rleRows(layout, input, sink);
    else
        storedRows(layout, input, sink);
}

// Reads the headers, then the rows into what the request asks for.
Decoded decodeFrom(Input &input, const Request &request)
{
    const Bytes prefix = input.held(kLargestPrefix);
    if (prefix.empty())
        return {};
    const Layout layout = readLayout(prefix);
    if (!request.scaledTo) {
        WindowSink window(layout, request);
        decodeRows(layout, input, window);
        return std::move(window).result();
    }
    const auto [width, height] = *request.scaledTo;
    if (width <= 0 || height <= 0) {
        // Nothing to show, but the file is checked all the same.
        WindowSink none(layout, {.window = {0, 0, 0, 0}});
        decodeRows(layout, input, none);
        return {};
    }
    checkScaledSize(width, height);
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
    const bool covers = !keyed && x == 0 && y == 0 && layout.width == canvas.width && layout.height == canvas.height;
    const Bytes whole = input.all();
    if (!covers && !whole.empty()) {
        // Checked whole, its key colour found on the way, then decoded straight onto the canvas: a file that
        // fails draws nothing.
        Input check(whole);
        WindowSink probe(layout, {.window = {0, 0, 0, 0}, .probe = Point {1, 1}});
        decodeRows(layout, check, probe);
        const std::optional<std::uint32_t> key = std::move(probe).result().probed;
        unchanged();
        Input again(whole);
        DrawSink sink(layout, canvas.pixels(), x, y, keyed && key ? *key : 0);
        decodeRows(layout, again, sink);
        return true;
    }
    // Decoded first, into the spare pixels, and then drawn; a picture drawn opaque over the whole canvas, as the
    // doll's base is, is not copied but becomes the canvas's, whose last pixels are the spare ones then.
    Picture none;
    Picture &spare = canvas.spare ? *canvas.spare : none;
    WindowSink sink(
        layout, {.window = {-std::int64_t {x}, -std::int64_t {y}, canvas.width, canvas.height}, .probe = Point {1, 1}},
        std::move(spare.pixels));
    decodeRows(layout, input, sink);
    Decoded part = std::move(sink).result();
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
        fd_.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd_.fd < 0 || ::fstat(fd_.fd, &before_) != 0)
            throw BitmapError(Reason::CannotOpen, errno, "Cannot open file " + path);
        if (S_ISDIR(before_.st_mode) || S_ISFIFO(before_.st_mode) || S_ISSOCK(before_.st_mode))
            throw BitmapError(Reason::CannotOpen, 0, "Cannot open file " + path);
        before_ = settled(fd_.fd, before_);
    }

    // Written to while it was read, even in place with its times put back, the bytes may be part the old
    // picture's and part the new one's: neither picture, so neither is shown.
    void unchanged() const
    {
        struct stat now { };
        const auto times = [](const struct stat &s) {
            return std::tuple(s.st_ino, s.st_size, s.st_mtim.tv_sec, s.st_mtim.tv_nsec, s.st_ctim.tv_sec,
                              s.st_ctim.tv_nsec);
        };
        if (::fstat(fd_.fd, &now) != 0 || times(now) != times(before_))
            throw BitmapError(Reason::Changed, now.st_size, "Stream read error");
    }

    // What read makes of the file's bytes; read calls unchanged() once it has read what it takes. A fault found
    // in bytes that changed is the change's.
    template <typename Read>
    auto read(Read read)
    {
        Input input(fd_.fd, S_ISREG(before_.st_mode) ? static_cast<std::uint64_t>(before_.st_size) : 0);
        try {
            return read(input);
        } catch (const BitmapError &error) {
            if (error.reason() != Reason::Changed)
                unchanged();
            throw;
        }
    }

private:
    struct Descriptor {
        int fd = -1;
        ~Descriptor()
        {
            if (fd >= 0)
                ::close(fd);
        }
    } fd_;
    struct stat before_ { };
};

}  // namespace

Decoded load(const std::string &path, const Request &request)
{
    PictureFile file(path);
    return file.read([&](Input &input) {
        Decoded decoded = decodeFrom(input, request);
        file.unchanged();
        return decoded;
    });
}

bool draw(const std::string &path, int x, int y, bool keyed, const Canvas &canvas)
{
    PictureFile file(path);
    return file.read([&](Input &input) { return drawFrom(input, x, y, keyed, canvas, [&] { file.unchanged(); }); });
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
    const std::int64_t top = std::max<std::int64_t>(atY, 0);
    const std::int64_t right = std::min<std::int64_t>(atX + from.width, onto.width);
    const std::int64_t bottom = std::min<std::int64_t>(atY + from.height, onto.height);
    for (std::int64_t row = top; row < bottom; ++row) {
        const std::uint32_t *reading = from.pixels.data() + (row - atY) * from.width + (left - atX);
        std::uint32_t *writing = onto.pixels.data() + row * onto.width + left;
        // A select the compiler makes vector code of.
        for (std::int64_t i = 0; i < right - left; ++i)
            writing[i] = reading[i] == keep ? writing[i] : reading[i];
    }
}

Decoded decode(std::span<const std::uint8_t> file, const Request &request)
{
    Input input(file);
    return decodeFrom(input, request);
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

// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// Draws the doll, her wardrobe with its thumbnails and the game's icon, or checks the committed files against them.
#include "bmp_maker.h"
#include "body.h"
#include "doll.h"
#include "garments.h"
#include "icon.h"
#include "png_writer.h"
#include "thumbnail.h"
#include "wardrobe/catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using bmp_maker::Bytes;

// Draws all the artwork in memory as a list of paths and bytes, then either writes it to disk or
// compares it with what is there. Each picture goes from a drawing to a QImage, then to palette
// indices and an encoder. Colour checks throw while the list is being built, so a bad drawing
// stops the run before a file is touched. Both modes use the same list, so a check compares
// exactly what a write would store.
constexpr art::Pen kSheetPen {2, 1};

struct File {
    QString path;
    Bytes bytes;
};

// The picture as palette indices, for the one bitmap writer.
bmp_maker::Indexed indexed(const QImage &image)
{
    // With 32 bits to a pixel, each scan line can be read as an array of QRgb below. The rows end
    // up packed one after another, top row first.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        pixels.insert(pixels.end(), line, line + rgb.width());
    }
    return bmp_maker::palettise(pixels, rgb.width(), rgb.height());
}

// The name within the picture folder of a path the game reads, such as "vamu/sk1.bmp".
QString fileName(std::string_view path)
{
    const std::string_view name = wardrobe::fileName(path);
    // A string_view need not end in a zero byte, so its length is passed along.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QImage blankSheet(QRgb colour)
{
    QImage image(art::kBody.sheetWidth, art::kBody.sheetHeight, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The game keys out magenta; a garment colour close to it would vanish or fringe.
void requireClearOfKey(const QImage &layer, const char *name)
{
    for (int y = 0; y < layer.height(); ++y) {
        for (int x = 0; x < layer.width(); ++x) {
            const QRgb c = layer.pixel(x, y) | 0xFF000000u;
            // Exact magenta passes, since it means see-through; only its near neighbours are
            // refused, for example red 230, green 20, blue 240.
            if (c != art::colours::kMagenta && qRed(c) >= 225 && qGreen(c) <= 30 && qBlue(c) >= 225) {
                throw std::runtime_error(std::string(name) + " has a colour too close to the key colour");
            }
        }
    }
}

Bytes basePicture()
{
    // Magenta underneath would show through anything the doll failed to cover.
    QImage sheet = blankSheet(art::colours::kMagenta);
    art::render(art::doll(), sheet, QTransform(), kSheetPen, art::OnDoll::No);
    requireClearOfKey(sheet, "vamu");
    // requireClearOfKey lets exact magenta through, so this test is needed as well. It looks at
    // the top left pixel, which stays magenta if no background was painted there.
    if (sheet.pixel(0, 0) == art::colours::kMagenta) {
        throw std::runtime_error("the base picture leaves the key colour showing");
    }
    return bmp_maker::encodeBmp8(indexed(sheet));
}

// Renders one garment on a magenta sheet as large as the base picture, so that the layer lies over
// the doll without any offset. The name serves only for error messages.
Bytes layerPicture(const art::Drawing &garment, const std::string &name)
{
    QImage sheet = blankSheet(art::colours::kMagenta);
    art::render(garment, sheet, QTransform(), kSheetPen, art::OnDoll::Yes);
    requireClearOfKey(sheet, name.c_str());
    // The key colour of a layer is read from its pixel (1, 1) when it is loaded. A garment
    // reaching that pixel would make its own colour transparent and leave the magenta visible.
    if (sheet.pixel(0, 0) != art::colours::kMagenta || sheet.pixel(1, 1) != art::colours::kMagenta) {
        throw std::runtime_error(name + " covers the corner that tells the key colour");
    }
    return bmp_maker::encodeBmp8(indexed(sheet));
}

// Drawn straight at thumbnail scale rather than shrunk, so borders stay whole and no new colours appear.
Bytes thumbnailPicture(const art::Drawing &drawing, double scale)
{
    QImage garment(art::kThumbnailSide, art::kThumbnailSide, QImage::Format_RGB32);
    garment.fill(art::colours::kMagenta);
    // The bounds come from the drawing itself, so toCard can centre it before anything is
    // rasterised. From a scale of 0.55 up the pen's first value is 2, below that 1.
    art::render(drawing, garment, art::toCard(art::bounds(drawing), scale), {scale >= 0.55 ? 2 : 1, scale},
                art::OnDoll::No);
    // The magenta tells card which pixels are garment; card paints its own background there, so
    // the key does not reach the finished thumbnail.
    return bmp_maker::encodeBmp8(indexed(art::card(garment, art::colours::kMagenta)));
}

// Goes through each category twice. A thumbnail's scale depends on the bounds of all garments in
// its category, so every one must be drawn before the first can be encoded.
std::vector<File> artwork(const QString &vamu, const QString &icons)
{
    std::vector<File> files;
    files.push_back({vamu + "/" + fileName(wardrobe::kBasePicture), basePicture()});
    for (const wardrobe::Category &category : wardrobe::kCategories) {
        // On her the garments follow her waving arm; on their cards they hang with both arms down, as in a shop, where
        // a pair of shoes stands one behind the other.
        std::vector<art::Drawing> garments;
        std::vector<art::Drawing> cards;
        std::vector<QRect> bounds;
        for (int item = 1; item <= category.items; ++item) {
            garments.push_back(art::drawGarment(category.code, item));
            // Declared after the worn garment is drawn, so that only the card's drawing and its
            // bounds fall within the shop pose. The scope ends with the loop body, before the next
            // item's worn garment is drawn.
            const art::PoseScope inShop(art::Pose::InShop);
            cards.push_back(art::drawGarment(category.code, item));
            bounds.push_back(art::bounds(cards.back()));
        }
        const std::vector<double> scales = art::thumbnailScales(bounds);
        for (int item = 1; item <= category.items; ++item) {
            // Items count from 1, the vectors and the catalogue's thumbnails from 0.
            const auto index = static_cast<std::size_t>(item - 1);
            const std::string layer = wardrobe::layerPath(category, item);
            files.push_back({vamu + "/" + fileName(layer), layerPicture(garments[index], layer)});
            files.push_back(
                {vamu + "/" + fileName(category.thumbnails[index]), thumbnailPicture(cards[index], scales[index])});
        }
    }
    // Indexed once for both small files, so the BMP and the PNG show the same pixels and colours.
    const bmp_maker::Indexed smallIcon = indexed(art::icon(32));
    files.push_back({icons + "/MAINICON.bmp", bmp_maker::encodeBmp4(smallIcon)});
    files.push_back({icons + "/dollshop-32.png", art::encodePng(smallIcon)});
    files.push_back({icons + "/dollshop-128.png", art::encodePng(indexed(art::icon(128)))});
    return files;
}

// Stops at the first file that fails and returns 1; files written before it stay on disk.
int write(const std::vector<File> &files)
{
    for (const File &file : files) {
        // The result is not looked at: if the folder cannot be made, opening the file fails just
        // below and is reported there.
        QDir().mkpath(QFileInfo(file.path).path());
        QFile out(file.path);
        const auto size = static_cast<qint64>(file.bytes.size());
        // A write that stores fewer bytes than asked, as on a full disk, counts as a failure too.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || out.write(reinterpret_cast<const char *>(file.bytes.data()), size) != size) {
            std::fprintf(stderr, "dollshop_artwork: cannot write %s\n", qPrintable(file.path));
            return 1;
        }
    }
    return 0;
}

// Unlike write, carries on after a problem, so one run names every missing or differing file. A
// single one makes the result 1.
int check(const std::vector<File> &files)
{
    int differing = 0;
    for (const File &file : files) {
        QFile in(file.path);
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "artwork missing: %s\n", qPrintable(file.path));
            ++differing;
            continue;
        }
        const QByteArray stored = in.readAll();
        // Given both ends of both ranges, std::equal also reports a difference in length. The cast
        // matters where char is signed: the byte 0xF0 would be -16 on one side and 240 on the
        // other.
        if (!std::equal(stored.begin(), stored.end(), file.bytes.begin(), file.bytes.end(),
                        [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; })) {
            std::fprintf(stderr, "artwork differs from what the generator draws: %s\n", qPrintable(file.path));
            ++differing;
        }
    }
    if (differing == 0) {
        std::printf("all %zu artwork files match\n", files.size());
    }
    return differing == 0 ? 0 : 1;
}

}  // namespace

// Returns 2 for wrong arguments, 1 for an error or a difference, and 0 otherwise.
int main(int argc, char *argv[])
{
    const bool checking = argc == 4 && QString(argv[1]) == "--check";
    if (argc != 3 && !checking) {
        std::fprintf(stderr, "usage: dollshop_artwork [--check] <vamu-folder> <icon-folder>\n");
        return 2;
    }
    try {
        // Counting from the end finds the folders in both forms: arguments 1 and 2 when writing, 2
        // and 3 after --check.
        const std::vector<File> files = artwork(argv[argc - 2], argv[argc - 1]);
        return checking ? check(files) : write(files);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "dollshop_artwork: %s\n", error.what());
        return 1;
    }
}

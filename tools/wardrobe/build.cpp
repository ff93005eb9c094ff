// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// dollshop-wardrobe build: a whole wardrobe from PNG drawings, each garment keyed and checked, with its thumbnail and a
// preview, put in the place of the old one only once everything has succeeded.
#include "bmp_maker.h"
#include "body.h"
#include "commands.h"
#include "drawings.h"
#include "thumbnail.h"
#include "wardrobes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cmath>
#include <exception>
#include <map>

namespace maker {

namespace {

constexpr int kWidth = art::kBody.sheetWidth;
constexpr int kHeight = art::kBody.sheetHeight;

// A drawing of the folder that names a picture of the game.
struct Given {
    QString path;  // as the user named the folder: "vamu-src/skirt3.png"
    QImage drawing;
    Keyed garment;  // for a garment
};

// The drawings of the folder, each checked against what its picture must be; what is wrong is an error.
std::map<const Picture *, Given> readDrawings(const QString &folder, Report &report)
{
    std::map<const Picture *, Given> given;
    const QDir dir(folder);
    if (!QFileInfo(folder).isDir()) {
        report.error(report.say(Text::NotAFolder).arg(folder));
        return given;
    }
    for (const QString &name : dir.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(name);
        const QString stem = QFileInfo(name).completeBaseName();
        const Picture *picture = pictureNamed(stem);
        if (!picture) {
            report.error(report.say(Text::UnknownName).arg(path, nearestName(stem) + QStringLiteral(".png")));
            continue;
        }
        if (const auto twice = given.find(picture); twice != given.end()) {
            report.error(report.say(Text::DollTwice).arg(twice->second.path, path));
            continue;
        }
        Given drawing {path, {}, {}};
        try {
            drawing.drawing = readDrawing(path);
        } catch (const std::exception &error) {
            report.error(report.say(Text::PngUnreadable).arg(path, QString::fromStdString(error.what())));
            continue;
        }
        const QSize size = drawing.drawing.size();
        if (picture->kind != Kind::Thumbnail && size != QSize(kWidth, kHeight)) {
            report.error(report.say(Text::WrongSize)
                             .arg(path, QString::number(size.width()), QString::number(size.height()),
                                  QString::number(kWidth), QString::number(kHeight)));
            continue;
        }
        if (picture->kind == Kind::Doll) {
            if (const std::optional<QPoint> at = firstSeeThrough(drawing.drawing)) {
                report.error(
                    report.say(Text::DollNotOpaque).arg(path, QString::number(at->x()), QString::number(at->y())));
                continue;
            }
        } else if (picture->kind == Kind::Garment) {
            drawing.garment = keyed(drawing.drawing);
            if (drawing.garment.bounds.isEmpty()) {
                report.error(report.say(Text::NothingDrawn).arg(path));
                continue;
            }
            // The game takes the key colour from (1, 1): drawn there, the garment's colour would be left out.
            if (drawing.garment.drawnAt(1, 1)) {
                report.error(report.say(Text::KeyPixelDrawn).arg(path));
                continue;
            }
        }
        given.emplace(picture, std::move(drawing));
    }
    return given;
}

// Where a bitmap file says how many bits a pixel has.
constexpr std::size_t kBitCountAt = 28;

// Whether the doll drawn shows what the wardrobe's own did, pixel for pixel.
bool sameDoll(const TBitmap &base, const Pixels &doll)
{
    for (int y = 0; y < doll.height; ++y) {
        for (int x = 0; x < doll.width; ++x) {
            if (base.Pixel(x, y) != doll.values[static_cast<std::size_t>(y * doll.width + x)])
                return false;
        }
    }
    return true;
}

// A colour as the paint programs name it: #FF00FF.
QString colourName(std::uint32_t colour)
{
    return QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

// The garments of the wardrobe before the build and after it, for what is new and for their thumbnails.
class Garments {
public:
    Garments(const outfits::Wardrobe &start, const std::map<const Picture *, Given> &given)
    {
        for (const Picture &picture : pictures()) {
            if (picture.kind != Kind::Garment)
                continue;
            before_[&picture] = shownBy(start.layer(picture.category->code, picture.item), kWidth, kHeight);
            const auto drawn = given.find(&picture);
            now_[&picture] = drawn != given.end() ? shownBy(drawn->second.garment) : before_[&picture];
        }
    }

    // Whether a garment shows anything else than it did before.
    bool isNew(const Picture &garment) const { return now_.at(&garment) != before_.at(&garment); }

    // The garment's scale on its card after the build, which its category's rule sets by all the category's garments.
    double scale(const Picture &garment) const { return scaleAmong(garment, now_); }

    // A new garment's thumbnail is made from it, and so is every thumbnail whose scale new garments of its kind
    // changed; any other stays as it is.
    bool thumbnailAnew(const Picture &garment) const
    {
        return isNew(garment) || scaleAmong(garment, now_) != scaleAmong(garment, before_);
    }

    QImage thumbnail(const Picture &garment) const
    {
        const Keyed drawn = keyed(drawingOf(now_.at(&garment), kWidth, kHeight));
        return art::card(art::shrunk(drawn.pixels.image(), drawn.key, drawn.bounds, scale(garment)), drawn.key);
    }

private:
    using Shown = std::map<const Picture *, std::vector<std::uint32_t>>;

    static double scaleAmong(const Picture &garment, const Shown &shown)
    {
        std::vector<QRect> category;
        std::size_t index = 0;
        for (const auto &[picture, pixels] : shown) {
            if (picture->category != garment.category)
                continue;
            if (picture == &garment)
                index = category.size();
            category.push_back(boundsOf(pixels, kWidth));
        }
        return art::thumbnailScales(category)[index];
    }

    Shown before_;
    Shown now_;
};

// A hand-drawn thumbnail on the card's colour wherever it is see-through.
QImage onCard(const QImage &thumbnail)
{
    QImage card(thumbnail.size(), QImage::Format_RGB32);
    card.fill(art::kThumbnailCard);
    QPainter(&card).drawImage(0, 0, thumbnail);
    return card;
}

bmp_maker::Bytes encoded(const Pixels &pixels)
{
    return bmp_maker::encodeBmp(pixels.values, pixels.width, pixels.height);
}

// Writes the file, or says why it cannot be written.
void write(const QString &path, const QByteArray &bytes, Report &report)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        report.error(report.say(Text::CannotWrite).arg(path, file.errorString()));
}

void write(const QString &path, const bmp_maker::Bytes &bytes, Report &report)
{
    write(path, QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size())), report);
}

// A picture not drawn anew, as the wardrobe the build starts from has it.
void copy(const QString &from, const QString &to, Report &report)
{
    QFile file(from);
    if (file.open(QIODevice::ReadOnly))
        write(to, file.readAll(), report);
    else
        report.error(report.say(Text::WardrobeUnreadable).arg(from + QStringLiteral(": ") + file.errorString()));
}

// Puts the new wardrobe in the place of the old one, which is kept beside it as .old.
bool replace(const QString &into, const QTemporaryDir &built, Report &report)
{
    const QString old = into + QStringLiteral(".old");
    const bool existed = QFileInfo::exists(into);
    const auto failed = [&](const QString &why) {
        report.error(report.say(Text::CannotReplace).arg(into, why));
        return false;
    };
    if (existed && QFileInfo::exists(old) && !QDir(old).removeRecursively())
        return failed(old);
    if (existed && !QDir().rename(into, old))
        return failed(into + QStringLiteral(" → ") + old);
    if (!QDir().rename(built.path(), into)) {
        if (existed)
            QDir().rename(old, into);
        return failed(built.path() + QStringLiteral(" → ") + into);
    }
    if (existed)
        report.progress(report.say(Text::OldKept).arg(old));
    return true;
}

}  // namespace

int build(const Options &options, Report &report)
{
    const QString into = QDir::cleanPath(options.into);
    const std::map<const Picture *, Given> given = readDrawings(options.drawings, report);
    const QString from = !options.from.isEmpty() ? options.from : QFileInfo(into).isDir() ? into : defaultWardrobe();
    if (from.isEmpty())
        report.error(report.say(Text::NoWardrobe));
    const std::unique_ptr<outfits::Wardrobe> start = report.errors() == 0 ? readWardrobe(from, report) : nullptr;
    const auto giveUp = [&] {
        report.progress(report.say(Text::NothingWritten).arg(into));
        return report.status(options.strict);
    };
    if (!start)
        return giveUp();

    const QFileInfo place(into);
    QTemporaryDir built(place.absolutePath() + QStringLiteral("/.") + place.fileName() + QStringLiteral("-XXXXXX"));
    if (!built.isValid()) {
        report.error(report.say(Text::CannotWrite).arg(into, built.errorString()));
        return giveUp();
    }
    const Garments garments(*start, given);
    int asBefore = 0;
    for (const Picture &picture : pictures()) {
        if (report.errors() > 0)
            break;
        const QString file = QString::fromUtf8(wardrobe::fileName(picture.gamePath));
        const QString target = QDir(built.path()).filePath(file);
        const auto drawn = given.find(&picture);
        if (drawn != given.end()) {
            const Given &drawing = drawn->second;
            if (picture.kind == Kind::Doll) {
                const Pixels doll = pixelsOf(drawing.drawing);
                write(target, encoded(doll), report);
                if (sameDoll(start->base(), doll))
                    ++asBefore;
                else
                    report.progress(report.say(Text::DollNew).arg(drawing.path));
            } else if (picture.kind == Kind::Garment) {
                const bmp_maker::Bytes bytes = encoded(drawing.garment.pixels);
                write(target, bytes, report);
                if (garments.isNew(picture)) {
                    report.progress(report.say(Text::GarmentNew)
                                        .arg(drawing.path, garmentWord(*picture.category, report.language()),
                                             colourName(drawing.garment.key), QString::number(bytes[kBitCountAt])));
                } else {
                    ++asBefore;
                }
            } else {
                write(target, encoded(pixelsOf(onCard(drawing.drawing))), report);
                report.progress(report.say(Text::ThumbnailGiven).arg(drawing.path));
            }
        } else if (picture.kind == Kind::Thumbnail
                   && garments.thumbnailAnew(garment(*picture.category, picture.item))) {
            const double scale = garments.scale(garment(*picture.category, picture.item));
            write(target, encoded(pixelsOf(garments.thumbnail(garment(*picture.category, picture.item)))), report);
            report.progress(report.say(Text::ThumbnailMade)
                                .arg(QDir(into).filePath(file), QString::number(std::lround(scale * 100))));
        } else {
            copy(QDir(from).filePath(file), target, report);
        }
    }
    if (asBefore > 0)
        report.progress(report.say(Text::AsBefore).arg(QString::number(asBefore)));
    if (report.errors() > 0)
        return giveUp();

    // The new wardrobe as the game will draw it: checked, and its preview composed, before it takes the old one's
    // place.
    QImage sheet;
    if (const std::unique_ptr<outfits::Wardrobe> made = readWardrobe(built.path(), report)) {
        try {
            tell(fit::check(*made), report, [&](const Picture &picture) {
                const auto drawn = given.find(&picture);
                return drawn != given.end()
                    ? drawn->second.path
                    : QDir(from).filePath(QString::fromUtf8(wardrobe::fileName(picture.gamePath)));
            });
            sheet = outfits::sheet(*made, previewOutfits(), kPreviewColumns);
        } catch (const std::exception &error) {
            report.error(QString::fromStdString(error.what()));
        }
    }
    const QString previewPath = into + QStringLiteral("-preview.png");
    QSaveFile preview(previewPath);
    if (!report.failed(options.strict) && (!preview.open(QIODevice::WriteOnly) || !sheet.save(&preview, "PNG")))
        report.error(report.say(Text::CannotWrite).arg(previewPath, preview.errorString()));
    if (report.failed(options.strict) || !replace(into, built, report))
        return giveUp();
    if (!preview.commit())
        report.error(report.say(Text::CannotWrite).arg(previewPath, preview.errorString()));
    report.progress(report.say(Text::Built).arg(into, QString::number(given.size()), options.drawings, from));
    report.progress(report.say(Text::PreviewWritten).arg(previewPath));
    return report.status(options.strict);
}

}  // namespace maker

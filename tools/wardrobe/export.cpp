// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// dollshop-wardrobe export: a wardrobe's doll and garments as PNG drawings, to draw over in a paint program.
#include "body.h"
#include "commands.h"
#include "drawings.h"
#include "wardrobes.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace maker {

int exportDrawings(const Options &options, Report &report)
{
    const QString from = options.from.isEmpty() ? defaultWardrobe() : options.from;
    if (from.isEmpty()) {
        report.error(report.say(Text::NoWardrobe));
        return report.status(options.strict);
    }
    const QDir into(options.drawings);
    std::vector<std::pair<QString, const Picture *>> files;
    for (const Picture &picture : pictures()) {
        if (picture.kind != Kind::Thumbnail) {
            const QString name = picture.kind == Kind::Doll ? kDollName : picture.name();
            files.emplace_back(into.filePath(name + QStringLiteral(".png")), &picture);
        }
    }
    // Drawings may be there already: the first one found is said, and nothing is written.
    const auto there = std::ranges::find_if(files, [](const auto &file) { return QFileInfo::exists(file.first); });
    if (there != files.end())
        report.error(report.say(Text::ExportExists).arg(there->first));
    const std::unique_ptr<outfits::Wardrobe> wardrobe = report.errors() == 0 ? readWardrobe(from, report) : nullptr;
    if (!wardrobe)
        return report.status(options.strict);

    const int width = art::kBody.sheetWidth;
    const int height = art::kBody.sheetHeight;
    if (!QDir().mkpath(into.path()))
        report.error(report.say(Text::CannotWrite).arg(into.path(), QString::fromLocal8Bit(std::strerror(errno))));
    for (const auto &[path, picture] : files) {
        if (report.errors() > 0)
            break;
        QImage drawing;
        if (picture->kind == Kind::Doll) {
            // The bare doll as the game shows her, on her whole sheet.
            TBitmap doll;
            doll.SetSize(width, height, clWhite);
            wardrobe->compose({}, doll);
            drawing = drawingOf(shownBy(doll, width, height), width, height);
        } else {
            drawing = drawingOf(shownBy(wardrobe->layer(picture->category->code, picture->item), width, height), width,
                                height);
        }
        QImageWriter writer(path, "png");
        if (!writer.write(drawing))
            report.error(report.say(Text::CannotWrite).arg(path, writer.errorString()));
    }
    if (report.errors() == 0)
        report.progress(report.say(Text::Exported).arg(into.path(), QString::number(files.size() - 1), from));
    return report.status(options.strict);
}

}  // namespace maker

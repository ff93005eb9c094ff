// SPDX-FileCopyrightText: 2026 The dollshop developers
// SPDX-License-Identifier: MIT
// dollshop-wardrobe check and preview: a wardrobe made by any means, checked by the fit rules or drawn in outfits.
#include "commands.h"
#include "wardrobes.h"

#include <QDir>
#include <QImageWriter>
#include <exception>

namespace maker {

namespace {

// The wardrobe the command names, or the default; none after saying why there is none.
std::unique_ptr<outfits::Wardrobe> wardrobeOf(const Options &options, Report &report)
{
    const QString from = options.from.isEmpty() ? defaultWardrobe() : options.from;
    if (from.isEmpty()) {
        report.error(report.say(Text::NoWardrobe));
        return nullptr;
    }
    return readWardrobe(from, report);
}

}  // namespace

int check(const Options &options, Report &report)
{
    const std::unique_ptr<outfits::Wardrobe> wardrobe = wardrobeOf(options, report);
    if (!wardrobe)
        return report.status(options.strict);
    try {
        const fit::Findings findings = fit::check(*wardrobe);
        tell(findings, report,
             [&](const Picture &picture) { return QString::fromStdString(wardrobe->path(picture.gamePath)); });
        if (findings.fits())
            report.progress(report.say(Text::AllFit).arg(QString::number(findings.checked)));
    } catch (const std::exception &error) {
        report.error(QString::fromStdString(error.what()));
    }
    return report.status(options.strict);
}

int preview(const Options &options, Report &report)
{
    const std::unique_ptr<outfits::Wardrobe> wardrobe = wardrobeOf(options, report);
    if (!wardrobe)
        return report.status(options.strict);
    try {
        QImageWriter writer(options.output, "png");
        if (!writer.write(outfits::sheet(*wardrobe, previewOutfits(), kPreviewColumns)))
            report.error(report.say(Text::CannotWrite).arg(options.output, writer.errorString()));
        else
            report.progress(report.say(Text::PreviewWritten).arg(options.output));
    } catch (const std::exception &error) {
        report.error(QString::fromStdString(error.what()));
    }
    return report.status(options.strict);
}

}  // namespace maker
